/*
 * Builds paths under the program folder, and builds a path for one game's file only when the id
 * passes IsGameId.
 */
#include "core/database/MediaPaths.h"

#include <algorithm>
#include <cctype>

namespace vantrel {

MediaPaths::MediaPaths(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)) {}

std::filesystem::path MediaPaths::InProgramFolder(std::string_view name) const {
    return programFolder_ / name;
}

std::filesystem::path MediaPaths::SubFolder(std::string_view subFolder) const {
    return programFolder_ / kMediaFolder / subFolder;
}

std::optional<std::filesystem::path> MediaPaths::GameFile(std::string_view subFolder, std::string_view id,
                                                          std::string_view extension) const {
    if (!IsGameId(id))
        return std::nullopt;
    // The extension is appended to the id as text before joining, so it stays part of the file
    // name: a valid id with ".jpg" gives media/xbox/thumbnails/front/<id>.jpg under the program
    // folder.
    std::string name(id);
    name += extension;
    return SubFolder(subFolder) / name;
}

std::optional<std::filesystem::path> MediaPaths::NotesFile(std::string_view id) const {
    return GameFile(kNotes, id, ".txt");
}

std::optional<std::filesystem::path> MediaPaths::FrontThumbnail(std::string_view id) const {
    return GameFile(kThumbnailsFront, id, ".jpg");
}

std::optional<std::filesystem::path> MediaPaths::BackThumbnail(std::string_view id) const {
    return GameFile(kThumbnailsBack, id, ".jpg");
}

std::optional<std::filesystem::path> MediaPaths::UpdateFile(std::string_view id) const {
    return GameFile(kUpdXbox, id, ".upd");
}

bool MediaPaths::IsGameId(std::string_view id) {
    // Either letter case counts as a hex digit. Each char is cast to unsigned char because
    // std::isxdigit is undefined for negative values other than EOF.
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

} // namespace vantrel
