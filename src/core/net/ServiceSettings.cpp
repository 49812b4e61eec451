/*
 * Reads the service settings from the INI file, takes the defaults for anything missing, and
 * clamps every number into its range.
 */
#include "core/net/ServiceSettings.h"

#include <algorithm>

namespace vantrel {

ServiceSettings ServiceSettings::Read(const IniFile& settings) {
    ServiceSettings result;
    result.url = settings.ReadString("service", "url", kDefaultUrl);
    // A url made only of slashes ends up empty here and is given the default.
    while (!result.url.empty() && result.url.back() == '/')
        result.url.pop_back();
    if (result.url.empty())
        result.url = kDefaultUrl;
    const auto read = [&settings](std::string_view section, std::string_view key, int fallback, int lowest,
                                  int highest) {
        // A value outside the range becomes the nearer end: a pause of -5 reads as 0, a timeout of
        // 0 reads as 1, and a timeout of 5000000 reads as 3600000.
        return std::clamp(settings.ReadInteger(section, key, fallback), lowest, highest);
    };
    result.pauseMs = read("update", "pause_ms", kDefaultPauseMs, 0, kLongestPauseMs);
    result.connectTimeoutMs = read("service", "connect_timeout_ms", kDefaultConnectTimeoutMs, 1, kLongestTimeoutMs);
    result.stallTimeoutMs = read("service", "stall_timeout_ms", kDefaultStallTimeoutMs, 1, kLongestTimeoutMs);
    result.transferTimeoutMs = read("service", "transfer_timeout_ms", kDefaultTransferTimeoutMs, 1, kLongestTimeoutMs);
    return result;
}

} // namespace vantrel
