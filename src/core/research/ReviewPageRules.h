#pragma once

#include "core/research/ReviewPageScanner.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::research {

// What a game's review page gives: result lines 0 to 7 of a research run, read from the page text
// and the tag text (the tags as lines joined by CR LF). A field the page does not give is an
// empty line.

// Month, day and year as "MM/DD/YYYY" from "Release Date: Nov 5, 2004". A month word outside the
// table gives an empty month; a day that is not a number gives an empty line.
std::string ReleaseDateLine(std::string_view pageText);

// "category > genre", the genre from the page text and the category from the search link among the
// tags.
std::string GenreLine(std::string_view pageText, std::string_view tagText);

struct Companies {
    std::string publisher;
    std::string developer;
};

// The publisher and the developer from "By: Publisher , Developer Genre".
Companies CompanyLines(std::string_view pageText);

// The name with "&amp;" as "&" and its abbreviated last word written in full.
std::string CleanCompanyName(std::string_view name);

// The three characters after "Buy It ".
std::string RatingLine(std::string_view pageText);

// The word after "Players: ".
std::string PlayersLine(std::string_view pageText);

// The alt text of the ESRB rating picture.
std::string EsrbLine(const std::vector<std::string>& tags);

// Result lines 0 to 7: release date, country, genre, publisher, developer, rating, players, ESRB.
std::vector<std::string> ReviewLines(const ScannedPage& page);

} // namespace vantrel::research
