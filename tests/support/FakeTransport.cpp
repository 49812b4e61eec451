/*
 * A test double for downloads. Each URL is recorded in requests before any outcome, and answers
 * come from the bodies map, limited by maxBytes. URLs listed in unwritable fail before any file is
 * opened.
 */
#include "support/FakeTransport.h"

#include <algorithm>
#include <fstream>

namespace vantrel::test {

bool FakeTransport::DownloadToFile(const std::string& url, const std::filesystem::path& path, std::uintmax_t maxBytes) {
    requests.push_back(url);
    if (unwritable.contains(url))
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const auto found = bodies.find(url);
    // An unknown or oversized body still leaves an empty file, and the call returns true if the
    // stream is fine.
    if (found != bodies.end() && found->second.size() <= maxBytes)
        out << found->second;
    return static_cast<bool>(out);
}

std::optional<std::string> FakeTransport::Fetch(const std::string& url, std::size_t maxBytes) {
    requests.push_back(url);
    const auto found = bodies.find(url);
    // Unknown and oversized bodies both give nullopt, so callers cannot tell them apart.
    if (found == bodies.end() || found->second.size() > maxBytes)
        return std::nullopt;
    return found->second;
}

std::size_t FakeTransport::CountRequests(const std::string& url) const {
    return static_cast<std::size_t>(std::count(requests.begin(), requests.end(), url));
}

} // namespace vantrel::test
