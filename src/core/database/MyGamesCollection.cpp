/*
 * Answers questions about the saved collection by reading mygames.dat afresh through UserFiles on
 * each call that needs it, keeping nothing but the paths.
 */
#include "core/database/MyGamesCollection.h"

#include "core/database/UserFiles.h"
#include "core/support/TextRules.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

namespace vantrel {

MyGamesCollection::MyGamesCollection(MediaPaths paths)
    : paths_(std::move(paths)) {}

bool MyGamesCollection::Exists() const {
    // The error_code overload reports a failed query as not existing instead of throwing.
    std::error_code error;
    return std::filesystem::exists(paths_.MyGamesFile(), error);
}

std::vector<std::size_t> MyGamesCollection::Positions(const TGameList& games) const {
    if (!Exists())
        return {};
    return UserFiles::MatchMyGames(games, UserFiles(paths_).ReadMyGames());
}

bool MyGamesCollection::HoldsTitle(const std::vector<std::string_view>& collectedTitles, std::string_view title) {
    // Exact, case-sensitive comparison by a linear scan.
    return std::find(collectedTitles.begin(), collectedTitles.end(), title) != collectedTitles.end();
}

std::expected<void, Error> MyGamesCollection::Save(const std::vector<std::string>& ids) const {
    return UserFiles(paths_).WriteMyGames(ids);
}

std::optional<std::vector<bool>> MyGamesCollection::Checks(const std::vector<std::string>& ids,
                                                           bool markCollected) const {
    if (!Exists())
        return std::nullopt;
    // Lowercased into a set, so letter case is ignored and repeated ids collapse. With
    // markCollected clear, a collected id gets false and any other id gets true.
    std::unordered_set<std::string> collected;
    for (const std::string& line : UserFiles(paths_).ReadMyGames())
        collected.insert(ToLowerAscii(line));
    std::vector<bool> checks(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        checks[i] = collected.contains(ToLowerAscii(ids[i])) == markCollected;
    return checks;
}

} // namespace vantrel
