/*
 * Builds the outputs the web service hands out from the loaded game list: one compressed update
 * file per game, the compressed update index, and the "update_helper.txt" list. WriteUpdateFiles
 * compresses through OrderedPipeline and writes through UpdateFileSet, which puts the written
 * files in place on Finish, or on KeepWritten when an exception escapes. The index and the helper
 * are each written whole through WriteFileAtomically. Each command returns a BuildReport whose
 * completed flag is false once it stops. The builder keeps a reference to the game list, so the
 * list must outlive it.
 */
#include "core/publishing/UpdateFileBuilder.h"

#include "core/database/XmlDatabase.h"
#include "core/publishing/UpdateFileSet.h"
#include "core/support/FileIo.h"
#include "core/support/FileOperations.h"
#include "core/support/Gzip.h"
#include "core/support/OrderedPipeline.h"
#include "core/support/TextLines.h"
#include "core/support/TextRules.h"

#include <span>
#include <system_error>

namespace vantrel {
namespace {

constexpr std::string_view kUpdateExtension = ".upd";
// 65535 is the largest value that fits in the 16-bit index field.
constexpr std::int32_t kNoUpdateNumber = 65535;

BuildReport Stopped(std::vector<std::string> messages) {
    return BuildReport{false, std::move(messages)};
}

// The extension counts from the last dot and is compared exactly, letter case included.
bool HasUpdateExtension(const std::string& name) {
    // Only the text from the last dot counts, so "a.upd.bak" gives ".bak" and is no match, and
    // "a.UPD" is no match either.
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && std::string_view(name).substr(dot) == kUpdateExtension;
}

} // namespace

UpdateFileBuilder::UpdateFileBuilder(MediaPaths paths, const TGameList& games)
    : paths_(std::move(paths))
    , games_(games) {}

TVTLFile UpdateFileBuilder::BuildIndex(const TGameList& games) {
    TVTLFile index;
    index.games.reserve(games.Size());
    // The casts keep only the low 16 bits, so a parsed 70000 is stored as 4464 and a parsed -1 as
    // 65535.
    for (const TGame& game : games)
        index.games.push_back(TVTLGame{static_cast<std::uint16_t>(ParseInt(game.m, kNoUpdateNumber)),
                                       static_cast<std::uint16_t>(ParseInt(game.n, 0))});
    return index;
}

std::string UpdateFileBuilder::UpdateFileBytes(const TGame& game) {
    // The span views this one game as a one-element list, so the serializer writes a document
    // holding this game only.
    return gzip::Compress(XmlDatabase::Serialize(std::span<const TGame>(&game, 1)));
}

// The files are compressed on every core while this thread writes them in list order.
BuildReport UpdateFileBuilder::WriteUpdateFiles() const {
    const std::filesystem::path folder = paths_.SubFolder(MediaPaths::kUpdXbox);
    std::error_code error;
    // An existing folder is no error; a folder that cannot be made stops the command with no
    // message.
    std::filesystem::create_directories(folder, error);
    if (error)
        return Stopped({});

    UpdateFileSet files(paths_);
    try {
        // The compressing step runs per index, and the writing step receives each game's bytes by
        // its index; Write's false marks the game the command stops at.
        OrderedPipeline::Run(
            games_.Size(), [this](std::size_t index) { return UpdateFileBytes(games_[index]); },
            [&](std::size_t index, std::string bytes) { return files.Write(games_[index], bytes); });
    } catch (...) {
        // The files already written are put in place before the exception goes on, as writing them
        // one by one would already have left them.
        files.KeepWritten();
        throw;
    }
    // Finish commits the folder and adds "Done." only when no game stopped the command.
    return files.Finish();
}

BuildReport UpdateFileBuilder::WriteUpdateIndex() const {
    // The index is built, serialized and compressed in memory first, so a write failure leaves the
    // old file untouched.
    const std::string compressed = gzip::Compress(BuildIndex(games_).Serialize());
    if (auto written = WriteFileAtomically(paths_.UpdateIndexFile(), compressed); !written)
        return Stopped({"Error: Unable to write the VTL file: " + written.error().message});
    return BuildReport{true, {}};
}

BuildReport UpdateFileBuilder::WriteUpdateHelper() const {
    const std::filesystem::path folder = paths_.SubFolder(MediaPaths::kUpdXbox);
    std::error_code error;
    // A missing folder, or an error while checking it, both stop the command with this message.
    if (!std::filesystem::is_directory(folder, error))
        return Stopped({"D'oh! The \"upd_xbox\" folder does not exist."});
    const std::vector<std::string> names = ListFiles(folder);
    if (names.empty())
        return Stopped({"Aww nuts! No update files were found."});

    std::vector<std::string> messages;
    std::vector<std::string> entries(names.size());
    std::vector<bool> kept(names.size(), false);
    // The walk runs from the last listed name to the first, so the notices come out in reverse
    // listing order; entries are stored by position, so the lines themselves are not reversed.
    for (size_t i = names.size(); i-- > 0;) {
        if (!HasUpdateExtension(names[i]))
            continue;
        // The id ends at the first ".upd" in the name, so "x.upd.upd" gives "x"; only 32-character
        // ids go on.
        const std::string id = names[i].substr(0, names[i].find(kUpdateExtension));
        if (id.size() != 32) {
            messages.push_back("Not good. The following is not a valid UGN: " + id);
            continue;
        }
        // FindById gives the game's position in the list, or nothing when no game has this id.
        const auto game = games_.FindById(id);
        if (!game) {
            messages.push_back("Crap! The following UGN has no match in the currently loaded database: " + id);
            continue;
        }
        // Each line is the id, a tab, and the game's update number text.
        entries[i] = id + "\t" + games_[*game].m;
        kept[i] = true;
    }

    std::vector<std::string> lines;
    // Gathering by position puts the lines back in listing order.
    for (size_t i = 0; i < names.size(); ++i)
        if (kept[i])
            lines.push_back(std::move(entries[i]));
    // The lines are joined with CRLF; on failure the notices gathered so far are kept ahead of the
    // error.
    if (auto written = WriteFileAtomically(paths_.UpdateHelperFile(), JoinLinesCrLf(lines)); !written) {
        messages.push_back("Error: Unable to write update_helper.txt: " + written.error().message);
        return Stopped(std::move(messages));
    }
    // The count covers only the lines written, not the names skipped with a notice.
    messages.push_back("UGN/UPDs Saved: " + std::to_string(lines.size()));
    return BuildReport{true, std::move(messages)};
}

} // namespace vantrel
