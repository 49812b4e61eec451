/*
 * Keeps a map from random session ids to member names behind one mutex. Begin adds an id to both
 * the map and the age queue, while End removes it from the map only, so ended ids still count
 * towards kMaxSessions until they age out of the queue.
 */
#include "SessionTable.h"

#include <random>

namespace vantrel::service {

std::string SessionTable::Begin(const std::string& member) {
    std::string id = NewId();
    const std::lock_guard lock(mutex_);
    members_.insert_or_assign(id, member);
    order_.push_back(id);
    // Trims the oldest first; erasing an id that End already removed does nothing.
    while (order_.size() > kMaxSessions) {
        members_.erase(order_.front());
        order_.pop_front();
    }
    return id;
}

std::optional<std::string> SessionTable::MemberOf(std::string_view id) const {
    const std::lock_guard lock(mutex_);
    const auto session = members_.find(std::string(id));
    if (session == members_.end())
        return std::nullopt;
    return session->second;
}

void SessionTable::End(std::string_view id) {
    const std::lock_guard lock(mutex_);
    members_.erase(std::string(id));
}

std::string SessionTable::NewId() {
    static constexpr std::string_view kDigits = "0123456789abcdef";
    std::random_device random;
    std::uniform_int_distribution<size_t> digit(0, kDigits.size() - 1);
    std::string id(kIdLength, '0');
    for (char& character : id)
        character = kDigits[digit(random)];
    return id;
}

} // namespace vantrel::service
