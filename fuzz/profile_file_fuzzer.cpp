#include "in_process.h"

#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/profile_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>
#include <vector>

// An input is a learner's profile file: user names, bookmarks, progress and settings. It is read, written
// as the engine writes it, and read again from the bytes that would be stored, which must hold the same.
//
// What is written besides must read back as it was: the values that the file held, and names and values
// that the format must escape, as characters outside Windows-1252 and "&" where it starts what looks like
// one of them spelt by its number. Unescaped, those read back as something else. And the values that the file
// holds must read as a small model of the target's own says that the stored text reads.

namespace nelvox::fuzz {
namespace {

using Names = std::vector<std::pair<std::string, std::string>>;

/// Each look-up goes through the whole file, so a long one would be slow to fuzz; and past a few dozen
/// entries, more of them reach nothing new.
constexpr std::size_t namesPerInput = 32;
/// Each write goes through the whole file too.
constexpr std::size_t probesPerInput = 4;

/// Text that reads back otherwise if it is stored as it is: characters outside Windows-1252, and "&" where it
/// starts what looks like one of them spelt by its number. Those that a writer may not spell so stay as they
/// are.
const std::string mustEscape =
    "Zo\xc3\xab \xe4\xb8\xad &#x4E2D; &#x26; &#x26;#x4E2D; \xf0\x9f\x93\x81 &#x1f4c1; "
    "&#x41; &#x20AC; &#x; &#x110000; &";

/// The same, short.
const std::string mustEscapeInNames = "\xe4\xb8\xad&#x4E2D;&#x26;";

bool breaksLine(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

/// What a stored value stands for, as the format has it (the model): "&#x" and hexadecimal digits up to a ";"
/// spell a character outside Windows-1252, or "&"; any other text, half of a surrogate pair among it, stands
/// for itself. The blanks around the
/// value are not part of it.
std::string meaningOf(std::string_view stored)
{
    constexpr std::string_view start = "&#x";
    constexpr char32_t lastCharacter = 0x10FFFF;
    stored = trim(stored, " \t");
    std::string meaning;
    while (!stored.empty()) {
        if (stored.starts_with(start)) {
            // Digits beyond 32 bits leave the number 0.
            std::size_t end = start.size();
            std::uint64_t number = 0;
            for (; end < stored.size() && std::isxdigit(static_cast<unsigned char>(stored[end])) != 0;
                 ++end) {
                const char digit = static_cast<char>(std::tolower(static_cast<unsigned char>(stored[end])));
                number = std::min<std::uint64_t>(
                    number * 16 + static_cast<std::uint64_t>(digit <= '9' ? digit - '0' : digit - 'a' + 10),
                    std::uint64_t{1} << 32);
            }
            if (number > UINT32_MAX)
                number = 0;
            const bool surrogate = number >= 0xD800 && number <= 0xDFFF;
            if (end > start.size() && end < stored.size() && stored[end] == ';' && number <= lastCharacter &&
                !surrogate && (number == '&' || !isAnsiCharacter(static_cast<char32_t>(number)))) {
                appendCharacter(meaning, static_cast<char32_t>(number));
                stored.remove_prefix(end + 1);
                continue;
            }
        }
        appendCharacter(meaning, takeCharacter(stored));
    }
    return meaning;
}

/// Each value as the file stores it, and the text that must be escaped, must read as the model says.
void checkRead(std::string_view text, std::string_view input)
{
    std::vector<std::string> stored{mustEscape};
    for (const std::string& line : split(text, "\n")) {
        if (stored.size() > probesPerInput)
            break;
        if (const std::size_t equals = line.find('=');
            equals != std::string::npos && !line.starts_with('[')) {
            std::string value = line.substr(equals + 1);
            if (value.ends_with('\r'))
                value.pop_back();
            stored.push_back(std::move(value));
        }
    }
    for (const std::string& value : stored) {
        if (breaksLine(value))
            continue;
        if (Profile("[Stored]\r\nValue=" + value).read("Stored", "Value") != meaningOf(value))
            fail("A stored value that reads otherwise than the format has it", input);
    }
}

/// What was written besides the engine's own entries, and what it must read back as.
struct Probe {
    std::string section;
    std::string key;
    std::string value;
};

/// Some sections and keys that the engine writes, and those that the file's first lines name.
Names namesIn(std::string_view text)
{
    Names names{{"UserNames", "User1"}, {"filesAnn", "Bookmark1"}, {"Current Settings", "FilterLevel"}};
    std::string section;
    for (const std::string& line : split(text, "\n")) {
        if (names.size() == namesPerInput)
            break;
        const std::string trimmed(trimBlanks(line));
        if (trimmed.starts_with('[') && trimmed.find(']') != std::string::npos)
            section = trimmed.substr(1, trimmed.find(']') - 1);
        else if (const std::size_t equals = trimmed.find('='); equals != std::string::npos)
            names.emplace_back(section, trimBlanks(std::string_view(trimmed).substr(0, equals)));
    }
    return names;
}

void checkSame(const Profile& written, const Profile& reread, const Names& names,
               const std::vector<Probe>& probes, std::string_view input)
{
    for (const Probe& probe : probes) {
        if (reread.read(probe.section, probe.key) != trim(probe.value, " \t"))
            fail("A name or value that does not read back as it was written", input);
    }
    for (const auto& [section, key] : names) {
        if (written.read(section, key) != reread.read(section, key))
            fail("A value that reads differently from the stored file", input);
    }
    if (reread.text() != written.text())
        fail("A stored file that changes when it is stored again", input);
}

} // namespace
} // namespace nelvox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox;
    using namespace nelvox::fuzz;
    const std::string text = fromTitleFile(data, size);
    checkRead(text, text);
    Profile profile(text);
    const Names names = namesIn(text);
    for (const auto& [section, key] : names)
        static_cast<void>(profile.read(section, key));

    // The file's own values, written again elsewhere, and a user's name as the old probe had it.
    std::vector<Probe> probes{{"UserNames", "User2", mustEscape}};
    for (const auto& [section, key] : names) {
        if (probes.size() == probesPerInput)
            break;
        // A value that would break out of its line is refused, and an error costs more than all else here.
        if (const auto value = profile.read(section, key); value && !breaksLine(*value))
            probes.push_back({"Values", "Value" + std::to_string(probes.size()), *value});
    }
    // Every look-up reads every name, so a short one.
    probes.push_back({mustEscapeInNames, mustEscapeInNames, mustEscape});

    // What the learner's record and the bookmarks write, over the file's own entries too.
    for (const auto& entry : names)
        skipOnError([&] { profile.write(entry.first, entry.second, "-1"); });
    std::erase_if(probes, [&](const Probe& probe) {
        return !skipOnError([&] { profile.write(probe.section, probe.key, probe.value); });
    });

    const Profile reread(fromAnsi(toAnsi(profile.text())));
    checkSame(profile, reread, names, probes, text);
    return 0;
}
