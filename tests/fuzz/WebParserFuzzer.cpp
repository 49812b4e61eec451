// The page fetcher's scanner on an answer from the web, and the membership decisions read from
// what it leaves.
//
// Each input must keep these promises, and the run stops on the first one broken:
// - the scan makes one round for each ">" of the text it sees, and each event kind counts its calls
//   from 0 without a gap; an image tag names "src" and a link tag "href";
// - the full text holds no ">" and only CR LF line breaks, and reaches the full-text event as it is;
// - the same answer fetched is scanned alike, its events numbered from 0 again;
// - a donor is a logged-in member; the start-up and the version check agree on a newer version; a
//   refused log-in, and only that, comes with the notice.

#include "core/net/MembershipCheck.h"
#include "core/net/TKeelWebParser.h"
#include "core/net/WebTransport.h"
#include "core/support/TextRules.h"
#include "fuzz/FuzzScratch.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::fuzz {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "web_parser: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// Answers every address with the fuzzer's input.
class InputTransport : public WebTransport {
public:
    explicit InputTransport(std::string_view body)
        : body_(body) {}
    bool DownloadToFile(const std::string&, const std::filesystem::path&, std::uintmax_t) override { return false; }
    std::optional<std::string> Fetch(const std::string&, std::size_t maxBytes) override {
        if (body_.size() > maxBytes)
            return std::nullopt;
        return std::string(body_);
    }

private:
    std::string_view body_;
};

// Each event kind's calls must be numbered 0, 1, 2, ...
struct Counter {
    int calls = 0;
    void Take(int index, const char* kind) {
        if (index != calls)
            Fail(std::string(kind) + " event " + std::to_string(calls) + " came numbered " + std::to_string(index));
        ++calls;
    }
};

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
    return ToLowerAscii(text).find(word) != std::string::npos;
}

bool OnlyCrLfBreaks(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return true;
}

// The full text the scan leaves.
std::string CheckScan(std::string_view body) {
    InputTransport transport(body);
    TKeelWebParser parser(transport);
    Counter tags, images, links, texts;
    int fullEvents = 0;
    std::string fullSeen;
    parser.OnTag = [&](std::string_view, int index) { tags.Take(index, "tag"); };
    parser.OnImageTag = [&](std::string_view tag, int index) {
        images.Take(index, "image tag");
        if (!ContainsIgnoringCase(tag, "src"))
            Fail("an image tag without \"src\": " + std::string(tag));
    };
    parser.OnLinkTag = [&](std::string_view tag, int index) {
        links.Take(index, "link tag");
        if (!ContainsIgnoringCase(tag, "href"))
            Fail("a link tag without \"href\": " + std::string(tag));
    };
    parser.OnText = [&](std::string_view, int index) { texts.Take(index, "text"); };
    parser.OnFull = [&](std::string_view fullText) {
        ++fullEvents;
        fullSeen = fullText;
    };
    parser.Scan(body);

    const std::string seen = TKeelWebParser::PiecesWithSpaces(body);
    const auto rounds = std::count(seen.begin(), seen.end(), '>');
    if (tags.calls != rounds)
        Fail(std::to_string(tags.calls) + " tag events for " + std::to_string(rounds) + " \">\"");
    if (images.calls > tags.calls || links.calls > tags.calls || texts.calls > tags.calls)
        Fail("more image, link or text events than tags");
    const std::string& full = parser.FullText();
    if (full.find('>') != std::string::npos)
        Fail("the full text holds a \">\"");
    if (!OnlyCrLfBreaks(full))
        Fail("the full text holds a line break other than CR LF");
    if (fullEvents != 1 || fullSeen != full)
        Fail("the full-text event did not see the full text once");

    // Each fetch numbers its events from 0 again.
    tags = images = links = texts = Counter{};
    parser._URL = "http://127.0.0.1/fuzz";
    if (!parser.Fetch() || parser.FullText() != full || tags.calls != rounds)
        Fail("the answer fetched is scanned otherwise than the answer itself");
    return full;
}

void CheckMembership(std::string_view fullText) {
    const auto startup = MembershipCheck::InterpretStartup(true, fullText);
    if (!startup.reached)
        Fail("a fetched answer counts as not reached");
    if (startup.donor && !startup.loggedIn)
        Fail("a donor who is not logged in: \"" + startup.lastAnswer + "\"");
    if (MembershipCheck::InterpretVersionCheck(true, fullText) != startup.newVersion)
        Fail("the version check and the start-up check disagree on a newer version");
    const auto logIn = MembershipCheck::InterpretLogIn(true, fullText);
    if (logIn.accepted == (logIn.message == MembershipCheck::kRejectedMessage))
        Fail("the log-in is " + std::string(logIn.accepted ? "accepted" : "refused") + " with the notice \"" +
             logIn.message + "\"");
}

} // namespace
} // namespace vantrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel::fuzz;
    CheckMembership(CheckScan(AsText(data, size)));
    return 0;
}
