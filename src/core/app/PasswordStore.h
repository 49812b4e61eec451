#pragma once

#include <optional>
#include <string>

namespace vantrel {

// Where the member's password is kept between runs: never in the settings file.
class PasswordStore {
public:
    virtual ~PasswordStore() = default;

    virtual std::optional<std::string> Read(const std::string& member) = 0;
    // False when the password could not be kept beyond this run.
    virtual bool Write(const std::string& member, const std::string& password) = 0;
    virtual void Erase(const std::string& member) = 0;
};

} // namespace vantrel
