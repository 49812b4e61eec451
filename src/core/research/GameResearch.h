#pragma once

#include "core/database/MediaPaths.h"
#include "core/net/WebTransport.h"
#include "core/research/ResearchSites.h"
#include "core/research/ReviewPageScanner.h"
#include "core/settings/IniFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// One research run for a game: reads the site's review page, the box-shot viewer page and the
// technical-information page, stores the large front and back box shots and records the review
// page's address in the settings. Holds no window and blocks while it downloads, so a window runs
// it off its own thread and shows the result.
class GameResearch {
public:
    static constexpr std::size_t kMaxPageBytes = std::size_t{16} << 20;
    static constexpr std::uintmax_t kMaxBoxShotBytes = std::uintmax_t{16} << 20;
    static constexpr char kSettingsSection[] = "gamespot";
    static constexpr char kApplyCaption[] = "Apply Results";

    struct Result {
        // False when the review page could not be fetched; the run then stopped at once.
        bool reviewPageRead = false;
        // Lines 0 to 7 of the review page, then the 22 flag lines when the technical-information
        // page was read.
        std::vector<std::string> lines;
        // The "Apply Results" caption, with the box-shot count and sizes when box shots were fetched.
        std::string applyCaption = kApplyCaption;
        // The notices of pages that could not be fetched, in the order of the run.
        std::vector<std::string> notices;
        // Addresses for the browser: the review page's box-shot picture and a new back box shot.
        std::vector<std::string> addressesToOpen;
        // The last page the run read (empty after a page that failed), for the source views.
        ScannedPage lastPage;
    };

    GameResearch(WebTransport& transport, MediaPaths paths, IniFile& settings, ResearchSites sites);

    // The title names the stored box shots and the settings key; it goes through SafeFileName
    // first. With a title that leaves nothing, neither is written.
    Result Go(const std::string& reviewAddress, std::string_view title);

    static std::string NotRetrievable(std::string_view address);
    // The large box shot of a side ("front" or "back") for a file-safe title.
    std::filesystem::path BoxShotFile(std::string_view fileSafeTitle, std::string_view side) const;

private:
    struct SideOutcome {
        bool downloaded = false;
        std::string sizeNote;
    };

    bool ReadPage(const std::string& address, Result& result);
    void ReadBoxShots(const std::string& viewerAddress, const std::string& fileSafeTitle, Result& result);
    SideOutcome FetchSide(const std::string& base, const std::string& fileSafeTitle, std::string_view side,
                          Result& result);
    bool DownloadJpeg(const std::string& address, const std::filesystem::path& file);

    WebTransport& transport_;
    MediaPaths paths_;
    IniFile& settings_;
    ResearchSites sites_;
};

} // namespace vantrel
