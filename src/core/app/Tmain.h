#pragma once

#include "core/app/ValueList.h"
#include "core/database/MediaPaths.h"
#include "core/database/TGameList.h"
#include "core/database/XmlDatabase.h"
#include "core/settings/IniFile.h"
#include "core/settings/MessageTable.h"
#include "core/support/Error.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantrel {

enum class SettingType { Integer, Boolean, Text };

// A setting's value; an empty value stands for a type the settings file cannot hold.
using SettingValue = std::variant<std::monostate, int, bool, std::string>;

// The distinct values of ten game fields, gathered while the database loads in developer mode:
// the first eight are the editor's choices, the last two the identifiers in use.
struct DeveloperValueLists {
    ValueList ReleaseValues;
    ValueList CountryValues;
    ValueList GenreValues;
    ValueList PublisherValues;
    ValueList DeveloperValues;
    ValueList RatingValues;
    ValueList PlayersValues;
    ValueList EsrbValues;
    ValueList UgnValues;
    ValueList UpdValues;

    void AddValuesOf(const TGame& game);
};

// The application object: the program folder and switches, the settings file, the message table,
// the game database in memory and the state the windows share, with the small services every
// part of the program uses.
class Tmain {
public:
    // The program folder and the command-line arguments (without the program name).
    Tmain(std::filesystem::path programFolder, std::vector<std::string> arguments);

    // A switch is an argument of "-" or "/" and the name, in any letter case.
    static bool HasSwitch(const std::vector<std::string>& arguments, std::string_view name);

    const bool DevMode;
    const bool DebugMode;
    // The program folder, ending in "/".
    const std::string ProgramFolder;
    const MediaPaths Paths;
    IniFile Settings;
    // Present in developer mode only.
    std::optional<DeveloperValueLists> ValueLists;
    MessageTable Messages;
    std::string LastSavedNotes;
    bool NotesLoading = false;
    bool ReadmeShown = false;
    bool RememberPlacement = true;
    bool DatabaseLoaded = false;
    bool DatabaseModified = false;
    std::string CurrentAllGamesId;
    std::string CurrentMyGamesId;
    TGameList Games;
    std::string MemberName;
    std::string MemberPassword;
    std::string SessionId;

    // In debug mode, records the last start-up step reached in "debug.txt". Throws when the file
    // system refuses the write.
    void Checkpoint(int number) const;

    std::string MessageText(std::string_view key) const { return Messages.Text(key); }
    // Adds the English texts of every message, as the program does before any language is read.
    void AddDefaultMessages();

    bool SettingExists(std::string_view section, std::string_view key) const;
    SettingValue ReadSetting(std::string_view section, SettingType type, std::string_view key) const;
    // False, and nothing written, for an empty value. Throws when the file system refuses the write.
    bool WriteSetting(std::string_view section, const SettingValue& value, std::string_view key);

    static std::int32_t ParseInt(std::string_view text, std::int32_t defaultValue);
    static std::string SafeFileName(std::string_view text);
    static bool IsJpegFile(const std::filesystem::path& path);
    static std::string FlagText(bool value);
    static std::vector<std::string> ListFiles(const std::filesystem::path& folder);
    static std::int64_t FileSizeOf(const std::filesystem::path& path);
    static bool ShellCopy(const std::filesystem::path& source, const std::filesystem::path& target);

    // Starts the random draws of NewUGN and NewUPD afresh from the seed.
    void SeedRandom(std::uint32_t seed) { random_.seed(seed); }
    // A new game id: the MD5 digest of 32 random printable characters; in developer mode drawn
    // again while it is already in use.
    std::string NewUGN();
    // A new update number: 0 to 65534, in developer mode drawn again while already in use.
    std::string NewUPD();

    // Replaces the list with the games of the file; sets DatabaseLoaded and clears DatabaseModified.
    // In developer mode the value lists gather the games' values. On failure nothing changes; a
    // database file that exists but cannot be read is remembered and moved aside before the next
    // save, so it is never overwritten.
    std::expected<void, Error> LoadDatabase(TGameList& games, const std::filesystem::path& path,
                                            const XmlDatabase::Progress& progress = {});
    // Writes the list to "Vantrel.xml" in the program folder; sets DatabaseLoaded and clears
    // DatabaseModified.
    std::expected<void, Error> SaveDatabase(const TGameList& games);
    static TGame ReadGameFile(const std::filesystem::path& path);
    static std::expected<void, Error> SaveGameFile(const TGame& game, const std::filesystem::path& path);

    // Where an unreadable database file was moved by the last save; empty when none was.
    const std::filesystem::path& SetAsideDatabase() const { return setAsideDatabase_; }

private:
    std::expected<void, Error> MoveUnreadableDatabaseAside();

    std::mt19937 random_;
    bool databaseUnreadable_ = false;
    std::filesystem::path setAsideDatabase_;
};

} // namespace vantrel
