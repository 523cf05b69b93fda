#pragma once

#include "nelvox/core/host_services.h"
#include "nelvox/platform/automation/event.h"
#include "nelvox/platform/system/profile_file.h"

#include <functional>
#include <string>
#include <string_view>

namespace nelvox::player {

struct Bookmark {
    int chapter = 0;
    int page = 0;
    int objectivePage = 0; ///< Where the page's objective starts; following the bookmark leads there.
};

/// One learner's data for one title. Each change is made on what is stored at that moment, under a lock, so
/// two players on one data folder lose nothing.
class Learner {
public:
    enum class StoreResult { Stored, AlreadyThere, NoRoom, NotSaved };

    /// Raises an error for a name that a profile file cannot hold.
    Learner(std::string name, std::string dataFolder);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::string& dataFolder() const { return dataFolder_; }
    /// For the engine's settings, so that each learner has their own learning path and window position.
    [[nodiscard]] std::string settingsFolder() const;

    /// Reads the learner's progress in that title, and enters the name among its users.
    void open(std::string lessonRoot);

    [[nodiscard]] std::optional<std::string> pageFlags(std::string_view key, Sharing sharing) const;
    /// A page that is stored as seen stays seen.
    void storePageFlags(std::string_view key, std::string_view flags, Sharing sharing);

    StoreResult addBookmark(const Bookmark& bookmark);

    Event<const Error&> SaveFailed;

private:
    [[nodiscard]] std::string progressFile() const;
    [[nodiscard]] std::string progressSection(Sharing sharing) const;
    [[nodiscard]] std::string titleProfileFile() const;
    bool save(const std::function<void()>& write);

    std::string name_;
    std::string dataFolder_;
    std::string lessonRoot_;
    Profile progress_;
};

} // namespace nelvox::player
