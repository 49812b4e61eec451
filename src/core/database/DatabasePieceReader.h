#pragma once

#include "core/database/DatabasePieces.h"
#include "core/database/TGameList.h"
#include "core/database/XmlDatabase.h"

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
    // The games of the text, or nothing when the document's outline or one of its pieces does not
    // read as it must (a cut was in the wrong place): the text has then been parsed over, and the
    // document is to be read whole from its file.
    static std::optional<TGameList> Read(std::string& text, DatabasePieces::Content content,
                                         std::vector<DatabasePieces::Piece> pieces, bool useSecondThread,
                                         const XmlDatabase::Progress& progress, const XmlDatabase::GameVisitor& onGame);
};

} // namespace vantrel
