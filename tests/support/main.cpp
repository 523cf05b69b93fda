#include "support/application.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Fontconfig never frees its configuration.
extern "C" const char* __lsan_default_suppressions() // NOLINT(bugprone-reserved-identifier)
{
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    // No test sees the user's display, settings or data.
    const nelvox::test::TempFolder home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        setenv(variable, home.path().c_str(), 1);
    const std::string screen = home.write("screen.json", R"({"screens": [{"name": "s", "x": 0, "y": 0,
        "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).c_str(), 1);

    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    nelvox::test::releaseApplication();
    return result;
}
