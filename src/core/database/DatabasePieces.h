#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vantrel {

// Where the text of a database document can be cut so that its games are read piece by piece: the
// root's content is covered, in order, by pieces of about a given size, each starting at the start
// of the content or of a line whose first tag, after spaces and tabs, opens an element (an element
// line), and each counting the element lines it holds.
//
// The cuts are guesses made without reading the XML in full: they are right only when every piece
// then reads as a complete, well-formed sequence of elements. A cut that falls inside a comment, a
// CDATA section, an attribute value or a nested element leaves the piece before it unfinished, so
// that reading it fails and the document must be read whole instead. In a database written one
// game to a line, the lines counted are the games.
struct DatabasePieces {
    struct Piece {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t elementLines = 0;
    };

    // Where the root's content begins and ends.
    struct Content {
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    // Nothing when the document does not have the plain shape the cuts rely on: UTF-8 without a
    // byte order mark, a prolog of declarations and comments only, and a root element with content
    // and nothing but white space after it.
    static std::optional<Content> FindContent(std::string_view text);

    // The starts of the element lines of a text read block by block: each Scan looks at the lines
    // that a window of the text lets it tell, so that the text is scanned while fresh in the cache,
    // and the text never needs to be in memory whole.
    class LineScan {
    public:
        // Looks at text[offset, offset + window.size()): the window starts at or before KeepFrom()
        // and reaches past it.
        void Scan(std::string_view window, std::size_t offset);
        // The first offset of the text that the next Scan still needs to see.
        std::size_t KeepFrom() const { return lineFound_ ? indentEnd_ : searchedTo_; }
        const std::vector<std::size_t>& ElementLines() const { return elementLines_; }

    private:
        // The next line to look at, and how far its indentation has been passed, or none until the
        // end of the line before it has been read.
        std::size_t nextLine_ = 0;
        std::size_t indentEnd_ = 0;
        bool lineFound_ = false;
        std::size_t searchedTo_ = 0;
        std::vector<std::size_t> elementLines_;
    };

    // Pieces covering begin to end in order, each ending at the first element line at least
    // pieceBytes after its start, with the element lines each holds; elementLines are those of the
    // whole text, in order.
    static std::vector<Piece> Cut(const std::vector<std::size_t>& elementLines, std::size_t begin, std::size_t end,
                                  std::size_t pieceBytes);
};

} // namespace vantrel
