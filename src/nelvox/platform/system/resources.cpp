#include "nelvox/platform/system/resources.h"

#include "nelvox/platform/automation/error.h"
#include "nelvox/platform/system/component.h"
#include "nelvox/platform/system/files.h"

namespace nelvox {

ResourceLibrary::ResourceLibrary(std::string_view path) : folder_(std::string(path) + ".resources/") {}

std::optional<ResourceLibrary> ResourceLibrary::open(std::string_view path)
{
    if (!fileExists(path))
        return std::nullopt;
    return ResourceLibrary(path);
}

ResourceLibrary ResourceLibrary::ofComponent()
{
    return ResourceLibrary(componentFolder() + '/' + std::string(componentName));
}

bool ResourceLibrary::contains(std::string_view name) const
{
    return name.find_first_of("/\\") == std::string_view::npos && fileExists(folder_ + std::string(name));
}

std::optional<std::string> ResourceLibrary::read(std::string_view name) const
{
    if (!contains(name))
        return std::nullopt;
    return skipOnError([&] { return readFile(folder_ + std::string(name)); });
}

} // namespace nelvox
