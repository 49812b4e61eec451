#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// A file that could not be flushed: its position in the list, and the errno.
struct FlushFailure {
    std::size_t index;
    int error;
};

// Flushes the named files of a folder to disk, many at once: the flushes waiting together share
// the file system's commits and the disk's cache flushes, where one after the other each would
// wait for its own. Only these files are waited for, not the rest of the file system. The failure
// of the lowest position, if any failed.
std::optional<FlushFailure> FlushFiles(int folderFd, const std::vector<std::string>& names);

} // namespace vantrel
