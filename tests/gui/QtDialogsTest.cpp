#include "gui/support/QtDialogs.h"

#include <QString>
#include <QUrl>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Addresses come from link texts, which a language file can change, and from the service's
// configured address; the desktop would open a file or run a script for other schemes.
TEST(QtDialogsTest, OnlyWellFormedHttpAndHttpsAddressesAreWebAddresses) {
    const struct {
        const char* address;
        bool web;
    } cases[] = {
        {"http://example.com/", true},
        {"https://example.com/profile.php?mode=register", true},
        {"http://127.0.0.1:8095/login.php?logout=true&sid=s1d", true},
        {"HTTPS://EXAMPLE.COM/", true}, // schemes ignore letter case
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:member@example.com", false},
        {"ftp://example.com/updates.vtl", false},
        {"data:text/html,<b>hi</b>", false},
        {"httpx://example.com/", false},
        {"example.com/page", false},   // relative: no scheme at all
        {"//example.com/page", false}, // the scheme left to the page it came from
        {"/profile.php", false},
        {"http//example.com/", false}, // no colon, so a relative path
        {"", false},
        {"http://exa mple.com/", false}, // an http address QUrl cannot make valid
        {"https://[::1/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtDialogs::IsWebAddress(QUrl(QString::fromUtf8(c.address))), c.web) << c.address;
}

} // namespace
} // namespace vantrel
