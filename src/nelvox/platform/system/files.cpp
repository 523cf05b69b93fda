#include "nelvox/platform/system/files.h"

#include "nelvox/platform/automation/error.h"
#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/machine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <tuple>

namespace nelvox {

namespace {

namespace fs = std::filesystem;

/// One name serves a whole folder, as its writers take turns. The next one clears what a killed one left.
constexpr std::string_view draftName = ".nelvox-draft";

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
    /// A failure is reported as one of `subject`, the file that the caller knows about.
    Descriptor(const fs::path& file, int flags, const fs::path& subject)
        : number_(checked(subject, [&] { return open(file.c_str(), flags | O_CLOEXEC, DEFFILEMODE); }))
    {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(number_); }

    [[nodiscard]] int number() const { return number_; }

private:
    int number_;
};

/// The file itself, where `path` names a link to it.
fs::path realFile(std::string_view path)
{
    const fs::path native = nativePath(path);
    if (!native.has_filename())
        throw Error(ErrorCode::FileNotFound, native);
    std::error_code error;
    const fs::path real = fs::canonical(native, error);
    return error ? native : real;
}

/// The right to replace a file. The lock is on its folder: that outlasts the replacement, needs no file of
/// its own, and is released by the system when its holder dies.
class LockedFile {
public:
    explicit LockedFile(std::string_view path)
        : file_(realFile(path)), folder_(folderOf(file_), O_RDONLY | O_DIRECTORY, file_)
    {
        checked(file_, [&] { return flock(folder_.number(), LOCK_EX); });
        // The writer before us may have created the file, in another letter case.
        file_ = nativePath(file_.native());
    }

    [[nodiscard]] std::string read() const { return status() ? readFile(file_.native()) : std::string(); }

    void replace(std::string_view bytes) const
    {
        const fs::path draft = folderOf(file_) / draftName;
        unlink(draft.c_str());
        try {
            writeDraft(draft, bytes);
            checked(file_, [&] { return rename(draft.c_str(), file_.c_str()); });
        } catch (const Error&) {
            unlink(draft.c_str());
            throw;
        }
        // Not every file system can sync a folder, and the file is whole either way.
        fsync(folder_.number());
    }

private:
    /// Nothing only if the file is certainly absent.
    [[nodiscard]] std::optional<struct stat> status() const
    {
        struct stat found {};
        if (stat(file_.c_str(), &found) == 0)
            return found;
        if (errno != ENOENT)
            fail(file_);
        return std::nullopt;
    }

    void writeDraft(const fs::path& draft, std::string_view bytes) const
    {
        const Descriptor out(draft, O_WRONLY | O_CREAT | O_EXCL, file_);
        if (const auto old = status()) {
            if (!S_ISREG(old->st_mode))
                throw Error(ErrorCode::FileAccess, file_);
            checked(file_, [&] { return eaccess(file_.c_str(), W_OK); });
            // These fail where a file system has no owners or permissions to keep.
            std::ignore = fchown(out.number(), static_cast<uid_t>(-1), old->st_gid);
            fchmod(out.number(), old->st_mode & ACCESSPERMS);
        }
        while (!bytes.empty())
            bytes.remove_prefix(
                checked(file_, [&] { return write(out.number(), bytes.data(), bytes.size()); }));
        checked(file_, [&] { return fsync(out.number()); });
    }

    fs::path file_;
    Descriptor folder_;
};

} // namespace

std::string readFile(std::string_view path)
{
    const fs::path file = nativePath(path);
    // Opening a pipe would otherwise wait for its other end.
    const Descriptor in(file, O_RDONLY | O_NONBLOCK | O_NOCTTY, file);
    struct stat status {};
    checked(file, [&] { return fstat(in.number(), &status); });
    if (!S_ISREG(status.st_mode))
        throw Error(ErrorCode::FileAccess, file);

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

void updateFile(std::string_view path, const std::function<std::string(std::string_view bytes)>& change)
{
    const LockedFile file(path);
    file.replace(change(file.read()));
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
