/*
 * Checks the gzip helpers. Compress yields a standard gzip stream that zlib inflates back, and
 * Decompress undoes it across concatenated members while returning non-gzip input unchanged.
 * Decompress refuses damaged streams and results beyond a size cap. The file variants round-trip a
 * file on disk.
 */
#include "core/support/Gzip.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace vantrel {
namespace {

using namespace std::string_literals;

// Two thousand near-identical lines with non-ASCII bytes, repetitive enough to shrink below a
// fifth of their size.
std::string Sample() {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "<Game a=\"Game " + std::to_string(i) + "\" b=\"\xC3\xA9\"/>\n";
    return text;
}

TEST(GzipTest, CompressesToAGzipStreamThatZlibReads) {
    const std::string plain = Sample();
    const std::string packed = gzip::Compress(plain);
    ASSERT_GE(packed.size(), 10u);
    // The gzip magic bytes followed by the deflate method.
    EXPECT_EQ(packed.substr(0, 3), "\x1f\x8b\x08"s);
    EXPECT_LT(packed.size(), plain.size() / 5);
    EXPECT_EQ(static_cast<unsigned char>(packed[8]), 2) << "the header marks the best compression";

    // Sized to the exact plain length, so a single inflate with Z_FINISH must reach the stream's
    // end.
    std::string unpacked(plain.size(), '\0');
    z_stream stream{};
    // Window bits of 15 plus 16 make zlib expect a gzip header and trailer instead of a zlib one.
    ASSERT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
    // zlib's next_in pointer is not const, hence the cast.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(unpacked.data());
    stream.avail_out = static_cast<uInt>(unpacked.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    inflateEnd(&stream);
    EXPECT_EQ(unpacked, plain);
}

TEST(GzipTest, DecompressesMembersAndPassesPlainInputThrough) {
    EXPECT_EQ(gzip::Decompress(gzip::Compress("")).value(), "");
    EXPECT_EQ(gzip::Decompress(gzip::Compress(Sample())).value(), Sample());
    EXPECT_EQ(gzip::Decompress(gzip::Compress("first ") + gzip::Compress("second")).value(), "first second");
    // Splitting the literal keeps the hex escape to one byte, since it would otherwise swallow the
    // digits that follow. The input is not gzip, so it comes back unchanged, zero bytes included.
    EXPECT_EQ(gzip::Decompress("\x04"
                               "0001\0\0\0\0"s)
                  .value(),
              "\x04"
              "0001\0\0\0\0"s);
    EXPECT_EQ(gzip::Decompress("").value(), "");
}

TEST(GzipTest, RefusesDamagedStreamsAndOversizedResults) {
    const std::string packed = gzip::Compress(Sample());
    const std::pair<std::string, ErrorCode> cases[] = {
        {packed.substr(0, packed.size() / 2), ErrorCode::BadFormat},
        {packed.substr(0, 12), ErrorCode::BadFormat},
        {"\x1f\x8b"
         "garbage that is not deflate"s,
         ErrorCode::BadFormat},
    };
    for (const auto& [bytes, code] : cases) {
        const auto result = gzip::Decompress(bytes);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, code);
    }
    // The second argument caps the size of the result, and 1000 bytes is below the sample's
    // length.
    const auto capped = gzip::Decompress(packed, 1000);
    ASSERT_FALSE(capped);
    EXPECT_EQ(capped.error().code, ErrorCode::TooLarge);
    EXPECT_TRUE(gzip::Decompress(packed, Sample().size()).has_value()) << "exactly at the cap is allowed";
    const auto withEmptyMember = gzip::Decompress(packed + gzip::Compress(""), Sample().size());
    ASSERT_TRUE(withEmptyMember.has_value()) << "a member adding nothing at the cap goes nowhere beyond it";
    EXPECT_EQ(withEmptyMember->size(), Sample().size());
    EXPECT_EQ(gzip::Decompress(packed + gzip::Compress("x"), Sample().size()).error().code, ErrorCode::TooLarge);
    // The cap also applies to input passed through: five plain bytes exceed a cap of 4.
    EXPECT_EQ(gzip::Decompress("plain", 4).error().code, ErrorCode::TooLarge);
}

TEST(GzipTest, FilesAreCompressedBesideTheirSource) {
    test::TempDir dir;
    dir.Write("updates.vtl", Sample());
    ASSERT_TRUE(gzip::CompressFile(dir / "updates.vtl", dir / "updates.vtl.gz"));
    // Compressing leaves the source file as it was.
    EXPECT_EQ(dir.Read("updates.vtl"), Sample());
    ASSERT_TRUE(gzip::DecompressFile(dir / "updates.vtl.gz", dir / "copy.vtl"));
    EXPECT_EQ(dir.Read("copy.vtl"), Sample());
    EXPECT_EQ(gzip::DecompressFile(dir / "missing.gz", dir / "x").error().code, ErrorCode::FileNotFound);
}

} // namespace
} // namespace vantrel
