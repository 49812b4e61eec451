#pragma once

#include "core/database/DatabasePieces.h"
#include "core/database/TGameList.h"
#include "core/database/XmlDatabase.h"
#include "core/support/ReadOnlyFile.h"

#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// Reads the games of a database document of the plain shape piece by piece, as cut by
// DatabasePieces: each piece of the text is parsed in place and its elements turned into records at once, while they
// are fresh in the cache. With a second thread, the program's helper thread unless another reading holds it, both
// threads take the next piece in turn until all are read, each filling the records that belong to its pieces.
//
// Progress is reported and the games visited on the calling thread, in order.
class DatabasePieceReader {
public:
    // The games of the file, or nothing when the document's outline (the file without the root's
    // content) or one of its pieces does not read as it must (a cut was in the wrong place, or the
    // file changed since it was cut): the document is then to be read whole. Each thread reads its
    // pieces from the file into a buffer of its own that it uses again for the next.
    static std::optional<TGameList> Read(const ReadOnlyFile& file, const std::string& outline,
                                         std::vector<DatabasePieces::Piece> pieces, bool useSecondThread,
                                         const XmlDatabase::Progress& progress, const XmlDatabase::GameVisitor& onGame);
};

} // namespace vantrel
