/*
 * Small helpers for parsing, comparing and cleaning text, all working byte by byte on ASCII rules:
 * letters outside A to Z, and bytes above 127, are left as they are.
 */
#include "core/support/TextRules.h"

#include <algorithm>
#include <limits>

namespace vantrel {
namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = LowerAscii(c);
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::int32_t ParseInt(std::string_view text, std::int32_t defaultValue) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    // The hex mark comes after the sign, so "-$10" is -16; a text of only blanks, a sign or a mark
    // reaches the end here and gives the default.
    const bool hex = i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X');
    if (hex)
        ++i;
    if (i == text.size())
        return defaultValue;

    // Hexadecimal texts may use all 32 bits (so "$FFFFFFFF" is -1); decimal texts must fit the sign.
    const std::uint64_t limit = hex ? std::numeric_limits<std::uint32_t>::max()
                                    : std::uint64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hex ? HexDigitValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            return defaultValue;
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        // Checking after each digit keeps value below 2^36, so it cannot overflow; "2147483648"
        // passes only with a minus sign, as the limit is then one higher.
        if (value > limit)
            return defaultValue;
    }
    const auto bits = static_cast<std::uint32_t>(value);
    const auto magnitude = static_cast<std::int32_t>(bits);
    // Negating in unsigned 32-bit arithmetic wraps rather than overflows: "-2147483648" gives bits
    // 0x80000000, whose negation is the same bits, read back as the smallest int32; "-$FFFFFFFF"
    // negates -1 to 1.
    return negative ? static_cast<std::int32_t>(0u - bits) : magnitude;
}

std::string SafeFileName(std::string_view text) {
    static constexpr std::string_view kRemoved = " \\/:*?\"<>|";
    std::string result;
    std::copy_if(text.begin(), text.end(), std::back_inserter(result),
                 [](char c) { return kRemoved.find(c) == std::string_view::npos; });
    return result;
}

std::string FlagText(bool value) {
    return value ? "1" : "0";
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(),
                                                     [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

bool LessIgnoreCase(std::string_view left, std::string_view right) {
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        // Bytes compare as unsigned, so non-ASCII bytes sort after every ASCII one.
        return static_cast<unsigned char>(LowerAscii(a)) < static_cast<unsigned char>(LowerAscii(b));
    });
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

std::string_view Trim(std::string_view text) {
    static constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    // A text of only blanks, or an empty one, gives an empty view rather than a substring.
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

} // namespace vantrel
