#pragma once

#include "nelvox/platform/automation/event.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvox {

/// The text of a profile file: "[section]" lines, each followed by "key=value" lines. Sections and keys
/// match without regard to case. What is not written to is kept as it is, comments included.
///
/// The file is Windows-1252. `write` spells any other character by its number, as in "&#x4E2D;", and `read`
/// undoes that, so names and values in every script come back as they were and stay distinct. An "&" that
/// could be mistaken for the start of such a number is itself written "&#x26;".
class Profile {
public:
    explicit Profile(std::string_view text = {});

    /// The value without the blanks around it.
    [[nodiscard]] std::optional<std::string> read(std::string_view section, std::string_view key) const;
    /// Raises `InvalidArgument` for a section, key or value that would break out of its brackets or line.
    void write(std::string_view section, std::string_view key, std::string_view value);

    /// Gives the first section of that name another, unless a section has that name already. Answers whether
    /// it did.
    bool renameSection(std::string_view section, std::string_view newName);

    /// Every line ends with CR LF, also those that were read with LF alone.
    [[nodiscard]] std::string text() const;

private:
    struct Place;
    [[nodiscard]] Place find(std::string_view section, std::string_view key) const;

    std::vector<std::string> lines_;
};

/// A file that is missing, cannot be read or is too large to be one of ours is an empty profile.
[[nodiscard]] Profile loadProfile(std::string_view path);

/// Reads the file, lets `change` work on it and replaces it atomically, all under a lock that other
/// processes respect. A missing file is created. `change` must not write files itself (see `updateFile`).
///
/// Raises an error if the change cannot be stored, or if the file is there but cannot be read.
/// `setAside` is told the name under which a file too large to be one of ours has been set aside, if it was.
void updateProfile(std::string_view path, const std::function<void(Profile&)>& change,
                   const std::function<void(const std::string& name)>& setAside = {});

/// The changes that one learner's player makes to profile files, and keeps where they could not be stored.
/// They are kept as the changes that they are (this page was seen, this bookmark was set), and made again
/// on what the file holds when they are stored at last, so that what another player stored meanwhile stays.
class UnsavedChanges {
public:
    /// Works on a profile. It may run again later, on what the file holds then, so it holds what it needs,
    /// and it adds to what it finds rather than overwrite it wherever it can.
    using Change = std::function<void(Profile&)>;

    UnsavedChanges() = default;
    UnsavedChanges(const UnsavedChanges&) = delete;
    UnsavedChanges& operator=(const UnsavedChanges&) = delete;

    /// Stores the changes kept for the file and then `change` with them, and then tries the other files for
    /// which changes are kept. Raises an error if the file's changes cannot be stored; `change` is then kept
    /// too.
    ///
    /// Where a file too large to be one of ours is set aside, the new one gets all the changes that this
    /// object has made to it, stored or not.
    void store(std::string_view path, Change change);
    /// Tries once more to store the changes kept for every file, and raises the first failure.
    void storeKept();
    /// The file, with the changes that are kept for it.
    [[nodiscard]] Profile load(std::string_view path) const;

    /// A file too large to be one of ours was renamed (to the name given), and begun afresh.
    Event<const std::string&> FileSetAside;

private:
    struct File {
        std::vector<Change> kept;
        std::vector<Change> made;
    };

    /// Raises an error if the changes cannot be stored, and keeps them.
    void storeFile(const std::string& path, File& file, std::vector<std::string>& setAside);

    std::map<std::string, File> files_;
};

} // namespace nelvox
