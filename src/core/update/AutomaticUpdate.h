#pragma once

#include "core/app/Tmain.h"
#include "core/database/TVTLFile.h"
#include "core/net/ServiceEndpoints.h"
#include "core/net/TKeelWebParser.h"
#include "core/net/WebTransport.h"
#include "core/update/SessionProgress.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// Brings the database up to date with the web service: downloads the update index, finds the
// games that are missing or have a newer revision, downloads and checks their update files,
// replaces or adds them, fetches their box art and saves the database. A failure affects only
// the item concerned; when the index cannot be used nothing changes. Works in the scratch folder
// media/xbox/updates, which the start-up sequence removes afterwards.
class AutomaticUpdate {
public:
    struct Report {
        // Why the update ended before applying anything; empty when it ran through.
        std::string stoppedBecause;
        std::size_t indexEntries = 0;
        std::size_t unknownNumbers = 0;
        std::size_t gamesToFetch = 0;
        std::size_t gamesReplaced = 0;
        std::size_t gamesAdded = 0;
        std::size_t thumbnailsStored = 0;
        bool saved = false;
        std::optional<Error> saveError;
    };

    // Service texts that stand in place of a refused download.
    static constexpr const char* kServiceErrorTexts[] = {"Invalid File Name.", "File Not Found.", "Downloads Exceeded.",
                                                         "Bandwidth Exceeded."};
    static constexpr std::size_t kMaxIndexSize = std::size_t{64} << 20;
    static constexpr std::size_t kMaxUpdateFileSize = std::size_t{32} << 20;
    static constexpr std::uintmax_t kMinThumbnailSize = 256;
    static constexpr std::uintmax_t kMaxThumbnailSize = std::uintmax_t{8} << 20;

    // The pause follows each download, so that the service is not asked too quickly.
    AutomaticUpdate(Tmain& main, WebTransport& downloads, TKeelWebParser& parser, const ServiceEndpoints& endpoints,
                    SessionProgress& progress, std::chrono::milliseconds pause);

    Report Run();

    // Deletes the scratch folder with everything in it.
    static void RemoveScratchFolder(const MediaPaths& paths);

private:
    bool DownloadIndex(Report& report);
    std::optional<TVTLFile> ReadIndex(Report& report);
    void Analyse(const TVTLFile& index, std::vector<std::string>& unknownNumbers);
    void CheckUnknownNumbers(const std::vector<std::string>& unknownNumbers);
    void GetUpdateFiles();
    void ValidateUpdateFiles();
    std::vector<TGame> ProcessUpdateFiles();
    void Apply(const std::vector<TGame>& downloaded, Report& report);
    void FetchThumbnails(const TGame& game, Report& report);
    bool FetchThumbnail(std::string_view side, const std::string& id);
    void Save(Report& report);

    // Starts a loop of count items: bar at 0, maximum count - 1.
    void BeginLoop(std::size_t count);
    // Shows the item handled after `handled` others: the bar at `handled`, the text with its
    // ordinal and the count.
    void ShowItem(const char* messageKey, std::size_t handled, std::size_t count);
    std::filesystem::path Scratch(std::string_view name) const;
    std::optional<std::filesystem::path> ScratchFile(const std::string& id, std::string_view extension) const;

    Tmain& main_;
    WebTransport& downloads_;
    TKeelWebParser& parser_;
    const ServiceEndpoints& endpoints_;
    SessionProgress& progress_;
    std::chrono::milliseconds pause_;
    std::vector<std::string> gamesToFetch_;
    // The game read from each validated update file, in the places of gamesToFetch_; nothing where
    // no file arrived.
    std::vector<std::optional<TGame>> readGames_;
};

} // namespace vantrel
