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

private:
    struct Place;
    [[nodiscard]] Place find(std::string_view section, std::string_view key) const;

    std::vector<std::string> lines_;
};

/// A file that is missing or cannot be read is an empty profile.
[[nodiscard]] Profile loadProfile(std::string_view path);

/// Reads the file, lets `change` work on it and replaces it atomically, all under a lock that other
/// processes respect. A missing file is created. Raises an error if the change cannot be stored, or if the
/// file is there but cannot be read. `change` must not write files itself (see `updateFile`).
void updateProfile(std::string_view path, const std::function<void(Profile&)>& change);

} // namespace nelvox
