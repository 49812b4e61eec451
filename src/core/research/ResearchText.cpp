/*
 * Implements the research text cuts on string_view; the views they return point into the caller's
 * text, which must outlive them. The character counts step over UTF-8 continuation bytes, so a
 * count of 1 on "é" takes both of its bytes.
 */
#include "core/research/ResearchText.h"

#include <algorithm>
#include <cctype>

namespace vantrel::research {
namespace {

bool IsContinuationByte(char c) {
    // Continuation bytes have the form 10xxxxxx, such as the second byte 0xA9 of "é" (C3 A9).
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte offset just past the first `count` characters.
std::size_t OffsetAfterCharacters(std::string_view text, std::size_t count) {
    std::size_t offset = 0;
    // Each step takes one lead byte and the continuation bytes after it; a count beyond the text
    // ends at its size.
    for (std::size_t taken = 0; taken < count && offset < text.size(); ++taken) {
        ++offset;
        while (offset < text.size() && IsContinuationByte(text[offset]))
            ++offset;
    }
    return offset;
}

} // namespace

std::optional<std::string_view> TextAfter(std::string_view text, std::string_view marker) {
    const std::size_t found = text.find(marker);
    if (found == std::string_view::npos)
        return std::nullopt;
    return text.substr(found + marker.size());
}

std::optional<std::string_view> TextBefore(std::string_view text, std::string_view end) {
    const std::size_t found = text.find(end);
    if (found == std::string_view::npos)
        return std::nullopt;
    return text.substr(0, found);
}

std::optional<std::string_view> TextBeforeFirstOf(std::string_view text, std::initializer_list<std::string_view> ends) {
    // The ends are tried in list order, so a later end that occurs earlier in the text loses to an
    // earlier end that occurs anywhere.
    for (const std::string_view end : ends) {
        if (auto before = TextBefore(text, end))
            return before;
    }
    return std::nullopt;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string_view TakeCharacters(std::string_view text, std::size_t count) {
    return text.substr(0, OffsetAfterCharacters(text, count));
}

std::string_view DropCharacters(std::string_view text, std::size_t count) {
    return text.substr(OffsetAfterCharacters(text, count));
}

std::string_view DropLastCharacter(std::string_view text) {
    if (text.empty())
        return text;
    std::size_t last = text.size() - 1;
    // The walk goes back to the last lead byte, so "aé" (bytes a, C3, A9) gives "a".
    while (last > 0 && IsContinuationByte(text[last]))
        --last;
    return text.substr(0, last);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would match at every position, so the text is returned as it is.
    if (from.empty())
        return std::string(text);
    std::string result;
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
        result.append(text.substr(start, found - start)).append(to);
        // The search resumes after the replaced match, so "aaa" with "aa" replaced by "b" gives
        // "ba".
        start = found + from.size();
    }
    result.append(text.substr(start));
    return result;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    const auto sameLetter = [](char a, char b) {
        // Bytes are compared through std::tolower; an empty part is found in any non-empty text.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), sameLetter) != text.end();
}

} // namespace vantrel::research
