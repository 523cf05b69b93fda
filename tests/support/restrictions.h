#pragma once

#include <sys/resource.h>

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

} // namespace nelvox::test
