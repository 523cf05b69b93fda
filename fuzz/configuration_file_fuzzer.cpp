#include "in_process.h"

#include "nelvox/engine/configuration.h"
#include "nelvox/platform/system/code_page.h"
#include "support/recording_display.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

// An input is an `orvane.cfg`, read as the engine reads it at start-up, into globals that were never set. Its
// entries must be read again the same from a file that holds only them.
//
// The globals that it sets must be those that a small model of the target's own says: the "name=value" lines
// of the first section, as they stand, the first of each name in any letter case, and none that was already
// set; then "AppName" and "FullAppName", as they derive from "ShortName" and "SeriesName".

namespace nelvox::fuzz {
namespace {

/// A global that was set before the file was read.
constexpr std::string_view setBefore = "gbAudioMute";

std::string fileOf(const ConfigEntries& entries)
{
    std::string file = "[Settings]\r\n";
    for (const auto& [name, value] : entries)
        file += name + "=" + value + "\r\n";
    return file;
}

void checkEntries(const ConfigEntries& entries, std::string_view input)
{
    for (const auto& [name, value] : entries) {
        for (const std::string& part : {name, value}) {
            if (part.find('=') != std::string::npos || part.find('\n') != std::string::npos)
                fail("An entry that takes in more than its line", input);
        }
    }
    if (parseConfiguration(fileOf(entries)) != entries)
        fail("Entries that read differently when written again", input);
}

/// A display manager needs boxes, and they need the application.
struct Boxes {
    PictureBox stage{"stage"};
    PictureBox offscreen{"offscreen"};
};

/// Globals, and the names of those that were set, in lower case.
class Display : public test::RecordingDisplay {
public:
    explicit Display(Boxes& boxes) : RecordingDisplay(boxes.stage, boxes.offscreen, "") {}

    void SetGlobal(std::string_view name, Variant value) override
    {
        setNames.insert(lowerCase(name));
        RecordingDisplay::SetGlobal(name, std::move(value));
    }

    std::set<std::string> setNames;
};

bool isAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

/// What the file sets, by name in lower case; nothing for a value that the model does not work out.
using Model = std::map<std::string, std::optional<std::string>>;

Model modelOf(std::string_view text)
{
    // Lines end at LF, and a CR before it goes with it.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; !text.empty() && start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (end < text.size() && line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }

    Model model;
    const auto known = [&](std::string_view name) {
        return lowerCase(name) == lowerCase(setBefore) || model.contains(lowerCase(name));
    };
    const auto value = [&](std::string_view name) -> std::optional<std::string> {
        const auto found = model.find(lowerCase(name));
        return found == model.end() ? std::nullopt : found->second;
    };

    const auto first =
        std::ranges::find_if(lines, [](std::string_view line) { return line.starts_with('['); });
    for (auto line = first == lines.end() ? first : first + 1; line != lines.end(); ++line) {
        if (line->starts_with('['))
            break;
        const std::size_t equals = line->find('=');
        if (equals == std::string_view::npos || line->find('=', equals + 1) != std::string_view::npos)
            continue;
        const std::string_view name = line->substr(0, equals);
        if (!known(name))
            model.emplace(lowerCase(name), std::string(line->substr(equals + 1)));
    }

    // A short name is the application's name; or else the series' name comes off the front of it.
    if (const auto shortName = value("ShortName")) {
        model["appname"] = shortName;
    } else if (const auto series = value("SeriesName")) {
        const std::optional<std::string> full = value("AppName");
        model["fullappname"] = full;
        const std::string fullText = full.value_or("");
        std::optional<std::string> name;
        if (isAscii(*series) && isAscii(fullText)) {
            std::string_view rest =
                std::string_view(fullText).substr(std::min(series->size(), fullText.size()));
            rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
            name = std::string(rest.substr(0, rest.find_last_not_of(' ') + 1));
        }
        model["appname"] = name;
    }
    return model;
}

void checkGlobals(std::string_view text)
{
    requireFonts();
    // It goes before the application does.
    thread_local Boxes boxes;
    Display display(boxes);
    display.SetGlobal(setBefore, true);
    display.setNames.clear();
    applyConfiguration(display, text);

    const Model model = modelOf(text);
    std::set<std::string> expectedNames;
    for (const auto& [name, value] : model)
        expectedNames.insert(name);
    if (display.setNames != expectedNames)
        fail("A configuration that sets other globals than its first section gives", text);
    for (const auto& [name, value] : model) {
        if (value && display.GetGlobal(name).toText() != *value)
            fail("A global that the configuration sets to another value than its first section gives", text);
    }
}

} // namespace
} // namespace nelvox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox;
    using namespace nelvox::fuzz;
    const std::string text = fromTextFile(asText(data, size));
    checkEntries(parseConfiguration(text), text);
    checkGlobals(text);
    return 0;
}
