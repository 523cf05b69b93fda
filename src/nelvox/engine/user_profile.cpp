#include "nelvox/engine/user_profile.h"

#include "nelvox/core/text_helpers.h"
#include "nelvox/platform/system/profile_file.h"

namespace nelvox {

namespace {

constexpr std::size_t maxValueLength = 109;
constexpr int userSlots = 100;
constexpr std::string_view emptySlot = "-1";

std::string valueOf(const Profile& profile, std::string_view section, std::string_view key,
                    std::string_view fallback)
{
    const std::string stored = profile.read(section, key).value_or(std::string(fallback));
    const std::string_view value = trimBlanks(firstCharacters(stored, maxValueLength));
    return std::string(value.empty() ? fallback : value);
}

} // namespace

std::string UserProfile::read(std::string_view section, std::string_view key, std::string_view fallback) const
{
    return valueOf(load(), section, key, fallback);
}

void UserProfile::write(std::string_view section, std::string_view key, std::string_view value) const
{
    const std::string file = path();
    if (file.empty())
        return;
    // Another player on the same learner may have put a bookmark of its own in the slot meanwhile.
    std::optional<std::string> before = changes_.load(file).read(section, key);
    changes_.store(file, [section = std::string(section), key = std::string(key), value = std::string(value),
                          before = std::move(before)](Profile& profile) {
        const auto now = profile.read(section, key);
        if (now == before || !now || trimBlanks(*now).empty())
            profile.write(section, key, value);
    });
}

std::vector<std::string> UserProfile::userNames() const
{
    const Profile profile = load();
    std::vector<std::string> names;
    for (int slot = 1; slot <= userSlots; ++slot) {
        std::string name = valueOf(profile, "UserNames", "User" + std::to_string(slot), emptySlot);
        if (name != emptySlot)
            names.push_back(std::move(name));
    }
    return names;
}

std::string UserProfile::path() const
{
    const std::string folder = source_.GetGlobal(globals::dataDir).toText();
    if (folder.empty())
        return {};

    const std::string root = source_.GetGlobal(globals::lessonRoot).toText();
    if (root.find_first_of("/\\") != std::string::npos)
        throw Error(ErrorCode::InvalidArgument, "the lesson root \"" + root + "\" is not a file name");
    return JoinPath(folder, root + ".ini");
}

Profile UserProfile::load() const
{
    const std::string file = skipOnError([this] { return path(); }).value_or("");
    return file.empty() ? Profile() : changes_.load(file);
}

} // namespace nelvox
