/*
 * Runs one research pass for a game in a fixed order: the review page, then the box-shot viewer
 * page with the front and back box shots, then the technical-information page. ReadPage is the one
 * fetch path: it resets result.lastPage and adds a notice on failure, so each later step reads the
 * page just fetched from lastPage. The review page gives the first lines through the review-page
 * rules, and a successful technical-information page completes them. Box shots are downloaded into
 * a ".download" file beside the target and renamed over it, and the review address is stored in
 * the settings under the file-safe title.
 */
#include "core/research/GameResearch.h"

#include "core/imaging/JpegImageSize.h"
#include "core/research/BoxShotRules.h"
#include "core/research/ReviewPageRules.h"
#include "core/research/TechInfoRules.h"
#include "core/support/FileOperations.h"
#include "core/support/TextRules.h"

#include <optional>
#include <system_error>
#include <utility>

namespace vantrel {
namespace {

std::string BoxShotFolder(std::string_view side) {
    // Any side other than "front" goes to the back folder.
    return side == "front" ? std::string(MediaPaths::kBoxshotsFront) : std::string(MediaPaths::kBoxshotsBack);
}

// " (bigfront: 300x420)"; empty when the file is no JPEG picture with a size.
std::string SizeNote(const std::filesystem::path& file, std::string_view side) {
    const std::optional<ImageSize> size = ReadJpegImageSize(file);
    // A missing size, or a width or height of zero or below, gives no note.
    if (!size || size->width <= 0 || size->height <= 0)
        return {};
    return " (big" + std::string(side) + ": " + std::to_string(size->width) + "x" + std::to_string(size->height) + ")";
}

void RemoveQuietly(const std::filesystem::path& path) {
    // The error is dropped, so a file that is already gone is no failure.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

} // namespace

// Downloads into a file beside the target that takes the target's place only when it holds a JPEG
// picture, so a failed transfer never leaves a broken box shot behind.
bool GameResearch::DownloadJpeg(const std::string& address, const std::filesystem::path& file) {
    // += extends the file name itself, so "x_front.jpg" downloads into "x_front.jpg.download".
    std::filesystem::path download = file;
    download += ".download";
    std::error_code error;
    // DownloadToFile also succeeds for an unreachable address by leaving an empty file, so the
    // JPEG check is what rejects a failed transfer.
    if (transport_.DownloadToFile(address, download, kMaxBoxShotBytes) && IsJpegFile(download)) {
        // When the rename fails, the download file is removed below and the old target stays as it
        // was.
        std::filesystem::rename(download, file, error);
        if (!error)
            return true;
    }
    RemoveQuietly(download);
    return false;
}

GameResearch::GameResearch(WebTransport& transport, MediaPaths paths, IniFile& settings, ResearchSites sites)
    : transport_(transport)
    , paths_(std::move(paths))
    , settings_(settings)
    , sites_(std::move(sites)) {}

std::string GameResearch::NotRetrievable(std::string_view address) {
    return "Damn! The URL provided (" + std::string(address) + ") was not retrievable.";
}

std::filesystem::path GameResearch::BoxShotFile(std::string_view fileSafeTitle, std::string_view side) const {
    // For the title "Halo" and side "front", this is the front folder's "Halo_front.jpg".
    return paths_.SubFolder(BoxShotFolder(side)) / (std::string(fileSafeTitle) + "_" + std::string(side) + ".jpg");
}

GameResearch::Result GameResearch::Go(const std::string& reviewAddress, std::string_view title) {
    Result result;
    // A review page that cannot be read ends the run with reviewPageRead false and its one notice.
    if (!ReadPage(reviewAddress, result))
        return result;
    result.reviewPageRead = true;
    const std::string fileSafeTitle = SafeFileName(title);
    // The safe title is the settings key; when it is empty, nothing is stored, and ReadBoxShots
    // later stores no box shots either.
    if (!fileSafeTitle.empty())
        settings_.Write(kSettingsSection, fileSafeTitle, reviewAddress);

    // The review page is moved out of lastPage now, because each later ReadPage resets that field.
    const ScannedPage review = std::move(result.lastPage);
    result.lines = research::ReviewLines(review);
    // The picture address only goes to the browser list; it is not downloaded.
    if (auto picture = research::BoxShotPictureAddress(review.imageTags, sites_.ImageServerPrefix()))
        result.addressesToOpen.push_back(std::move(*picture));
    if (auto viewer = research::ViewerPageAddress(review.LinkText(), sites_.PagesPrefix()))
        ReadBoxShots(*viewer, fileSafeTitle, result);

    // When this page fails, its notice is added and the lines stay the eight of the review page,
    // with lastPage left empty.
    if (ReadPage(research::TechInfoAddress(reviewAddress), result))
        research::CompleteFromTechInfo(result.lines, result.lastPage.text);
    return result;
}

bool GameResearch::ReadPage(const std::string& address, Result& result) {
    // Resetting first leaves lastPage empty after a failed fetch instead of holding the previous
    // page.
    result.lastPage = {};
    const std::optional<std::string> body = transport_.Fetch(address, kMaxPageBytes);
    if (!body) {
        result.notices.push_back(NotRetrievable(address));
        return false;
    }
    result.lastPage = ReviewPageScanner::ScanPage(*body);
    return true;
}

void GameResearch::ReadBoxShots(const std::string& viewerAddress, const std::string& fileSafeTitle, Result& result) {
    if (!ReadPage(viewerAddress, result))
        return;
    const std::optional<std::string> base = research::BoxShotBase(result.lastPage.imageTags);
    // Without a base or a safe title, the caption keeps its plain text.
    if (!base || fileSafeTitle.empty())
        return;
    const SideOutcome front = FetchSide(*base, fileSafeTitle, "front", result);
    const SideOutcome back = FetchSide(*base, fileSafeTitle, "back", result);
    // Each flag adds 0 or 1, so with a stored front and a new back the caption reads "Apply
    // Results (downloaded 1 new large boxshots)" followed by both size notes.
    const int downloaded = int{front.downloaded} + int{back.downloaded};
    result.applyCaption = std::string(kApplyCaption) + " (downloaded " + std::to_string(downloaded) +
                          " new large boxshots)" + front.sizeNote + back.sizeNote;
}

// A stored box shot is kept when it is a JPEG file and removed otherwise; only a side without a
// stored file is downloaded.
GameResearch::SideOutcome GameResearch::FetchSide(const std::string& base, const std::string& fileSafeTitle,
                                                  std::string_view side, Result& result) {
    const std::filesystem::path file = BoxShotFile(fileSafeTitle, side);
    std::error_code error;
    // When the folder cannot be made, the side gets no download and no size note.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return {};
    // The overload taking an error code returns false on an error, so a failed check counts as no
    // stored file and leads to a download.
    if (std::filesystem::exists(file, error)) {
        if (IsJpegFile(file))
            return SideOutcome{false, SizeNote(file, side)};
        // A stored file that is no JPEG is removed but not replaced in this run; the next run
        // downloads the side.
        RemoveQuietly(file);
        return {};
    }

    // The base ends in "_", so this gives for example ".../abc_back.jpg".
    const std::string address = base + std::string(side) + ".jpg";
    if (!DownloadJpeg(address, file))
        return {};
    // Only a newly downloaded back box shot is added for the browser.
    if (side == "back")
        result.addressesToOpen.push_back(address);
    return SideOutcome{true, SizeNote(file, side)};
}

} // namespace vantrel
