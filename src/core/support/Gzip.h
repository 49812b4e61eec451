#pragma once

#include "core/support/Error.h"

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel {

// gzip streams (RFC 1952) through zlib, as the update files and the update index travel.
namespace gzip {

inline constexpr int kBestCompression = 9;
// Large enough for any real database document, small enough that a hostile archive cannot
// exhaust memory.
inline constexpr std::size_t kDefaultMaxDecompressedSize = std::size_t{1} << 30;

// Compresses the bytes into one gzip stream.
std::string Compress(std::string_view bytes, int level = kBestCompression);

// Decompresses gzip input, members one after another. Input that does not start like a gzip stream
// is returned unchanged, as zlib's reader passes it through. Fails on a damaged stream or when the
// result would exceed maxSize bytes.
std::expected<std::string, Error> Decompress(std::string_view bytes, std::size_t maxSize = kDefaultMaxDecompressedSize);

// Compresses the file at source into target (replaced atomically); source is kept.
std::expected<void, Error> CompressFile(const std::filesystem::path& source, const std::filesystem::path& target,
                                        int level = kBestCompression);

// Decompresses the file at source into target (replaced atomically); source is kept.
std::expected<void, Error> DecompressFile(const std::filesystem::path& source, const std::filesystem::path& target,
                                          std::size_t maxSize = kDefaultMaxDecompressedSize);

} // namespace gzip
} // namespace vantrel
