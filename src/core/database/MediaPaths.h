#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Where the program keeps its files under the program folder. Every path that carries a game id
// is built only for a well-formed id (32 hexadecimal digits), so a name from a file or the
// service can never reach outside its folder.
class MediaPaths {
public:
    static constexpr std::string_view kMediaFolder = "media/xbox";
    static constexpr std::string_view kNotes = "notes";
    static constexpr std::string_view kThumbnailsFront = "thumbnails/front";
    static constexpr std::string_view kThumbnailsBack = "thumbnails/back";
    static constexpr std::string_view kBoxshotsFront = "boxshots/front";
    static constexpr std::string_view kBoxshotsBack = "boxshots/back";
    static constexpr std::string_view kUpdates = "updates";
    static constexpr std::string_view kUpdXbox = "upd_xbox";
    static constexpr std::string_view kUpdXboxRecent = "upd_xbox_recent";

    explicit MediaPaths(std::filesystem::path programFolder);

    const std::filesystem::path& ProgramFolder() const { return programFolder_; }
    std::filesystem::path InProgramFolder(std::string_view name) const;
    // The media folder's sub-folder, such as "thumbnails/front".
    std::filesystem::path SubFolder(std::string_view subFolder) const;

    std::filesystem::path DatabaseFile() const { return InProgramFolder("Vantrel.xml"); }
    // The database as it was before the last save, so that an unwanted update can be undone by hand.
    std::filesystem::path DatabaseBackupFile() const { return InProgramFolder("Vantrel.xml.bak"); }
    std::filesystem::path SettingsFile() const { return InProgramFolder("Vantrel.ini"); }
    std::filesystem::path MyGamesFile() const { return InProgramFolder("mygames.dat"); }
    std::filesystem::path MyNotesFile() const { return InProgramFolder("mynotes.txt"); }
    std::filesystem::path ReadmeFile() const { return InProgramFolder("readme.txt"); }
    std::filesystem::path UpdateIndexFile() const { return InProgramFolder("updates.vtl"); }
    std::filesystem::path UpdateHelperFile() const { return InProgramFolder("update_helper.txt"); }

    // Empty when the id is not 32 hexadecimal digits.
    std::optional<std::filesystem::path> GameFile(std::string_view subFolder, std::string_view id,
                                                  std::string_view extension) const;
    std::optional<std::filesystem::path> NotesFile(std::string_view id) const;
    std::optional<std::filesystem::path> FrontThumbnail(std::string_view id) const;
    std::optional<std::filesystem::path> BackThumbnail(std::string_view id) const;
    std::optional<std::filesystem::path> UpdateFile(std::string_view id) const;

    static bool IsGameId(std::string_view id);

private:
    std::filesystem::path programFolder_;
};

} // namespace vantrel
