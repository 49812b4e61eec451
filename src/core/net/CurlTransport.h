#pragma once

#include "core/net/WebTransport.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// HTTP through libcurl: a fresh copy from the server every time (no caches), the proxies of the
// environment, time-outs for connecting, for a server that stops sending and for the whole
// transfer, and a size limit for each answer enforced while it arrives.
//
// The object keeps its connection between transfers, so that the many small requests of an update
// go over one connection instead of opening one each. A transfer runs on the kept connection when
// no other transfer of the same object holds it; one started from another thread meanwhile gets a
// connection of its own for that transfer, so transfers never wait for each other. A copy has the
// same options and a connection of its own.
class CurlTransport : public WebTransport {
public:
    struct Options {
        std::string userAgent;
        int connectTimeoutMs = 30000;
        int stallTimeoutMs = 60000;
        // The longest a whole transfer may take, however steadily the server trickles.
        int transferTimeoutMs = 120000;
    };

    explicit CurlTransport(Options options);
    CurlTransport(const CurlTransport& other);
    CurlTransport& operator=(const CurlTransport&) = delete;
    ~CurlTransport() override;

    bool DownloadToFile(const std::string& url, const std::filesystem::path& path, std::uintmax_t maxBytes) override;
    std::optional<std::string> Fetch(const std::string& url, std::size_t maxBytes) override;

    // How a POST ended, when it did not end with an answer below 400.
    enum class PostFailure {
        // The host could not be found or reached.
        NoRoute,
        // The progress callback asked to stop.
        Aborted,
        // The connection broke or closed before the answer was whole.
        ConnectionLost,
        // The answer's status was 400 or above.
        HttpError,
        // The server stopped answering in the middle of the transfer.
        Interrupted,
        Technical,
    };
    struct PostRequest {
        std::string url;
        // Header lines "Name: value", besides those every request carries.
        std::vector<std::string> headers;
        std::string body;
    };
    struct PostResult {
        std::optional<PostFailure> failure;
        long status = 0;
        std::string body;
    };
    // The share of the body sent, in percent; returning false stops the transfer.
    using PostProgress = std::function<bool(int percent)>;

    // Sends the body, without cookies and without caches, and reads the answer.
    PostResult Post(const PostRequest& request, const PostProgress& progress = {}) const;
    // What a libcurl result means for a POST; `connected` tells whether a connection was made.
    static PostFailure FailureOf(int curlCode, bool connected);

private:
    class Lease;
    // Closes a libcurl handle, named without libcurl's header.
    struct HandleCloser {
        void operator()(void* handle) const;
    };
    using Handle = std::unique_ptr<void, HandleCloser>;

    Options options_;
    // Held by the transfer that uses the kept handle.
    mutable std::mutex keptInUse_;
    // Made for the first transfer, with the connection it leaves open.
    mutable Handle kept_;
};

} // namespace vantrel
