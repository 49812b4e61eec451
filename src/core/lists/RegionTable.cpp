/*
 * Maps the fourteen region names to their table positions and back, and reads region masks as
 * position lists.
 */
#include "core/lists/RegionTable.h"

#include <algorithm>

namespace vantrel {
namespace {

constexpr std::array<std::string_view, RegionTable::kCount> kNames = {
    "Australia", "Canada",      "Denmark", "France",   "Germany", "Great Britain", "Italy",
    "Japan",     "Netherlands", "Norway",  "Portugal", "Spain",   "Sweden",        "USA"};

} // namespace

std::string_view RegionTable::Name(std::size_t index) {
    // at throws std::out_of_range for an index of 14 or more.
    return kNames.at(index);
}

std::optional<std::size_t> RegionTable::IndexOf(std::string_view name) {
    // The match is case-sensitive, so "usa" finds nothing.
    const auto found = std::find(kNames.begin(), kNames.end(), name);
    if (found == kNames.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - kNames.begin());
}

std::vector<std::size_t> RegionTable::Regions(std::uint32_t mask) {
    std::vector<std::size_t> regions;
    for (std::size_t index = 0; index < kCount; ++index)
        if (mask & Bit(index))
            regions.push_back(index);
    return regions;
}

// Example: the default mask 8192 is bit 13 alone, USA, so it offers no choice; 8193 adds Australia
// and does.
bool RegionTable::OffersChoice(std::uint32_t mask) {
    for (std::size_t index = 0; index < kCount; ++index)
        if (mask == Bit(index))
            return false;
    return true;
}

} // namespace vantrel
