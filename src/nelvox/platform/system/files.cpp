#include "nelvox/platform/system/files.h"

#include "nelvox/platform/automation/error.h"
#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/machine.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <random>
#include <tuple>
#include <utility>

namespace nelvox {

namespace {

namespace fs = std::filesystem;

/// Drafts begin so. A writer holds its folder's lock while its draft exists, so the lock's next holder may
/// clear what a killed one left.
constexpr std::string_view draftPrefix = ".nelvox-draft";
constexpr std::string_view setAsideSuffix = ".too-large";
/// As the system itself counts links in one path.
constexpr int maxLinks = 40;
constexpr uid_t rootAccount = 0;

fs::path folderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : ".";
}

[[noreturn]] void fail(const fs::path& file, int systemError = errno)
{
    if (systemError != ENOENT && systemError != ENOTDIR)
        throw Error(ErrorCode::FileAccess, file.string() + " (" + systemErrorText(systemError) + ")");
    throw Error(folderExists(folderOf(file).native()) ? ErrorCode::FileNotFound : ErrorCode::PathNotFound,
                file);
}

[[noreturn]] void refuse(const fs::path& file, std::string_view why)
{
    throw Error(ErrorCode::FileAccess, file.string() + " (" + std::string(why) + ")");
}

/// Makes a system call, again if a signal interrupts it, and raises its failure as one of `file`.
template <typename Call>
auto checked(const fs::path& file, Call call)
{
    for (;;) {
        if (const auto result = call(); result >= 0)
            return result;
        if (errno != EINTR)
            fail(file);
    }
}

class Descriptor {
public:
    explicit Descriptor(int number) : number_(number) {}
    /// A failure is reported as one of `subject`, the file that the caller knows about.
    Descriptor(const fs::path& file, int flags, const fs::path& subject)
        : Descriptor(AT_FDCWD, file, flags, subject)
    {}
    Descriptor(int folder, const fs::path& name, int flags, const fs::path& subject)
        : number_(
              checked(subject, [&] { return openat(folder, name.c_str(), flags | O_CLOEXEC, DEFFILEMODE); }))
    {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor()
    {
        if (number_ >= 0)
            close(number_);
    }

    [[nodiscard]] int number() const { return number_; }

private:
    int number_;
};

std::string readAll(const Descriptor& in, const fs::path& file, std::uintmax_t limit)
{
    struct stat status {};
    checked(file, [&] { return fstat(in.number(), &status); });
    // A pipe or a device might never end.
    if (!S_ISREG(status.st_mode))
        throw Error(ErrorCode::FileAccess, file);
    if (static_cast<std::uintmax_t>(status.st_size) > limit)
        refuse(file, "too large: " + std::to_string(status.st_size) + " bytes");

    std::string bytes(status.st_size, '\0');
    for (std::size_t done = 0; done < bytes.size();) {
        const auto count =
            checked(file, [&] { return read(in.number(), &bytes[done], bytes.size() - done); });
        if (count == 0)
            bytes.resize(done);
        done += count;
    }
    return bytes;
}

/// Where a learner's file really is, with no link in the way, and whether a link of the learner's own led
/// there. A link that another account made, and so could have aimed at anything, is refused; the system's
/// own links are followed like folders.
struct Whereabouts {
    fs::path file;
    bool throughOwnLink = false;

    explicit Whereabouts(std::string_view path)
    {
        const fs::path native = nativePath(path);
        if (!native.has_filename())
            throw Error(ErrorCode::FileNotFound, native);

        std::deque<fs::path> rest;
        for (const fs::path& part : fs::absolute(native).relative_path())
            rest.push_back(part);
        file = "/";
        for (int links = 0; !rest.empty();) {
            const fs::path part = std::move(rest.front());
            rest.pop_front();
            if (part == ".." || part == "." || part.empty()) {
                file = part == ".." ? file.parent_path() : file;
                continue;
            }
            struct stat status {};
            if (lstat((file / part).c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
                file /= part;
                continue;
            }
            if (status.st_uid != geteuid() && status.st_uid != rootAccount)
                refuse(native, "a link that another account made");
            if (++links > maxLinks)
                fail(native, ELOOP);
            throughOwnLink = throughOwnLink || status.st_uid != rootAccount;

            std::error_code error;
            const fs::path target = fs::read_symlink(file / part, error);
            if (error)
                fail(native, error.value());
            if (target.is_absolute())
                file = "/";
            const fs::path relative = target.relative_path();
            rest.insert(rest.begin(), relative.begin(), relative.end());
        }
    }
};

/// Opens the folder through no link at all, so that it is the one that `Whereabouts` found even if a link
/// has been put in its path since.
Descriptor openFolder(const fs::path& folder, const fs::path& subject)
{
    Descriptor at(AT_FDCWD, "/", O_PATH | O_DIRECTORY, subject);
    for (const fs::path& part : folder.relative_path())
        at = Descriptor(at.number(), part, O_PATH | O_DIRECTORY | O_NOFOLLOW, subject);
    return {at.number(), ".", O_RDONLY | O_DIRECTORY, subject};
}

std::string randomLetters()
{
    static std::minstd_rand random(std::random_device{}());
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string text(8, ' ');
    for (char& letter : text)
        letter = letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
    return text;
}

/// The right to replace a file. The lock is on its folder: that outlasts the replacement, needs no file of
/// its own, and is released by the system when its holder dies.
class LockedFile {
public:
    explicit LockedFile(std::string_view path)
        : place_(path), folder_(openFolder(folderOf(place_.file), place_.file)), name_(place_.file.filename())
    {
        checked(file(), [&] { return flock(folder_.number(), LOCK_EX); });
        // The writer before us may have created the file, in another letter case.
        name_ = fs::path(nativePath(file().native())).filename();
        clearDrafts();
    }

    [[nodiscard]] std::string read() const
    {
        if (!status())
            return {};
        return readAll(Descriptor(folder_.number(), name_, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, file()),
                       file(), largestStoredFile);
    }

    /// Renames a file that no learner's file could grow to, so that a fresh one can begin.
    [[nodiscard]] std::optional<std::string> setAsideIfTooLarge() const
    {
        const auto old = status();
        if (!old || static_cast<std::uintmax_t>(old->st_size) <= largestStoredFile)
            return std::nullopt;

        std::string aside = name_.native() + std::string(setAsideSuffix);
        for (int number = 2; renameat2(folder_.number(), name_.c_str(), folder_.number(), aside.c_str(),
                                       RENAME_NOREPLACE) != 0;
             ++number) {
            if (errno != EEXIST)
                fail(file());
            aside = name_.native() + std::string(setAsideSuffix) + "-" + std::to_string(number);
        }
        return (folderOf(place_.file) / aside).native();
    }

    void replace(std::string_view bytes) const
    {
        const auto old = status();
        if (old) {
            checked(file(), [&] { return faccessat(folder_.number(), name_.c_str(), W_OK, AT_EACCESS); });
            if (place_.throughOwnLink && old->st_uid != geteuid())
                refuse(file(), "a link to a file of another account");
        }

        const Draft draft = newDraft();
        try {
            if (old) {
                // These fail where a file system has no owners or permissions to keep.
                std::ignore = fchown(draft.out.number(), static_cast<uid_t>(-1), old->st_gid);
                fchmod(draft.out.number(), old->st_mode & ACCESSPERMS);
            }
            write(draft.out, bytes);
            checked(file(), [&] {
                return renameat(folder_.number(), draft.name.c_str(), folder_.number(), name_.c_str());
            });
        } catch (const Error&) {
            unlinkat(folder_.number(), draft.name.c_str(), 0);
            throw;
        }
        // Not every file system can sync a folder, and the file is whole either way.
        fsync(folder_.number());
    }

private:
    [[nodiscard]] fs::path file() const { return folderOf(place_.file) / name_; }

    /// Nothing only if the file is certainly absent. Raises an error for anything but an ordinary file.
    [[nodiscard]] std::optional<struct stat> status() const
    {
        struct stat found {};
        if (fstatat(folder_.number(), name_.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                fail(file());
            return std::nullopt;
        }
        if (S_ISLNK(found.st_mode))
            refuse(file(), "it became a link while it was being saved");
        if (!S_ISREG(found.st_mode))
            throw Error(ErrorCode::FileAccess, file());
        return found;
    }

    /// A draft in the file's own folder, under a name that nothing else holds. Its failure is the file's,
    /// which is the one that the learner knows.
    struct Draft {
        std::string name;
        Descriptor out;
    };

    [[nodiscard]] Draft newDraft() const
    {
        constexpr int tries = 100;
        for (int attempt = 1;; ++attempt) {
            std::string draft = std::string(draftPrefix) + "-" + randomLetters();
            const int number = openat(folder_.number(), draft.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, DEFFILEMODE);
            if (number >= 0)
                return {.name = std::move(draft), .out = Descriptor(number)};
            if ((errno != EEXIST && errno != EINTR) || attempt == tries)
                fail(file());
        }
    }

    void write(const Descriptor& out, std::string_view bytes) const
    {
        while (!bytes.empty())
            bytes.remove_prefix(
                checked(file(), [&] { return ::write(out.number(), bytes.data(), bytes.size()); }));
        checked(file(), [&] { return fsync(out.number()); });
    }

    /// What writers that were killed left. Only ordinary files go; a folder of that name stays.
    void clearDrafts() const
    {
        const int listed = dup(folder_.number());
        DIR* const folder = listed < 0 ? nullptr : fdopendir(listed);
        if (!folder) {
            if (listed >= 0)
                close(listed);
            return;
        }
        while (const dirent* entry = readdir(folder)) {
            if (std::string_view(entry->d_name).starts_with(draftPrefix))
                unlinkat(folder_.number(), entry->d_name, 0);
        }
        closedir(folder);
    }

    Whereabouts place_;
    Descriptor folder_;
    fs::path name_;
};

} // namespace

std::string readFile(std::string_view path)
{
    const fs::path file = nativePath(path);
    // Opening a pipe would otherwise wait for its other end.
    return readAll(Descriptor(file, O_RDONLY | O_NONBLOCK | O_NOCTTY, file), file, SIZE_MAX);
}

std::string readStoredFile(std::string_view path)
{
    const Whereabouts place(path);
    const Descriptor folder = openFolder(folderOf(place.file), place.file);
    return readAll(Descriptor(folder.number(), place.file.filename(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, place.file),
                   place.file, largestStoredFile);
}

std::string readAnsiFile(std::string_view path)
{
    return fromAnsi(withoutByteOrderMark(readFile(path)));
}

std::string readTextFile(std::string_view path)
{
    return fromTextFile(readFile(path));
}

void replaceFile(std::string_view path, std::string_view bytes)
{
    LockedFile(path).replace(bytes);
}

std::optional<std::string> updateFile(std::string_view path,
                                      const std::function<std::string(std::string_view bytes)>& change)
{
    const LockedFile file(path);
    auto setAside = file.setAsideIfTooLarge();
    const std::string old = file.read();
    if (std::string bytes = change(old); bytes != old)
        file.replace(bytes);
    return setAside;
}

void removeFile(std::string_view path)
{
    const fs::path file = nativePath(path);
    checked(file, [&] { return unlink(file.c_str()); });
}

void createFolders(std::string_view path)
{
    const fs::path folder = nativePath(path);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        fail(folder, error.value());
}

} // namespace nelvox
