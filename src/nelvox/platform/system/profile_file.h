#pragma once

#include <functional>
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

    /// Every line ends with CR LF, also those that were read with LF alone.
    [[nodiscard]] std::string text() const;

    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    /// What has been written to it since it was made, in that order.
    [[nodiscard]] const std::vector<Entry>& writes() const { return writes_; }

private:
    struct Place;
    [[nodiscard]] Place find(std::string_view section, std::string_view key) const;

    std::vector<std::string> lines_;
    std::vector<Entry> writes_;
};

/// A file that is missing, cannot be read or is too large to be one of ours is an empty profile. Changes
/// that `updateProfile` could not store show in it all the same.
[[nodiscard]] Profile loadProfile(std::string_view path);

/// Reads the file, lets `change` work on it and replaces it atomically, all under a lock that other
/// processes respect. A missing file is created. `change` must not write files itself (see `updateFile`).
///
/// Raises an error if the change cannot be stored, or if the file is there but cannot be read. The change
/// is then kept in this process, where `loadProfile` shows it, and stored with the next one that can be.
/// The result is the name under which a file too large to be one of ours has been set aside, if it was.
std::optional<std::string> updateProfile(std::string_view path, const std::function<void(Profile&)>& change);

} // namespace nelvox
