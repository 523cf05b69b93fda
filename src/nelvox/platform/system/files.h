#pragma once

#include <chrono>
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

/// Refuses anything but an ordinary file, since a pipe or a device might never end. It looks before it opens.
[[nodiscard]] std::string readFile(std::string_view path);
/// A Windows-1252 file as UTF-8 text, without a byte-order mark that an editor may have put at its start.
[[nodiscard]] std::string readAnsiFile(std::string_view path);
/// A title's text file, UTF-8 or Windows-1252, as UTF-8 text: see `fromTextFile`.
[[nodiscard]] std::string readTextFile(std::string_view path);
/// The largest file that `readStoredFile` and `updateFile` take. What the engine writes stays far below it,
/// and a file of this size adds little to the start.
inline constexpr std::uintmax_t largestStoredFile = std::uintmax_t{512} << 10;

/// How long a writer waits for another to let go of a folder. After a wait that ran out, writers try once
/// and do not wait, until one has the lock again.
inline constexpr std::chrono::seconds lockWait{3};
/// What the failure of a writer that waited in vain says.
inline constexpr std::string_view inUseElsewhere = "in use elsewhere";

// A learner's files, which the following keep, are found by one rule for links: a link is followed where
// this account or the system (root) made it, wherever it leads, and refused where any other account made
// it, as it could have been aimed at anything. A failure names the reason for a refusal.

/// A file that `replaceFile` or `updateFile` keeps. Raises an error for a file larger than
/// `largestStoredFile`.
[[nodiscard]] std::string readStoredFile(std::string_view path);
/// Whatever interrupts it, the file holds either all of its old bytes or all of the new ones.
/// It keeps its permissions, a link to it stays a link, and a read-only file is refused.
void replaceFile(std::string_view path, std::string_view bytes);
/// Replaces the file by what `change` makes of its bytes, of which a missing file has none; bytes that
/// come out the same are not written. Other writers to that folder wait meanwhile, in this process too, so
/// `change` must not write there itself. The lock is a file ".nelvox-lock" in the folder, which works on
/// NFS too; a writer waits `lockWait` for it at most.
///
/// A file larger than `largestStoredFile` is renamed, with ".too-large" added, and `change` begins afresh.
/// `setAside` is then told the name that it has been given, before the change is stored or fails.
void updateFile(std::string_view path, const std::function<std::string(std::string_view bytes)>& change,
                const std::function<void(const std::string& name)>& setAside = {});
void removeFile(std::string_view path);
/// Makes the folder and those above it, where they are missing, by the rule for links.
void createFolders(std::string_view path);
/// Gives a learner's file another name in its folder, unless that name is taken. Answers whether it did.
bool renameStoredFile(std::string_view path, std::string_view newName);

/// A name for one file, made of any text: it cannot leave its folder, has room for an extension, and is the
/// same for two texts only if they differ in nothing but case.
[[nodiscard]] std::string fileNameFor(std::string_view text);

[[nodiscard]] std::string currentFolder();
void setCurrentFolder(std::string_view path);

} // namespace nelvox
