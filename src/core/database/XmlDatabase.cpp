#include "core/database/XmlDatabase.h"

#include "core/database/DatabaseOutline.h"
#include "core/database/DatabasePieceReader.h"
#include "core/database/DatabasePieces.h"
#include "core/database/GameAttributes.h"
#include "core/database/GameFields.h"
#include "core/support/FileIo.h"
#include "core/support/HelperThread.h"
#include "core/support/HugePages.h"
#include "core/support/ReadOnlyFile.h"

#include <pugixml.hpp>
#include <span>
#include <thread>

namespace vantrel {
namespace {

constexpr char kGameName[] = "Game";
constexpr char kIndent[] = "  ";
constexpr std::string_view kRootStart = "<Vantrel ver=\"0.1\">\n";
constexpr std::string_view kEmptyRoot = "<Vantrel ver=\"0.1\" />\n";
constexpr std::string_view kRootEnd = "</Vantrel>\n";

// Hands what pugixml writes on to a ByteWriter.
class ForwardingWriter : public pugi::xml_writer {
public:
    explicit ForwardingWriter(const ByteWriter& target)
        : target_(target) {}
    void write(const void* data, size_t size) override {
        target_(std::string_view(static_cast<const char*>(data), size));
    }

private:
    const ByteWriter& target_;
};

// A game's texts longer than a few characters live apart from it, wherever the load put them; asking
// for them a few games ahead hides the wait for memory when the games outgrow the processor's caches.
constexpr std::size_t kPrefetchAhead = 4;

void PrefetchTexts(const TGame& game) {
    for (const GameField* field : WritingOrder())
        __builtin_prefetch((game.*(field->member)).data());
}

// Writes the document pugixml would save for the whole tree, one game at a time: a single game
// element is filled and printed for every game in turn, so that a large database never has a
// tree or a text of its full size in memory. The declaration and the root's tags, which hold no
// value to escape, are written as pugixml writes them.
template <typename Games> void WriteDocument(const Games& games, const ByteWriter& write) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node element = document.append_child(kGameName);
    for (const GameField* field : WritingOrder())
        element.append_attribute(field->code.data());
    ForwardingWriter writer(write);
    declaration.print(writer, kIndent, pugi::format_default, pugi::encoding_utf8);
    if (games.begin() == games.end()) {
        write(kEmptyRoot);
        return;
    }
    write(kRootStart);
    auto ahead = games.begin();
    for (std::size_t skipped = 0; skipped < kPrefetchAhead && ahead != games.end(); ++skipped)
        ++ahead;
    for (const TGame& game : games) {
        if (ahead != games.end())
            PrefetchTexts(*ahead++);
        pugi::xml_attribute attribute = element.first_attribute();
        for (const GameField* field : WritingOrder()) {
            const std::string& value = game.*(field->member);
            attribute.set_value(value.c_str(), value.size());
            attribute = attribute.next_attribute();
        }
        element.print(writer, kIndent, pugi::format_default, pugi::encoding_utf8, 1);
    }
    write(kRootEnd);
}

template <typename Games> std::string SerializeGames(const Games& games, size_t count) {
    std::string text;
    text.reserve(count * 1400 + 128);
    PreferHugePages(text.data(), text.capacity());
    WriteDocument(games, [&text](std::string_view bytes) { text.append(bytes); });
    return text;
}

// The list of count games that readNext fills in turn, reporting each to onGame and progress.
template <typename ReadNext>
TGameList Collect(std::size_t count, ReadNext&& readNext, const XmlDatabase::Progress& progress,
                  const XmlDatabase::GameVisitor& onGame) {
    const int maximum = static_cast<int>(count);
    if (progress)
        progress(0, maximum);
    TGameList loaded;
    loaded.Reserve(count);
    for (int position = 1; position <= maximum; ++position) {
        const TGame& game = loaded.AppendBuilt(readNext);
        if (onGame)
            onGame(game);
        if (progress)
            progress(position, maximum);
    }
    return loaded;
}

// The games of a parsed tree, in order. Each node is dropped once passed, so the tree's memory is
// given back while the records grow: a large document read whole never holds both in full.
class GameReader {
public:
    explicit GameReader(pugi::xml_node parent)
        : parent_(parent)
        , next_(parent.first_child()) {}

    void ReadNext(TGame& game) {
        while (next_.type() != pugi::node_element)
            DropNext();
        GameAttributes::ReadElement(next_, game);
        DropNext();
    }

private:
    void DropNext() {
        const pugi::xml_node passed = next_;
        next_ = next_.next_sibling();
        parent_.remove_child(passed);
    }

    pugi::xml_node parent_;
    pugi::xml_node next_;
};

Error Damaged(const std::filesystem::path& path, const std::string& why) {
    return MakeError(ErrorCode::BadFormat, path.string() + ": " + why);
}

// What every game element of a database must be; checked before any record is made, so that a
// damaged file neither costs the memory of its records nor drops deep subtrees one by one.
std::expected<std::size_t, Error> CheckGames(const std::filesystem::path& path, const pugi::xml_node& root) {
    std::size_t count = 0;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        if (++count > XmlDatabase::kMaximumGames)
            return std::unexpected(Damaged(path, "it holds more than " + std::to_string(XmlDatabase::kMaximumGames) +
                                                     " games, which cannot be right"));
        if (child.find_child([](const pugi::xml_node& node) { return node.type() == pugi::node_element; }))
            return std::unexpected(Damaged(path, "game " + std::to_string(count) + " holds elements inside it"));
    }
    return count;
}

Error ParseError(const std::filesystem::path& path, const pugi::xml_parse_result& parsed) {
    const bool missing = parsed.status == pugi::status_file_not_found;
    return MakeError(missing ? ErrorCode::FileNotFound : ErrorCode::BadFormat,
                     path.string() + ": " + parsed.description());
}

std::expected<TGameList, Error> ReadTree(const std::filesystem::path& path, pugi::xml_document& document,
                                         const XmlDatabase::Progress& progress,
                                         const XmlDatabase::GameVisitor& onGame) {
    const pugi::xml_node root = document.document_element();
    const auto count = CheckGames(path, root);
    if (!count)
        return std::unexpected(count.error());
    GameReader reader(root);
    return Collect(
        *count, [&reader](TGame& game) { reader.ReadNext(game); }, progress, onGame);
}

// XML has no zero character; pugixml ends its scans at one, so a run of zero bytes would hide the
// games it wiped out instead of failing the read.
Error ZeroByteAt(const std::filesystem::path& path, std::size_t offset) {
    return Damaged(path, "it holds a zero byte at offset " + std::to_string(offset));
}

std::expected<void, Error> CheckNoZeroBytes(const std::filesystem::path& path, std::string_view text) {
    if (const auto zero = text.find('\0'); zero != std::string_view::npos)
        return std::unexpected(ZeroByteAt(path, zero));
    return {};
}

// Reads any document pugixml reads, through its tree, from the file's text parsed in place.
std::expected<void, Error> ReadWholeText(const std::filesystem::path& path, std::string& text, TGameList& games,
                                         const XmlDatabase::Progress& progress,
                                         const XmlDatabase::GameVisitor& onGame) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(text.data(), text.size());
    if (!parsed)
        return std::unexpected(ParseError(path, parsed));
    auto read = ReadTree(path, document, progress, onGame);
    if (!read)
        return std::unexpected(read.error());
    games = std::move(*read);
    return {};
}

// Reads the file and then the whole text through its tree.
std::expected<void, Error> LoadWhole(const std::filesystem::path& path, TGameList& games,
                                     const XmlDatabase::Progress& progress, const XmlDatabase::GameVisitor& onGame) {
    auto text = ReadWholeFile(path);
    if (!text)
        return std::unexpected(text.error());
    if (auto clean = CheckNoZeroBytes(path, *text); !clean)
        return clean;
    return ReadWholeText(path, *text, games, progress, onGame);
}

} // namespace

std::expected<void, Error> XmlDatabase::Load(const std::filesystem::path& path, TGameList& games,
                                             const Progress& progress, const GameVisitor& onGame,
                                             const DatabaseReading& reading) {
    if (!reading.inPieces)
        return LoadWhole(path, games, progress, onGame);
    auto file = ReadOnlyFile::Open(path);
    if (!file)
        return std::unexpected(file.error());
    const auto outline = DatabaseOutline::Read(*file);
    if (!outline)
        return std::unexpected(MakeError(ErrorCode::ReadFailed, path.string() + ": read failed"));
    if (const auto zero = outline->ZeroByte())
        return std::unexpected(ZeroByteAt(path, *zero));
    const auto content = outline->FindContent();
    if (!content)
        return LoadWhole(path, games, progress, onGame);
    const std::size_t secondThreadFrom =
        HelperThread::SharedIsRunning() ? reading.secondThreadFrom : reading.startingThreadFrom;
    const bool useSecondThread = file->Size() >= secondThreadFrom && std::thread::hardware_concurrency() >= 2;
    auto pieces = DatabasePieces::Cut(outline->ElementLines(), content->begin, content->end, reading.pieceBytes);
    if (auto read = DatabasePieceReader::Read(*file, outline->Outline(*content), std::move(pieces), useSecondThread,
                                              progress, onGame)) {
        games = std::move(*read);
        return {};
    }
    return LoadWhole(path, games, progress, onGame);
}

TGame XmlDatabase::ReadGameFile(const std::filesystem::path& path) {
    auto text = ReadWholeFile(path);
    return text ? ReadGameText(std::move(*text)) : TGame{};
}

TGame XmlDatabase::ReadGameText(std::string text) {
    // The same rules as for the database: a damaged document holds no game.
    const std::filesystem::path noFile;
    if (!CheckNoZeroBytes(noFile, text))
        return TGame{};
    pugi::xml_document document;
    if (!document.load_buffer_inplace(text.data(), text.size()))
        return TGame{};
    const pugi::xml_node root = document.document_element();
    const auto count = CheckGames(noFile, root);
    if (!count || *count != 1)
        return TGame{};
    TGame game;
    GameAttributes::ReadElement(
        root.find_child([](const pugi::xml_node& node) { return node.type() == pugi::node_element; }), game);
    return game;
}

std::string XmlDatabase::Serialize(std::span<const TGame> games) {
    return SerializeGames(games, games.size());
}

std::string XmlDatabase::Serialize(const TGameList& games) {
    return SerializeGames(games, games.Size());
}

std::expected<void, Error> XmlDatabase::Save(const std::filesystem::path& path, const TGameList& games) {
    return WriteFileAtomically(path, [&games](const ByteWriter& write) { WriteDocument(games, write); });
}

std::expected<void, Error> XmlDatabase::Save(const std::filesystem::path& path, const std::filesystem::path& backup,
                                             const TGameList& games) {
    return WriteFileAtomically(path, backup, [&games](const ByteWriter& write) { WriteDocument(games, write); });
}

std::expected<void, Error> XmlDatabase::SaveGameFile(const std::filesystem::path& path, const TGame& game) {
    return WriteFileAtomically(
        path, [&game](const ByteWriter& write) { WriteDocument(std::span<const TGame>(&game, 1), write); });
}

} // namespace vantrel
