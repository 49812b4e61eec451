// The update index "updates.vtl" as the service sends it: gzip (or plain, which passes through the
// decompression unchanged), then the index itself, from memory and from its file.
//
// Each input must keep these promises, and the run stops on the first one broken:
// - a decompression never gives more than its size limit, and any result that fits a smaller
//   limit is given alike under that limit and a larger one;
// - input that does not start like gzip comes back unchanged;
// - what decompresses, compressed again, decompresses to the same bytes;
// - an index that parses is exactly its bytes written again (its length agrees with its count),
//   the index file reads as its bytes parse, and the header counts as current only as "\x04" "0001".

#include "core/database/TVTLFile.h"
#include "core/support/Gzip.h"
#include "fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <expected>
#include <string>
#include <string_view>

namespace vantrel::fuzz {
namespace {

// Small enough that an archive built to expand enormously costs the fuzzer no time; the two limits
// prove the check, which the program's own limits (64 and 32 MiB) share.
constexpr std::size_t kSmallLimit = std::size_t{16} << 10;
constexpr std::size_t kLargeLimit = std::size_t{1} << 20;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "update_index: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string Describe(const std::expected<std::string, Error>& result) {
    return result ? std::to_string(result->size()) + " bytes" : "the error \"" + result.error().message + "\"";
}

void CheckLimit(const std::expected<std::string, Error>& result, std::size_t limit) {
    if (result && result->size() > limit)
        Fail(std::to_string(result->size()) + " bytes came out under a limit of " + std::to_string(limit));
    if (!result && result.error().code != ErrorCode::BadFormat && result.error().code != ErrorCode::TooLarge)
        Fail("decompression failed neither as damaged nor as too large: " + result.error().message);
}

// The decompressed bytes, when they fit the large limit.
std::expected<std::string, Error> Decompress(std::string_view input) {
    const auto small = gzip::Decompress(input, kSmallLimit);
    const auto large = gzip::Decompress(input, kLargeLimit);
    CheckLimit(small, kSmallLimit);
    CheckLimit(large, kLargeLimit);
    const bool fitsSmall = large && large->size() <= kSmallLimit;
    if (small.has_value() != fitsSmall || (small && *small != *large))
        Fail("under " + std::to_string(kSmallLimit) + " bytes the decompression gives " + Describe(small) + ", under " +
             std::to_string(kLargeLimit) + " bytes " + Describe(large));
    const bool gzip = input.size() >= 2 && static_cast<unsigned char>(input[0]) == 0x1f &&
                      static_cast<unsigned char>(input[1]) == 0x8b;
    if (!gzip && (!large || *large != input))
        Fail("input that is not gzip did not come back unchanged: " + Describe(large));
    return large;
}

void CheckCompressedAgain(const std::string& plain) {
    const auto again = gzip::Decompress(gzip::Compress(plain), kLargeLimit);
    if (!again || *again != plain)
        Fail(std::to_string(plain.size()) + " bytes compressed again decompress to " + Describe(again));
}

void CheckIndex(const std::string& plain) {
    const auto index = TVTLFile::Parse(plain);
    const auto loaded = TVTLFile::Load(FuzzScratch::Write("updates.vtl", plain));
    if (index.has_value() != loaded.has_value())
        Fail(std::string("the index bytes ") + (index ? "parse" : "do not parse") + " but the index file " +
             (loaded ? "loads" : "does not load"));
    if (!index) {
        if (index.error().code != ErrorCode::BadFormat || loaded.error().code != ErrorCode::BadFormat)
            Fail("a refused index is not reported as badly formed: " + index.error().message);
        return;
    }
    if (index->Serialize() != plain)
        Fail("the parsed index does not write back to its " + std::to_string(plain.size()) + " bytes");
    if (loaded->games != index->games || loaded->Header() != index->Header())
        Fail("the index file reads otherwise than its bytes parse");
    const bool current = plain.starts_with(std::string_view("\x04"
                                                            "0001"));
    if (index->HasCurrentHeader() != current)
        Fail("the header \"" + index->Header() + "\" is taken as " + (current ? "not current" : "current"));
}

} // namespace
} // namespace vantrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel::fuzz;
    const auto plain = Decompress(AsText(data, size));
    if (!plain)
        return 0;
    CheckCompressedAgain(*plain);
    CheckIndex(*plain);
    return 0;
}
