// The user's own files as the program reads and saves them again: the collection "mygames.dat",
// the personal notes "mynotes.txt", the read-me and a game's notes.
//
// Each input must keep these promises, and the run stops on the first one broken:
// - the collection's lines hold no line break, are saved and read back as they were, and match
//   the games whose ids they are exactly (in the list's positions) or, for the check marks, without
//   regard to letter case;
// - a text read, saved and read again is the same text, for the personal notes and a game's notes
//   alike, and the personal notes are what the notes page shows.

#include "core/database/MyGamesCollection.h"
#include "core/database/PersonalNotes.h"
#include "core/database/TGameList.h"
#include "core/database/UserFiles.h"
#include "core/support/TextRules.h"
#include "fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel::fuzz {
namespace {

constexpr std::string_view kGameId = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "user_files: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

TGame Game(std::string title, std::string id) {
    TGame game;
    game.a = std::move(title);
    game.l = std::move(id);
    return game;
}

// Games whose ids are the collection's first lines, one of them twice, and one id of no line's.
TGameList GamesFor(const std::vector<std::string>& lines) {
    TGameList games;
    for (std::size_t i = 0; i < lines.size() && i < 3; ++i)
        games.Append(Game("Game " + std::to_string(i), lines[i]));
    if (!lines.empty())
        games.Append(Game("Again", lines.front()));
    games.Append(Game("Elsewhere", std::string(kGameId)));
    return games;
}

void CheckCollection(const UserFiles& files, const MyGamesCollection& collection) {
    const std::vector<std::string> lines = files.ReadMyGames();
    for (const std::string& line : lines)
        if (line.find_first_of("\r\n") != std::string::npos)
            Fail("a collection line holds a line break");

    const TGameList games = GamesFor(lines);
    std::vector<std::size_t> expected;
    for (const std::string& line : lines)
        for (std::size_t i = 0; i < games.Size(); ++i)
            if (games[i].l == line)
                expected.push_back(i);
    if (collection.Positions(games) != expected)
        Fail("the collection's games are not those whose ids its lines are");

    std::vector<std::string> ids;
    for (const TGame& game : games)
        ids.push_back(ToLowerAscii(game.l));
    const auto checks = collection.Checks(ids, true);
    if (!checks || checks->size() != ids.size())
        Fail("no check marks for an existing collection");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        bool collected = false;
        for (const std::string& line : lines)
            collected = collected || EqualsIgnoreCase(line, ids[i]);
        if ((*checks)[i] != collected)
            Fail("the check mark of game " + std::to_string(i + 1) + " does not follow the collection");
    }

    if (!files.WriteMyGames(lines))
        Fail("the collection could not be saved");
    if (files.ReadMyGames() != lines)
        Fail("the collection saved reads back otherwise");
}

void CheckNotes(const UserFiles& files, const MediaPaths& paths) {
    const std::optional<std::string> notes = files.ReadMyNotes();
    const std::optional<std::string> gameNotes = files.ReadGameNotes(kGameId);
    if (!notes || !gameNotes || !files.ReadReadme())
        Fail("a text file that exists could not be read");
    if (gameNotes != notes)
        Fail("the same bytes read otherwise as a game's notes than as the personal notes");
    PersonalNotes page(paths);
    if (page.Load() != notes || page.ReadmeShown())
        Fail("the notes page does not show the personal notes");

    if (!files.WriteMyNotes(*notes))
        Fail("the personal notes could not be saved");
    if (files.ReadMyNotes() != notes)
        Fail("the personal notes saved read back otherwise");
    if (!files.WriteGameNotes(kGameId, *gameNotes))
        Fail("the game's notes could not be saved");
    if (files.ReadGameNotes(kGameId) != gameNotes)
        Fail("the game's notes saved read back otherwise");
}

} // namespace
} // namespace vantrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    using namespace vantrel::fuzz;
    const std::string_view bytes = AsText(data, size);
    const MediaPaths paths(FuzzScratch::Folder());
    for (const auto& file : {paths.MyGamesFile(), paths.MyNotesFile(), paths.ReadmeFile(), *paths.NotesFile(kGameId)})
        FuzzScratch::Write(std::filesystem::relative(file, FuzzScratch::Folder()).string(), bytes);
    const UserFiles files(paths);
    CheckCollection(files, MyGamesCollection(paths));
    CheckNotes(files, paths);
    return 0;
}
