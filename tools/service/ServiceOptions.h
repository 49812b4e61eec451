#pragma once

#include "core/settings/Version.h"

#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace vantrel::service {

// The command line of vantrel-service.
class ServiceOptions {
public:
    static constexpr int kDefaultPort = 8095;
    static constexpr char kDefaultHost[] = "127.0.0.1";

    std::filesystem::path root;
    std::optional<std::filesystem::path> members;
    std::optional<std::filesystem::path> reports;
    std::string newestVersion{kProgramVersion};
    int port = kDefaultPort;
    // A loopback address: the service never listens beyond this machine.
    std::string host = kDefaultHost;
    bool help = false;

    // The options, or a message saying what is wrong with them.
    static std::expected<ServiceOptions, std::string> Parse(std::span<const std::string> arguments);
    static std::string Usage();

private:
    std::optional<std::string> Apply(const std::string& option, const std::string& value);
};

} // namespace vantrel::service
