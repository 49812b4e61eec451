#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vantrel {

// The fourteen regions a game's origin can be shown with a flag for, in their fixed order; a
// region mask holds bit n for region n.
class RegionTable {
public:
    static constexpr std::size_t kCount = 14;
    // The mask every new row starts with: the USA only.
    static constexpr std::uint32_t kDefaultMask = 8192;

    static std::string_view Name(std::size_t index);
    static std::uint32_t Bit(std::size_t index) { return std::uint32_t{1} << index; }
    // The region with exactly this name.
    static std::optional<std::size_t> IndexOf(std::string_view name);
    // The regions of a mask, in table order.
    static std::vector<std::size_t> Regions(std::uint32_t mask);
    // A row offers a choice of region unless its mask is exactly one region's bit.
    static bool OffersChoice(std::uint32_t mask);
};

} // namespace vantrel
