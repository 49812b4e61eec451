#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::research {

// The small text cuts the research rules are written in. Every search is case-sensitive and finds
// the first occurrence. Counts of characters count UTF-8 characters, so a cut never splits one.

// The text after the first marker; nothing when the marker does not occur.
std::optional<std::string_view> TextAfter(std::string_view text, std::string_view marker);

// The text before the first end; nothing when the end does not occur.
std::optional<std::string_view> TextBefore(std::string_view text, std::string_view end);

// The text before the first of the ends that occurs, the ends tried in the order given (not the
// earliest in the text); nothing when none occurs.
std::optional<std::string_view> TextBeforeFirstOf(std::string_view text, std::initializer_list<std::string_view> ends);

bool Contains(std::string_view text, std::string_view part);

// The first `count` characters, or the whole text when it is shorter.
std::string_view TakeCharacters(std::string_view text, std::size_t count);
// The text without its first `count` characters.
std::string_view DropCharacters(std::string_view text, std::size_t count);
// The text without its last character.
std::string_view DropLastCharacter(std::string_view text);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// True when the ASCII letters of the part occur in the text in any letter case.
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

} // namespace vantrel::research
