/*
 * Compares dotted version strings as numbers: Parts splits a version at each dot into numbers, and
 * IsOlder pads the shorter list with zeros and compares the two lists in order.
 */
#include "ProgramVersion.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

namespace vantrel::service {
namespace {

std::uint64_t PartValue(std::string_view part) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // A part too large for 64 bits counts as the largest value, so it is newer than any other;
    // "5a" gives 5 and an empty part gives 0.
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<std::uint64_t>::max();
    return error == std::errc{} ? value : 0;
}

std::vector<std::uint64_t> Parts(std::string_view version) {
    std::vector<std::uint64_t> parts;
    while (true) {
        const size_t dot = version.find('.');
        parts.push_back(PartValue(version.substr(0, dot)));
        if (dot == std::string_view::npos)
            return parts;
        version.remove_prefix(dot + 1);
    }
}

} // namespace

bool ProgramVersion::IsOlder(std::string_view version, std::string_view than) {
    std::vector<std::uint64_t> left = Parts(version);
    std::vector<std::uint64_t> right = Parts(than);
    const size_t length = std::max(left.size(), right.size());
    left.resize(length, 0);
    right.resize(length, 0);
    // Vector < compares element by element: [0,5,4] against [0,5,10] is decided by 4 < 10, and
    // equal lists are not older.
    return left < right;
}

} // namespace vantrel::service
