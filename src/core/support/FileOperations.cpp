/*
 * Small file helpers built on std::filesystem and streams: listing a folder's plain files in a
 * stable case-insensitive order, a size that reads 0 on any error, a two-byte JPEG signature
 * check, and an overwriting copy that reports failure as false.
 */
#include "core/support/FileOperations.h"

#include "core/support/TextRules.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace vantrel {

std::vector<std::string> ListFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error))
            names.push_back(it->path().filename().string());
    // Names equal ignoring case fall back to byte order, so the order is total: "A.txt" sorts
    // before "a.txt".
    std::sort(names.begin(), names.end(), [](const std::string& left, const std::string& right) {
        if (EqualsIgnoreCase(left, right))
            return left < right;
        return LessIgnoreCase(left, right);
    });
    return names;
}

std::int64_t FileSizeOf(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

bool IsJpegFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char marker[2] = {};
    // A file shorter than two bytes, or one that cannot be opened, fails this read.
    if (!in.read(marker, sizeof marker))
        return false;
    return static_cast<unsigned char>(marker[0]) == 0xFF && static_cast<unsigned char>(marker[1]) == 0xD8;
}

bool ShellCopy(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::error_code error;
    return std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, error);
}

} // namespace vantrel
