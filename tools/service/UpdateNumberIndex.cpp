/*
 * Keeps entries_, a map from .upd file name to game id and update number, in step with the data
 * folder. Each public call takes the mutex and runs Refresh, which does nothing while the folder's
 * stamp is unchanged and trusted and the full-check time has not come; otherwise CheckFiles
 * rebuilds the map, reusing entries whose file stamp is unchanged and settled and reading the rest
 * through ReadEntry, which decompresses into the scratch folder and parses the game document.
 */
#include "UpdateNumberIndex.h"

#include "core/database/MediaPaths.h"
#include "core/database/XmlDatabase.h"
#include "core/support/FileIo.h"
#include "core/support/Gzip.h"
#include "core/support/TextRules.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>

namespace vantrel::service {
namespace {

constexpr std::string_view kExtension = ".upd";
// The number the update index carries for a game whose update number is not a number.
constexpr std::int32_t kNoUpdateNumber = 65535;
// A one-game document is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxDocumentSize = std::size_t{16} << 20;

// mkdtemp replaces the six X characters in place, so pattern ends up naming the new folder; a
// failure throws, which makes constructing the index fail.
std::filesystem::path MakeScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-service-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a scratch folder in " +
                                 std::filesystem::temp_directory_path().string());
    return pattern;
}

// A plain write: the scratch file needs none of the safety of an atomic replacement, and syncing it
// to disk made the first reading of 1,000 published games five times slower.
bool WriteScratchFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

void Skipped(const std::filesystem::path& file, const std::string& reason) {
    std::cerr << "vantrel-service: skipped " << file.string() << ": " << reason << '\n';
}

} // namespace

bool UpdateNumberIndex::Stamp::operator==(const Stamp& other) const {
    return modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           size == other.size && inode == other.inode;
}

// Example: a file modified at 100.000 s, checked at 100.030 s, is 30 ms old, under the 50 ms
// window, so not settled; checked at 100.050 s it is.
bool UpdateNumberIndex::Stamp::IsSettled(std::chrono::system_clock::time_point now) const {
    using std::chrono::system_clock;
    const system_clock::time_point modifiedAt(std::chrono::duration_cast<system_clock::duration>(
        std::chrono::seconds(modified.tv_sec) + std::chrono::nanoseconds(modified.tv_nsec)));
    return now - modifiedAt >= kRacyWindow;
}

UpdateNumberIndex::UpdateNumberIndex(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder))
    , scratchFolder_(MakeScratchFolder()) {
    const std::lock_guard lock(mutex_);
    Refresh();
}

UpdateNumberIndex::~UpdateNumberIndex() {
    std::error_code error;
    std::filesystem::remove_all(scratchFolder_, error);
}

std::string UpdateNumberIndex::GameIdFor(std::uint16_t updateNumber) {
    const std::lock_guard lock(mutex_);
    Refresh();
    // A linear scan; a game whose update number fell back to 65535 carries that number, so asking
    // for 65535 can return such a game.
    for (const auto& [name, entry] : entries_)
        if (entry.updateNumber == updateNumber)
            return entry.id;
    return {};
}

size_t UpdateNumberIndex::GameCount() {
    const std::lock_guard lock(mutex_);
    Refresh();
    // Skipped files count no game, but a game whose update number fell back to 65535 still counts.
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& entry) { return entry.second.updateNumber.has_value(); }));
}

std::optional<UpdateNumberIndex::Stamp> UpdateNumberIndex::StampOf(const std::filesystem::path& path,
                                                                   bool regularFile) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || (regularFile && !S_ISREG(info.st_mode)))
        return std::nullopt;
    return Stamp{info.st_mtim, static_cast<std::uintmax_t>(info.st_size), info.st_ino};
}

void UpdateNumberIndex::Refresh() {
    const auto steadyNow = std::chrono::steady_clock::now();
    const auto folder = StampOf(dataFolder_, false);
    // When the folder cannot be stat'ed, or its stamp was not trusted last time so folderStamp_ is
    // empty, the files are checked again.
    if (folder && folder == folderStamp_ && steadyNow < nextFullCheck_)
        return;
    // Taken before the files are looked at, so a stamp judged settled is settled when it is read.
    const auto now = std::chrono::system_clock::now();
    const bool settled = CheckFiles(now);
    // The folder's stamp is kept only when it and every file stamp were settled; otherwise each
    // call checks the files again, and a file whose stamp is still inside the window is read again
    // on each call until it settles.
    folderStamp_ = settled && folder && folder->IsSettled(now) ? folder : std::nullopt;
    nextFullCheck_ = steadyNow + kFullCheckInterval;
}

bool UpdateNumberIndex::CheckFiles(std::chrono::system_clock::time_point now) {
    std::map<std::string, Entry> current;
    bool settled = true;
    std::error_code error;
    // If the folder cannot be opened or listed, the loop ends early and entries_ becomes whatever
    // was found, possibly nothing.
    for (std::filesystem::directory_iterator file(dataFolder_, error), end; !error && file != end;
         file.increment(error)) {
        const std::string name = file->path().filename().string();
        const auto stamp = name.ends_with(kExtension) ? StampOf(file->path(), true) : std::nullopt;
        if (!stamp)
            continue;
        const bool trusted = stamp->IsSettled(now);
        settled = settled && trusted;
        const auto known = entries_.find(name);
        const bool unchanged = known != entries_.end() && known->second.stamp == *stamp && trusted;
        // A fresh map drops entries for removed files; the moved-from entries_ is replaced just
        // below.
        current.emplace(name, unchanged ? std::move(known->second) : ReadEntry(file->path(), *stamp));
    }
    entries_ = std::move(current);
    return settled;
}

UpdateNumberIndex::Entry UpdateNumberIndex::ReadEntry(const std::filesystem::path& file, const Stamp& stamp) const {
    // Every failure returns this entry with its stamp but no update number, so once that stamp
    // settles a broken file is neither read nor reported again until it changes.
    Entry entry{stamp, {}, std::nullopt};
    const auto compressed = ReadWholeFile(file);
    if (!compressed) {
        Skipped(file, compressed.error().message);
        return entry;
    }
    const auto document = gzip::Decompress(*compressed, kMaxDocumentSize);
    const std::filesystem::path scratch = scratchFolder_ / "game.xml";
    if (!document || !WriteScratchFile(scratch, *document)) {
        Skipped(file, "not a gzip update file");
        return entry;
    }
    const TGame game = XmlDatabase::ReadGameFile(scratch);
    // The client fetches data/<id>.upd for the id it is given, so the name must agree with the content.
    if (!MediaPaths::IsGameId(game.l) || file.filename() != game.l + std::string(kExtension)) {
        Skipped(file, "no one-game document whose game id matches the file name");
        return entry;
    }
    entry.id = game.l;
    entry.updateNumber = static_cast<std::uint16_t>(ParseInt(game.m, kNoUpdateNumber));
    return entry;
}

} // namespace vantrel::service
