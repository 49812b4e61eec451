/*
 * Reads the members file into a map from each name to its password and level, and answers log-in
 * checks against that map. Load reads the file and passes its text to Parse, which splits it into
 * lines and hands each line to AddLine; the first bad line ends parsing. Level compares passwords
 * without stopping at the first character that differs.
 */
#include "MemberList.h"

#include "core/support/FileIo.h"

#include <algorithm>
#include <optional>

namespace vantrel::service {
namespace {

// Takes as long for a wrong password as for a right one of the same length, so the answer's timing
// does not reveal how many leading characters were right.
bool EqualInConstantTime(std::string_view left, std::string_view right) {
    // The length difference is recorded first because padding with 0 would otherwise make "ab"
    // equal "ab\0". The loop always runs over the longer length, so the time depends on the
    // lengths but not on where the characters differ.
    unsigned difference = left.size() == right.size() ? 0U : 1U;
    const size_t length = std::max(left.size(), right.size());
    for (size_t i = 0; i < length; ++i) {
        const auto a = static_cast<unsigned char>(i < left.size() ? left[i] : 0);
        const auto b = static_cast<unsigned char>(i < right.size() ? right[i] : 0);
        difference |= static_cast<unsigned>(a ^ b);
    }
    return difference == 0;
}

} // namespace

std::expected<MemberList, std::string> MemberList::Load(const std::filesystem::path& path) {
    const auto text = ReadWholeFile(path);
    if (!text)
        return std::unexpected("cannot read the members file " + path.string() + ": " + text.error().message);
    auto members = Parse(*text);
    if (!members)
        return std::unexpected(path.string() + ": " + members.error());
    return members;
}

std::expected<MemberList, std::string> MemberList::Parse(std::string_view text) {
    MemberList list;
    int lineNumber = 0;
    // lineNumber counts blank lines too, so a message names the line as an editor numbers it; a
    // last line without LF is taken whole.
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty())
            continue;
        // On a bad line the partly filled list is dropped, so the caller gets either all members
        // or none.
        if (auto problem = list.AddLine(line))
            return std::unexpected("line " + std::to_string(lineNumber) + ": " + *problem);
    }
    return list;
}

std::optional<std::string> MemberList::AddLine(std::string_view line) {
    const size_t firstTab = line.find('\t');
    const size_t secondTab = firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
    if (secondTab == std::string_view::npos)
        return "expected name, tab, password, tab, level";
    const std::string_view name = line.substr(0, firstTab);
    const std::string_view password = line.substr(firstTab + 1, secondTab - firstTab - 1);
    // The level is everything after the second tab, so a third tab makes it invalid, as in
    // "a\tpw\t2\tx"; an empty password is accepted.
    const std::string_view level = line.substr(secondTab + 1);
    if (name.empty())
        return "the member name is empty";
    if (level != "1" && level != "2")
        return "the level must be 1 or 2, not \"" + std::string(level) + "\"";
    // emplace leaves an existing entry untouched and returns false, which reveals the duplicate.
    if (!members_.emplace(std::string(name), Member{std::string(password), level == "1" ? 1 : 2}).second)
        return "member \"" + std::string(name) + "\" is listed twice";
    return std::nullopt;
}

int MemberList::Level(std::string_view name, std::string_view password) const {
    // The transparent comparator lets find take the string_view without building a string; an
    // unknown name returns at once, with no comparison.
    const auto member = members_.find(name);
    if (member == members_.end())
        return kNotAMember;
    return EqualInConstantTime(member->second.password, password) ? member->second.level : kNotAMember;
}

} // namespace vantrel::service
