#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace nelvox::test {

/// While it lives, no file can grow beyond a few bytes.
class FullDisk {
public:
    FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk();

private:
    rlimit usual_{};
};

/// While it lives, this thread can change nothing in the folder, even if it is root's.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string folder);
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    ~ReadOnlyFolder();

private:
    std::string folder_;
    std::uint32_t usualCapabilities_;
};

/// While it lives, another process holds the lock that writers to the folder take, as another player
/// would, or another account that may only read the lock's file.
class HeldLock {
public:
    explicit HeldLock(const std::string& folder);
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock();

private:
    pid_t holder_ = -1;
};

} // namespace nelvox::test
