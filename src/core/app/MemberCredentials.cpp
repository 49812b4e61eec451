#include "core/app/MemberCredentials.h"

namespace vantrel {

// A legacy password always leaves the settings file, but reaches the store only when a member name
// is known; with an empty name no stored password is read.
MemberCredentials::Credentials MemberCredentials::Read() {
    Credentials credentials{settings_.MemberName(), {}};
    if (const auto legacy = settings_.LegacyPassword()) {
        credentials.password = *legacy;
        if (!credentials.member.empty())
            passwords_.Write(credentials.member, credentials.password);
        settings_.EraseLegacyPassword();
    } else if (!credentials.member.empty()) {
        credentials.password = passwords_.Read(credentials.member).value_or("");
    }
    return credentials;
}

// The name is written even when the store fails; only the store's result is returned.
bool MemberCredentials::Remember(const Credentials& credentials) {
    settings_.SetMemberName(credentials.member);
    return passwords_.Write(credentials.member, credentials.password);
}

} // namespace vantrel
