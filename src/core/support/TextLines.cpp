/*
 * SplitLines turns a text into lines on any of CR, LF or CR LF, the Join functions put lines back
 * together, and TextWithCrLf chains the two so that a text leaves with a CR LF after every line.
 */
#include "core/support/TextLines.h"

namespace vantrel {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // A CR directly followed by LF is one line end: skipping the LF keeps "a\r\nb" at two
        // lines, "a" and "b", rather than three with an empty one between.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Only text after the last line end forms a final line, so "a\n" gives just "a".
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += separator;
        text += lines[i];
    }
    return text;
}

std::string TextWithCrLf(std::string_view text) {
    if (text.empty())
        return {};
    std::vector<std::string> lines = SplitLines(text);
    // A line end at the very end of the text leaves an empty last line, which is kept.
    if (text.back() == '\n' || text.back() == '\r')
        lines.emplace_back();
    return JoinLinesCrLf(lines);
}

} // namespace vantrel
