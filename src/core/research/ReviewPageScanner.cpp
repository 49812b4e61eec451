/*
 * Turns a fetched review page into a ScannedPage in three steps. DecodePage makes the bytes UTF-8,
 * JoinLines puts everything on one line, and Scan walks the tags and the text between them.
 * ScanPage's callbacks collect what Scan reports into the page's views, while TagText and LinkText
 * join the collected tags back into CR LF text. An Events member left unset is skipped, so Scan
 * can also serve a caller that wants only some events.
 */
#include "core/research/ReviewPageScanner.h"

#include "core/localization/TextEncoding.h"
#include "core/research/ResearchText.h"
#include "core/support/TextRules.h"

namespace vantrel {
namespace {

// The separator goes in only once the joined text is non-empty, so the result never starts with CR
// LF and an empty vector gives an empty string.
std::string JoinWithCrLf(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty())
            joined += "\r\n";
        joined += line;
    }
    return joined;
}

void Report(const std::function<void(std::string_view)>& event, std::string_view text) {
    if (event)
        event(text);
}

} // namespace

std::string ScannedPage::TagText() const {
    return JoinWithCrLf(tags);
}

std::string ScannedPage::LinkText() const {
    return JoinWithCrLf(linkTags);
}

std::string ReviewPageScanner::DecodePage(std::string_view body) {
    return IsValidUtf8(body) ? std::string(body) : Windows1252ToUtf8(body);
}

// The output is at most one byte longer than the input, because each break becomes at most one
// space and a final space may be added. For example, "a\r\nb" gives "a b ": the CR LF pair counts
// as one break. "a\n\nb" gives "a  b ", since the empty line between the breaks adds its own
// space.
std::string ReviewPageScanner::JoinLines(std::string_view text) {
    std::string joined;
    joined.reserve(text.size() + 1);
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        joined.append(text.substr(lineStart, i - lineStart)).push_back(' ');
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lineStart = i + 1;
    }
    if (lineStart < text.size())
        joined.append(text.substr(lineStart)).push_back(' ');
    return joined;
}

// Each search starts where the previous one ended, so the scan is linear in the page's length.
void ReviewPageScanner::Scan(std::string_view joinedText, const Events& events) {
    // Text before the first '<' is never reported.
    std::size_t opener = joinedText.find('<');
    while (opener != std::string_view::npos) {
        const std::size_t closer = joinedText.find('>', opener + 1);
        // A '<' without a later '>' ends the scan, and the text from that '<' on is dropped.
        if (closer == std::string_view::npos)
            return;
        // The tag runs to the first '>' after the opener, so a stray '<' inside it becomes part of
        // its text: "<a<b>" reports "a<b".
        const std::string_view tag = joinedText.substr(opener + 1, closer - opener - 1);
        Report(events.onTag, tag);
        // The match can be anywhere in the tag, so a tag holding both words is reported to both
        // lists.
        if (research::ContainsIgnoringCase(tag, "src"))
            Report(events.onImageTag, tag);
        if (research::ContainsIgnoringCase(tag, "href"))
            Report(events.onLinkTag, tag);

        opener = joinedText.find('<', closer + 1);
        const std::size_t textEnd = opener == std::string_view::npos ? joinedText.size() : opener;
        if (textEnd > closer + 1)
            Report(events.onText, joinedText.substr(closer + 1, textEnd - closer - 1));
    }
}

ScannedPage ReviewPageScanner::ScanPage(std::string_view body) {
    ScannedPage page;
    Events events;
    events.onTag = [&page](std::string_view tag) { page.tags.emplace_back(tag); };
    events.onImageTag = [&page](std::string_view tag) { page.imageTags.emplace_back(tag); };
    events.onLinkTag = [&page](std::string_view tag) { page.linkTags.emplace_back(tag); };
    events.onText = [&page](std::string_view run) {
        const std::string visible = research::ReplaceAll(run, "&nbsp;", "");
        const std::string_view trimmed = Trim(visible);
        if (!trimmed.empty())
            page.text.append(trimmed).push_back(' ');
    };
    // The lambdas capture page by reference, so the page must outlive Scan. The joined string is a
    // temporary that lives until Scan returns, which keeps the views Scan hands out valid for each
    // callback.
    Scan(JoinLines(DecodePage(body)), events);
    return page;
}

} // namespace vantrel
