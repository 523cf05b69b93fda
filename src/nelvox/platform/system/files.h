#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Files as titles name them: "\" and "/" both separate folders, and a name that does not exist as
// written is found without regard to case. Failures raise `FileNotFound`, `PathNotFound` or `FileAccess`,
// naming the file.
namespace nelvox {

/// The path as this machine spells it. A name that exists exactly as written wins, even with a "\" in it.
/// Names that do not exist are left as written. A path with a NUL in it is refused.
[[nodiscard]] std::string nativePath(std::string_view path);

/// Whether an ordinary file is there.
[[nodiscard]] bool fileExists(std::string_view path);
[[nodiscard]] bool folderExists(std::string_view path);

/// Refuses anything but an ordinary file, since a pipe or a device might never end.
[[nodiscard]] std::string readFile(std::string_view path);
/// A Windows-1252 file as UTF-8 text, without a byte-order mark that an editor may have put at its start.
[[nodiscard]] std::string readAnsiFile(std::string_view path);
/// A title's text file, UTF-8 or Windows-1252, as UTF-8 text: see `fromTextFile`.
[[nodiscard]] std::string readTextFile(std::string_view path);
/// The largest file that `readStoredFile` and `updateFile` take. What the engine writes stays far below it.
inline constexpr std::uintmax_t largestStoredFile = std::uintmax_t{8} << 20;

/// A file that `replaceFile` or `updateFile` keeps, read by the same rule for links. Raises an error for
/// a file larger than `largestStoredFile`.
[[nodiscard]] std::string readStoredFile(std::string_view path);
/// Whatever interrupts it, the file holds either all of its old bytes or all of the new ones.
/// It keeps its permissions, a link to it stays a link, and a read-only file is refused.
///
/// A link is followed only if this account made it and the file that it leads to is this account's own,
/// or if the system made it. A link that another account made is refused, as it could lead anywhere.
void replaceFile(std::string_view path, std::string_view bytes);
/// Replaces the file by what `change` makes of its bytes, of which a missing file has none; bytes that
/// come out the same are not written. Other writers to that folder wait meanwhile, in this process too, so
/// `change` must not write there itself.
///
/// A file larger than `largestStoredFile` is renamed, with ".too-large" added, and `change` begins afresh.
/// The result is then the name that it has been given.
std::optional<std::string> updateFile(std::string_view path,
                                      const std::function<std::string(std::string_view bytes)>& change);
void removeFile(std::string_view path);
/// Makes the folder and those above it, where they are missing.
void createFolders(std::string_view path);

/// A name for one file, made of any text: it cannot leave its folder, has room for an extension, and is the
/// same for two texts only if they differ in nothing but case.
[[nodiscard]] std::string fileNameFor(std::string_view text);

[[nodiscard]] std::string currentFolder();
void setCurrentFolder(std::string_view path);

} // namespace nelvox
