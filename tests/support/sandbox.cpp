#include "support/sandbox.h"

#include <cstdlib>

namespace nelvox::test {

Sandbox::Sandbox()
{
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        setenv(variable, home_.path().c_str(), 1);
    const std::string screen = home_.write("screen.json", R"({"screens": [{"name": "s", "x": 0, "y": 0,
        "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).c_str(), 1);
}

} // namespace nelvox::test
