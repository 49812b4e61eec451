#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::test {

// A fresh folder for one test, removed with everything in it afterwards. The benchmarks use it
// too, with a prefix of their own, so that a folder left by a killed run tells who left it.
class TempDir {
public:
    explicit TempDir(std::string_view prefix = "vantrel-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes bytes to a file below the folder, creating its folders.
    std::filesystem::path Write(std::string_view relative, std::string_view bytes) const;
    std::string Read(std::string_view relative) const;

private:
    std::filesystem::path path_;
};

} // namespace vantrel::test
