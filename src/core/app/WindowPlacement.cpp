/*
 * Judges a remembered window rectangle against the desktop, clamps a rectangle into a work area,
 * and computes a default rectangle at 80% of the work area's size.
 */
#include "core/app/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

int EightyPercent(int length) {
    return static_cast<int>(std::nearbyint(0.8 * length));
}

} // namespace

std::optional<WindowPlacement::Rect> WindowPlacement::RememberedPlacement(const Remembered& remembered,
                                                                          int desktopWidth, int desktopHeight) {
    const auto& [x, y, width, height] = remembered;
    if (width < kMinimumWidth || height < kMinimumHeight)
        return std::nullopt;
    if (x == 0 && y == 0)
        return std::nullopt;
    // Rejects a window lying wholly off the desktop: on a 1920-wide desktop x = 1920 is refused,
    // and x = -500 with width 400 ends at -100 and is refused.
    if (x + width < 0 || y + height < 0 || x > desktopWidth - 1 || y > desktopHeight - 1)
        return std::nullopt;
    return Rect{x, y, width, height};
}

WindowPlacement::Rect WindowPlacement::KeepOnScreen(const Rect& placement, const Rect& workArea) {
    Rect kept = placement;
    kept.width = std::min(std::max(kept.width, std::min(kMinimumWidth, workArea.width)), workArea.width);
    kept.height = std::min(std::max(kept.height, std::min(kMinimumHeight, workArea.height)), workArea.height);
    // Size is settled first so the position clamps against it: in a work area from 0 of width
    // 1000, a 300-wide window at x 900 moves to x 700.
    kept.x = std::max(workArea.x, std::min(kept.x, workArea.x + workArea.width - kept.width));
    kept.y = std::max(workArea.y, std::min(kept.y, workArea.y + workArea.height - kept.height));
    return kept;
}

WindowPlacement::Rect WindowPlacement::DefaultPlacement(const Rect& workArea) {
    const int width = EightyPercent(workArea.width);
    const int height = EightyPercent(workArea.height);
    // Centred on the work area's size: width 1920 gives 1536 and x = 192.
    return Rect{(workArea.width - width) / 2, (workArea.height - height) / 2, width, height};
}

} // namespace vantrel
