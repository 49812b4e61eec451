#pragma once

#include "core/database/MediaPaths.h"
#include "core/database/TGameList.h"
#include "core/support/Error.h"

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The user's own files: the collection "mygames.dat", the personal notes "mynotes.txt", the
// bundled "readme.txt" and the notes kept for each game. Texts are written with CR LF after every
// line and read with any line end; a text read back has its lines joined by line feeds.
class UserFiles {
public:
    explicit UserFiles(MediaPaths paths);

    // The lines of "mygames.dat" as they stand; empty when the file is missing.
    std::vector<std::string> ReadMyGames() const;
    std::expected<void, Error> WriteMyGames(const std::vector<std::string>& ids) const;

    std::optional<std::string> ReadMyNotes() const;
    std::expected<void, Error> WriteMyNotes(std::string_view text) const;
    std::optional<std::string> ReadReadme() const;

    std::optional<std::string> ReadGameNotes(std::string_view id) const;
    // Creates the notes folder when missing; false when the notes could not be saved.
    bool WriteGameNotes(std::string_view id, std::string_view text) const;

    // The positions of the collection's games: for each line in order, every game whose id is
    // exactly that line. A line that matches no game adds nothing.
    static std::vector<std::size_t> MatchMyGames(const TGameList& games, const std::vector<std::string>& lines);

    // A text file's lines joined by line feeds; empty when it cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    static std::expected<void, Error> WriteText(const std::filesystem::path& path, std::string_view text);

private:
    MediaPaths paths_;
};

} // namespace vantrel
