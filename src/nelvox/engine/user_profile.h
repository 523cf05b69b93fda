#pragma once

#include "nelvox/core/globals.h"

#include <string>
#include <string_view>
#include <vector>

namespace nelvox {

class Profile;
class UnsavedChanges;

/// The lesson's file of user names and bookmarks: "LessonRoot" and ".ini", in the folder "DataDir".
/// A host that names no data folder keeps no profile: reads give the fallback, and writes store nothing.
class UserProfile {
public:
    /// Changes that cannot be stored are kept by `changes`, and show in what is read.
    UserProfile(const GlobalSource& source, UnsavedChanges& changes) : source_(source), changes_(changes) {}

    /// At most 109 characters, without the blanks around them. An empty value counts as absent.
    [[nodiscard]] std::string read(std::string_view section, std::string_view key,
                                   std::string_view fallback) const;
    /// Raises an error if the value cannot be stored, or the lesson root would lead out of the data folder.
    /// Stored later, the value replaces only the one that was there when it was written.
    void write(std::string_view section, std::string_view key, std::string_view value) const;

    /// In the order of their slots.
    [[nodiscard]] std::vector<std::string> userNames() const;

private:
    /// Empty without a data folder.
    [[nodiscard]] std::string path() const;
    [[nodiscard]] Profile load() const;

    const GlobalSource& source_;
    UnsavedChanges& changes_;
};

} // namespace nelvox
