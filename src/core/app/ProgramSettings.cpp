/*
 * Maps each setting the program keeps to a fixed section and key of the settings file and converts
 * between file text and typed values. Reads that must know whether a key is present go through
 * Exists, so an absent key becomes an empty optional rather than a default. List layouts use keys
 * built from the list name, such as "allgames_widths", and store their widths as one
 * comma-separated text.
 */
#include "core/app/ProgramSettings.h"

#include "core/support/TextRules.h"

namespace vantrel {
namespace {

constexpr std::string_view kMembership = "membership";
constexpr std::string_view kMemberKey = "m";
constexpr std::string_view kPasswordKey = "p";

constexpr std::string_view kSettings = "settings";
constexpr std::string_view kRememberKey = "fs";
constexpr std::string_view kLeftKey = "fx";
constexpr std::string_view kTopKey = "fy";
constexpr std::string_view kWidthKey = "fw";
constexpr std::string_view kHeightKey = "fh";

constexpr std::string_view kLists = "lists";

constexpr std::string_view kCommunity = "community";
constexpr std::string_view kPaymentHostKey = "payment_host";
constexpr std::string_view kDonationBusinessKey = "donation_business";

} // namespace

// Checks for the file before the key, so a first start without a settings file reports every key
// absent.
bool ProgramSettings::Exists(std::string_view section, std::string_view key) const {
    return file_.FileExists() && file_.KeyExists(section, key);
}

std::string ProgramSettings::MemberName() const {
    return file_.ReadString(kMembership, kMemberKey, "");
}

void ProgramSettings::SetMemberName(std::string_view member) {
    file_.Write(kMembership, kMemberKey, member);
}

// Present whenever the key exists, even with an empty value, so MemberCredentials can tell an
// empty old password from none.
std::optional<std::string> ProgramSettings::LegacyPassword() const {
    if (!Exists(kMembership, kPasswordKey))
        return std::nullopt;
    return file_.ReadString(kMembership, kPasswordKey, "");
}

void ProgramSettings::EraseLegacyPassword() {
    file_.EraseKey(kMembership, kPasswordKey);
}

std::optional<bool> ProgramSettings::RememberPlacement() const {
    if (!Exists(kSettings, kRememberKey))
        return std::nullopt;
    return file_.ReadBool(kSettings, kRememberKey, false);
}

void ProgramSettings::SetRememberPlacement(bool remember) {
    file_.WriteBool(kSettings, kRememberKey, remember);
}

// All four keys must exist; one missing key yields nothing rather than a window built from zeros.
std::optional<WindowPlacement::Remembered> ProgramSettings::Placement() const {
    for (std::string_view key : {kLeftKey, kTopKey, kWidthKey, kHeightKey})
        if (!Exists(kSettings, key))
            return std::nullopt;
    return WindowPlacement::Remembered{
        file_.ReadInteger(kSettings, kLeftKey, 0), file_.ReadInteger(kSettings, kTopKey, 0),
        file_.ReadInteger(kSettings, kWidthKey, 0), file_.ReadInteger(kSettings, kHeightKey, 0)};
}

void ProgramSettings::SetPlacement(const WindowPlacement::Remembered& placement) {
    // One replacement of the file for the four values: a move writes them many times a second.
    file_.WriteSection(kSettings, {{std::string(kLeftKey), std::to_string(placement.x)},
                                   {std::string(kTopKey), std::to_string(placement.y)},
                                   {std::string(kWidthKey), std::to_string(placement.width)},
                                   {std::string(kHeightKey), std::to_string(placement.height)}});
}

namespace {

std::string ListKey(std::string_view list, std::string_view what) {
    return std::string(list) + "_" + std::string(what);
}

// "125,100,60": positive numbers only, or nothing.
std::optional<std::vector<int>> ParseWidths(std::string_view text, int columns) {
    std::vector<int> widths;
    // Splits at each comma: "125,100,60" with columns 3 gives {125, 100, 60}. A piece that
    // ParseInt reads as zero or less, including its -1 fallback, rejects the whole text. A
    // trailing comma ends the loop without a further piece, so "125,100,60," gives the same
    // result.
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const int width = ParseInt(text.substr(0, comma), -1);
        if (width <= 0)
            return std::nullopt;
        widths.push_back(width);
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    // A count that differs from the column count, such as two widths for three columns, rejects
    // the stored layout.
    if (static_cast<int>(widths.size()) != columns)
        return std::nullopt;
    return widths;
}

} // namespace

std::optional<ProgramSettings::ListLayout> ProgramSettings::Layout(std::string_view list, int columns) const {
    auto widths = ParseWidths(file_.ReadString(kLists, ListKey(list, "widths"), ""), columns);
    const int sortSection = file_.ReadInteger(kLists, ListKey(list, "sort"), -1);
    // The sort column must be a section index from 0 to columns - 1; a missing key reads as -1 and
    // fails.
    if (!widths || sortSection < 0 || sortSection >= columns)
        return std::nullopt;
    return ListLayout{std::move(*widths), sortSection, file_.ReadBool(kLists, ListKey(list, "descending"), false),
                      file_.ReadInteger(kLists, ListKey(list, "fontsize"), 0)};
}

void ProgramSettings::SetLayout(std::string_view list, const ListLayout& layout) {
    std::string widths;
    // Joins the widths in the form ParseWidths reads back: {125, 100} becomes "125,100".
    for (const int width : layout.widths)
        widths += (widths.empty() ? "" : ",") + std::to_string(width);
    file_.Write(kLists, ListKey(list, "widths"), widths);
    file_.WriteInteger(kLists, ListKey(list, "sort"), layout.sortSection);
    file_.WriteBool(kLists, ListKey(list, "descending"), layout.descending);
    file_.WriteInteger(kLists, ListKey(list, "fontsize"), layout.fontPoints);
}

// Falls back to the built-in host when the settings file names none.
std::string ProgramSettings::PaymentHost() const {
    return file_.ReadString(kCommunity, kPaymentHostKey, kDefaultPaymentHost);
}

std::string ProgramSettings::DonationBusiness() const {
    return file_.ReadString(kCommunity, kDonationBusinessKey, kDefaultDonationBusiness);
}

} // namespace vantrel
