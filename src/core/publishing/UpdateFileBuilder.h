#pragma once

#include "core/database/MediaPaths.h"
#include "core/database/TGameList.h"
#include "core/database/TVTLFile.h"

#include <string>
#include <vector>

namespace vantrel {

// What a developer command did: whether it ran to its end, and the messages, in order, that the
// window shows (the command line prints them).
struct BuildReport {
    bool completed = false;
    std::vector<std::string> messages;
};

// Builds the files the web service hands out: one compressed update file per game, the
// compressed update index, and "update_helper.txt", the list of update files with their update
// numbers used for uploading.
class UpdateFileBuilder {
public:
    UpdateFileBuilder(MediaPaths paths, const TGameList& games);

    // Every game to media/xbox/upd_xbox/<id>.upd, gzip-compressed.
    BuildReport WriteUpdateFiles() const;
    // "updates.vtl", gzip-compressed.
    BuildReport WriteUpdateIndex() const;
    // "update_helper.txt" from the update files found in media/xbox/upd_xbox.
    BuildReport WriteUpdateHelper() const;

    // The index entries for the games, in list order: a number that is not one gives 65535 for the
    // update number and 0 for the revision; each is kept in its low 16 bits.
    static TVTLFile BuildIndex(const TGameList& games);
    // The gzip-compressed one-game document of an update file.
    static std::string UpdateFileBytes(const TGame& game);

private:
    MediaPaths paths_;
    const TGameList& games_;
};

} // namespace vantrel
