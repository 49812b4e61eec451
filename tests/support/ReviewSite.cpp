/*
 * Runs an HTTP server on a free loopback port in a thread of its own, answering fixed paths with
 * test-data fixtures whose host names are rewritten to that port. The constructor registers every
 * route, binds, starts listening and waits until the server runs. Stop, which the destructor also
 * calls, ends it.
 */
#include "support/ReviewSite.h"

#include "core/research/ResearchText.h"
#include "support/TestData.h"

#include <algorithm>

namespace vantrel::test {

ReviewSite::ReviewSite(std::chrono::milliseconds reviewPagePause)
    : reviewPagePause_(reviewPagePause) {
    // A zero or negative pause serves the review page whole; any positive pause trickles it.
    if (reviewPagePause_.count() > 0)
        Trickle("/xbox/action/starsiege/review.html", "research/review-1252.html", "text/html");
    else
        Serve("/xbox/action/starsiege/review.html", "research/review-1252.html", "text/html");
    Serve("/pages/image_viewer/boxshot.php", "research/viewer.html", "text/html");
    Serve("/xbox/action/starsiege/techinfo.html", "research/techinfo-utf8.html", "text/html");
    Serve("/gamespot/images/box/5/2/1/915215_69923_front.jpg", "research/front.jpg", "image/jpeg");
    Serve("/gamespot/images/box/5/2/1/915215_69923_back.jpg", "research/back.jpg", "image/jpeg");
    // All routes are registered before binding and listening, so none changes while requests can
    // arrive.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Spins until the server accepts, so a test may request a page as soon as the constructor
    // returns.
    while (!server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ReviewSite::~ReviewSite() {
    Stop();
}

void ReviewSite::Stop() {
    // A joined thread is no longer joinable, so a second Stop, or the destructor after Stop, does
    // nothing.
    if (!thread_.joinable())
        return;
    server_.stop();
    thread_.join();
}

std::string ReviewSite::Settings() const {
    return "[research]\r\nimage_host=" + Host() + "\r\npage_host=" + Host() + "\r\n";
}

std::string ReviewSite::Localized(const std::string& body) const {
    const std::string here = Host();
    return research::ReplaceAll(research::ReplaceAll(body, "image.gamespot.com", here), "www.gamespot.com", here);
}

void ReviewSite::Serve(const std::string& path, const std::string& fixture, const char* type) {
    std::string body = ReadTestData(fixture);
    // Host names are replaced per request, not here, because port_ is known only after binding,
    // which happens after the Serve calls.
    server_.Get(path, [this, body, type](const httplib::Request&, httplib::Response& response) {
        response.set_content(Localized(body), type);
    });
}

void ReviewSite::Trickle(const std::string& path, const std::string& fixture, const char* type) {
    std::string body = ReadTestData(fixture);
    server_.Get(path, [this, body, type](const httplib::Request&, httplib::Response& response) {
        const std::string page = Localized(body);
        // The +1 rounds up and keeps a piece nonzero, so there are at most kTricklePieces pieces:
        // a 1005-byte page gives pieces of 101 bytes, nine full and one of 96.
        const std::size_t piece = page.size() / kTricklePieces + 1;
        response.set_chunked_content_provider(type, [this, page, piece](std::size_t offset, httplib::DataSink& sink) {
            // offset counts the bytes already sent; once all are sent, the chunked response is
            // closed without another pause.
            if (offset >= page.size()) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(reviewPagePause_);
            const std::size_t length = std::min(piece, page.size() - offset);
            return sink.write(page.data() + offset, length);
        });
    });
}

} // namespace vantrel::test
