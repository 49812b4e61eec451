#pragma once

#include "core/support/Error.h"

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Reads a whole file into memory.
std::expected<std::string, Error> ReadWholeFile(const std::filesystem::path& path);

// Replaces a file atomically: the bytes go to a temporary file beside the target, are flushed to
// disk and then renamed over the target, so a crash or a full disk leaves the old file whole.
std::expected<void, Error> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Takes the next piece of a file's bytes.
using ByteWriter = std::function<void(std::string_view)>;

// Replaces a file atomically like the above with the bytes that produce hands, piece by piece, to
// the writer it is given, so that a large document never has to be held in memory whole.
std::expected<void, Error> WriteFileAtomically(const std::filesystem::path& path,
                                               const std::function<void(const ByteWriter&)>& produce);

// Replaces a file atomically like the above and keeps the file it replaces as `backup`, which is
// replaced atomically too: one generation, so that an unwanted change can be undone by hand. The
// backup is made only once the new bytes are safely on disk beside the file, and the file is
// replaced only once the backup is in place: a failure at any step leaves the file as it was and
// the backup either as it was or holding that same file. With no file to replace yet, the backup
// stays as it is.
std::expected<void, Error> WriteFileAtomically(const std::filesystem::path& path, const std::filesystem::path& backup,
                                               const std::function<void(const ByteWriter&)>& produce);

// A new, empty file beside a target, meant to be renamed over it: it has the target's mode, or
// the usual one when the target does not exist yet. The caller closes it and, unless it renames
// it, removes it.
struct FileBeside {
    int fd;
    std::string path;
};
std::expected<FileBeside, Error> CreateFileBeside(const std::filesystem::path& target);

// Removes the files CreateFileBeside made in the folder that a write ended by a crash or a kill
// left behind: names of the form "<file>.tmp-XXXXXX", last changed at least `age` ago, so that a
// write still going on elsewhere keeps its file. Returns how many went.
std::size_t RemoveStaleFilesBeside(const std::filesystem::path& folder, std::chrono::seconds age);

// Writes all the bytes to the file descriptor, resuming after interruptions.
bool WriteAll(int fd, std::string_view bytes);

} // namespace vantrel
