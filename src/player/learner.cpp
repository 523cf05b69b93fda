#include "player/learner.h"

#include "nelvox/platform/automation/conversions.h"
#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/files.h"
#include "nelvox/screens/bookmarks.h"

namespace nelvox::player {

namespace {

constexpr std::string_view userSection = "UserNames";
constexpr std::string_view noUser = "-1";
constexpr int userSlots = 100;
constexpr std::size_t maxNameLength = 100;

/// Control characters, DEL among them, and the brackets of a profile's sections.
bool isRefused(char32_t character)
{
    constexpr char32_t lastControl = 0x9F;
    return character < ' ' || (character >= 0x7F && character <= lastControl) || character == '[' ||
           character == ']';
}

} // namespace

bool Learner::isName(std::string_view name)
{
    // Bytes that are not UTF-8 would read as one character, which would give two learners one file.
    if (name.empty() || name == noUser || name != trimBlanks(name) ||
        findBrokenCharacter(name) != std::string_view::npos || characterCount(name) > maxNameLength)
        return false;
    while (!name.empty()) {
        if (isRefused(takeCharacter(name)))
            return false;
    }
    return true;
}

namespace {

/// Numbered keys of one profile section, such as User1 to User100.
struct Slots {
    std::string section;
    std::string keyPrefix;
    int count;
    std::string unused;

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
    if (!isName(name_))
        throw Error(ErrorCode::InvalidArgument, std::string(nameRule));
}

std::string Learner::settingsFolder() const
{
    return dataFolder_ + "/learners/" + fileNameFor(name_);
}

void Learner::open(std::string lessonRoot, std::string_view settingsName)
{
    lessonRoot_ = std::move(lessonRoot);
    skipOnError([&] { takeOver(settingsName); });
    // A progress file too large to read is set aside now, rather than at the first page.
    save([this] { store(progressFile(), [](Profile&) {}); });
    progress_ = changes_->load(progressFile());

    save([this] {
        store(titleProfileFile(), [name = name_](Profile& profile) {
            const Slots users{std::string(userSection), "User", userSlots, std::string(noUser)};
            users.store(profile, name,
                        [&](const std::string& user) { return equalsIgnoringCase(user, name); });
        });
    });
}

void Learner::takeOver(std::string_view settingsName)
{
    // A UTF-8 name, read as Windows-1252 as titles once were.
    const auto earlier = [](std::string_view name) { return fromAnsi(name); };
    const auto tell = [this](const std::string& from, const std::string& to) {
        TookOver.raise(from + ": taken over as " + to +
                       ", where the player kept it under an earlier reading of the title's name");
    };
    const auto moveFile = [&](const std::string& folder, const std::string& from, const std::string& to) {
        if (from != to && !fileExists(folder + "/" + to) && fileExists(folder + "/" + from) &&
            renameStoredFile(folder + "/" + from, to))
            tell(folder + "/" + from, folder + "/" + to);
    };
    const auto moveSection = [&](const std::string& file, const std::string& from, const std::string& to) {
        if (from == to || !changes_->load(file).renameSection(from, to))
            return;
        store(file, [from, to](Profile& profile) { profile.renameSection(from, to); });
        tell(file + " [" + from + "]", "[" + to + "]");
    };

    const std::string oldRoot = earlier(lessonRoot_);
    if (oldRoot != lessonRoot_) {
        moveFile(dataFolder_, oldRoot + ".ini", lessonRoot_ + ".ini");
        moveSection(titleProfileFile(), oldRoot + name_, lessonRoot_ + name_);
        moveSection(progressFile(), "Title " + fileNameFor(oldRoot), progressSection(Sharing::ThisTitle));
    }
    const std::string settings(settingsName);
    if (const std::string oldSettings = earlier(settings); oldSettings != settings)
        moveFile(settingsFolder(), fileNameFor(oldSettings) + ".ini", fileNameFor(settings) + ".ini");
}

void Learner::close()
{
    if (!lessonRoot_.empty())
        skipOnError([this] { changes_->storeKept(); });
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

    const bool stored = save([&] {
        store(progressFile(), [section = progressSection(sharing), key = std::string(key),
                               flags = std::string(flags)](Profile& progress) {
            progress.write(section, key, withSeenPages(flags, progress.read(section, key).value_or("")));
        });
    });
    if (stored)
        progress_ = changes_->load(progressFile());
    else
        progress_.write(progressSection(sharing), key, withSeenPages(std::string(flags), known));
}

Learner::StoreResult Learner::addBookmark(const Bookmark& bookmark)
{
    const std::string value = std::to_string(bookmark.chapter) + "," + std::to_string(bookmark.page) + "," +
                              std::to_string(bookmark.objectivePage);
    const auto result = std::make_shared<StoreResult>(StoreResult::NoRoom);
    store(titleProfileFile(), [bookmarks = Slots{lessonRoot_ + name_, "Bookmark", UIBookmarks::slotCount,
                                                 std::string(UIBookmarks::emptySlot)},
                               value, bookmark, result](Profile& profile) {
        const auto leadsToSamePlace = [&](const std::string& other) {
            const auto fields = split(other, ",");
            return fields.size() == 3 && parseInteger(fields[0]) == bookmark.chapter &&
                   parseInteger(fields[2]) == bookmark.objectivePage;
        };
        *result = bookmarks.store(profile, value, leadsToSamePlace);
    });
    return *result;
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

void Learner::store(const std::string& file, UnsavedChanges::Change change)
{
    // Where the folders cannot be made, the file's own failure says why, and the change is kept.
    skipOnError([this] { createFolders(settingsFolder()); });
    changes_->store(file, std::move(change));
}

bool Learner::save(const std::function<void()>& write)
{
    try {
        write();
        return true;
    } catch (const Error& error) {
        SaveFailed.raise(error);
        return false;
    }
}

} // namespace nelvox::player
