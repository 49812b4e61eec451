#pragma once

#include "core/net/WebTransport.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantrel::test {

// A web service in memory: each address answers with its stored body; an unknown address answers
// like an unreachable server. Every request is logged.
class FakeTransport : public WebTransport {
public:
    bool DownloadToFile(const std::string& url, const std::filesystem::path& path, std::uintmax_t maxBytes) override;
    std::optional<std::string> Fetch(const std::string& url, std::size_t maxBytes) override;

    std::map<std::string, std::string> bodies;
    // Addresses whose download cannot be stored, as with a target that cannot be written.
    std::set<std::string> unwritable;
    std::vector<std::string> requests;

    std::size_t CountRequests(const std::string& url) const;
};

} // namespace vantrel::test
