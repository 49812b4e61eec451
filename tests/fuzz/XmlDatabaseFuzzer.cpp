// The game database "Vantrel.xml" and the one-game documents of the update files, as the program
// reads them from disk: whole, in pieces of the usual size, in the smallest pieces on one thread
// and on two, and as a one-game document.
//
// Each input must keep these promises, and the run stops on the first one broken:
// - every piece reading agrees with the whole reading: both load or both refuse, and when both
//   load, the same games in the same order, field for field;
// - a successful load shows each game to the visitor once, in order, and its last progress is
//   (games, games);
// - the one-game reader gives the whole reading's game when that found exactly one, otherwise an
//   empty record;
// - the games of a successful load, saved and read back, are the same games.

#include "core/database/GameFields.h"
#include "core/database/TGame.h"
#include "core/database/TGameList.h"
#include "core/database/XmlDatabase.h"
#include "fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel::fuzz {
namespace {

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

struct Reading {
    const char* name;
    DatabaseReading settings;
};

const Reading kWhole{"whole", {.inPieces = false}};
// The piece readings are the program's own and the two extremes the cuts can take: every element
// line a piece of its own, read by one thread or shared with the helper thread.
const Reading kPieceReadings[] = {
    {"pieces", {}},
    {"one-line pieces", {.pieceBytes = 1, .secondThreadFrom = kNever, .startingThreadFrom = kNever}},
    {"one-line pieces on two threads", {.pieceBytes = 1, .secondThreadFrom = 0, .startingThreadFrom = 0}},
};

struct Outcome {
    bool loaded = false;
    TGameList games;
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "xml_database: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// The first difference between two lists of games, field by field; empty when they are equal.
std::string Difference(const TGameList& expected, const TGameList& actual) {
    if (expected.Size() != actual.Size())
        return std::to_string(expected.Size()) + " games against " + std::to_string(actual.Size());
    for (std::size_t i = 0; i < expected.Size(); ++i) {
        if (expected[i] == actual[i])
            continue;
        for (const GameField& field : GameFields()) {
            const std::string& want = expected[i].*(field.member);
            const std::string& got = actual[i].*(field.member);
            if (want != got)
                return "game " + std::to_string(i + 1) + " field " + std::string(field.code) + ": " + Quoted(want) +
                       " against " + Quoted(got);
        }
    }
    return {};
}

// A game's fields boiled down to one number, so that the games a visitor sees can be checked
// against those loaded without a copy of each: a large database would otherwise be held twice more.
std::size_t Fingerprint(const TGame& game) {
    std::size_t print = 0;
    for (const GameField& field : GameFields())
        print = print * 1000003 ^ std::hash<std::string>{}(game.*(field.member));
    return print;
}

Outcome Load(const std::filesystem::path& path, const Reading& reading) {
    std::vector<std::size_t> visited;
    bool progressInOrder = true;
    std::optional<std::pair<int, int>> lastProgress;
    Outcome outcome;
    const auto loaded = XmlDatabase::Load(
        path, outcome.games,
        [&](int position, int maximum) {
            // Positions count up from 0 by one; a reading that starts over starts again from 0.
            if (position != 0 && (!lastProgress || position != lastProgress->first + 1))
                progressInOrder = false;
            lastProgress = {position, maximum};
        },
        [&visited](const TGame& game) { visited.push_back(Fingerprint(game)); }, reading.settings);
    outcome.loaded = loaded.has_value();
    if (!outcome.loaded)
        return outcome;
    const std::string name = reading.name;
    if (visited.size() != outcome.games.Size())
        Fail(name + " reading: the visitor saw " + std::to_string(visited.size()) + " games of " +
             std::to_string(outcome.games.Size()));
    for (std::size_t i = 0; i < visited.size(); ++i)
        if (visited[i] != Fingerprint(outcome.games[i]))
            Fail(name + " reading: the visitor's game " + std::to_string(i + 1) + " is not the game loaded there");
    const int count = static_cast<int>(outcome.games.Size());
    if (!progressInOrder)
        Fail(name + " reading: progress skipped a position");
    if (lastProgress != std::pair{count, count})
        Fail(name + " reading: the last progress is not (" + std::to_string(count) + ", " + std::to_string(count) +
             ")");
    return outcome;
}

void CheckAgreement(const Outcome& whole, const Outcome& other, const std::string& otherName) {
    if (whole.loaded != other.loaded)
        Fail(std::string("the whole reading ") + (whole.loaded ? "loads" : "refuses") + " the document, the " +
             otherName + " reading " + (other.loaded ? "loads" : "refuses") + " it");
    if (const std::string difference = Difference(whole.games, other.games); !difference.empty())
        Fail("the whole and the " + otherName + " reading disagree: " + difference);
}

void CheckGameFile(const std::filesystem::path& path, const Outcome& whole) {
    TGameList expected;
    expected.Append(whole.loaded && whole.games.Size() == 1 ? whole.games[0] : TGame{});
    TGameList read;
    read.Append(XmlDatabase::ReadGameFile(path));
    if (const std::string difference = Difference(expected, read); !difference.empty())
        Fail("the one-game reader disagrees with the whole reading: " + difference);
}

void CheckSavedGamesReadBack(const Outcome& whole) {
    const std::filesystem::path saved = FuzzScratch::Write("saved/Vantrel.xml", XmlDatabase::Serialize(whole.games));
    const Outcome back = Load(saved, kWhole);
    if (!back.loaded)
        Fail("the saved games do not load again");
    if (const std::string difference = Difference(whole.games, back.games); !difference.empty())
        Fail("the saved games read back differ: " + difference);
}

} // namespace
} // namespace vantrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel::fuzz;
    const std::filesystem::path path = FuzzScratch::Write("Vantrel.xml", AsText(data, size));
    const Outcome whole = Load(path, kWhole);
    for (const Reading& reading : kPieceReadings)
        CheckAgreement(whole, Load(path, reading), reading.name);
    CheckGameFile(path, whole);
    if (whole.loaded)
        CheckSavedGamesReadBack(whole);
    return 0;
}
