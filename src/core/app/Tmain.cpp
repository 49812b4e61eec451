/*
 * Holds the program-wide state and carries out start-up checkpoints, switch parsing, identifier
 * generation and database loading and saving. LoadDatabase and SaveDatabase share a flag: a load
 * that finds the database file present but unreadable sets it, and the next save first renames
 * that file aside so its contents survive. In developer mode the value lists grow from every
 * loaded game, and new identifiers are redrawn until they are not among them.
 */
#include "core/app/Tmain.h"

#include "core/support/FileIo.h"
#include "core/support/Md5.h"
#include "core/support/TextRules.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace vantrel {
namespace {

// Printable characters without the blank and the apostrophe.
bool IsUgnCharacter(int code) {
    return (code >= 33 && code <= 38) || (code >= 40 && code <= 126);
}

} // namespace

// Members are built in declaration order, so Paths must stay declared before Settings, which takes
// its file path from it.
Tmain::Tmain(std::filesystem::path programFolder, std::vector<std::string> arguments)
    : DevMode(HasSwitch(arguments, "devmode"))
    , DebugMode(HasSwitch(arguments, "debug"))
    , Paths(programFolder)
    , Settings(Paths.SettingsFile())
    , random_(std::random_device{}()) {
    Checkpoint(0);
    if (DevMode)
        ValueLists.emplace();
}

bool Tmain::HasSwitch(const std::vector<std::string>& arguments, std::string_view name) {
    return std::any_of(arguments.begin(), arguments.end(), [name](const std::string& argument) {
        // The argument must be exactly one character longer than the name: "/DEBUG" matches
        // "debug", while "--debug" and "-debugger" do not.
        return argument.size() == name.size() + 1 && (argument[0] == '-' || argument[0] == '/') &&
               EqualsIgnoreCase(std::string_view(argument).substr(1), name);
    });
}

void Tmain::Checkpoint(int number) const {
    // Stored before the mode check, so LastCheckpoint is current even when no file is written.
    lastCheckpoint_ = number;
    if (!DebugMode)
        return;
    if (auto written = WriteFileAtomically(Paths.InProgramFolder("debug.txt"), std::to_string(number) + "\r\n");
        !written)
        throw std::runtime_error("Unable to write to " + written.error().message);
}

void Tmain::AddDefaultMessages() {
    for (const auto& [name, text] : MessageTable::EnglishDefaults())
        Messages.Add(name, text);
}

std::string Tmain::NewUGN() {
    std::uniform_int_distribution<int> draw(0, 254);
    std::string id;
    do {
        std::string characters;
        // Rejected codes are drawn again, so each of the 32 characters passes IsUgnCharacter.
        while (characters.size() < 32) {
            int code = draw(random_);
            while (!IsUgnCharacter(code))
                code = draw(random_);
            characters += static_cast<char>(code);
        }
        id = Md5Hex(characters);
    } while (ValueLists && ValueLists->UgnValues.Contains(id));
    return id;
}

std::string Tmain::NewUPD() {
    std::uniform_int_distribution<int> draw(0, 65534);
    std::string number;
    do
        number = std::to_string(draw(random_));
    while (number == "65535" || (ValueLists && ValueLists->UpdValues.Contains(number)));
    return number;
}

std::expected<void, Error> Tmain::LoadDatabase(TGameList& games, const std::filesystem::path& path,
                                               const XmlDatabase::Progress& progress) {
    XmlDatabase::GameVisitor gather;
    std::optional<DeveloperValueLists> gathered;
    if (ValueLists) {
        // Gathers into a copy, so a failed load leaves the existing value lists as they were.
        gathered = *ValueLists;
        gather = [&gathered](const TGame& game) { gathered->AddValuesOf(game); };
    }
    auto loaded = XmlDatabase::Load(path, games, progress, gather);
    std::error_code error;
    // A link that loops cannot be compared by what it leads to, only by its name.
    const bool isDatabaseFile =
        path == Paths.DatabaseFile() || std::filesystem::equivalent(path, Paths.DatabaseFile(), error);
    if (!loaded) {
        // A missing file is not marked unreadable, so the next save simply creates one.
        if (isDatabaseFile && loaded.error().code != ErrorCode::FileNotFound)
            databaseUnreadable_ = true;
        return loaded;
    }
    // A successful read of the database file clears any earlier unreadable mark.
    if (isDatabaseFile)
        databaseUnreadable_ = false;
    if (gathered)
        ValueLists = std::move(gathered);
    DatabaseLoaded = true;
    DatabaseModified = false;
    return {};
}

bool Tmain::DatabaseFileExists() const {
    std::error_code error;
    return std::filesystem::symlink_status(Paths.DatabaseFile(), error).type() != std::filesystem::file_type::not_found;
}

std::expected<void, Error> Tmain::MoveUnreadableDatabaseAside() {
    const std::filesystem::path database = Paths.DatabaseFile();
    std::error_code error;
    if (!DatabaseFileExists())
        return {};
    std::filesystem::path aside;
    // Tries "Vantrel.xml.unreadable", then ".unreadable.2", ".unreadable.3" and so on, taking the
    // first name that exists does not report.
    for (int attempt = 1;; ++attempt) {
        aside = database;
        aside += ".unreadable" + (attempt == 1 ? std::string() : "." + std::to_string(attempt));
        if (!std::filesystem::exists(aside, error))
            break;
    }
    std::filesystem::rename(database, aside, error);
    if (error)
        return std::unexpected(
            MakeError(ErrorCode::WriteFailed, "Unable to move the unreadable database aside: " + error.message()));
    setAsideDatabase_ = aside;
    return {};
}

std::expected<void, Error> Tmain::SaveDatabase(const TGameList& games) {
    // Moving the unreadable file aside first keeps this save from replacing it; if the move fails,
    // nothing is written.
    if (databaseUnreadable_) {
        if (auto moved = MoveUnreadableDatabaseAside(); !moved)
            return moved;
        databaseUnreadable_ = false;
    }
    if (auto saved = XmlDatabase::Save(Paths.DatabaseFile(), Paths.DatabaseBackupFile(), games); !saved)
        return saved;
    DatabaseLoaded = true;
    DatabaseModified = false;
    return {};
}

} // namespace vantrel
