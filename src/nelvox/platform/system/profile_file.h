#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvox {

/// The text of a profile file: "[section]" lines, each followed by "key=value" lines. Sections and keys
/// match without regard to case. What is not written to is kept as it is, comments included.
class Profile {
public:
    explicit Profile(std::string_view text = {});

    /// The value without the blanks around it.
    [[nodiscard]] std::optional<std::string> read(std::string_view section, std::string_view key) const;
    /// Raises `InvalidArgument` for a section, key or value that would break out of its brackets or line.
    void write(std::string_view section, std::string_view key, std::string_view value);

    [[nodiscard]] std::string text() const;

private:
    std::vector<std::string> lines_;
};

/// A file that is missing or cannot be read is an empty profile.
[[nodiscard]] Profile loadProfile(std::string_view path);

/// Reads the file, lets `change` work on it and replaces it atomically, all under a lock that other
/// processes respect. A missing file is created. Raises an error if the change cannot be stored.
void updateProfile(std::string_view path, const std::function<void(Profile&)>& change);

} // namespace nelvox
