#include "nelvox/platform/system/files.h"

#include "nelvox/platform/automation/error.h"
#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/machine.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>
#include <tuple>
#include <utility>

namespace nelvox {

namespace {

namespace fs = std::filesystem;

/// Drafts are named so, with `draftLetters` random letters after it. A writer holds its folder's lock while
/// its draft exists, so the lock's next holder may clear what a killed one left.
constexpr std::string_view draftPrefix = ".nelvox-draft-";
constexpr std::size_t draftLetters = 8;
constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
/// The file of each folder that writers lock. On NFS only a file open for writing can be locked.
constexpr std::string_view lockName = ".nelvox-lock";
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

[[noreturn]] void refuseKind(const fs::path& file)
{
    refuse(file, "not a regular file");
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
        refuseKind(file);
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

/// Where a learner's file really is, with no link in the way. A link is followed where this account or the
/// system made it, wherever it leads; a link that another account made could have been aimed at anything,
/// and is refused.
struct Whereabouts {
    fs::path file;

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
                refuse(native, "a link that another account made: " + (file / part).native());
            if (++links > maxLinks)
                fail(native, ELOOP);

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
    std::string text(draftLetters, ' ');
    for (char& letter : text)
        letter = letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
    return text;
}

/// Whether the last wait for a lock ran out. Until a lock is had again, writers try once and do not wait,
/// so that a lock held for long costs the learner one wait, not one at each page.
std::atomic<bool> lockWasBusy = false;

/// The right to replace a file. The lock is on a file of its folder, which outlasts the replacement, and is
/// released by the system when its holder dies.
class LockedFile {
public:
    explicit LockedFile(std::string_view path)
        : place_(path), folder_(openFolder(folderOf(place_.file), place_.file)),
          name_(place_.file.filename()), lock_(openLock())
    {
        waitForLock();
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

    [[nodiscard]] bool renameTo(const fs::path& other) const
    {
        if (!status())
            return false;
        if (renameat2(folder_.number(), name_.c_str(), folder_.number(), other.c_str(), RENAME_NOREPLACE) ==
            0)
            return true;
        if (errno != EEXIST)
            fail(file());
        return false;
    }

    void replace(std::string_view bytes) const
    {
        const auto old = status();
        if (old)
            checked(file(), [&] { return faccessat(folder_.number(), name_.c_str(), W_OK, AT_EACCESS); });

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
            refuseKind(file());
        return found;
    }

    /// Opened for writing where it can be, as NFS needs, and for reading where another account made it.
    [[nodiscard]] Descriptor openLock() const
    {
        const fs::path lock = folderOf(place_.file) / lockName;
        struct stat found {};
        // A pipe or a device is never opened, since opening one may wait or do something.
        if (fstatat(folder_.number(), lockName.data(), &found, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISREG(found.st_mode))
            refuse(file(), "its folder's lock " + lock.native() + " is not a regular file");

        constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        const auto open = [&](int access) {
            int number = -1;
            do
                number = openat(folder_.number(), lockName.data(), access | flags, DEFFILEMODE);
            while (number < 0 && errno == EINTR);
            return number;
        };
        int number = open(O_RDWR | O_CREAT);
        // A folder where nothing can be written fails for that reason, whatever the lock.
        if (const int refusal = errno;
            number < 0 && (refusal == EACCES || refusal == EPERM || refusal == EROFS)) {
            number = open(O_RDONLY);
            if (number < 0 && errno == ENOENT)
                fail(file(), refusal);
        }
        if (number < 0)
            refuse(file(),
                   "its folder's lock " + lock.native() + " cannot be opened: " + systemErrorText(errno));
        Descriptor opened(number);
        checked(file(), [&] { return fstat(opened.number(), &found); });
        if (!S_ISREG(found.st_mode))
            refuse(file(), "its folder's lock " + lock.native() + " is not a regular file");
        return opened;
    }

    void waitForLock() const
    {
        using Clock = std::chrono::steady_clock;
        constexpr auto pause = std::chrono::milliseconds(20);
        const auto end = Clock::now() + (lockWasBusy ? Clock::duration::zero() : lockWait);
        for (;;) {
            if (flock(lock_.number(), LOCK_EX | LOCK_NB) == 0) {
                lockWasBusy = false;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR)
                fail(file());
            if (Clock::now() >= end) {
                lockWasBusy = true;
                refuse(file(), std::string(inUseElsewhere));
            }
            std::this_thread::sleep_for(pause);
        }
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
            std::string draft = std::string(draftPrefix) + randomLetters();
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

    /// Whether a file of that name could be a draft that this account's writers made.
    [[nodiscard]] static bool isDraftName(std::string_view name)
    {
        return name.size() == draftPrefix.size() + draftLetters && name.starts_with(draftPrefix) &&
               name.find_first_not_of(letters, draftPrefix.size()) == std::string_view::npos;
    }

    /// What this account's writers left when they were killed. Only their own ordinary files go.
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
            struct stat found {};
            if (isDraftName(entry->d_name) &&
                fstatat(folder_.number(), entry->d_name, &found, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(found.st_mode) && found.st_uid == geteuid())
                unlinkat(folder_.number(), entry->d_name, 0);
        }
        closedir(folder);
    }

    Whereabouts place_;
    Descriptor folder_;
    fs::path name_;
    Descriptor lock_;
};

} // namespace

std::string readFile(std::string_view path)
{
    const fs::path file = nativePath(path);
    // A pipe or a device is never opened, as that may wait or do something; if one takes the file's place
    // meanwhile, it is not read.
    struct stat found {};
    checked(file, [&] { return stat(file.c_str(), &found); });
    if (!S_ISREG(found.st_mode))
        refuseKind(file);
    return readAll(Descriptor(file, O_RDONLY | O_NONBLOCK | O_NOCTTY, file), file, SIZE_MAX);
}

std::string readStoredFile(std::string_view path)
{
    const Whereabouts place(path);
    const Descriptor folder = openFolder(folderOf(place.file), place.file);
    const fs::path name = place.file.filename();
    struct stat found {};
    checked(place.file, [&] { return fstatat(folder.number(), name.c_str(), &found, AT_SYMLINK_NOFOLLOW); });
    if (!S_ISREG(found.st_mode))
        refuseKind(place.file);
    return readAll(
        Descriptor(folder.number(), name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, place.file),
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

void updateFile(std::string_view path, const std::function<std::string(std::string_view bytes)>& change,
                const std::function<void(const std::string& name)>& setAside)
{
    const LockedFile file(path);
    if (const auto name = file.setAsideIfTooLarge(); name && setAside)
        setAside(*name);
    const std::string old = file.read();
    if (std::string bytes = change(old); bytes != old)
        file.replace(bytes);
}

bool renameStoredFile(std::string_view path, std::string_view newName)
{
    const fs::path other(newName);
    if (other.has_parent_path() || !other.has_filename())
        throw Error(ErrorCode::InvalidArgument, "not a file name: " + std::string(newName));
    return LockedFile(path).renameTo(other);
}

void removeFile(std::string_view path)
{
    const fs::path file = nativePath(path);
    checked(file, [&] { return unlink(file.c_str()); });
}

void createFolders(std::string_view path)
{
    std::string native = nativePath(path);
    while (native.size() > 1 && native.ends_with('/'))
        native.pop_back();
    if (native == "/")
        return;

    // Each step is taken as a save takes it, through no link that the walk did not allow.
    const Whereabouts place(native);
    Descriptor at(AT_FDCWD, "/", O_PATH | O_DIRECTORY, place.file);
    for (const fs::path& part : place.file.relative_path()) {
        constexpr int flags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int number = openat(at.number(), part.c_str(), flags);
        if (number < 0 && errno == ENOENT &&
            (mkdirat(at.number(), part.c_str(), ACCESSPERMS) == 0 || errno == EEXIST))
            number = openat(at.number(), part.c_str(), flags);
        if (number < 0)
            fail(place.file);
        at = Descriptor(number);
    }
}

} // namespace nelvox
