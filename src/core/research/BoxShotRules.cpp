/*
 * Pure text rules that find where the review site keeps a game's box shots, given the image tags
 * and link text of a scanned page. GameResearch calls them in turn: BoxShotPictureAddress and
 * ViewerPageAddress on the review page, BoxShotBase on the viewer page, and TechInfoAddress on the
 * review address. They fetch nothing, and each returns nothing when its marker is missing instead
 * of guessing an address.
 */
#include "core/research/BoxShotRules.h"

#include "core/research/ResearchText.h"

#include <algorithm>
#include <array>

namespace vantrel::research {
namespace {

constexpr std::array<std::string_view, 5> kBoxShotPathWords = {"_boxshot", "/all/", "/news/", "boxshots", "_box"};
constexpr std::string_view kViewerLink = "/image_viewer/boxshot.php?pid=";
constexpr std::string_view kViewerLinkEnd = "\" target=";
constexpr std::string_view kMainImageMarker = "id=\"main_image\" src=\"";

// Both parts can occur anywhere in the tag: the prefix, and any one of the five path words, so a
// tag holding the prefix and "_box" qualifies.
bool NamesABoxShot(std::string_view tag, std::string_view imageServerPrefix) {
    return Contains(tag, imageServerPrefix) &&
           std::any_of(kBoxShotPathWords.begin(), kBoxShotPathWords.end(),
                       [tag](std::string_view word) { return Contains(tag, word); });
}

std::string CompletedJpegAddress(std::string address) {
    if (address.ends_with(".jp"))
        address += "g";
    else if (address.ends_with(".j"))
        address += "pg";
    return address;
}

} // namespace

std::optional<std::string> BoxShotPictureAddress(const std::vector<std::string>& imageTags,
                                                 std::string_view imageServerPrefix) {
    const auto tag = std::find_if(imageTags.begin(), imageTags.end(), [imageServerPrefix](const std::string& t) {
        return NamesABoxShot(t, imageServerPrefix);
    });
    if (tag == imageTags.end())
        return std::nullopt;
    const std::size_t scheme = tag->find("http://");
    if (scheme == std::string::npos)
        return std::nullopt;
    const std::string_view fromScheme = std::string_view(*tag).substr(scheme);
    return CompletedJpegAddress(std::string(TextBefore(fromScheme, "\"").value_or(fromScheme)));
}

std::optional<std::string> ViewerPageAddress(std::string_view linkText, std::string_view pagesPrefix) {
    const std::size_t link = linkText.find(kViewerLink);
    if (link == std::string_view::npos)
        return std::nullopt;
    // The search starts at the link, so the path begins with "/image_viewer/" and stops before the
    // first `" target=` after it.
    const auto path = TextBefore(linkText.substr(link), kViewerLinkEnd);
    if (!path)
        return std::nullopt;
    return std::string(pagesPrefix) + std::string(*path);
}

std::optional<std::string> BoxShotBase(const std::vector<std::string>& imageTags) {
    // The first tag holding the marker decides; when its address lacks "_front", later tags are
    // not tried.
    for (const std::string& tag : imageTags) {
        const auto source = TextAfter(tag, kMainImageMarker);
        if (!source)
            continue;
        const auto address = TextBefore(*source, "\"").value_or(*source);
        const std::size_t front = address.find("_front");
        if (front == std::string_view::npos)
            return std::nullopt;
        // Keeping front + 1 characters keeps the underscore, so ".../abc_front.jpg" gives
        // ".../abc_".
        return std::string(address.substr(0, front + 1));
    }
    return std::nullopt;
}

std::string TechInfoAddress(std::string_view reviewAddress) {
    const std::size_t slash = reviewAddress.rfind('/');
    // Without a slash, "techinfo.html" is appended to the whole address.
    const std::string_view kept = slash == std::string_view::npos ? reviewAddress : reviewAddress.substr(0, slash + 1);
    return std::string(kept) + "techinfo.html";
}

} // namespace vantrel::research
