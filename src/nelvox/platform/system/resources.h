#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nelvox {

/// The raw-data resources of a library. Libraries on this platform carry none inside, so those of the file
/// "art.dll" are the files in the folder "art.dll.resources".
class ResourceLibrary {
public:
    /// Nothing if there is no such library file.
    [[nodiscard]] static std::optional<ResourceLibrary> open(std::string_view path);
    /// Kept in the component's folder, under the component's name.
    [[nodiscard]] static ResourceLibrary ofComponent();

    [[nodiscard]] bool contains(std::string_view name) const;
    /// Nothing if the resource is missing or cannot be read.
    [[nodiscard]] std::optional<std::string> read(std::string_view name) const;

private:
    explicit ResourceLibrary(std::string_view path);

    std::string folder_;
};

} // namespace nelvox
