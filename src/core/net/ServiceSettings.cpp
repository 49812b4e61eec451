#include "core/net/ServiceSettings.h"

#include <algorithm>

namespace vantrel {

ServiceSettings ServiceSettings::Read(const IniFile& settings) {
    ServiceSettings result;
    result.url = settings.ReadString("service", "url", kDefaultUrl);
    while (!result.url.empty() && result.url.back() == '/')
        result.url.pop_back();
    if (result.url.empty())
        result.url = kDefaultUrl;
    result.pauseMs = std::max(0, settings.ReadInteger("update", "pause_ms", kDefaultPauseMs));
    result.connectTimeoutMs =
        std::max(1, settings.ReadInteger("service", "connect_timeout_ms", kDefaultConnectTimeoutMs));
    result.stallTimeoutMs = std::max(1, settings.ReadInteger("service", "stall_timeout_ms", kDefaultStallTimeoutMs));
    return result;
}

} // namespace vantrel
