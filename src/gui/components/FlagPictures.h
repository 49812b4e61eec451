#pragma once

#include <QPixmap>

namespace vantrel {

// The 16 x 16 flag pictures of the fourteen regions, by region index (0 Australia to 13 USA), as
// the Origins cells and the region pickers show them.
class FlagPictures {
public:
    static constexpr int kCount = 14;

    // A null pixmap for an index outside 0 to 13.
    static QPixmap ForRegion(int index);
};

} // namespace vantrel
