#pragma once

#include <string_view>

namespace vantrel::service {

// Program versions as dotted numbers ("0.5.4"), compared part by part as numbers, so "0.5.10" is
// newer than "0.5.4". A missing part counts as 0 ("0.5" equals "0.5.0"); a part counts by its
// leading digits, none giving 0.
class ProgramVersion {
public:
    static bool IsOlder(std::string_view version, std::string_view than);
};

} // namespace vantrel::service
