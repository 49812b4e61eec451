#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vantrel::service {

// Logged-in sessions of the community pages, each named by 32 random lowercase hexadecimal digits.
// Safe to use from several request threads. Only the newest kMaxSessions sessions are kept, so a
// flood of log-ins cannot exhaust memory.
class SessionTable {
public:
    static constexpr size_t kMaxSessions = 10000;
    static constexpr size_t kIdLength = 32;

    // Starts a session for the member and returns its id.
    std::string Begin(const std::string& member);
    std::optional<std::string> MemberOf(std::string_view id) const;
    void End(std::string_view id);

private:
    static std::string NewId();

    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::string> members_;
    // Ids in the order they began, ended ones included, to find the oldest.
    std::deque<std::string> order_;
};

} // namespace vantrel::service
