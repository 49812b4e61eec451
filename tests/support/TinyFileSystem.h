#pragma once

#include <filesystem>
#include <string>
#include <sys/mount.h>

namespace vantrel::test {

// A small file system of its own at a folder, full long before a database fits; taken off again
// when the test ends. Mounting needs root: tests skip where Mounted() is false.
class TinyFileSystem {
public:
    explicit TinyFileSystem(const std::filesystem::path& where, const std::string& size = "64k")
        : where_(where) {
        std::filesystem::create_directories(where_);
        mounted_ = ::mount("tmpfs", where_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    ~TinyFileSystem() {
        if (mounted_)
            ::umount(where_.c_str());
    }
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;

    bool Mounted() const { return mounted_; }

private:
    std::filesystem::path where_;
    bool mounted_ = false;
};

} // namespace vantrel::test
