/*
 * Turns a scanned review page into the eight lines ReviewLines returns in a fixed order: release
 * date, a fixed "USA", genre, publisher, developer, rating, players and ESRB rating. Each line
 * comes from its own marker search on the page text, the tag text or the tags, and is empty when
 * its marker is missing, so one missing field never drops the others. Company names lose "&amp;"
 * escapes and have a trailing abbreviation spelled out.
 */
#include "core/research/ReviewPageRules.h"

#include "core/research/ResearchText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vantrel::research {
namespace {

// A month word not in this table gives an empty month, leaving a line such as "/05/2004".
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kMonths = {{
    {"Jan", "01"},
    {"Feb", "02"},
    {"Mar", "03"},
    {"Apr", "04"},
    {"May", "05"},
    {"Jun", "06"},
    {"Jul", "07"},
    {"Aug", "08"},
    {"Sep", "09"},
    {"Oct", "10"},
    {"Nov", "11"},
    {"Dec", "12"},
}};

// Tried in this order; the first whose abbreviation ends the name applies.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kAbbreviations = {{
    {"Int.", "Interactive"},
    {"Int", "Interactive"},
    {"Ent.", "Entertainment"},
    {"Ent", "Entertainment"},
    {"Dev.", "Development"},
    {"Dev", "Development"},
    {"Ltd.", "Limited"},
    {"Ltd", "Limited"},
    {"Prod.", "Productions"},
    {"Prod", "Productions"},
    {"Inc.", "Incorporated"},
    {"Soft.", "Software"},
}};

constexpr std::string_view kEsrbClassMarker = "class=\"esrb";
constexpr std::string_view kAltMarker = "alt=\"";

// The match is exact and case-sensitive, so "March" or "mar" gives no month.
std::string_view MonthNumber(std::string_view word) {
    const auto month = std::find_if(kMonths.begin(), kMonths.end(), [word](const auto& m) { return m.first == word; });
    return month == kMonths.end() ? std::string_view() : month->second;
}

// The day written with at least two digits; nothing when the text is not a plain decimal number.
std::optional<std::string> TwoDigitDay(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Leading zeros are stripped but one digit is always kept: "007" gives "7", then "07"; "000"
    // gives "0", then "00".
    const std::string_view digits = text.substr(std::min(text.find_first_not_of('0'), text.size() - 1));
    return digits.size() < 2 ? "0" + std::string(digits) : std::string(digits);
}

} // namespace

// "Release Date: Mar 5, 2004" traces to month "Mar", the three characters "5, ", day "05" and year
// "2004", giving "03/05/2004"; "Mar 15, 2004" takes "15," and gives day "15".
std::string ReleaseDateLine(std::string_view pageText) {
    const auto date = TextAfter(pageText, "Release Date: ");
    if (!date)
        return {};
    const auto monthWord = TextBefore(*date, " ");
    if (!monthWord)
        return {};
    // The added 1 skips the space after the month word.
    const std::string_view afterMonth = date->substr(monthWord->size() + 1);
    const std::string_view dayCharacters = TakeCharacters(afterMonth, 3);
    const auto day = TwoDigitDay(TextBefore(dayCharacters, ",").value_or(dayCharacters));
    if (!day)
        return {};
    const auto afterComma = TextAfter(*date, ",");
    // The year is the four characters after the character that follows the first comma after the
    // marker; without a comma it is empty.
    const std::string_view year = afterComma ? TakeCharacters(DropCharacters(*afterComma, 1), 4) : std::string_view();
    return std::string(MonthNumber(*monthWord)) + "/" + *day + "/" + std::string(year);
}

// Both markers must occur; the result reads "category > genre".
std::string GenreLine(std::string_view pageText, std::string_view tagText) {
    const auto afterGenre = TextAfter(pageText, "Genre: ");
    const auto afterCategory = TextAfter(tagText, "games&category=");
    if (!afterGenre || !afterCategory)
        return {};
    // The genre runs up to "Release Date" minus its last character; without "Release Date" it is
    // empty.
    const std::string_view genre = DropLastCharacter(TextBefore(*afterGenre, "Release Date").value_or(""));
    // The category runs to the next "&", or is empty when none follows.
    const std::string_view category = TextBefore(*afterCategory, "&").value_or("");
    return std::string(category) + " > " + std::string(genre);
}

// The entry runs from "By: " to " Genre" (empty when " Genre" is missing) and is split at its
// first comma.
Companies CompanyLines(std::string_view pageText) {
    const auto afterBy = TextAfter(pageText, "By: ");
    if (!afterBy)
        return {};
    const std::string_view entry = TextBefore(*afterBy, " Genre").value_or("");
    const std::size_t comma = entry.find(',');
    if (comma == std::string_view::npos)
        return Companies{{}, CleanCompanyName(DropCharacters(entry, 1))};
    // The part before the comma loses its last character, the part after it its first.
    return Companies{CleanCompanyName(DropLastCharacter(entry.substr(0, comma))),
                     CleanCompanyName(DropCharacters(entry.substr(comma + 1), 1))};
}

// The table is tried in order, so "Foo Int." matches "Int." before "Int" and becomes "Foo
// Interactive".
std::string CleanCompanyName(std::string_view name) {
    const std::string plain = ReplaceAll(name, "&amp;", "&");
    for (const auto& [abbreviation, word] : kAbbreviations) {
        // Every occurrence of the matched abbreviation is replaced, not only the one at the end,
        // so "Int Int" becomes "Interactive Interactive".
        if (plain.ends_with(abbreviation))
            return ReplaceAll(plain, abbreviation, word);
    }
    return plain;
}

std::string RatingLine(std::string_view pageText) {
    const auto afterBuy = TextAfter(pageText, "Buy It ");
    // The rating is the three characters after "Buy It ", or fewer at the end of the text.
    return afterBuy ? std::string(TakeCharacters(*afterBuy, 3)) : std::string();
}

std::string PlayersLine(std::string_view pageText) {
    const auto afterPlayers = TextAfter(pageText, "Players:");
    if (!afterPlayers)
        return {};
    // One character after "Players:" is skipped, then the text runs to the next space; without a
    // space the line is empty.
    return std::string(TextBefore(DropCharacters(*afterPlayers, 1), " ").value_or(""));
}

std::string EsrbLine(const std::vector<std::string>& tags) {
    // Only the first tag holding the ESRB class is used; its alt value must come before the class
    // in that tag.
    const auto tag =
        std::find_if(tags.begin(), tags.end(), [](const std::string& t) { return Contains(t, kEsrbClassMarker); });
    if (tag == tags.end())
        return {};
    const std::string_view beforeMarker = TextBefore(*tag, kEsrbClassMarker).value_or("");
    const auto afterAlt = TextAfter(beforeMarker, kAltMarker);
    return afterAlt ? std::string(TextBefore(*afterAlt, "\"").value_or("")) : std::string();
}

std::vector<std::string> ReviewLines(const ScannedPage& page) {
    const Companies companies = CompanyLines(page.text);
    return {ReleaseDateLine(page.text),
            "USA",
            GenreLine(page.text, page.TagText()),
            companies.publisher,
            companies.developer,
            RatingLine(page.text),
            PlayersLine(page.text),
            EsrbLine(page.tags)};
}

} // namespace vantrel::research
