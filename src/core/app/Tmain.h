#pragma once

#include "core/app/DeveloperValueLists.h"
#include "core/database/MediaPaths.h"
#include "core/database/TGameList.h"
#include "core/database/XmlDatabase.h"
#include "core/settings/IniFile.h"
#include "core/settings/MessageTable.h"
#include "core/support/Error.h"

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The application object: what the whole program shares. The switches, the paths of the data
// folder, the settings file, the message table, the member's credentials for this run, the game
// database in memory with its loaded and modified flags and its load and save rules, and the
// generation of new identifiers. Windows keep their own state.
class Tmain {
public:
    // The program folder and the command-line arguments (without the program name).
    Tmain(std::filesystem::path programFolder, std::vector<std::string> arguments);

    // A switch is an argument of "-" or "/" and the name, in any letter case.
    static bool HasSwitch(const std::vector<std::string>& arguments, std::string_view name);

    const bool DevMode;
    const bool DebugMode;
    const MediaPaths Paths;
    IniFile Settings;
    // Present in developer mode only.
    std::optional<DeveloperValueLists> ValueLists;
    MessageTable Messages;
    bool DatabaseLoaded = false;
    bool DatabaseModified = false;
    std::string CurrentAllGamesId;
    TGameList Games;
    std::string MemberName;
    std::string MemberPassword;
    std::string SessionId;

    // In debug mode, records the last start-up step reached in "debug.txt". Throws when the file
    // system refuses the write.
    void Checkpoint(int number) const;
    // The last start-up step reached, in any mode; -1 before the first. Atomic, so that a fatal
    // signal's handler can read it.
    const std::atomic<int>& LastCheckpoint() const { return lastCheckpoint_; }

    std::string MessageText(std::string_view key) const { return Messages.Text(key); }
    // Adds the English texts of every message, as the program does before any language is read.
    void AddDefaultMessages();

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
    // Whether there is a "Vantrel.xml" to load: anything at its place counts, a broken or looping
    // link too, so that loading it tells what is wrong instead of the program starting empty.
    bool DatabaseFileExists() const;
    // Writes the list to "Vantrel.xml" in the program folder, keeping the file it replaces as
    // "Vantrel.xml.bak"; sets DatabaseLoaded and clears DatabaseModified. A failed save leaves
    // "Vantrel.xml" as it was.
    std::expected<void, Error> SaveDatabase(const TGameList& games);

    // Where an unreadable database file was moved by the last save; empty when none was.
    const std::filesystem::path& SetAsideDatabase() const { return setAsideDatabase_; }

private:
    std::expected<void, Error> MoveUnreadableDatabaseAside();

    mutable std::atomic<int> lastCheckpoint_{-1};
    std::mt19937 random_;
    bool databaseUnreadable_ = false;
    std::filesystem::path setAsideDatabase_;
};

} // namespace vantrel
