#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vantrel {

// The names, without folder, of the plain files in a folder, sorted by name ignoring letter case;
// empty when the folder cannot be read.
std::vector<std::string> ListFiles(const std::filesystem::path& folder);

// The size of a file in bytes; 0 when it does not exist.
std::int64_t FileSizeOf(const std::filesystem::path& path);

// True when the file starts with the JPEG start-of-image marker 0xFF 0xD8.
bool IsJpegFile(const std::filesystem::path& path);

// Copies a file over the target without asking; false when the copy failed.
bool ShellCopy(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace vantrel
