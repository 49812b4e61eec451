#include "core/database/DatabasePieceReader.h"

#include "core/database/GameAttributes.h"
#include "core/support/HelperThread.h"
#include "core/support/HugePages.h"

#include <atomic>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <utility>
#include <vector>

namespace vantrel {
namespace {

using Piece = DatabasePieces::Piece;

// Whether the declarations and the root's own tags read as a document of their own, as they must
// for the whole to read.
bool OutlineReads(const std::string& outline) {
    pugi::xml_document document;
    return document.load_buffer(outline.data(), outline.size(), pugi::parse_default, pugi::encoding_utf8) &&
           document.document_element();
}

// What both threads share while they read: the pieces in order, the position of each piece's
// first record, the records, and the next piece to take.
struct SharedReading {
    explicit SharedReading(const ReadOnlyFile& file)
        : file(file) {}

    void Plan(std::vector<Piece> cut) {
        pieces = std::move(cut);
        firstRecords.reserve(pieces.size());
        for (const Piece& piece : pieces) {
            firstRecords.push_back(recordCount);
            recordCount += piece.elementLines;
        }
    }

    const ReadOnlyFile& file;
    std::vector<Piece> pieces;
    std::vector<std::size_t> firstRecords;
    std::size_t recordCount = 0;
    std::span<TGame> records;
    std::atomic<std::size_t> nextPiece = 0;
    std::atomic<bool> failed = false;
};

// Reads one piece into the buffer, parses it there and fills its records, one for each element
// line, calling afterGame after each. False when the piece cannot be read from the file, does not
// parse, or holds another number of elements.
template <typename AfterGame>
bool ReadPiece(pugi::xml_document& document, std::string& buffer, const ReadOnlyFile& file, const Piece& piece,
               std::span<TGame> records, AfterGame& afterGame) {
    if (!file.ReadAt(piece.begin, piece.end - piece.begin, buffer))
        return false;
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(
        buffer.data(), buffer.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!parsed)
        return false;
    std::size_t built = 0;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        // Text between games is no part of a database; whether the whole reads at all with it is
        // for the whole reading to say.
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            return false;
        if (node.type() != pugi::node_element)
            continue;
        if (built == records.size())
            return false;
        // A game with elements inside means damage, which the whole reading describes.
        if (node.find_child([](const pugi::xml_node& inner) { return inner.type() == pugi::node_element; }))
            return false;
        GameAttributes::ReadElement(node, records[built++]);
        afterGame();
    }
    return built == records.size();
}

// Takes the next piece in turn and reads it, until none is left or a piece has failed on either
// thread.
template <typename AfterGame> void ReadShare(SharedReading& shared, AfterGame&& afterGame) {
    pugi::xml_document document;
    std::string buffer;
    for (std::size_t i = shared.nextPiece.fetch_add(1); i < shared.pieces.size(); i = shared.nextPiece.fetch_add(1)) {
        if (shared.failed.load(std::memory_order_relaxed))
            return;
        const Piece& piece = shared.pieces[i];
        if (!ReadPiece(document, buffer, shared.file, piece,
                       shared.records.subspan(shared.firstRecords[i], piece.elementLines), afterGame)) {
            shared.failed.store(true, std::memory_order_relaxed);
            return;
        }
    }
}

} // namespace

std::optional<TGameList> DatabasePieceReader::Read(const ReadOnlyFile& file, const std::string& outline,
                                                   std::vector<DatabasePieces::Piece> pieces, bool useSecondThread,
                                                   const XmlDatabase::Progress& progress,
                                                   const XmlDatabase::GameVisitor& onGame) {
    if (!OutlineReads(outline))
        return std::nullopt;
    std::vector<TGame> games;
    SharedReading shared(file);
    shared.Plan(std::move(pieces));
    // Refused before the records are made: the whole reading tells why.
    if (shared.recordCount > XmlDatabase::kMaximumGames)
        return std::nullopt;
    games.reserve(shared.recordCount);
    PreferHugePages(games.data(), shared.recordCount * sizeof(TGame));
    games.resize(shared.recordCount);
    shared.records = games;

    std::atomic<std::size_t> secondBuilt = 0;
    const auto readSecondShare = [&shared, &secondBuilt] {
        std::size_t built = 0;
        ReadShare(shared, [&] { secondBuilt.store(++built, std::memory_order_release); });
    };
    // Declared after all the job uses, so that should this thread give up early, the job has
    // ended before they go.
    std::optional<HelperThread::Job> second =
        useSecondThread ? HelperThread::Shared().TryStart(readSecondShare) : std::nullopt;

    // Progress starts with the first game built, so that a document whose first piece does not
    // read reports nothing before it is read whole.
    const int maximum = static_cast<int>(games.size());
    int reported = -1;
    const auto reportUpTo = [&](std::size_t done) {
        while (reported < static_cast<int>(done))
            progress(++reported, maximum);
    };
    std::size_t built = 0;
    ReadShare(shared, [&] {
        ++built;
        if (progress)
            reportUpTo(built + secondBuilt.load(std::memory_order_acquire));
    });
    if (second)
        second->Wait();
    if (shared.failed.load())
        return std::nullopt;

    if (progress)
        reportUpTo(games.size());
    if (onGame)
        for (const TGame& game : games)
            onGame(game);
    return TGameList(std::move(games));
}

} // namespace vantrel
