#pragma once

#include <chrono>
#include <httplib.h>
#include <string>
#include <thread>

namespace vantrel::test {

// The review site's pages and box shots of tests/data/research, served on loopback with the
// site's host names replaced by the server's address. The review page can be made to trickle in,
// a piece at a time, for tests of what happens while a page is on its way.
class ReviewSite {
public:
    static constexpr int kTricklePieces = 10;

    // With a pause, the review page is sent in kTricklePieces pieces with that pause before each.
    explicit ReviewSite(std::chrono::milliseconds reviewPagePause = {});
    ~ReviewSite();
    ReviewSite(const ReviewSite&) = delete;
    ReviewSite& operator=(const ReviewSite&) = delete;

    // From now on nothing answers at the site's address.
    void Stop();

    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string ReviewPage() const { return "http://" + Host() + "/xbox/action/starsiege/review.html"; }
    // The settings file's lines that point the research at this site.
    std::string Settings() const;

private:
    void Serve(const std::string& path, const std::string& fixture, const char* type);
    void Trickle(const std::string& path, const std::string& fixture, const char* type);
    std::string Localized(const std::string& body) const;

    std::chrono::milliseconds reviewPagePause_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

} // namespace vantrel::test
