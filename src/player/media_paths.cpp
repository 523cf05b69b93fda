#include "player/media_paths.h"

#include "nelvox/platform/automation/error.h"
#include "nelvox/platform/system/files.h"

#include <algorithm>
#include <filesystem>

namespace nelvox::player {

namespace fs = std::filesystem;

namespace {

bool leadsOutside(const fs::path& relative)
{
    return relative.is_absolute() || (!relative.empty() && *relative.begin() == "..");
}

} // namespace

std::string resolveInTitle(const std::string& titleFolder, std::string_view path)
{
    const std::string root = fs::path(titleFolder) / "";
    std::string written(path.starts_with(root) ? path.substr(root.size()) : path);
    std::ranges::replace(written, '\\', '/');
    const fs::path relative = fs::path(written).lexically_normal();
    std::string resolved = root + relative.native();

    std::error_code unreachable;
    const fs::path target = fs::weakly_canonical(nativePath(resolved), unreachable);
    if (leadsOutside(relative) || leadsOutside(target.lexically_relative(titleFolder)))
        throw Error(ErrorCode::PathNotFound, '"' + std::string(path) + "\" is outside the title's folder");
    return resolved;
}

} // namespace nelvox::player
