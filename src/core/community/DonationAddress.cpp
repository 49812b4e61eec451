/*
 * Builds the donation checkout address: any trailing slashes are cut from the host so that
 * "/cgi-bin" joins it with exactly one, the account passes through ServiceEndpoints::Encode, and
 * every other value is fixed text.
 */
#include "core/community/DonationAddress.h"

#include "core/net/ServiceEndpoints.h"

namespace vantrel {

std::string DonationAddress::Build(std::string_view paymentHost, std::string_view business) {
    std::string host(paymentHost);
    while (host.ends_with('/'))
        host.pop_back();
    return host + "/cgi-bin/webscr?cmd=_xclick&business=" + ServiceEndpoints::Encode(business) +
           "&item_name=Vantrel%20Donation&amount=10%2e00&page_style=PayPal&no_shipping=0&cn=Comments&tax=0"
           "&currency_code=USD&bn=PP%2dDonationsBF&charset=UTF%2d8";
}

} // namespace vantrel
