#pragma once

#include "nelvox/core/host_services.h"
#include "nelvox/platform/automation/event.h"
#include "nelvox/platform/system/profile_file.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace nelvox::player {

struct Bookmark {
    int chapter = 0;
    int page = 0;
    int objectivePage = 0; ///< Where the page's objective starts; following the bookmark leads there.
};

/// One learner's data for one title. Each change is made on what is stored at that moment, under a lock, so
/// two players on one data folder lose nothing. A change that cannot be saved still shows for as long as the
/// player runs, and is saved, as the change that it was, with the next one that can be.
class Learner {
public:
    enum class StoreResult { Stored, AlreadyThere, NoRoom };

    /// What a learner's name may be, as the learner is told it.
    static constexpr std::string_view nameRule =
        "A learner's name is 1 to 100 characters of UTF-8 text, with no control characters and no square "
        "brackets, no blank at either end, and not \"-1\"";

    [[nodiscard]] static bool isName(std::string_view name);

    /// Raises an error, which gives `nameRule`, for a name that is not one.
    Learner(std::string name, std::string dataFolder);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::string& dataFolder() const { return dataFolder_; }
    /// For the engine's settings, so that each learner has their own learning path and window position.
    [[nodiscard]] std::string settingsFolder() const;

    /// Reads the learner's progress in that title, and enters the name among its users. `settingsName` is
    /// the engine's name for the title's settings.
    ///
    /// Files and progress that the player kept under the Windows-1252 reading of a UTF-8 name are taken
    /// over, and `TookOver` tells of each.
    void open(std::string lessonRoot, std::string_view settingsName = {});
    /// Tries once more to save what could not be saved, and says nothing if that fails too.
    void close();

    /// What keeps the changes that could not be saved, the engine's among them, and tells of a file set
    /// aside (`UnsavedChanges::FileSetAside`).
    [[nodiscard]] const std::shared_ptr<UnsavedChanges>& changes() const { return changes_; }

    [[nodiscard]] std::optional<std::string> pageFlags(std::string_view key, Sharing sharing) const;
    /// A page that is stored as seen stays seen.
    void storePageFlags(std::string_view key, std::string_view flags, Sharing sharing);

    /// Raises an error if the bookmark, kept for now, cannot be saved.
    StoreResult addBookmark(const Bookmark& bookmark);

    /// A change to the learner's progress could not be saved.
    Event<const Error&> SaveFailed;
    /// Says which files or progress were taken over from an earlier name.
    Event<const std::string&> TookOver;

private:
    [[nodiscard]] std::string progressFile() const;
    [[nodiscard]] std::string progressSection(Sharing sharing) const;
    [[nodiscard]] std::string titleProfileFile() const;
    /// Raises an error if the change cannot be saved; it is then kept.
    void store(const std::string& file, UnsavedChanges::Change change);
    void takeOver(std::string_view settingsName);
    /// Tells of a failure of `write` by `SaveFailed`, and answers whether there was none.
    bool save(const std::function<void()>& write);

    std::string name_;
    std::string dataFolder_;
    std::string lessonRoot_;
    Profile progress_;
    std::shared_ptr<UnsavedChanges> changes_ = std::make_shared<UnsavedChanges>();
};

} // namespace nelvox::player
