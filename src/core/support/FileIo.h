#pragma once

#include "support/Error.h"

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel {

// Reads a whole file into memory.
std::expected<std::string, Error> ReadWholeFile(const std::filesystem::path& path);

// Replaces a file atomically: the bytes go to a temporary file beside the target, are flushed to
// disk and then renamed over the target, so a crash or a full disk leaves the old file whole.
std::expected<void, Error> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace vantrel
