#pragma once

#include "core/app/PasswordStore.h"

#include <map>
#include <string>

namespace vantrel::test {

// A keyring in memory; with `available` clear it plays a desktop without one, which keeps a
// password for the running session only.
class MemoryPasswordStore : public PasswordStore {
public:
    std::optional<std::string> Read(const std::string& member) override {
        const auto found = passwords.find(member);
        return found == passwords.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool Write(const std::string& member, const std::string& password) override {
        if (!available)
            return false;
        passwords[member] = password;
        return true;
    }
    void Erase(const std::string& member) override { passwords.erase(member); }

    std::map<std::string, std::string> passwords;
    bool available = true;
};

} // namespace vantrel::test
