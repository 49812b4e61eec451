/*
 * Checks the community log-in helpers. They find a 32-character session id in an address or cookie
 * text, mask the password in an address shown to the user, turn texts into JavaScript string
 * literals for a form script, and build the donation address with its fixed query.
 */
#include "core/community/CommunityLogIn.h"

#include "core/community/DonationAddress.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

const std::string k32 = "0123456789abcdef0123456789abcdef";

// The 32 characters after the first sid= are taken whatever they contain, and fewer than 32 gives
// nullopt. In the sixth case "short&b=1&sid=" is 14 characters long, so 18 characters of k32
// complete the id.
TEST(CommunityLogInTest, SessionIdIsTheFirst32CharactersAfterTheFirstMarker) {
    struct Case {
        std::string text;
        std::optional<std::string> id;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8095/?sid=" + k32, k32},
        {"http://127.0.0.1:8095/?sid=" + k32 + "ffff&x=1", k32},
        {"http://127.0.0.1:8095/?sid=" + k32.substr(0, 31), std::nullopt},
        {"http://127.0.0.1:8095/?sid=", std::nullopt},
        {"http://127.0.0.1:8095/", std::nullopt},
        // The first marker counts, even when a later one would give a full id.
        {"a?sid=short&b=1&sid=" + k32, "short&b=1&sid=" + k32.substr(0, 18)},
        {"theme=dark; sid=" + k32, k32},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CommunityLogIn::SessionIdIn(test.text), test.id) << test.text;
}

// The address wins when it holds a full id. A 31-character id there falls back to the cookie, and
// a short id in the cookie gives nullopt.
TEST(CommunityLogInTest, TheCookieIsAskedOnlyWhenTheAddressHasNoFullId) {
    const std::string other = "ffffffffffffffffffffffffffffffff";
    EXPECT_EQ(CommunityLogIn::SessionIdFrom("/?sid=" + k32, "sid=" + other), k32);
    EXPECT_EQ(CommunityLogIn::SessionIdFrom("/?sid=" + k32.substr(0, 31), "sid=" + other), other);
    EXPECT_EQ(CommunityLogIn::SessionIdFrom("/", "sid=" + other), other);
    EXPECT_EQ(CommunityLogIn::SessionIdFrom("/", "sid=abc"), std::nullopt);
}

// Only the parameter named exactly password is masked, up to the next & or #. Its value becomes
// eight asterisks even when empty, and newpassword is left alone.
TEST(CommunityLogInTest, ThePasswordNeverShowsInTheAddress) {
    struct Case {
        std::string address;
        std::string shown;
    };
    const Case cases[] = {
        {"http://h/login.php?login=&username=demo&password=s%20cret&autologin=ON",
         "http://h/login.php?login=&username=demo&password=********&autologin=ON"},
        {"http://h/login.php?password=x", "http://h/login.php?password=********"},
        {"http://h/login.php?password=", "http://h/login.php?password=********"},
        {"http://h/login.php?password=x#top", "http://h/login.php?password=********#top"},
        {"http://h/login.php?newpassword=x&password=y", "http://h/login.php?newpassword=x&password=********"},
        {"http://h/?sid=" + k32, "http://h/?sid=" + k32},
        {"http://h/", "http://h/"},
        {"http://h/?", "http://h/?"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CommunityLogIn::WithoutPassword(test.address), test.shown) << test.address;
}

TEST(CommunityLogInTest, TextsBecomeStringLiteralsThatCannotEndTheString) {
    struct Case {
        std::string text;
        std::string literal;
    };
    const Case cases[] = {
        {"demo", R"("demo")"},
        {"", R"("")"},
        {R"(a"b)", R"("a\"b")"},
        {R"(a\b)", R"("a\\b")"},
        {"\");alert(1);//", R"("\");alert(1);//")"},
        {"line\nbreak\r", R"("line\u000abreak\u000d")"},
        {"</script>", R"("\u003c/script\u003e")"},
        {"\xE2\x80\xA8\xE2\x80\xA9", R"("\u2028\u2029")"},
        {"gr\xC3\xBC\xC3\x9F", "\"gr\xC3\xBC\xC3\x9F\""},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CommunityLogIn::JavaScriptString(test.text), test.literal) << test.text;
}

// The script ends in a call whose arguments are the two literals and the submit choice as true or
// false.
TEST(CommunityLogInTest, TheScriptCarriesTheValuesAsLiteralsAndTheSubmitChoice) {
    const std::string allowed = CommunityLogIn::FormScript("de\"mo", "p\\w", true);
    EXPECT_TRUE(allowed.ends_with(R"(("de\"mo", "p\\w", true))")) << allowed;
    EXPECT_TRUE(CommunityLogIn::FormScript("a", "b", false).ends_with(R"(("a", "b", false))"));
}

// The account is percent-encoded (+ and @), while the fixed values appear exactly as pinned,
// lowercase escapes included.
TEST(DonationAddressTest, TheQueryKeysComeInTheirOrderAndTheAccountIsEncoded) {
    EXPECT_EQ(DonationAddress::Build("https://pay.example/", "me+vantrel@example.org"),
              "https://pay.example/cgi-bin/webscr?cmd=_xclick&business=me%2Bvantrel%40example.org"
              "&item_name=Vantrel%20Donation&amount=10%2e00&page_style=PayPal&no_shipping=0&cn=Comments&tax=0"
              "&currency_code=USD&bn=PP%2dDonationsBF&charset=UTF%2d8");
}

} // namespace
} // namespace vantrel
