#pragma once

#include "core/app/PasswordStore.h"
#include "core/app/ProgramSettings.h"

#include <string>

namespace vantrel {

// The member's name and password as kept between runs: the name in the settings file, the password
// in the password store and never in the settings file. A password that an older version left in
// the settings file moves into the store and leaves the file.
class MemberCredentials {
public:
    struct Credentials {
        std::string member;
        std::string password;
    };

    MemberCredentials(ProgramSettings settings, PasswordStore& passwords)
        : settings_(settings)
        , passwords_(passwords) {}

    // The stored name and password; the password is empty when none is kept.
    Credentials Read();
    // An accepted log-in: the name goes to the settings file, the password to the store. False when
    // the store could not keep the password beyond this run.
    bool Remember(const Credentials& credentials);

private:
    ProgramSettings settings_;
    PasswordStore& passwords_;
};

} // namespace vantrel
