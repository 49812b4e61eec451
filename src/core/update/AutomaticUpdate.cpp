/*
 * Updates the local game database from a service, working through one scratch folder. Run drives
 * the steps in a fixed order: fetch and unpack a compressed index, pick the local games whose
 * revision lags behind it, ask the service for an id for each index number with no local game,
 * then download, unpack and check one archive per id, and replace or append the games read.
 * Thumbnails are fetched for each applied game, and the database is saved only when marked
 * changed. gamesToFetch_ and readGames_ are index-parallel lists that the middle steps shrink
 * together, and a Report counts what happened and says why a run stopped early.
 */
#include "core/update/AutomaticUpdate.h"

#include "core/database/TVTLFile.h"
#include "core/net/MembershipCheck.h"
#include "core/settings/MessageTable.h"
#include "core/support/FileIo.h"
#include "core/support/FileOperations.h"
#include "core/support/Gzip.h"
#include "core/support/TextRules.h"
#include "core/update/UpdateNumberTable.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <unordered_map>

namespace vantrel {
namespace {

constexpr char kIndexName[] = "updates.vtl";
constexpr char kIndexArchiveName[] = "updates.vtl.gz";
// Passed to main_.Checkpoint both at the end of a run and when the index cannot be stored.
constexpr int kUpdateEndCheckpoint = 19;

// A text counts as the service's error reply when it contains any of kServiceErrorTexts anywhere,
// not only at its start.
bool ContainsServiceError(std::string_view text) {
    return std::any_of(std::begin(AutomaticUpdate::kServiceErrorTexts), std::end(AutomaticUpdate::kServiceErrorTexts),
                       [text](const char* error) { return text.find(error) != std::string_view::npos; });
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Failures are ignored, as in Exists, which reports false when the check itself fails.
void Remove(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}

bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return !error;
}

// The document in a downloaded archive, no larger than the limit; nothing when the archive cannot
// be read or unpacked.
std::optional<std::string> Unpack(const std::filesystem::path& archive, std::size_t limit) {
    auto packed = ReadWholeFile(archive);
    if (!packed)
        return std::nullopt;
    auto plain = gzip::Decompress(*packed, limit);
    return plain ? std::optional<std::string>(std::move(*plain)) : std::nullopt;
}

// Decompresses a downloaded archive into a scratch file. Scratch files live for one update only,
// so they are written plainly, without the flush to disk that the program's own files get.
bool DecompressScratchFile(const std::filesystem::path& archive, const std::filesystem::path& target,
                           std::size_t limit) {
    const std::optional<std::string> plain = Unpack(archive, limit);
    if (!plain)
        return false;
    // The file is truncated, so a scratch file left from an earlier run is overwritten; the result
    // is false when either the write or the flush failed.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(plain->data(), static_cast<std::streamsize>(plain->size()));
    return static_cast<bool>(out.flush());
}

// Reads a file no larger than the limit; empty when it is missing, unreadable or larger.
std::optional<std::string> ReadLimited(const std::filesystem::path& path, std::size_t limit) {
    // The size is checked before reading, so an oversized file is not loaded into memory.
    if (static_cast<std::uintmax_t>(FileSizeOf(path)) > limit)
        return std::nullopt;
    auto bytes = ReadWholeFile(path);
    return bytes ? std::optional<std::string>(std::move(*bytes)) : std::nullopt;
}

} // namespace

AutomaticUpdate::AutomaticUpdate(Tmain& main, WebTransport& downloads, TKeelWebParser& parser,
                                 const ServiceEndpoints& endpoints, SessionProgress& progress,
                                 std::chrono::milliseconds pause)
    : main_(main)
    , downloads_(downloads)
    , parser_(parser)
    , endpoints_(endpoints)
    , progress_(progress)
    , pause_(pause) {}

std::filesystem::path AutomaticUpdate::Scratch(std::string_view name) const {
    return main_.Paths.SubFolder(MediaPaths::kUpdates) / name;
}

std::optional<std::filesystem::path> AutomaticUpdate::ScratchFile(const std::string& id,
                                                                  std::string_view extension) const {
    return main_.Paths.GameFile(MediaPaths::kUpdates, id, extension);
}

void AutomaticUpdate::BeginLoop(std::size_t count) {
    // The bar's maximum is the last index, count minus one; an empty loop gets 0 instead of
    // wrapping to the largest size_t.
    progress_.SetBar(static_cast<int>(count > 0 ? count - 1 : 0), 0);
}

void AutomaticUpdate::ShowItem(const char* messageKey, std::size_t handled, std::size_t count) {
    progress_.SetBar(static_cast<int>(count > 0 ? count - 1 : 0), static_cast<int>(handled));
    // Shows a one-based position: handled 0 of 5 reads as 1 of 5.
    progress_.SetProgressText(
        FormatMessage(main_.MessageText(messageKey), {std::to_string(handled + 1), std::to_string(count)}));
}

// A failure before Analyse returns the report with stoppedBecause set, before any game is touched;
// once the index is read, every later step runs, even when a list comes out empty.
AutomaticUpdate::Report AutomaticUpdate::Run() {
    Report report;
    // Cleared so that a second Run on the same object starts from an empty list.
    gamesToFetch_.clear();
    progress_.SetCaption(main_.MessageText("STR_AUTO_UPDATE"));
    progress_.SetProgressText(main_.MessageText("STR_PLEASE_WAIT") + ".");

    std::error_code error;
    std::filesystem::create_directories(main_.Paths.SubFolder(MediaPaths::kUpdates), error);
    if (error) {
        report.stoppedBecause = "the scratch folder could not be created";
        return report;
    }
    if (!DownloadIndex(report))
        return report;
    const std::optional<TVTLFile> index = ReadIndex(report);
    if (!index)
        return report;

    std::vector<std::string> unknownNumbers;
    Analyse(*index, unknownNumbers);
    report.indexEntries = index->games.size();
    report.unknownNumbers = unknownNumbers.size();
    CheckUnknownNumbers(unknownNumbers);
    report.gamesToFetch = gamesToFetch_.size();
    GetUpdateFiles();
    ValidateUpdateFiles();
    Apply(ProcessUpdateFiles(), report);
    // The games read are dropped once applied, so their memory is not held through the save.
    readGames_.clear();
    Save(report);
    Remove(Scratch(kIndexName));
    main_.Checkpoint(kUpdateEndCheckpoint);
    return report;
}

bool AutomaticUpdate::DownloadIndex(Report& report) {
    const std::filesystem::path download = Scratch(kIndexName);
    const std::filesystem::path archive = Scratch(kIndexArchiveName);
    Remove(download);
    // The download is stored under the plain index name and then renamed to the archive name, so
    // that ReadIndex can unpack the archive into the plain name.
    if (!downloads_.DownloadToFile(endpoints_.UpdateIndex(), download, kMaxIndexSize) || !Rename(download, archive)) {
        main_.Checkpoint(kUpdateEndCheckpoint);
        report.stoppedBecause = "the update index could not be stored";
        return false;
    }
    const std::optional<std::string> bytes = ReadLimited(archive, kMaxIndexSize);
    // Fewer than two bytes cannot be a gzip archive; an error text in the reply means the service
    // refused rather than sent an index.
    if (!bytes || bytes->size() < 2 || ContainsServiceError(*bytes)) {
        report.stoppedBecause = "the service sent no usable update index";
        return false;
    }
    return true;
}

std::optional<TVTLFile> AutomaticUpdate::ReadIndex(Report& report) {
    const std::filesystem::path archive = Scratch(kIndexArchiveName);
    const std::filesystem::path plain = Scratch(kIndexName);
    const bool decompressed = DecompressScratchFile(archive, plain, kMaxIndexSize);
    // The archive goes whatever the result; the plain index stays until the end of Run removes it.
    Remove(archive);
    if (!decompressed || !Exists(plain)) {
        report.stoppedBecause = "the update index could not be decompressed";
        return std::nullopt;
    }
    auto index = TVTLFile::Load(plain);
    if (!index) {
        report.stoppedBecause = "the update index is damaged: " + index.error().message;
        return std::nullopt;
    }
    if (!index->HasCurrentHeader()) {
        report.stoppedBecause = "the update index has the unknown header \"" + index->Header() + "\"";
        return std::nullopt;
    }
    return std::move(*index);
}

void AutomaticUpdate::Analyse(const TVTLFile& index, std::vector<std::string>& unknownNumbers) {
    progress_.SetProgressText(main_.MessageText("STR_ANALYZING_UPDATES"));
    BeginLoop(index.games.size());
    // Built once from the local games, so that each index entry finds its game by update number.
    const UpdateNumberTable firstGames(main_.Games);
    for (std::size_t i = 0; i < index.games.size(); ++i) {
        progress_.SetBar(static_cast<int>(index.games.size() - 1), static_cast<int>(i));
        const TVTLGame& entry = index.games[i];
        if (const auto found = firstGames.FirstGame(entry.updateNumber)) {
            const TGame& game = main_.Games[*found];
            // A game is fetched when its local revision, read from n with 0 for unreadable text,
            // is below the index's: local "3" against revision 4 is fetched, against 3 it is not.
            if (ParseInt(game.n, 0) < entry.revision)
                gamesToFetch_.push_back(game.l);
        } else {
            // Numbers with no local game are kept as text for CheckUnknownNumbers to ask the
            // service about.
            unknownNumbers.push_back(std::to_string(entry.updateNumber));
        }
    }
}

void AutomaticUpdate::CheckUnknownNumbers(const std::vector<std::string>& unknownNumbers) {
    BeginLoop(unknownNumbers.size());
    for (std::size_t i = 0; i < unknownNumbers.size(); ++i) {
        ShowItem("STR_CHECKING_UPDATES", i, unknownNumbers.size());
        parser_._URL = endpoints_.GetUpdate(unknownNumbers[i]);
        const bool fetched = parser_.Fetch();
        progress_.ProcessEvents();
        if (!fetched)
            continue;
        std::string id = MembershipCheck::CleanAnswer(parser_.FullText());
        // The id names files on this machine: only a well-formed one is taken.
        if (MediaPaths::IsGameId(id))
            gamesToFetch_.push_back(std::move(id));
    }
}

void AutomaticUpdate::GetUpdateFiles() {
    const std::size_t count = gamesToFetch_.size();
    BeginLoop(count);
    // The list is walked from the end so that erasing entry i leaves the positions of those not
    // yet visited, i-1 down to 0, unchanged; i-- > 0 counts from count-1 to 0 without an unsigned
    // wrap.
    for (std::size_t i = count; i-- > 0;) {
        ShowItem("STR_GETTING_UPDATES", count - 1 - i, count);
        const auto target = ScratchFile(gamesToFetch_[i], ".xml.gz");
        const bool stored =
            target && downloads_.DownloadToFile(endpoints_.UpdateFile(gamesToFetch_[i]), *target, kMaxUpdateFileSize);
        progress_.Wait(pause_);
        if (!stored)
            gamesToFetch_.erase(gamesToFetch_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Each archive is unpacked and its game read straight from memory; what is kept is the game, so
// that the update holds no more than one document at a time, whatever the service sends.
void AutomaticUpdate::ValidateUpdateFiles() {
    const std::size_t count = gamesToFetch_.size();
    readGames_.assign(count, std::nullopt);
    std::vector<bool> refused(count, false);
    {
        // An id listed twice shares one download: the entry handled first reads it for both.
        std::unordered_map<std::string_view, std::size_t> readAt;
        BeginLoop(count);
        for (std::size_t i = count; i-- > 0;) {
            ShowItem("STR_VALIDATING_UPDATES", count - 1 - i, count);
            const auto archive = ScratchFile(gamesToFetch_[i], ".xml.gz");
            if (!archive || !Exists(*archive)) {
                // A missing archive is either a duplicate's, whose game is copied from the entry
                // that read it, or a failed lookup, which leaves readGames_[i] empty without
                // refusing it; readAt's keys view into gamesToFetch_, which this loop does not
                // change.
                if (const auto read = readAt.find(gamesToFetch_[i]); read != readAt.end())
                    readGames_[i] = readGames_[read->second];
                continue;
            }
            // A damaged or oversized archive holds no document, which drops the game.
            std::optional<std::string> text = Unpack(*archive, kMaxUpdateFileSize);
            Remove(*archive);
            if (!text || text->empty() || ContainsServiceError(*text)) {
                // Refused entries are struck from both lists below; entries merely left unread
                // stay, and ProcessUpdateFiles skips them.
                refused[i] = true;
                continue;
            }
            readGames_[i] = XmlDatabase::ReadGameText(std::move(*text));
            readAt[gamesToFetch_[i]] = i;
        }
    }
    std::size_t kept = 0;
    // Compaction in place keeps the two lists parallel and in their old order: with a refusal at 1
    // of entries 0 to 3, entries 2 and 3 move to 1 and 2, and kept ends at 3.
    for (std::size_t i = 0; i < count; ++i) {
        if (refused[i])
            continue;
        if (kept != i) {
            gamesToFetch_[kept] = std::move(gamesToFetch_[i]);
            readGames_[kept] = std::move(readGames_[i]);
        }
        ++kept;
    }
    gamesToFetch_.resize(kept);
    readGames_.resize(kept);
}

std::vector<TGame> AutomaticUpdate::ProcessUpdateFiles() {
    std::vector<TGame> downloaded;
    const std::size_t count = gamesToFetch_.size();
    BeginLoop(count);
    // Walked from the end like the other loops, so downloaded lists games in the reverse of
    // gamesToFetch_'s order, and Apply handles them in that order.
    for (std::size_t i = count; i-- > 0;) {
        ShowItem("STR_PROCESSING_UPDATES", count - 1 - i, count);
        if (!readGames_[i])
            continue;
        // A game is kept only with a non-blank a, an l of exactly 32 characters and an m that
        // reads as an integer other than -1, so a game whose m is "-1" is dropped too.
        TGame game = std::move(*readGames_[i]);
        // The id must also be fit to name the game's files.
        if (!Trim(game.a).empty() && game.l.size() == 32 && MediaPaths::IsGameId(game.l) && ParseInt(game.m, -1) != -1)
            downloaded.push_back(std::move(game));
    }
    return downloaded;
}

void AutomaticUpdate::Apply(const std::vector<TGame>& downloaded, Report& report) {
    BeginLoop(downloaded.size());
    for (std::size_t i = 0; i < downloaded.size(); ++i) {
        ShowItem("STR_APPLYING_UPDATES", i, downloaded.size());
        const TGame& game = downloaded[i];
        // A game already present under the same id is replaced in place, otherwise appended;
        // either way the database is marked changed, so Save writes it.
        if (const auto found = main_.Games.FindById(game.l)) {
            main_.Games.Replace(*found, game);
            ++report.gamesReplaced;
        } else {
            main_.Games.Append(game);
            ++report.gamesAdded;
        }
        main_.DatabaseModified = true;
        FetchThumbnails(game, report);
    }
}

void AutomaticUpdate::FetchThumbnails(const TGame& game, Report& report) {
    // An odd revision changed data only: the pictures are fetched only when the front is missing.
    if (ParseInt(game.n, 0) % 2 != 0) {
        const auto front = main_.Paths.FrontThumbnail(game.l);
        if (front && !Exists(*front))
            report.thumbnailsStored += FetchThumbnail("front", game.l) ? 1 : 0;
        return;
    }
    report.thumbnailsStored += FetchThumbnail("back", game.l) ? 1 : 0;
    report.thumbnailsStored += FetchThumbnail("front", game.l) ? 1 : 0;
}

bool AutomaticUpdate::FetchThumbnail(std::string_view side, const std::string& id) {
    const auto target = side == "front" ? main_.Paths.FrontThumbnail(id) : main_.Paths.BackThumbnail(id);
    if (!target)
        return false;
    std::error_code error;
    std::filesystem::create_directories(target->parent_path(), error);
    if (error)
        return false;
    // Downloading beside the target under .upd keeps the old picture until a good new one has
    // arrived.
    std::filesystem::path temporary = *target;
    temporary += ".upd";
    const bool stored = downloads_.DownloadToFile(endpoints_.Thumbnail(side, id), temporary, kMaxThumbnailSize);
    progress_.Wait(pause_);
    // Fewer than 256 bytes is the service saying it has no picture; the old one stays.
    if (!stored || static_cast<std::uintmax_t>(FileSizeOf(temporary)) < kMinThumbnailSize) {
        Remove(temporary);
        return false;
    }
    // When the old picture cannot be removed, the download is discarded and the old one kept.
    if (Exists(*target) && !std::filesystem::remove(*target, error)) {
        Remove(temporary);
        return false;
    }
    if (!Rename(temporary, *target)) {
        Remove(temporary);
        return false;
    }
    return true;
}

void AutomaticUpdate::Save(Report& report) {
    // Nothing is written unless DatabaseModified is set, which Apply does for each game.
    if (!main_.DatabaseModified)
        return;
    progress_.SetBar(1, 1);
    progress_.SetProgressText(main_.MessageText("STR_SAVING_UPDATES"));
    // A failed save is reported rather than retried; the games stay changed in memory.
    if (auto saved = main_.SaveDatabase(main_.Games); saved)
        report.saved = true;
    else
        report.saveError = saved.error();
}

// Removes the whole scratch folder and all left in it; errors are ignored.
void AutomaticUpdate::RemoveScratchFolder(const MediaPaths& paths) {
    std::error_code error;
    std::filesystem::remove_all(paths.SubFolder(MediaPaths::kUpdates), error);
}

} // namespace vantrel
