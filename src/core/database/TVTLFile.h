#pragma once

#include "core/support/Error.h"

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// One entry of the update index: a game's update number and revision, each 16 bits.
struct TVTLGame {
    std::uint16_t updateNumber = 0;
    std::uint16_t revision = 0;

    bool operator==(const TVTLGame&) const = default;
};

using TVTLGameArray = std::vector<TVTLGame>;

// The update index "updates.vtl" before compression: a header of a length byte and four
// characters ("0001"), a signed 32-bit count and that many 4-byte entries, little-endian.
struct TVTLFile {
    static constexpr std::string_view kCurrentHeader = "0001";
    static constexpr std::size_t kHeaderSize = 5;
    static constexpr std::size_t kPrefixSize = 9;
    static constexpr std::size_t kEntrySize = 4;

    std::uint8_t headerLength = 4;
    std::array<char, 4> headerCharacters = {'0', '0', '0', '1'};
    TVTLGameArray games;

    // The header as the index states it, its length byte included in the comparison.
    bool HasCurrentHeader() const;
    std::string Header() const;

    std::string Serialize() const;
    // Refuses input whose length disagrees with the count it announces.
    static std::expected<TVTLFile, Error> Parse(std::string_view bytes);

    // The uncompressed layout on disk, replaced atomically.
    static std::expected<void, Error> Save(const std::filesystem::path& path, const TVTLFile& index);
    static std::expected<TVTLFile, Error> Load(const std::filesystem::path& path);
};

} // namespace vantrel
