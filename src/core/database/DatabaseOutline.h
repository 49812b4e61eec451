#pragma once

#include "core/database/DatabasePieces.h"
#include "core/support/ReadOnlyFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// What a database file must be looked at for before its games are read piece by piece: the starts
// of its element lines, its first and last bytes (where the root's tags and the declarations are),
// and whether it holds a zero byte. It is read once, a block at a time into one buffer, so that the
// file is never in memory whole.
class DatabaseOutline {
public:
    // Nothing when the file cannot be read to its end (it shrank, or a read failed).
    static std::optional<DatabaseOutline> Read(const ReadOnlyFile& file);

    const std::vector<std::size_t>& ElementLines() const { return lines_.ElementLines(); }
    // The offset of the first zero byte, which no XML holds.
    std::optional<std::size_t> ZeroByte() const { return zeroByte_; }

    // Where the root's content begins and ends in the file, found from its first and last bytes alone;
    // nothing when the file does not have the plain shape (see DatabasePieces::FindContent) or its
    // root's tags lie farther inside than those bytes reach.
    std::optional<DatabasePieces::Content> FindContent() const;
    // The file without the root's content: the declarations, the root's start and end tags and what
    // surrounds them.
    std::string Outline(const DatabasePieces::Content& content) const;

private:
    DatabaseOutline() = default;

    DatabasePieces::LineScan lines_;
    std::optional<std::size_t> zeroByte_;
    std::size_t size_ = 0;
    // The file's first bytes, and its last ones from tailOffset_ on; a small file is all head.
    std::string head_;
    std::string tail_;
    std::size_t tailOffset_ = 0;
};

} // namespace vantrel
