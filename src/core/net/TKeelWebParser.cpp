#include "core/net/TKeelWebParser.h"

#include "core/support/TextRules.h"

#include <algorithm>

namespace vantrel {
namespace {

bool ContainsIgnoreCase(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return EqualsIgnoreCase(std::string_view(&a, 1), std::string_view(&b, 1));
           }) != text.end();
}

// The first position at or after `from` of a character, for `from` values that never decrease:
// each search starts where the previous one cannot have looked, so a whole scan reads each
// character once.
class ForwardFinder {
public:
    ForwardFinder(std::string_view text, char wanted)
        : text_(text)
        , wanted_(wanted) {}

    std::size_t From(std::size_t from) {
        if (exhausted_ || (found_ != std::string_view::npos && found_ >= from))
            return found_;
        found_ = text_.find(wanted_, from);
        exhausted_ = found_ == std::string_view::npos;
        return found_;
    }

private:
    std::string_view text_;
    char wanted_;
    std::size_t found_ = std::string_view::npos;
    bool exhausted_ = false;
};

} // namespace

TKeelWebParser::TKeelWebParser(WebTransport& transport)
    : transport_(transport) {}

bool TKeelWebParser::Fetch() {
    fullText_.clear();
    const std::optional<std::string> body = transport_.Fetch(_URL, kMaxPageSize);
    if (!body)
        return false;
    Scan(*body);
    return true;
}

std::string TKeelWebParser::PiecesWithSpaces(std::string_view body) {
    std::string text;
    text.reserve(body.size() + body.size() / kPieceSize + 1);
    for (std::size_t offset = 0; offset < body.size(); offset += kPieceSize) {
        const std::string_view piece = body.substr(offset, kPieceSize);
        text += piece.substr(0, piece.find('\0'));
        text += ' ';
    }
    return text;
}

std::string TKeelWebParser::AdjustLineBreaks(std::string_view text) {
    std::string adjusted;
    adjusted.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            adjusted += c;
            continue;
        }
        adjusted += "\r\n";
        const char partner = c == '\r' ? '\n' : '\r';
        if (i + 1 < text.size() && text[i + 1] == partner)
            ++i;
    }
    return adjusted;
}

// The scan cuts the text after its first ">" round after round. Instead of cutting, `base` marks
// where the remaining text starts, and the first "<" and ">" are found by cursors that only move
// forward, so the whole scan is linear in the length of the page. `start`, the position just after
// the first "<" counted from 1 in the remaining text, keeps its value in rounds whose text holds
// no "<".
void TKeelWebParser::Scan(std::string_view body) {
    const std::string text = PiecesWithSpaces(body);
    const std::string_view all(text);
    ForwardFinder openers(all, '<');
    ForwardFinder closers(all, '>');
    int tagIndex = 0, imageIndex = 0, linkIndex = 0, textIndex = 0;
    std::size_t base = 0;
    std::size_t start = 0;

    while (true) {
        const std::size_t opener = openers.From(base);
        if (opener != std::string_view::npos)
            start = opener - base + 2;
        const std::size_t closer = closers.From(base);
        if (closer == std::string_view::npos)
            break;
        const std::size_t close = closer - base + 1;
        const std::string_view remaining = all.substr(base);
        const std::size_t first = std::max<std::size_t>(start, 1);
        const std::string_view tag = close > first ? remaining.substr(first - 1, close - first) : std::string_view();
        if (OnTag)
            OnTag(tag, tagIndex++);
        if (OnImageTag && ContainsIgnoreCase(tag, "src"))
            OnImageTag(tag, imageIndex++);
        if (OnLinkTag && ContainsIgnoreCase(tag, "href"))
            OnLinkTag(tag, linkIndex++);

        base = closer + 1;
        if (base < all.size() && all[base] != '<' && OnText) {
            const std::size_t next = openers.From(base);
            OnText(next == std::string_view::npos ? std::string_view() : all.substr(base, next - base), textIndex++);
        }
    }
    fullText_ = AdjustLineBreaks(all.substr(base));
    if (OnFull)
        OnFull(fullText_);
}

} // namespace vantrel
