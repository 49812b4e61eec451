/*
 * Turns the command line into ServiceOptions. Parse walks the arguments in pairs and hands each
 * option, with the argument after it, to Apply, which checks the value and stores it, so a later
 * repeat of an option overwrites the earlier one. A help flag ends parsing at once with the
 * options gathered so far, and a missing --root is reported only after every pair was applied.
 */
#include "ServiceOptions.h"

#include "core/settings/Version.h"

#include <charconv>

namespace vantrel::service {
namespace {

constexpr int kHighestPort = 65535;

// The whole text must be a decimal number: "8095" gives 8095, while "80x", "+80", "-1" and "70000"
// all give nothing.
std::optional<int> ParsePort(const std::string& text) {
    int port = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc{} || end != text.data() + text.size() || port < 0 || port > kHighestPort)
        return std::nullopt;
    return port;
}

// An IPv4 address in 127.0.0.0/8, written as four numbers.
bool IsLoopbackAddress(const std::string& text) {
    int parts[4] = {-1, -1, -1, -1};
    const char* position = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (position == end || *position != '.')
                return false;
            ++position;
        }
        const auto [next, error] = std::from_chars(position, end, parts[i]);
        if (error != std::errc{} || parts[i] < 0 || parts[i] > 255)
            return false;
        position = next;
    }
    return position == end && parts[0] == 127;
}

} // namespace

std::expected<ServiceOptions, std::string> ServiceOptions::Parse(std::span<const std::string> arguments) {
    ServiceOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            return options;
        }
        // An option in last place has no value; the message depends on whether it even looks like
        // an option.
        if (i + 1 == arguments.size())
            return std::unexpected(option.starts_with("--") ? option + " needs a value" : "unknown argument " + option);
        // The next argument is taken as the value whatever it looks like, so "--root --port" sets
        // root to "--port".
        if (auto problem = options.Apply(option, arguments[++i]))
            return std::unexpected(*problem);
    }
    if (options.root.empty())
        return std::unexpected("--root is required");
    return options;
}

std::optional<std::string> ServiceOptions::Apply(const std::string& option, const std::string& value) {
    if (option == "--root")
        root = value;
    else if (option == "--members")
        members = value;
    else if (option == "--reports")
        reports = value;
    else if (option == "--host") {
        if (!IsLoopbackAddress(value))
            return "--host takes a loopback address such as 127.0.0.2, not \"" + value + "\"";
        host = value;
    } else if (option == "--version")
        newestVersion = value;
    else if (option == "--port") {
        const auto parsed = ParsePort(value);
        if (!parsed)
            return "--port takes a number from 0 to 65535, not \"" + value + "\"";
        port = *parsed;
    } else
        return "unknown argument " + option;
    return std::nullopt;
}

std::string ServiceOptions::Usage() {
    return "usage: vantrel-service --root DIR [--members FILE] [--reports DIR] [--version V] [--host A] [--port N]\n"
           "  --root DIR      publication folder: updates.vtl, data/<id>.upd, thumbnails/{front,back}/<id>.jpg\n"
           "  --members FILE  one member a line: name TAB password TAB level (1 or 2)\n"
           "  --reports DIR   folder that receives bug reports (created when missing)\n"
           "  --version V     newest program version; older clients are told (default " +
           std::string(kProgramVersion) +
           ")\n"
           "  --host A        loopback address to listen on (default 127.0.0.1)\n"
           "  --port N        port (default 8095; 0 picks a free port)\n";
}

} // namespace vantrel::service
