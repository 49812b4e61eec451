/*
 * Reads and writes the user's files at the paths MediaPaths gives. Each read splits the file into
 * lines and joins them with line feeds, and each write puts CR LF after every line through an
 * atomic replacement. MatchMyGames maps the lines of the collection to positions in a game list
 * without touching any file.
 */
#include "core/database/UserFiles.h"

#include "core/support/FileIo.h"
#include "core/support/TextLines.h"

#include <system_error>
#include <unordered_map>

namespace vantrel {

UserFiles::UserFiles(MediaPaths paths)
    : paths_(std::move(paths)) {}

std::optional<std::string> UserFiles::ReadText(const std::filesystem::path& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    return JoinLines(SplitLines(*bytes), "\n");
}

std::expected<void, Error> UserFiles::WriteText(const std::filesystem::path& path, std::string_view text) {
    return WriteFileAtomically(path, TextWithCrLf(text));
}

std::vector<std::string> UserFiles::ReadMyGames() const {
    auto bytes = ReadWholeFile(paths_.MyGamesFile());
    return bytes ? SplitLines(*bytes) : std::vector<std::string>{};
}

std::expected<void, Error> UserFiles::WriteMyGames(const std::vector<std::string>& ids) const {
    return WriteFileAtomically(paths_.MyGamesFile(), JoinLinesCrLf(ids));
}

// The collection is small and the database large: the games are looked up among the lines, so that
// nothing is kept per game.
std::vector<std::size_t> UserFiles::MatchMyGames(const TGameList& games, const std::vector<std::string>& lines) {
    // The keys are views into lines, which outlives the map; duplicate lines share one entry.
    std::unordered_map<std::string_view, std::vector<std::size_t>> positionsByLine;
    for (const std::string& line : lines)
        positionsByLine.try_emplace(line);
    // With no lines, the scan of every game is skipped.
    if (positionsByLine.empty())
        return {};
    // One pass over the games collects every matching position for each line, in game order.
    for (std::size_t i = 0; i < games.Size(); ++i)
        if (const auto found = positionsByLine.find(games[i].l); found != positionsByLine.end())
            found->second.push_back(i);
    std::vector<std::size_t> positions;
    // Walking the lines again keeps the collection's order. A repeated line adds its games again,
    // so the lines a, b, a, each matching one game, give three positions.
    for (const std::string& line : lines) {
        const std::vector<std::size_t>& found = positionsByLine.at(line);
        positions.insert(positions.end(), found.begin(), found.end());
    }
    return positions;
}

std::optional<std::string> UserFiles::ReadMyNotes() const {
    return ReadText(paths_.MyNotesFile());
}

std::expected<void, Error> UserFiles::WriteMyNotes(std::string_view text) const {
    return WriteText(paths_.MyNotesFile(), text);
}

std::optional<std::string> UserFiles::ReadReadme() const {
    return ReadText(paths_.ReadmeFile());
}

std::optional<std::string> UserFiles::ReadGameNotes(std::string_view id) const {
    const auto path = paths_.NotesFile(id);
    // NotesFile gives no path for some ids; the notes of such an id read as absent.
    return path ? ReadText(*path) : std::nullopt;
}

bool UserFiles::WriteGameNotes(std::string_view id, std::string_view text) const {
    const auto path = paths_.NotesFile(id);
    if (!path)
        return false;
    std::error_code error;
    // create_directories reports no error when the folder already exists, so only a real failure
    // returns false here.
    std::filesystem::create_directories(path->parent_path(), error);
    if (error)
        return false;
    return WriteText(*path, text).has_value();
}

} // namespace vantrel
