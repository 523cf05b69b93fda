#include "title_fuzzing.h"

#include "nelvox/platform/forms/application.h"
#include "nelvox/platform/system/desktop.h"
#include "support/application.h"
#include "support/sandbox.h"

#include <cstdlib>

namespace nelvox::fuzz {

namespace {

struct Process {
    Process()
    {
        test::requireApplication();
        replaceShell([](std::string_view, ShellWait) {});
        title.shrinkIllustrations();
    }
    ~Process() { test::releaseApplication(); }

    test::Sandbox sandbox;
    test::SampleCopy title;
};

} // namespace

void play(const Folders& folders, const Commands& route)
{
    constexpr int fidgets = 12;

    std::optional<test::Visitor> visitor;
    if (!skipOnError([&] { visitor.emplace(folders.title.path(), folders.data.path()); }))
        return;
    for (const std::string& command : route) {
        visitor->modalFidgets = fidgets;
        visitor->run({command});
    }
    visitor->fidget(fidgets);
    if (!visitor->leave())
        std::abort();
}

} // namespace nelvox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox::fuzz;
    // Unlike a static one, it goes before the toolkit's own static objects do.
    thread_local const Process process;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::size_t inputsPerFullStage = 16;
    if (std::hash<std::string_view>()(input) % inputsPerFullStage == 0)
        process.title.restore("title.xml");
    else
        process.title.shrinkStage();
    tryInput(input, {process.title});

    // Some windows are deleted only once the event loop is reached.
    nelvox::callLater([] { nelvox::Application::quit(); });
    nelvox::Application::run();
    return 0;
}
