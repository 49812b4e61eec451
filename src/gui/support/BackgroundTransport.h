#pragma once

#include "core/net/WebTransport.h"

namespace vantrel {

// Runs each transfer of another transport on a worker thread while the calling (user-interface)
// thread waits in a local event loop, so windows keep painting and answering during downloads.
// Calls still return in order, one transfer at a time.
class BackgroundTransport : public WebTransport {
public:
    explicit BackgroundTransport(WebTransport& transport);

    bool DownloadToFile(const std::string& url, const std::filesystem::path& path, std::uintmax_t maxBytes) override;
    std::optional<std::string> Fetch(const std::string& url, std::size_t maxBytes) override;

private:
    WebTransport& transport_;
};

} // namespace vantrel
