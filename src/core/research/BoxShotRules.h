#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::research {

// Where the review site keeps a game's box shots, read from the review page and from the site's
// box-shot viewer page.

// The first box-shot picture among the review page's image tags: the first tag that holds the
// image-server prefix and one of the box-shot path words gives the address from its "http://" to
// its next quotation mark, with a cut-off ".jp" or ".j" completed to ".jpg".
std::optional<std::string> BoxShotPictureAddress(const std::vector<std::string>& imageTags,
                                                 std::string_view imageServerPrefix);

// The box-shot viewer page named by the review page's links: the pages prefix followed by the
// link from "/image_viewer/boxshot.php?pid=" up to `" target=`. Nothing when the link is missing
// or does not end that way.
std::optional<std::string> ViewerPageAddress(std::string_view linkText, std::string_view pagesPrefix);

// The viewer page's main image address up to and including the "_" of its "_front", so that
// "front.jpg" and "back.jpg" complete it.
std::optional<std::string> BoxShotBase(const std::vector<std::string>& imageTags);

// The technical-information page beside the review page: the review address with everything
// after its last "/" replaced by "techinfo.html".
std::string TechInfoAddress(std::string_view reviewAddress);

} // namespace vantrel::research
