#pragma once

#include "core/net/WebTransport.h"

#include <functional>
#include <string>
#include <string_view>

namespace vantrel {

// Fetches one web address and scans the answer for tags. Callers set _URL, call Fetch and read
// FullText: what remains after the last ">", with line breaks as CR LF, which for the service's
// plain-text answers is the whole answer followed by one space for every 1,024 bytes read.
// Each event kind counts its own calls from 0 per Fetch; an event without a handler is not called
// and does not count. The texts handed to events are valid only during the call.
class TKeelWebParser {
public:
    using TOnTagEvent = std::function<void(std::string_view tagText, int index)>;
    using TOnImageTagEvent = TOnTagEvent;
    using TOnLinkTagEvent = TOnTagEvent;
    using TOnTextEvent = std::function<void(std::string_view pureText, int index)>;
    using TOnFullEvent = std::function<void(std::string_view fullText)>;

    static constexpr char kUserAgent[] = "keel_agent";
    static constexpr std::size_t kPieceSize = 1024;
    // No answer of the service's pages comes near this; a larger one is refused while it arrives.
    static constexpr std::size_t kMaxPageSize = std::size_t{16} << 20;

    explicit TKeelWebParser(WebTransport& transport);

    TOnImageTagEvent OnImageTag;
    TOnLinkTagEvent OnLinkTag;
    TOnTagEvent OnTag;
    TOnTextEvent OnText;
    TOnFullEvent OnFull;
    std::string _URL;

    // True when the address could be opened and its body read, whatever the status.
    bool Fetch();
    const std::string& FullText() const { return fullText_; }

    // Scans a body as Fetch does after reading it.
    void Scan(std::string_view body);

    // The body as the scan sees it: each 1,024-byte piece up to its first zero byte, then a space.
    static std::string PiecesWithSpaces(std::string_view body);
    // Every lone CR, lone LF, CR LF and LF CR becomes CR LF.
    static std::string AdjustLineBreaks(std::string_view text);

private:
    WebTransport& transport_;
    std::string fullText_;
};

} // namespace vantrel
