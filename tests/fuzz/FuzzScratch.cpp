/*
 * Gives each fuzzing process one scratch folder, made on first use, and writes files below it or
 * clears it. Folder keeps a function-local static ScratchFolder, so the folder is created once and
 * is removed during normal static destruction.
 */
#include "FuzzScratch.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vantrel::fuzz {
namespace {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-fuzz-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so pattern then names the folder it
        // actually made.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a scratch folder from " + pattern);
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The error_code overload keeps the destructor from throwing at exit when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

const std::filesystem::path& FuzzScratch::Folder() {
    static const ScratchFolder folder;
    return folder.Path();
}

std::filesystem::path FuzzScratch::Write(std::string_view relative, std::string_view bytes) {
    const std::filesystem::path path = Folder() / relative;
    // Creating the parents lets relative name a file inside subfolders.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The flush result also reflects a failed open or write.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

void FuzzScratch::Clear() {
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        std::filesystem::remove_all(entry.path());
}

} // namespace vantrel::fuzz
