#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vantrel {

// Where the text of a database document can be cut so that its games are read as two
// independent pieces: the root's content runs from contentBegin to contentEnd, and split is the
// start of a line whose first tag opens an element, near the middle.
//
// The cut is a guess made without reading the XML in full: it is right only when both pieces then
// read as complete, well-formed sequences of elements. A cut that falls inside a comment, a
// CDATA section, an attribute value or a nested element leaves the first piece unfinished, so
// that reading it fails and the document must be read whole instead.
struct DatabaseHalves {
    std::size_t contentBegin = 0;
    std::size_t split = 0;
    std::size_t contentEnd = 0;

    // Nothing when the document does not have the plain shape the cut relies on: UTF-8 without a
    // byte order mark, a prolog of declarations and comments only, a root element with content
    // and nothing but white space after it, and a line in the second half of the content that
    // starts with an element.
    static std::optional<DatabaseHalves> Find(std::string_view text);
};

} // namespace vantrel
