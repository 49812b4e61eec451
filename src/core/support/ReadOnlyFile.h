#pragma once

#include "core/support/Error.h"

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>

namespace vantrel {

// A file open for reading, closed when this goes. Reads at given offsets touch no shared position,
// so several threads may read one file at once.
class ReadOnlyFile {
public:
    // Refuses a folder, which opens like a file but has no bytes to read; a missing file is
    // FileNotFound.
    static std::expected<ReadOnlyFile, Error> Open(const std::filesystem::path& path);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&&) = delete;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    // The size when the file was opened.
    std::size_t Size() const { return size_; }

    // Replaces into with the length bytes at offset, reusing its memory; false when the file does
    // not hold them all (it shrank) or cannot be read.
    bool ReadAt(std::size_t offset, std::size_t length, std::string& into) const;

private:
    ReadOnlyFile(int fd, std::size_t size)
        : fd_(fd)
        , size_(size) {}

    int fd_;
    std::size_t size_;
};

} // namespace vantrel
