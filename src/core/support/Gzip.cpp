/*
 * Wraps zlib's deflate and inflate in gzip framing. Compress makes one member in a single call.
 * Decompress reads members back to back through InflateMember under a size cap. The file forms
 * read the whole source, convert it in memory and hand the result to WriteFileAtomically. Setup
 * failures in zlib are thrown, while bad data and the cap come back as Error values.
 */
#include "core/support/Gzip.h"

#include "core/support/FileIo.h"

#include <stdexcept>
#include <zlib.h>

namespace vantrel::gzip {
namespace {

// Adding 16 to zlib's 15-bit window selects the gzip header and trailer instead of the zlib ones.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemoryLevel = 8;
// How much the output grows before each inflate call.
constexpr std::size_t kChunk = 256 * 1024;

bool StartsLikeGzip(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

Bytef* InputPointer(std::string_view bytes) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}

// Inflates one gzip member from the start of input into output; returns the bytes it consumed.
std::expected<std::size_t, Error> InflateMember(std::string_view input, std::string& output, std::size_t maxSize) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK)
        throw std::runtime_error("zlib inflate unavailable");
    stream.next_in = InputPointer(input);
    stream.avail_in = static_cast<uInt>(input.size());
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        const std::size_t used = output.size();
        // At the limit, room for one byte more tells a member that adds nothing from one that would
        // go beyond it.
        const std::size_t room = used >= maxSize ? 1 : std::min(kChunk, maxSize - used);
        output.resize(used + room);
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + used);
        stream.avail_out = static_cast<uInt>(room);
        result = inflate(&stream, Z_NO_FLUSH);
        // Trims the output back to the bytes inflate actually wrote. With maxSize 10 and 10 bytes
        // held, room is 1: one more byte makes 11 and fails as TooLarge, while a member that ends
        // without output leaves 10.
        output.resize(used + room - stream.avail_out);
        if (output.size() > maxSize) {
            inflateEnd(&stream);
            return std::unexpected(MakeError(ErrorCode::TooLarge, "decompressed data exceeds the size limit"));
        }
        // Input used up before the member's end means the data is truncated.
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
            break;
    }
    const std::size_t consumed = input.size() - stream.avail_in;
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        return std::unexpected(MakeError(ErrorCode::BadFormat, "damaged or truncated gzip data"));
    return consumed;
}

} // namespace

std::string Compress(std::string_view bytes, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib deflate unavailable");
    // deflateBound gives the worst-case output size, so one Z_FINISH call can finish the stream.
    std::string output(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = InputPointer(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    const int result = deflate(&stream, Z_FINISH);
    output.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("zlib deflate failed");
    return output;
}

std::expected<std::string, Error> Decompress(std::string_view bytes, std::size_t maxSize) {
    // Plain input is still held to the cap; empty input comes back empty.
    if (!StartsLikeGzip(bytes)) {
        if (bytes.size() > maxSize)
            return std::unexpected(MakeError(ErrorCode::TooLarge, "data exceeds the size limit"));
        return std::string(bytes);
    }
    std::string output;
    // Bytes after the last member that do not begin with the gzip magic are left out of the
    // result.
    while (StartsLikeGzip(bytes)) {
        auto consumed = InflateMember(bytes, output, maxSize);
        if (!consumed)
            return std::unexpected(consumed.error());
        bytes.remove_prefix(*consumed);
    }
    return output;
}

std::expected<void, Error> CompressFile(const std::filesystem::path& source, const std::filesystem::path& target,
                                        int level) {
    // The whole source is held in memory, along with its compressed copy.
    auto bytes = ReadWholeFile(source);
    if (!bytes)
        return std::unexpected(bytes.error());
    return WriteFileAtomically(target, Compress(*bytes, level));
}

std::expected<void, Error> DecompressFile(const std::filesystem::path& source, const std::filesystem::path& target,
                                          std::size_t maxSize) {
    auto bytes = ReadWholeFile(source);
    if (!bytes)
        return std::unexpected(bytes.error());
    auto plain = Decompress(*bytes, maxSize);
    if (!plain)
        return std::unexpected(plain.error());
    return WriteFileAtomically(target, *plain);
}

} // namespace vantrel::gzip
