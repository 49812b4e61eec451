/*
 * Tests ServiceEndpoints, which builds each service address from a base URL. Every address is a
 * fixed path and query keys under that URL. The client version is added to the version and client
 * checks and to bug reports. User values are percent-encoded. Encode keeps letters, digits and
 * "-", ".", "_" and "~", and writes every other byte as "%" with two upper-case hex digits, one
 * per byte of a multi-byte character.
 */
#include "core/net/ServiceEndpoints.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace vantrel {
namespace {

TEST(ServiceEndpointsTest, AddressesFollowTheServicesLayout) {
    const ServiceEndpoints service("http://127.0.0.1:8095");
    const std::string id = "0123456789abcdef0123456789abcdef";
    const std::pair<std::string, std::string> cases[] = {
        {service.VersionCheck(), "http://127.0.0.1:8095/client.php?v=0.5.4"},
        {service.ClientCheck("a b", "c"), "http://127.0.0.1:8095/client.php?v=0.5.4&username=a%20b&password=c"},
        {service.LogInCheck("a", "%"), "http://127.0.0.1:8095/client.php?username=a&password=%25"},
        {service.WhatsNew(), "http://127.0.0.1:8095/whatsnew.php"},
        {service.UpdateIndex(), "http://127.0.0.1:8095/dl/dl.php?p=xbox/updates.vtl"},
        {service.GetUpdate("12"), "http://127.0.0.1:8095/getupdate.php?upd=12"},
        {service.UpdateFile(id), "http://127.0.0.1:8095/dl/dl.php?p=xbox/data/" + id + ".upd"},
        {service.Thumbnail("back", id), "http://127.0.0.1:8095/dl/dl.php?p=xbox/thumbnails/back/" + id + ".jpg"},
        {service.Register(), "http://127.0.0.1:8095/profile.php?mode=register"},
        {service.CommunityLogIn("m", "p"), "http://127.0.0.1:8095/login.php?login=&username=m&password=p&autologin=ON"},
        {service.Home(), "http://127.0.0.1:8095/"},
        {service.LogOut("s1d"), "http://127.0.0.1:8095/login.php?logout=true&sid=s1d"},
        {service.BugReport("", "EAccessViolation"),
         "http://127.0.0.1:8095/bugreport.php?m=Unregisted&t=EAccessViolation&v=0.5.4"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    EXPECT_EQ(ServiceEndpoints::Encode("~Az09-._ /?&=\xC3\xA9"), "~Az09-._%20%2F%3F%26%3D%C3%A9");
}

} // namespace
} // namespace vantrel
