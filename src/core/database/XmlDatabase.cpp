#include "database/XmlDatabase.h"

#include "database/GameFields.h"
#include "support/FileIo.h"

#include <array>
#include <pugixml.hpp>

namespace vantrel {
namespace {

constexpr char kRootName[] = "Vantrel";
constexpr char kGameName[] = "Game";
constexpr char kVersion[] = "0.1";

// The field an attribute name stands for, without searching the catalogue for every attribute.
const GameField* FieldForAttribute(const char* name) {
    static const auto byCode = [] {
        std::array<std::array<const GameField*, 11>, 26> table{};
        for (const GameField& field : GameFields()) {
            const int letter = field.code[0] - 'a';
            const int number = field.code.size() == 1 ? 0 : (field.code[1] - '0') * 10 + (field.code[2] - '0');
            table[letter][number] = &field;
        }
        return table;
    }();
    const char letter = name[0];
    if (letter < 'a' || letter > 'z')
        return nullptr;
    if (name[1] == '\0')
        return byCode[letter - 'a'][0];
    if (name[1] != '0' || name[2] < '0' || name[2] > '9' || name[3] != '\0')
        return nullptr;
    const int number = name[2] - '0';
    return number == 0 ? nullptr : byCode[letter - 'a'][number];
}

TGame ReadGame(const pugi::xml_node& element) {
    TGame game;
    for (const GameField* flag : FlagFieldsInWritingOrder())
        game.*(flag->member) = "0";
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const GameField* field = FieldForAttribute(attribute.name());
        if (field == nullptr)
            continue;
        if (field->kind == FieldKind::Text)
            game.*(field->member) = attribute.value();
        else if (IsFlagSet(attribute.value()))
            game.*(field->member) = "1";
    }
    return game;
}

size_t CountElements(const pugi::xml_node& root) {
    size_t count = 0;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            ++count;
    return count;
}

class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& target)
        : target_(target) {}
    void write(const void* data, size_t size) override { target_.append(static_cast<const char*>(data), size); }

private:
    std::string& target_;
};

template <typename Games> std::string SerializeGames(const Games& games, size_t count) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child(kRootName);
    root.append_attribute("ver") = kVersion;
    for (const TGame& game : games) {
        pugi::xml_node element = root.append_child(kGameName);
        for (const GameField* field : WritingOrder())
            element.append_attribute(field->code.data()).set_value((game.*(field->member)).c_str());
    }
    std::string text;
    text.reserve(count * 1400 + 128);
    StringWriter writer(text);
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return text;
}

} // namespace

std::expected<void, Error> XmlDatabase::Load(const std::filesystem::path& path, TGameList& games,
                                             const Progress& progress, const GameVisitor& onGame) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        const bool missing = parsed.status == pugi::status_file_not_found;
        return std::unexpected(MakeError(missing ? ErrorCode::FileNotFound : ErrorCode::BadFormat,
                                         path.string() + ": " + parsed.description()));
    }
    pugi::xml_node root = document.document_element();
    const size_t count = CountElements(root);
    const int maximum = static_cast<int>(count);
    if (progress)
        progress(0, maximum);

    TGameList loaded;
    loaded.Reserve(count);
    int position = 0;
    // Each element is dropped once read, so the document's memory is given back while the records
    // grow: loading a large database never holds both in full.
    for (pugi::xml_node element = root.first_child(); element;) {
        pugi::xml_node next = element.next_sibling();
        if (element.type() == pugi::node_element) {
            TGame game = ReadGame(element);
            if (onGame)
                onGame(game);
            loaded.Append(std::move(game));
            if (progress)
                progress(++position, maximum);
        }
        root.remove_child(element);
        element = next;
    }
    games = std::move(loaded);
    return {};
}

TGame XmlDatabase::ReadGameFile(const std::filesystem::path& path) {
    pugi::xml_document document;
    if (!document.load_file(path.c_str()))
        return TGame{};
    const pugi::xml_node root = document.document_element();
    if (CountElements(root) != 1)
        return TGame{};
    return ReadGame(root.find_child([](const pugi::xml_node& node) { return node.type() == pugi::node_element; }));
}

std::string XmlDatabase::Serialize(std::span<const TGame> games) {
    return SerializeGames(games, games.size());
}

std::string XmlDatabase::Serialize(const TGameList& games) {
    return SerializeGames(games, games.Size());
}

std::expected<void, Error> XmlDatabase::Save(const std::filesystem::path& path, const TGameList& games) {
    return WriteFileAtomically(path, Serialize(games));
}

std::expected<void, Error> XmlDatabase::SaveGameFile(const std::filesystem::path& path, const TGame& game) {
    return WriteFileAtomically(path, Serialize(std::span<const TGame>(&game, 1)));
}

} // namespace vantrel
