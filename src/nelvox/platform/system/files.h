#pragma once

#include <string>
#include <string_view>

// Files as titles name them: "\" and "/" both separate folders, and a name that does not exist as
// written is found without regard to case. Failures raise `FileNotFound`, `PathNotFound` or `FileAccess`,
// naming the file.
namespace nelvox {

/// The path as this machine spells it. Parts that do not exist are left as written.
[[nodiscard]] std::string nativePath(std::string_view path);

/// Whether an ordinary file is there.
[[nodiscard]] bool fileExists(std::string_view path);
[[nodiscard]] bool folderExists(std::string_view path);

[[nodiscard]] std::string readFile(std::string_view path);
/// A Windows-1252 file as UTF-8 text.
[[nodiscard]] std::string readAnsiFile(std::string_view path);
/// Whatever interrupts it, the file holds either all of its old bytes or all of the new ones.
void replaceFile(std::string_view path, std::string_view bytes);
void removeFile(std::string_view path);
/// Makes the folder and those above it, where they are missing.
void createFolders(std::string_view path);

[[nodiscard]] std::string currentFolder();
void setCurrentFolder(std::string_view path);

} // namespace nelvox
