#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// The checkout page of the payment service where a user sends the maker a donation.
class DonationAddress {
public:
    // The payment host (scheme and server, without a trailing "/") and the maker's payment
    // account come from the settings; the account is percent-encoded, the other values are fixed
    // and already encoded.
    static std::string Build(std::string_view paymentHost, std::string_view business);
};

} // namespace vantrel
