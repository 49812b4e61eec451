#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vantrel {

// The two ways the program talks HTTP: storing an answer in a file, and reading a page into
// memory. Both block until the transfer has ended.
class WebTransport {
public:
    virtual ~WebTransport() = default;

    // Stores the body of the answer in the file, created or truncated first. An address that
    // cannot be reached leaves the file empty and still counts as done, and so does an answer
    // larger than maxBytes, whose part is removed; false only when the file cannot be created or
    // written.
    virtual bool DownloadToFile(const std::string& url, const std::filesystem::path& path, std::uintmax_t maxBytes) = 0;

    // The body of the answer, whatever its status; empty when the address could not be opened or
    // the answer grew larger than maxBytes.
    virtual std::optional<std::string> Fetch(const std::string& url, std::size_t maxBytes) = 0;
};

} // namespace vantrel
