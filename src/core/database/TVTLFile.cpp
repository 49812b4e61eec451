/*
 * Converts the update index between its byte layout and TVTLFile: a length byte, four header
 * characters, a 32-bit count and 4-byte entries, with every multi-byte number little-endian. Parse
 * checks the total length against the count before it reads any entry. Load and Save wrap Parse
 * and Serialize with a whole-file read and an atomic write.
 */
#include "core/database/TVTLFile.h"

#include "core/support/FileIo.h"

#include <algorithm>

namespace vantrel {
namespace {

// Writes the low size bytes of value, least significant first: 0x1234 with size 2 gives 0x34 then
// 0x12.
void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

// Reads from the last byte down, shifting each byte in, so the bytes 0x34 0x12 give 0x1234. The
// caller must keep offset plus size within bytes.
std::uint32_t ReadLittleEndian(std::string_view bytes, std::size_t offset, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

bool TVTLFile::HasCurrentHeader() const {
    return headerLength == kCurrentHeader.size() && Header() == kCurrentHeader;
}

std::string TVTLFile::Header() const {
    // Clamps to the four stored characters, so a length byte above 4 still yields only those four.
    return std::string(headerCharacters.data(), std::min<std::size_t>(headerLength, headerCharacters.size()));
}

std::string TVTLFile::Serialize() const {
    std::string bytes;
    bytes.reserve(kPrefixSize + kEntrySize * games.size());
    bytes += static_cast<char>(headerLength);
    bytes.append(headerCharacters.data(), headerCharacters.size());
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(games.size()), 4);
    for (const TVTLGame& game : games) {
        AppendLittleEndian(bytes, game.updateNumber, 2);
        AppendLittleEndian(bytes, game.revision, 2);
    }
    return bytes;
}

std::expected<TVTLFile, Error> TVTLFile::Parse(std::string_view bytes) {
    if (bytes.size() < kPrefixSize)
        return std::unexpected(MakeError(ErrorCode::BadFormat, "update index is shorter than its header"));
    TVTLFile index;
    index.headerLength = static_cast<std::uint8_t>(bytes[0]);
    std::copy_n(bytes.begin() + 1, index.headerCharacters.size(), index.headerCharacters.begin());
    // Read as signed, a count with its top bit set becomes negative and is refused below.
    const auto count = static_cast<std::int32_t>(ReadLittleEndian(bytes, kHeaderSize, 4));
    // Checking for a negative count first keeps the size_t cast from wrapping. A count of 2, for
    // example, needs exactly 9 + 8 = 17 bytes.
    if (count < 0 || bytes.size() - kPrefixSize != kEntrySize * static_cast<std::size_t>(count))
        return std::unexpected(MakeError(ErrorCode::BadFormat, "update index length does not match its count of " +
                                                                   std::to_string(count) + " entries"));
    index.games.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < index.games.size(); ++i) {
        const std::size_t offset = kPrefixSize + kEntrySize * i;
        index.games[i].updateNumber = static_cast<std::uint16_t>(ReadLittleEndian(bytes, offset, 2));
        index.games[i].revision = static_cast<std::uint16_t>(ReadLittleEndian(bytes, offset + 2, 2));
    }
    return index;
}

std::expected<void, Error> TVTLFile::Save(const std::filesystem::path& path, const TVTLFile& index) {
    return WriteFileAtomically(path, index.Serialize());
}

std::expected<TVTLFile, Error> TVTLFile::Load(const std::filesystem::path& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    return Parse(*bytes);
}

} // namespace vantrel
