#include "support/restrictions.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <utility>

namespace nelvox::test {

namespace {

namespace fs = std::filesystem;

/// Sets which of the thread's first 32 capabilities are in effect, and returns those that were.
std::uint32_t exchangeCapabilities(std::uint32_t effective)
{
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
    syscall(SYS_capget, &header, sets);
    const std::uint32_t before = std::exchange(sets[0].effective, effective);
    syscall(SYS_capset, &header, sets);
    return before;
}

void changeWriteAccess(const fs::path& folder, fs::perm_options change)
{
    fs::permissions(folder, fs::perms::owner_write, change);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        fs::permissions(entry, fs::perms::owner_write, change);
}

} // namespace

FullDisk::FullDisk()
{
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &usual_);
    const rlimit tight{10, usual_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
}

FullDisk::~FullDisk()
{
    setrlimit(RLIMIT_FSIZE, &usual_);
}

ReadOnlyFolder::ReadOnlyFolder(std::string folder)
    : folder_(std::move(folder)), usualCapabilities_(exchangeCapabilities(0))
{
    changeWriteAccess(folder_, fs::perm_options::remove);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    changeWriteAccess(folder_, fs::perm_options::add);
    exchangeCapabilities(usualCapabilities_);
}

HeldLock::HeldLock(const std::string& folder)
{
    int ready[2] = {-1, -1};
    if (pipe(ready) != 0)
        return;
    holder_ = fork();
    if (holder_ == 0) {
        const int lock = open((folder + "/.nelvox-lock").c_str(), O_RDONLY | O_CREAT, 0644);
        flock(lock, LOCK_EX);
        static_cast<void>(write(ready[1], "x", 1));
        pause();
        _exit(0);
    }
    char byte = 0;
    static_cast<void>(read(ready[0], &byte, 1));
    close(ready[0]);
    close(ready[1]);
}

HeldLock::~HeldLock()
{
    kill(holder_, SIGKILL);
    waitpid(holder_, nullptr, 0);
}

} // namespace nelvox::test
