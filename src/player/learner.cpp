#include "player/learner.h"

#include "nelvox/platform/automation/conversions.h"
#include "nelvox/platform/system/files.h"
#include "nelvox/screens/bookmarks.h"

#include <algorithm>

namespace nelvox::player {

namespace {

constexpr std::string_view userSection = "UserNames";
constexpr std::string_view noUser = "-1";
constexpr int userSlots = 100;
constexpr std::size_t maxNameLength = 100;

bool fitsInProfile(std::string_view name)
{
    const auto breaksOut = [](unsigned char byte) { return byte < ' ' || byte == '[' || byte == ']'; };
    return !name.empty() && name != noUser && name == trimBlanks(name) &&
           characterCount(name) <= maxNameLength && std::ranges::none_of(name, breaksOut);
}

/// Numbered keys of one profile section, such as User1 to User100.
struct Slots {
    std::string section;
    std::string keyPrefix;
    int count;
    std::string_view unused;

    /// Puts `value` into the first unused slot, unless one already holds what `same` recognises.
    Learner::StoreResult store(Profile& profile, const std::string& value,
                               const std::function<bool(const std::string&)>& same) const
    {
        std::string freeKey;
        for (int slot = count; slot >= 1; --slot) {
            const std::string key = keyPrefix + std::to_string(slot);
            const std::string held = profile.read(section, key).value_or("");
            if (held.empty() || held == unused)
                freeKey = key;
            else if (same(held))
                return Learner::StoreResult::AlreadyThere;
        }
        if (freeKey.empty())
            return Learner::StoreResult::NoRoom;
        profile.write(section, freeKey, value);
        return Learner::StoreResult::Stored;
    }
};

/// Flags of another length belong to another edition of the title, and are replaced.
std::string withSeenPages(std::string flags, std::string_view stored)
{
    if (stored.size() != flags.size())
        return flags;
    for (std::size_t page = 0; page < flags.size(); ++page) {
        if (stored[page] == '1')
            flags[page] = '1';
    }
    return flags;
}

} // namespace

Learner::Learner(std::string name, std::string dataFolder)
    : name_(std::move(name)), dataFolder_(std::move(dataFolder))
{
    if (!fitsInProfile(name_))
        throw Error(ErrorCode::InvalidArgument, "a learner's name is one short line without square brackets");
}

std::string Learner::settingsFolder() const
{
    return dataFolder_ + "/learners/" + fileNameFor(name_);
}

void Learner::open(std::string lessonRoot)
{
    lessonRoot_ = std::move(lessonRoot);
    progress_ = loadProfile(progressFile());

    const Slots users{std::string(userSection), "User", userSlots, noUser};
    save([&] {
        updateProfile(titleProfileFile(), [&](Profile& profile) {
            users.store(profile, name_,
                        [&](const std::string& user) { return equalsIgnoringCase(user, name_); });
        });
    });
}

std::optional<std::string> Learner::pageFlags(std::string_view key, Sharing sharing) const
{
    return progress_.read(progressSection(sharing), key);
}

void Learner::storePageFlags(std::string_view key, std::string_view flags, Sharing sharing)
{
    const std::string known = pageFlags(key, sharing).value_or(std::string(flags.size(), '0'));
    if (withSeenPages(std::string(flags), known) == known)
        return;

    const std::string section = progressSection(sharing);
    save([&] {
        Profile saved;
        updateProfile(progressFile(), [&](Profile& progress) {
            progress.write(section, key,
                           withSeenPages(std::string(flags), progress.read(section, key).value_or("")));
            saved = progress;
        });
        progress_ = std::move(saved);
    });
}

Learner::StoreResult Learner::addBookmark(const Bookmark& bookmark)
{
    const Slots bookmarks{lessonRoot_ + name_, "Bookmark", UIBookmarks::slotCount, UIBookmarks::emptySlot};
    const std::string value = std::to_string(bookmark.chapter) + "," + std::to_string(bookmark.page) + "," +
                              std::to_string(bookmark.objectivePage);
    const auto leadsToSamePlace = [&](const std::string& other) {
        const auto fields = split(other, ",");
        return fields.size() == 3 && parseInteger(fields[0]) == bookmark.chapter &&
               parseInteger(fields[2]) == bookmark.objectivePage;
    };

    auto result = StoreResult::NotSaved;
    const bool saved = save([&] {
        updateProfile(titleProfileFile(),
                      [&](Profile& profile) { result = bookmarks.store(profile, value, leadsToSamePlace); });
    });
    return saved ? result : StoreResult::NotSaved;
}

std::string Learner::progressFile() const
{
    return settingsFolder() + "/progress";
}

std::string Learner::progressSection(Sharing sharing) const
{
    return sharing == Sharing::Shared ? "Shared" : "Title " + fileNameFor(lessonRoot_);
}

std::string Learner::titleProfileFile() const
{
    if (lessonRoot_.find_first_of("/\\") != std::string::npos)
        throw Error(ErrorCode::InvalidArgument, "LessonRoot \"" + lessonRoot_ + "\" is not a plain name");
    return dataFolder_ + "/" + lessonRoot_ + ".ini";
}

bool Learner::save(const std::function<void()>& write)
{
    try {
        createFolders(settingsFolder());
        write();
        return true;
    } catch (const Error& error) {
        SaveFailed.raise(error);
        return false;
    }
}

} // namespace nelvox::player
