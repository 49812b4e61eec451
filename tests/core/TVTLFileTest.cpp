/*
 * Tests TVTLFile, an index stored as a five-byte header, a four-byte little-endian count and four
 * bytes per game holding two little-endian 16-bit values. Serialize and Parse must mirror each
 * other. Parse refuses any length that disagrees with the count, accepts any header, and reports
 * through HasCurrentHeader whether the header is the current one. Save and Load carry the same
 * bytes through a file, and the published fixtures, gzip and plain, must load after decompression.
 */
#include "core/database/TVTLFile.h"

#include "core/support/Gzip.h"
#include "support/TempDir.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using namespace std::string_literals;

TEST(TVTLFileTest, AnEmptyIndexIsNineBytes) {
    EXPECT_EQ(TVTLFile{}.Serialize(), "\x04"s + "0001" + "\0\0\0\0"s);
}

TEST(TVTLFileTest, EntriesAreLittleEndianAndReadBack) {
    TVTLFile index;
    // Values at both ends of the 16-bit range show that each half of an entry keeps all its bits.
    index.games = {{0x1234, 3}, {65535, 0}, {0, 0xABCD}};
    const std::string bytes = index.Serialize();
    EXPECT_EQ(bytes.size(), 9u + 4 * 3);
    // After the header come the count 3 as 03 00 00 00, then 0x1234 as 34 12 and 3 as 03 00.
    EXPECT_EQ(bytes.substr(5, 8), "\x03\0\0\0\x34\x12\x03\0"s);

    const auto parsed = TVTLFile::Parse(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->HasCurrentHeader());
    EXPECT_EQ(parsed->games, index.games);

    test::TempDir dir;
    ASSERT_TRUE(TVTLFile::Save(dir / "updates.vtl", index));
    EXPECT_EQ(dir.Read("updates.vtl"), bytes);
    EXPECT_EQ(TVTLFile::Load(dir / "updates.vtl")->games, index.games);
}

TEST(TVTLFileTest, OnlyTheExactHeaderIsCurrent) {
    const std::pair<std::string, bool> headers[] = {{"\x04"
                                                     "0001",
                                                     true},
                                                    {"\x04"
                                                     "0002",
                                                     false},
                                                    {"\x03"
                                                     "0001",
                                                     false},
                                                    {"\x05"
                                                     "0001",
                                                     false},
                                                    {"\x04"
                                                     "1000",
                                                     false}};
    for (const auto& [header, current] : headers) {
        // Every header here parses when given a zero count; only the current check tells them
        // apart.
        const auto parsed = TVTLFile::Parse(header + "\0\0\0\0"s);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->HasCurrentHeader(), current) << header;
    }
}

TEST(TVTLFileTest, AnIndexWhoseLengthDisagreesWithItsCountIsRefused) {
    const std::string prefix = "\x04"
                               "0001";
    // Each of these bodies disagrees with its count or is too short to hold one, so Parse must
    // refuse it as BadFormat.
    const std::string cases[] = {
        "",
        prefix,
        prefix + "\x01\0\0\0"s,                 // one entry announced, none present
        prefix + "\x01\0\0\0\x01\0\x02"s,       // entry cut short
        prefix + "\x01\0\0\0\x01\0\x02\0\x09"s, // a byte too many
        prefix + "\0\0\0\0\x01\0\x02\0"s,       // entries beyond the count
        prefix + "\xFF\xFF\xFF\xFF"s,           // a negative count
    };
    for (const std::string& bytes : cases) {
        const auto parsed = TVTLFile::Parse(bytes);
        ASSERT_FALSE(parsed) << ::testing::PrintToString(bytes);
        EXPECT_EQ(parsed.error().code, ErrorCode::BadFormat);
    }
    // A missing file is reported as FileNotFound, not as a bad format.
    EXPECT_EQ(TVTLFile::Load("/nonexistent/updates.vtl").error().code, ErrorCode::FileNotFound);
}

// The index "vantrel-tool build-updates" wrote for the games of tests/data/database/Vantrel.xml, as
// the service hands it out (gzip) and as it is once decompressed; the update decompresses what it
// downloads into a file and loads that. The game without an update number has 65535 and 0.
TEST(TVTLFileTest, ReadsThePublishedIndexCompressedAndPlain) {
    const TVTLGameArray published = {{1, 0}, {12, 3}, {513, 2}, {65535, 0}};
    const struct {
        const char* fixture;
        bool compressed;
    } cases[] = {
        {"update-index-gzip/updates.vtl", true},
        {"update-index-plain/updates.vtl", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string bytes = test::ReadTestData(c.fixture);
        // The first two bytes are the gzip magic, which confirms each fixture is stored the way
        // its case says.
        EXPECT_EQ(bytes.starts_with("\x1f\x8b"), c.compressed);

        test::TempDir dir;
        // Both fixtures pass through DecompressFile before loading, and the plain one is expected
        // to come out as a loadable index too.
        ASSERT_TRUE(gzip::DecompressFile(test::TestData(c.fixture), dir / "updates.vtl"));
        const auto index = TVTLFile::Load(dir / "updates.vtl");
        ASSERT_TRUE(index) << index.error().message;
        EXPECT_TRUE(index->HasCurrentHeader());
        EXPECT_EQ(index->games, published);

        // Only the plain fixture can also be loaded straight from its file.
        if (!c.compressed) {
            const auto direct = TVTLFile::Load(test::TestData(c.fixture));
            ASSERT_TRUE(direct) << direct.error().message;
            EXPECT_EQ(direct->games, published);
        }
    }
}

} // namespace
} // namespace vantrel
