/*
 * Checks how ServiceSettings::Read turns an INI file into the service address, the update pause
 * and three timeouts. Absent keys take fixed defaults, and every number read is clamped into its
 * own range.
 */
#include "core/net/ServiceSettings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Writes the text as Vantrel.ini and reads it back, so a second call with the same folder replaces
// the earlier file.
ServiceSettings ReadFrom(test::TempDir& dir, const std::string& ini) {
    dir.Write("Vantrel.ini", ini);
    const IniFile file(dir / "Vantrel.ini");
    return ServiceSettings::Read(file);
}

TEST(ServiceSettingsTest, MissingValuesTakeTheDefaults) {
    test::TempDir dir;
    const ServiceSettings settings = ReadFrom(dir, "");
    EXPECT_EQ(settings.url, "http://127.0.0.1:8095");
    EXPECT_EQ(settings.pauseMs, 500);
    EXPECT_EQ(settings.connectTimeoutMs, 30000);
    EXPECT_EQ(settings.stallTimeoutMs, 60000);
    EXPECT_EQ(settings.transferTimeoutMs, 120000);
}

TEST(ServiceSettingsTest, EveryTimeIsKeptWithinItsRange) {
    test::TempDir dir;
    // The pause is read from the [update] section and the rest from [service]. An address ending
    // in three slashes loses all of them. The largest int value is capped at 3600000 for each
    // timeout and at 60000 for the pause.
    const ServiceSettings huge = ReadFrom(
        dir, "[service]\r\nurl=http://svc///\r\nconnect_timeout_ms=2147483647\r\nstall_timeout_ms=2147483647\r\n"
             "transfer_timeout_ms=2147483647\r\n[update]\r\npause_ms=2147483647\r\n");
    EXPECT_EQ(huge.url, "http://svc");
    EXPECT_EQ(huge.connectTimeoutMs, 3600000);
    EXPECT_EQ(huge.stallTimeoutMs, 3600000);
    EXPECT_EQ(huge.transferTimeoutMs, 3600000);
    EXPECT_EQ(huge.pauseMs, 60000);

    // Zero, negative values and the smallest int value all rise to 1 for a timeout, while the
    // pause may reach 0.
    const ServiceSettings negative =
        ReadFrom(dir, "[service]\r\nconnect_timeout_ms=-5\r\nstall_timeout_ms=0\r\ntransfer_timeout_ms=-2147483648\r\n"
                      "[update]\r\npause_ms=-1\r\n");
    EXPECT_EQ(negative.connectTimeoutMs, 1);
    EXPECT_EQ(negative.stallTimeoutMs, 1);
    EXPECT_EQ(negative.transferTimeoutMs, 1);
    EXPECT_EQ(negative.pauseMs, 0);
}

} // namespace
} // namespace vantrel
