#include "core/net/CurlTransport.h"

#include "core/net/CurlLibrary.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace vantrel {
namespace {

// Where an answer goes, and how much of it may come: returning less than was handed over stops
// the transfer.
struct FileSink {
    std::FILE* file;
    std::uintmax_t limit;
    std::uintmax_t received = 0;
    bool overflowed = false;
};

struct TextSink {
    std::string* text;
    std::size_t limit;
    bool overflowed = false;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* sink) {
    auto& target = *static_cast<FileSink*>(sink);
    target.received += size * count;
    if (target.received > target.limit) {
        target.overflowed = true;
        return 0;
    }
    return std::fwrite(data, size, count, target.file) * size;
}

size_t AppendToString(char* data, size_t size, size_t count, void* sink) {
    auto& target = *static_cast<TextSink*>(sink);
    if (target.text->size() + size * count > target.limit) {
        target.overflowed = true;
        return 0;
    }
    target.text->append(data, size * count);
    return size * count;
}

// Without a limit of its own (the body of a POST's answer), an answer may be as large as a page.
constexpr std::size_t kAnswerLimit = std::size_t{16} << 20;

struct HeaderListFreer {
    void operator()(curl_slist* list) const { CurlLibrary::Get().SlistFreeAll(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListFreer>;

// Sets every option a transfer needs on a handle whose options are libcurl's defaults, and returns
// the header list the handle points to, to be kept until the transfer ends.
HeaderList Configure(CURL* curl, const std::string& url, const CurlTransport::Options& options) {
    const CurlLibrary& api = CurlLibrary::Get();
    curl_slist* headers = api.SlistAppend(nullptr, "Cache-Control: no-cache");
    headers = api.SlistAppend(headers, "Pragma: no-cache");
    HeaderList list(headers);
    api.EasySetopt(curl, CURLOPT_URL, url.c_str());
    api.EasySetopt(curl, CURLOPT_USERAGENT, options.userAgent.c_str());
    api.EasySetopt(curl, CURLOPT_HTTPHEADER, headers);
    api.EasySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api.EasySetopt(curl, CURLOPT_MAXREDIRS, 10L);
    api.EasySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.EasySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.EasySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.EasySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    // A server that sends nothing for the stall time is given up on.
    api.EasySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api.EasySetopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>((options.stallTimeoutMs + 999) / 1000));
    // A server that trickles a byte now and then passes the stall check, but not this.
    api.EasySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.transferTimeoutMs));
    return list;
}

int ReportUploadProgress(void* callback, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent) {
    const auto& progress = *static_cast<const CurlTransport::PostProgress*>(callback);
    const int percent = total > 0 ? static_cast<int>(sent * 100 / total) : 0;
    return progress(percent) ? 0 : 1;
}

} // namespace

// The handle of one transfer: the kept one when no other transfer holds it, else one for this
// transfer alone. The handle goes back with its options cleared, so that nothing of one transfer (a
// body, a callback, a header list) reaches the next and no pointer into a finished transfer's memory
// stays in it; the connection stays open for the next transfer.
class CurlTransport::Lease {
public:
    explicit Lease(const CurlTransport& owner)
        : lock_(owner.keptInUse_, std::try_to_lock) {
        if (!lock_.owns_lock()) {
            own_ = NewHandle();
            curl_ = own_.get();
            return;
        }
        if (!owner.kept_)
            owner.kept_ = NewHandle();
        curl_ = owner.kept_.get();
    }
    ~Lease() { CurlLibrary::Get().EasyReset(curl_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    CURL* Curl() const { return curl_; }

private:
    static Handle NewHandle() {
        Handle handle(CurlLibrary::Get().EasyInit());
        if (!handle)
            throw std::runtime_error("libcurl handle unavailable");
        return handle;
    }

    std::unique_lock<std::mutex> lock_;
    Handle own_;
    CURL* curl_ = nullptr;
};

void CurlTransport::HandleCloser::operator()(void* handle) const {
    CurlLibrary::Get().EasyCleanup(handle);
}

CurlTransport::CurlTransport(Options options)
    : options_(std::move(options)) {}

CurlTransport::CurlTransport(const CurlTransport& other)
    : options_(other.options_) {}

CurlTransport::~CurlTransport() = default;

bool CurlTransport::DownloadToFile(const std::string& url, const std::filesystem::path& path, std::uintmax_t maxBytes) {
    const CurlLibrary& api = CurlLibrary::Get();
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        return false;
    const Lease lease(*this);
    CURL* curl = lease.Curl();
    const HeaderList headers = Configure(curl, url, options_);
    FileSink sink{file.get(), maxBytes};
    api.EasySetopt(curl, CURLOPT_WRITEFUNCTION, &WriteToFile);
    api.EasySetopt(curl, CURLOPT_WRITEDATA, &sink);
    api.EasySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    const CURLcode result = api.EasyPerform(curl);
    const bool closed = std::fclose(file.release()) == 0;
    // An answer that would not fit is no answer: its part goes, and the caller finds nothing.
    if (sink.overflowed || result == CURLE_FILESIZE_EXCEEDED) {
        std::error_code error;
        std::filesystem::remove(path, error);
        return true;
    }
    // Everything but a failing file is the answer, however short: callers judge the bytes.
    return result != CURLE_WRITE_ERROR && closed;
}

std::optional<std::string> CurlTransport::Fetch(const std::string& url, std::size_t maxBytes) {
    const CurlLibrary& api = CurlLibrary::Get();
    const Lease lease(*this);
    CURL* curl = lease.Curl();
    const HeaderList headers = Configure(curl, url, options_);
    std::string body;
    TextSink sink{&body, maxBytes};
    api.EasySetopt(curl, CURLOPT_WRITEFUNCTION, &AppendToString);
    api.EasySetopt(curl, CURLOPT_WRITEDATA, &sink);
    api.EasySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    const CURLcode result = api.EasyPerform(curl);
    if (sink.overflowed || result == CURLE_FILESIZE_EXCEEDED)
        return std::nullopt;
    long status = 0;
    api.EasyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // An answer that began, whatever its status, counts as fetched with what arrived; one that broke
    // before any of its body came, other than by the server going quiet, is no answer: read as an
    // empty one, it would count as the service saying no.
    if (status == 0 || (result != CURLE_OK && result != CURLE_OPERATION_TIMEDOUT && body.empty()))
        return std::nullopt;
    return body;
}

CurlTransport::PostResult CurlTransport::Post(const PostRequest& request, const PostProgress& progress) const {
    const CurlLibrary& api = CurlLibrary::Get();
    const Lease lease(*this);
    CURL* curl = lease.Curl();
    HeaderList headers = Configure(curl, request.url, options_);
    // No "100 Continue" round trip first: the body is small and some servers never send it.
    curl_slist* lines = api.SlistAppend(headers.release(), "Expect:");
    for (const std::string& header : request.headers)
        lines = api.SlistAppend(lines, header.c_str());
    headers.reset(lines);
    api.EasySetopt(curl, CURLOPT_HTTPHEADER, lines);
    api.EasySetopt(curl, CURLOPT_POST, 1L);
    api.EasySetopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    api.EasySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    PostResult result;
    TextSink sink{&result.body, kAnswerLimit};
    api.EasySetopt(curl, CURLOPT_WRITEFUNCTION, &AppendToString);
    api.EasySetopt(curl, CURLOPT_WRITEDATA, &sink);
    if (progress) {
        api.EasySetopt(curl, CURLOPT_XFERINFOFUNCTION, &ReportUploadProgress);
        api.EasySetopt(curl, CURLOPT_XFERINFODATA, &progress);
        api.EasySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    const CURLcode code = api.EasyPerform(curl);
    api.EasyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK) {
        // A kept connection has no connect time of its own; that its request went out shows it.
        curl_off_t connectTime = 0;
        long requestBytes = 0;
        api.EasyGetinfo(curl, CURLINFO_CONNECT_TIME_T, &connectTime);
        api.EasyGetinfo(curl, CURLINFO_REQUEST_SIZE, &requestBytes);
        result.failure = FailureOf(code, connectTime > 0 || requestBytes > 0);
    } else if (result.status >= 400) {
        result.failure = PostFailure::HttpError;
    }
    return result;
}

CurlTransport::PostFailure CurlTransport::FailureOf(int curlCode, bool connected) {
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return PostFailure::NoRoute;
    case CURLE_ABORTED_BY_CALLBACK:
        return PostFailure::Aborted;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        return PostFailure::ConnectionLost;
    case CURLE_OPERATION_TIMEDOUT:
        return connected ? PostFailure::Interrupted : PostFailure::NoRoute;
    default:
        return PostFailure::Technical;
    }
}

} // namespace vantrel
