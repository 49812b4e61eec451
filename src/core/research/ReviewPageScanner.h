#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// A page of the review site as the research reads it: the four views its window shows.
struct ScannedPage {
    // The visible text: every text run without "&nbsp;", trimmed, followed by one space; blank
    // runs are left out.
    std::string text;
    // Every tag's text between "<" and ">", in document order.
    std::vector<std::string> tags;
    // The tags whose text, in any letter case, holds "src".
    std::vector<std::string> imageTags;
    // The tags whose text, in any letter case, holds "href".
    std::vector<std::string> linkTags;

    // The tags as lines joined by CR LF.
    std::string TagText() const;
    // The link tags as lines joined by CR LF.
    std::string LinkText() const;
};

// Scans review-site pages for their tags and text runs. Pages come in UTF-8 or in Windows-1252;
// a page is turned into UTF-8 before anything reads it, so the no-break spaces in the site's
// labels are always U+00A0, whichever encoding the page was sent in. The scan reads each
// character a fixed number of times, however the tags lie.
class ReviewPageScanner {
public:
    static constexpr std::string_view kNoBreakSpace = "\u00A0";

    // What the scan reports, in document order. Every tag's text between "<" and ">" goes to
    // onTag, and to onImageTag and onLinkTag as well when it holds "src" or "href" in any letter
    // case. The text between a tag's ">" and the next "<" (or the end of the page) goes to onText
    // when it is not empty; text before the first tag is not reported.
    struct Events {
        std::function<void(std::string_view tagText)> onTag;
        std::function<void(std::string_view tagText)> onImageTag;
        std::function<void(std::string_view tagText)> onLinkTag;
        std::function<void(std::string_view text)> onText;
    };

    // The page's bytes as UTF-8: valid UTF-8 stays as it is, anything else is read as Windows-1252.
    static std::string DecodePage(std::string_view body);
    // Every line followed by one space, the line breaks (CR LF, LF or CR) taken out.
    static std::string JoinLines(std::string_view text);
    static void Scan(std::string_view joinedText, const Events& events);

    // Decodes, joins and scans a page into its views.
    static ScannedPage ScanPage(std::string_view body);
};

} // namespace vantrel
