#include "nelvox/platform/system/component.h"

#include <dlfcn.h>

#include <filesystem>
#include <utility>

namespace nelvox {

namespace {

Dl_info loadedLibrary()
{
    static const char somewhereInside = 0;
    Dl_info library{.dli_fname = ""};
    dladdr(&somewhereInside, &library);
    return library;
}

std::string libraryFolder()
{
    std::error_code ignored;
    return std::filesystem::canonical(loadedLibrary().dli_fname, ignored).parent_path();
}

std::string& chosenFolder()
{
    static std::string folder = libraryFolder();
    return folder;
}

} // namespace

std::string_view componentVersion()
{
    return NELVOX_VERSION;
}

std::string componentFolder()
{
    return chosenFolder();
}

void setComponentFolder(std::string folder)
{
    chosenFolder() = std::move(folder);
}

std::uintptr_t componentInstance()
{
    return reinterpret_cast<std::uintptr_t>(loadedLibrary().dli_fbase);
}

} // namespace nelvox
