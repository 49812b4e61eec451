#pragma once

#include "core/net/WebTransport.h"

#include <string>

namespace vantrel {

// HTTP through libcurl: a fresh copy from the server every time (no caches), the proxies of the
// environment, a time-out for connecting and one for a server that stops sending.
class CurlTransport : public WebTransport {
public:
    struct Options {
        std::string userAgent;
        int connectTimeoutMs = 30000;
        int stallTimeoutMs = 60000;
    };

    explicit CurlTransport(Options options);

    bool DownloadToFile(const std::string& url, const std::filesystem::path& path) override;
    std::optional<std::string> Fetch(const std::string& url) override;

private:
    Options options_;
};

} // namespace vantrel
