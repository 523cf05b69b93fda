#include "nelvox/platform/automation/error.h"
#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/system/files.h"

#include <QCryptographicHash>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>

namespace nelvox {

namespace {

namespace fs = std::filesystem;

bool isSeparator(char character)
{
    return character == '/' || character == '\\';
}

std::string digestOf(std::string_view bytes)
{
    constexpr int digits = 16;
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(digits).toStdString();
}

bool isPresent(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

/// The entry of `folder` that differs from `name` only in case; of several, always the same one.
std::optional<std::string> otherSpelling(const std::string& folder, std::string_view name)
{
    // Bytes that are not UTF-8 all read as the same character, so they would match any others.
    if (findBrokenCharacter(name) != std::string_view::npos)
        return std::nullopt;

    std::optional<std::string> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string candidate = entry->path().filename();
        if (equalsIgnoringCase(candidate, name) && (!found || candidate < *found))
            found = std::move(candidate);
    }
    return found;
}

/// Takes the name of an entry of `folder` off the front of `path`, if there is such an entry.
std::optional<std::string> takeEntry(const std::string& folder, std::string_view& path)
{
    // A "\" may belong to a name here, so the longest reading is tried first.
    std::string_view name = path.substr(0, std::min<std::size_t>(path.find('/'), NAME_MAX + 1));
    while (name.find('\\') != std::string_view::npos && !isPresent(folder + std::string(name)))
        name = name.substr(0, name.rfind('\\'));

    std::optional<std::string> entry(name);
    if (!name.empty() && !isPresent(folder + *entry))
        entry = otherSpelling(folder, name);
    if (entry)
        path.remove_prefix(name.size());
    return entry;
}

fs::file_type typeOf(std::string_view path)
{
    std::error_code ignored;
    return fs::status(skipOnError([&] { return nativePath(path); }).value_or(""), ignored).type();
}

} // namespace

std::string nativePath(std::string_view path)
{
    if (const std::size_t nul = path.find('\0'); nul != std::string_view::npos)
        throw Error(ErrorCode::FileAccess, std::string(path.substr(0, nul)));
    if (std::string asWritten(path); isPresent(asWritten))
        return asWritten;

    std::string native;
    while (!path.empty() && native.size() < PATH_MAX) {
        if (isSeparator(path.front())) {
            path.remove_prefix(1);
            if (!native.ends_with('/'))
                native += '/';
        } else if (const auto entry = takeEntry(native, path)) {
            native += *entry;
        } else {
            break;
        }
    }
    std::ranges::replace_copy(path, std::back_inserter(native), '\\', '/');
    return native;
}

bool fileExists(std::string_view path)
{
    return typeOf(path) == fs::file_type::regular;
}

bool folderExists(std::string_view path)
{
    return typeOf(path) == fs::file_type::directory;
}

std::string fileNameFor(std::string_view text)
{
    std::string name;
    for (const char byte : lowerCase(text)) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < ' ' || byte == '%' || isSeparator(byte) || (byte == '.' && name.empty()))
            name += (code < 0x10 ? "%0" : "%") + hexText(code);
        else
            name += byte;
    }
    if (name.empty())
        return "%";

    // At up to four bytes each, these and the digest stay well below `NAME_MAX`.
    constexpr std::size_t keptCharacters = 50;
    const std::string_view start = firstCharacters(name, keptCharacters);
    return start.size() == name.size() ? name : std::string(start) + '-' + digestOf(name);
}

std::string currentFolder()
{
    std::error_code ignored;
    return fs::current_path(ignored);
}

void setCurrentFolder(std::string_view path)
{
    std::error_code error;
    fs::current_path(nativePath(path), error);
    if (error)
        throw Error(ErrorCode::PathNotFound, std::string(path));
}

} // namespace nelvox
