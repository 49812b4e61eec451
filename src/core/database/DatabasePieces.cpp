/*
 * Locates, from raw text and without an XML parser, where a database document of the plain shape
 * may be cut. FindContent accepts a head of declarations and comments, checks the encoding, and
 * pairs the root's start tag with an end tag that only white space follows. LineScan, fed the file
 * window by window, records the start of each line that opens an element, and Cut groups those
 * starts into pieces of about a given size.
 */
#include "core/database/DatabasePieces.h"

#include <algorithm>
#include <cctype>

namespace vantrel {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool StartsName(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':';
}

bool IsNameCharacter(char c) {
    return StartsName(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    return at;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The declaration may name UTF-8 or no encoding at all; pieces are read as UTF-8.
bool DeclaresUtf8OrNothing(std::string_view declaration) {
    // Searches the whole declaration for "encoding" and compares the text between the next quote
    // and its matching quote: encoding='utf-8' passes, while "ISO-8859-1", "utf8" or an unclosed
    // quote fails.
    const std::size_t key = declaration.find("encoding");
    if (key == kNone)
        return true;
    const std::size_t quote = declaration.find_first_of("\"'", key);
    if (quote == kNone)
        return false;
    const std::size_t close = declaration.find(declaration[quote], quote + 1);
    if (close == kNone)
        return false;
    return EqualIgnoringCase(declaration.substr(quote + 1, close - quote - 1), "UTF-8");
}

// The end of the tag starting at at (just past its ">"), with quoted attribute values skipped.
std::size_t EndOfTag(std::string_view text, std::size_t at) {
    // quote holds the open quote character, so a ">" inside a value such as title="a>b" does not
    // end the tag; a tag that is never closed gives kNone.
    char quote = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return kNone;
}

// The start of the root element, past declarations and comments; kNone for anything else.
std::size_t RootStart(std::string_view text) {
    std::size_t at = SkipSpace(text, 0);
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<?")) {
            const std::size_t end = text.find("?>", at);
            if (end == kNone || (rest.starts_with("<?xml") && !DeclaresUtf8OrNothing(text.substr(at, end - at))))
                return kNone;
            at = SkipSpace(text, end + 2);
        } else if (rest.starts_with("<!--")) {
            const std::size_t end = text.find("-->", at + 4);
            if (end == kNone)
                return kNone;
            at = SkipSpace(text, end + 3);
        } else {
            // The first thing that is neither a declaration nor a comment must be "<" followed by
            // a name start, so a DOCTYPE ("<!") or leading text makes the whole document refused.
            return rest.size() > 1 && rest[0] == '<' && StartsName(rest[1]) ? at : kNone;
        }
    }
    return kNone;
}

} // namespace

std::optional<DatabasePieces::Content> DatabasePieces::FindContent(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        return std::nullopt;
    const std::size_t root = RootStart(text);
    if (root == kNone)
        return std::nullopt;
    std::size_t nameEnd = root + 1;
    while (nameEnd < text.size() && IsNameCharacter(text[nameEnd]))
        ++nameEnd;
    const std::string_view name = text.substr(root + 1, nameEnd - root - 1);
    const std::size_t contentBegin = EndOfTag(text, root);
    // contentBegin lies just past the start tag's ">", so contentBegin - 2 is the character before
    // it; a self-closing root such as <db/> has no content to cut.
    if (contentBegin == kNone || text[contentBegin - 2] == '/')
        return std::nullopt;

    // Only white space may follow the root's end tag.
    std::size_t last = text.size();
    while (last > contentBegin && IsSpace(text[last - 1]))
        --last;
    const std::size_t contentEnd = text.rfind("</", last);
    // rfind from last finds the final "</", and the last non-space character must be ">"; when no
    // "</" follows the start tag, the search lands before contentBegin and nothing is returned.
    if (contentEnd == kNone || contentEnd < contentBegin || text[last - 1] != '>')
        return std::nullopt;
    std::string_view endName = text.substr(contentEnd + 2, last - 1 - (contentEnd + 2));
    while (!endName.empty() && IsSpace(endName.back()))
        endName.remove_suffix(1);
    // The end name runs from after "</" to before ">", with trailing spaces dropped: "</db >"
    // gives "db", which must equal the start name exactly.
    if (endName != name)
        return std::nullopt;
    return Content{contentBegin, contentEnd};
}

void DatabasePieces::LineScan::Scan(std::string_view window, std::size_t offset) {
    const std::size_t end = offset + window.size();
    const auto at = [window, offset](std::size_t position) { return window[position - offset]; };
    for (;;) {
        if (!lineFound_) {
            const std::size_t newline = window.find('\n', searchedTo_ - offset);
            if (newline == kNone) {
                searchedTo_ = end;
                return;
            }
            // The offset just past a newline is recorded, so the file's first line, which follows
            // no newline, is never counted.
            nextLine_ = offset + newline + 1;
            indentEnd_ = nextLine_;
            lineFound_ = true;
        }
        // The line is told by its first character after spaces and tabs and the one after that.
        while (indentEnd_ < end && (at(indentEnd_) == ' ' || at(indentEnd_) == '\t'))
            ++indentEnd_;
        // Two characters are needed to judge the line; when the window ends first, lineFound_
        // stays set and the next window resumes at indentEnd_. For "\n  <game" at offset 0, the
        // line starts at 1 and the indent ends at 3, and since "<g" follows, 1 is recorded; "</",
        // "<!" and "<?" never count.
        if (indentEnd_ + 1 >= end)
            return;
        if (at(indentEnd_) == '<' && StartsName(at(indentEnd_ + 1)))
            elementLines_.push_back(nextLine_);
        lineFound_ = false;
        searchedTo_ = indentEnd_;
    }
}

std::vector<DatabasePieces::Piece> DatabasePieces::Cut(const std::vector<std::size_t>& elementLines, std::size_t begin,
                                                       std::size_t end, std::size_t pieceBytes) {
    std::vector<Piece> pieces;
    Piece piece{begin, end, 0};
    const auto first = std::lower_bound(elementLines.begin(), elementLines.end(), begin);
    for (auto line = first; line != elementLines.end() && *line < end; ++line) {
        // A new piece starts at an element line once the current one spans at least pieceBytes and
        // holds a line. With lines at 100, 300 and 700, begin 50, end 1000 and pieceBytes 400,
        // this gives {50, 700, 2} and {700, 1000, 1}.
        if (*line - piece.begin >= pieceBytes && piece.elementLines > 0) {
            piece.end = *line;
            pieces.push_back(piece);
            piece = {*line, end, 0};
        }
        ++piece.elementLines;
    }
    // The last piece ends at end and is pushed even without element lines, so the result always
    // holds at least one piece.
    pieces.push_back(piece);
    return pieces;
}

} // namespace vantrel
