#pragma once

#include "core/app/PasswordStore.h"

#include <map>

namespace vantrel {

// The desktop's keyring (Secret Service, KWallet) through QtKeychain. Without a keyring every
// call fails at once and the password is kept in memory for this run only.
class KeyringPasswordStore : public PasswordStore {
public:
    std::optional<std::string> Read(const std::string& member) override;
    bool Write(const std::string& member, const std::string& password) override;
    void Erase(const std::string& member) override;

private:
    std::map<std::string, std::string> sessionOnly_;
};

} // namespace vantrel
