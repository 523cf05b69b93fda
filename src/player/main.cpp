#include "player/desktop_start.h"
#include "player/player.h"
#include "player/trace_viewer.h"

#include "nelvox/core/trace.h"
#include "nelvox/platform/forms/application.h"
#include "nelvox/platform/forms/message_box.h"
#include "nelvox/platform/system/component.h"
#include "nelvox/platform/system/machine.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace nelvox;
using namespace nelvox::player;

constexpr const char* programName = "nelvox-player";
constexpr int failureExit = 1;
constexpr int usageExit = 2;
/// Long enough to read a refusal, short enough that a script that has no one to click it goes on.
constexpr std::chrono::seconds refusalShows{60};

struct CommandLine {
    std::string titleFolder = programFolder() + "/../share/nelvox/sample";
    PlayerOptions options{.user = loginName(), .dataFolder = userDataFolder() + "/nelvox"};
    bool trace = false;
};

void addOptions(CLI::App& parser, CommandLine& line)
{
    const auto preset = [&line](const std::vector<std::string>& assignments) {
        for (const std::string& assignment : assignments) {
            const std::size_t equals = assignment.find('=');
            if (equals == 0 || equals == std::string::npos)
                throw CLI::ValidationError("--set", "\"" + assignment + "\" is not NAME=VALUE");
            line.options.globals.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
        }
    };

    parser.add_option("TITLE_FOLDER", line.titleFolder, "The title to play (default: the sample)")
        ->type_name("");
    const CLI::Validator learnersName(
        [](const std::string& name) { return Learner::isName(name) ? "" : std::string(Learner::nameRule); },
        "");
    parser.add_option("--user", line.options.user, "The learner (default: the login name)")
        ->type_name("NAME")
        ->check(learnersName);
    const CLI::Validator named(
        [](const std::string& folder) { return folder.empty() ? "the data folder must be named" : ""; }, "");
    parser.add_option("--data-dir", line.options.dataFolder, "Where progress and bookmarks are kept")
        ->type_name("DIR")
        ->capture_default_str()
        ->check(named);
    parser.add_option_function<std::vector<std::string>>("--set", preset, "Preset a global; may be repeated")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
    parser.add_flag("--trace", line.trace, "Print the engine's trace lines to standard error");
    parser.set_version_flag("--version", std::string(programName) + " " + std::string(componentVersion()));
}

int play(const CommandLine& line)
{
    Title title = Title::load(line.titleFolder);

    const Application application(programName);
    std::optional<TraceViewer> viewer;
    if (line.trace)
        viewer.emplace(std::cerr);
    setUnhandledErrorHandler([](const std::exception& error) { Trace("Unhandled:", error.what()); });

    Player player(std::move(title), line.options);
    const Subscription quit = player.Finished.subscribe([] { Application::quit(); });
    callLater([&player] { player.start(); });
    return Application::run();
}

int fail(const std::exception& error, int exitCode)
{
    std::cerr << programName << ": " << error.what() << '\n';
    return exitCode;
}

/// Someone who started the player from a file manager or a menu sees no standard error, so a desktop gets
/// the same words in a box. A terminal has them already, and a script, a test or CI reads them where they
/// are and goes on at once, with or without a screen.
void showRefusal(const std::string& words)
{
    if (!startedFromDesktop())
        return;
    skipOnError([&] {
        const Application application(programName);
        if (Application::showsWindows())
            MsgBox({words, MessageIcon::Critical, "Nelvox player", refusalShows});
    });
}

int refuse(const std::exception& error)
{
    const int exitCode = fail(error, failureExit);
    showRefusal(error.what());
    return exitCode;
}

/// The arguments, last first, as the parser takes them. The parser would read "--data-dir=" as an option
/// whose value is the next argument, so the title's folder would hold the learners' data; an empty value is
/// handed over as one, for the option to refuse.
std::vector<std::string> argumentsOf(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int index = argc - 1; index > 0; --index) {
        const std::string_view argument = argv[index];
        if (argument.starts_with("--") && argument.find('=') == argument.size() - 1) {
            arguments.emplace_back();
            arguments.emplace_back(argument.substr(0, argument.size() - 1));
            continue;
        }
        arguments.emplace_back(argument);
    }
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App parser("Plays a Nelvox training title.", programName);
    try {
        CommandLine line;
        addOptions(parser, line);
        parser.parse(argumentsOf(argc, argv));
        if (parser.count("--user") == 0 && !Learner::isName(line.options.user))
            throw Error(static_cast<int>(ErrorCode::InvalidArgument),
                        "the login name \"" + line.options.user +
                            "\" cannot name a learner, so name one with --user. " +
                            std::string(Learner::nameRule));
        return play(line);
    } catch (const CLI::Success& helpOrVersion) {
        return parser.exit(helpOrVersion);
    } catch (const CLI::ParseError& error) {
        return fail(error, usageExit);
    } catch (const std::exception& error) {
        return refuse(error);
    }
}
