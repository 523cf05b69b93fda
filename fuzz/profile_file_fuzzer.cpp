#include "in_process.h"

#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/profile_file.h"

#include <utility>
#include <vector>

// An input is a learner's profile file: user names, bookmarks, progress and settings. It is read, written
// as the engine writes it, and read again from the bytes that would be stored, which must hold the same.

namespace nelvox::fuzz {
namespace {

using Names = std::vector<std::pair<std::string, std::string>>;

/// Each look-up goes through the whole file, so a long one would be slow to fuzz; and past a few dozen
/// entries, more of them reach nothing new.
constexpr std::size_t namesPerInput = 32;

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

void checkSame(const Profile& written, const Profile& reread, const Names& names, std::string_view input)
{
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
    Profile profile(text);
    const Names names = namesIn(text);
    for (const auto& [section, key] : names)
        static_cast<void>(profile.read(section, key));

    // What the learner's record and the bookmarks write, over the file's own entries too. A value in any
    // script, or that looks like the way such a value is stored, comes back as it was.
    for (const auto& entry : names)
        skipOnError([&] { profile.write(entry.first, entry.second, "-1"); });
    const std::string name = "Zo\xc3\xab \xe4\xb8\xad &#x41;";
    profile.write("UserNames", "User2", name);

    const Profile reread(fromAnsi(toAnsi(profile.text())));
    if (reread.read("UserNames", "User2") != name)
        fail("A user name that does not read back", text);
    checkSame(profile, reread, names, text);
    return 0;
}
