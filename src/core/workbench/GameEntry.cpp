/*
 * Turns the entry editor's control values into a game record and applies it to the game list along
 * the add or edit path. It also derives what the editor shows: the up-down position from a stored
 * revision, the revision type text, and the flags carried in a list row's key. BuildRecord and
 * FlagsOfRowKey both walk FlagFieldsInWritingOrder, so the i-th check box and the i-th flag
 * character refer to the same field.
 */
#include "core/workbench/GameEntry.h"

#include "core/app/Tmain.h"
#include "core/lists/GameRow.h"
#include "core/support/TextRules.h"

namespace vantrel {
namespace {

// The memos show CR LF where the record keeps LF; a lone CR stays as it is.
std::string WithLineFeeds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the CR of a CR LF pair is dropped: "a\r\nb" becomes "a\nb", while "a\rb" keeps its
        // CR.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        result += text[i];
    }
    return result;
}

constexpr std::size_t kFlagStringLength = 26;

} // namespace

TGame GameEntry::BuildRecord(const EntryFields& fields) {
    TGame record;
    record.a = fields.title;
    record.b = fields.release;
    record.c = fields.country;
    record.d = fields.genre;
    record.e = fields.publisher;
    record.f = fields.developer;
    record.g = fields.rating;
    record.h = fields.players;
    record.i = fields.esrb;
    record.j = WithLineFeeds(fields.description);
    record.k = WithLineFeeds(fields.instructions);
    record.l = fields.ugn;
    record.m = fields.upd;
    record.n = std::to_string(fields.revision);
    const auto flags = FlagFieldsInWritingOrder();
    for (std::size_t i = 0; i < flags.size(); ++i)
        record.*(flags[i]->member) = FlagText(fields.flags[i]);
    return record;
}

GameEntry::SavePath GameEntry::PathFor(std::string_view buttonCaption) {
    return buttonCaption == kApplyChanges ? SavePath::Edit : SavePath::Add;
}

GameEntry::ListOutcome GameEntry::ApplyToGames(TGameList& games, const TGame& record, SavePath path,
                                               bool sameRevisionConfirmed) {
    if (path == SavePath::Add) {
        games.Append(record);
        return {ListChange::Added, games.Size() - 1};
    }
    const auto found = games.FindByTitle(record.a);
    if (!found)
        return {ListChange::NoSuchTitle, std::nullopt};
    // The revisions are compared as text, so "2" and "02" count as different.
    if (record.n == games[*found].n && !sameRevisionConfirmed)
        return {ListChange::NeedsConfirmation, std::nullopt};
    games.Replace(*found, record);
    return {ListChange::Replaced, *found};
}

int GameEntry::RevisionOf(std::string_view storedRevision) {
    const int revision = ParseInt(storedRevision, -1);
    // A text that does not parse yields the fallback -1, which is then clamped to 0 like any
    // negative number.
    return revision < 0 ? 0 : revision;
}

std::string_view GameEntry::RevisionTypeText(int revision) {
    // revision % 2 is -1 for an odd negative number, so testing against zero treats those as odd
    // as well.
    return revision % 2 != 0 ? "Revision Type: Data" : "Revision Type: Data + Media";
}

std::optional<std::array<bool, kFlagFieldCount>> GameEntry::FlagsOfRowKey(std::string_view rowKey) {
    const std::size_t start = GameRow::kIdLength + 1;
    const std::string_view flagString = rowKey.size() > start ? rowKey.substr(start) : std::string_view();
    if (flagString.size() != kFlagStringLength)
        return std::nullopt;
    std::array<bool, kFlagFieldCount> flags{};
    const auto fields = FlagFieldsInWritingOrder();
    std::size_t position = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A bar stands between two groups.
        if (i > 0 && fields[i]->group != fields[i - 1]->group)
            ++position;
        flags[i] = flagString[position++] == '1';
    }
    return flags;
}

EntryFields GameEntry::AddModeFields(std::string title, Tmain& main) {
    EntryFields fields;
    fields.title = std::move(title);
    fields.ugn = main.NewUGN();
    fields.upd = main.NewUPD();
    return fields;
}

} // namespace vantrel
