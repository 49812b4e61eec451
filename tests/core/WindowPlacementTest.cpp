#include "core/app/WindowPlacement.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using Rect = WindowPlacement::Rect;

TEST(WindowPlacementTest, TheDefaultIsEightyPercentOfTheWorkAreaCentred) {
    EXPECT_EQ(WindowPlacement::DefaultPlacement({0, 0, 1280, 1024}), (Rect{128, 102, 1024, 819}));
    // 80 % of a whole number of pixels never ends in a half, so only plain rounding shows.
    EXPECT_EQ(WindowPlacement::DefaultPlacement({0, 0, 1365, 1001}), (Rect{136, 100, 1092, 801}));
    EXPECT_EQ(WindowPlacement::DefaultPlacement({0, 0, 1005, 1010}).width, 804);
    // Centred in the work area's size, not offset by its left and top.
    EXPECT_EQ(WindowPlacement::DefaultPlacement({100, 40, 1280, 1024}), (Rect{128, 102, 1024, 819}));
}

TEST(WindowPlacementTest, ARememberedPlacementIsUsedOnlyWhenItFits) {
    struct Case {
        WindowPlacement::Remembered remembered;
        bool used;
    };
    const Case cases[] = {
        {{10, 20, 800, 600}, true},    {{0, 0, 800, 600}, false},    // 0,0 means no placement was ever stored
        {{0, 5, 800, 600}, true},      {{10, 20, 779, 600}, false},  // narrower than the window may be
        {{10, 20, 800, 479}, false},   {{-800, 20, 800, 600}, true}, // right edge exactly at the desktop's left
        {{-801, 20, 800, 600}, false},                               // entirely left of the desktop
        {{10, -601, 800, 600}, false}, {{1919, 20, 800, 600}, true},
        {{1920, 20, 800, 600}, false}, // beyond the desktop's right edge
        {{10, 1080, 800, 600}, false},
    };
    for (const Case& c : cases) {
        const auto placement = WindowPlacement::RememberedPlacement(c.remembered, 1920, 1080);
        EXPECT_EQ(placement.has_value(), c.used)
            << c.remembered.x << "," << c.remembered.y << " " << c.remembered.width << "x" << c.remembered.height;
        if (placement) {
            EXPECT_EQ(*placement, (Rect{c.remembered.x, c.remembered.y, c.remembered.width, c.remembered.height}));
        }
    }
}

TEST(WindowPlacementTest, TheWindowIsKeptWhollyInTheWorkArea) {
    using Rect = WindowPlacement::Rect;
    struct Case {
        const char* what;
        Rect placement;
        Rect workArea;
        Rect kept;
    };
    const Case cases[] = {
        {"inside stays", {100, 80, 900, 600}, {0, 0, 1280, 1024}, {100, 80, 900, 600}},
        {"remembered at scale 1, shown at scale 2", {128, 102, 1024, 819}, {0, 0, 640, 512}, {0, 0, 640, 512}},
        {"below the minimum on a large screen", {10, 10, 500, 300}, {0, 0, 1280, 1024}, {10, 10, 780, 480}},
        {"off the right and bottom edges", {900, 700, 800, 500}, {0, 0, 1280, 1024}, {480, 524, 800, 500}},
        {"above and left of the work area", {-50, -20, 800, 500}, {0, 30, 1280, 994}, {0, 30, 800, 500}},
        {"a second screen's work area", {2000, 100, 900, 600}, {1280, 0, 1920, 1080}, {2000, 100, 900, 600}},
        {"larger than the work area", {0, 0, 2000, 1500}, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(WindowPlacement::KeepOnScreen(test.placement, test.workArea), test.kept) << test.what;
}

} // namespace
} // namespace vantrel
