#pragma once

#include <optional>

namespace vantrel {

// Where the main window goes when it is created: the remembered size and position when they are
// usable, otherwise 80 % of the monitor's work area, centred.
class WindowPlacement {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect&) const = default;
    };

    struct Remembered {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    static constexpr int kMinimumWidth = 780;
    static constexpr int kMinimumHeight = 480;

    // The remembered placement when it is at least the minimum size, not at 0,0, and at least
    // partly on the virtual desktop (width and height of all monitors together).
    static std::optional<Rect> RememberedPlacement(const Remembered& remembered, int desktopWidth, int desktopHeight);

    // 80 % of the work area, rounded half to even, centred within the work area's size; like the
    // remembered placement it is not offset by the work area's left and top.
    static Rect DefaultPlacement(const Rect& workArea);

    // The placement moved, and shrunk where it must, so that the whole window lies in the work area:
    // a placement remembered at another scale factor or on a larger screen would leave the status
    // bar out of reach. Only a work area smaller than the minimum size makes it smaller than that.
    static Rect KeepOnScreen(const Rect& placement, const Rect& workArea);
};

} // namespace vantrel
