/*
 * Checks TKeelBlend, the component that sets a window's opacity from its published settings:
 * _Opacity clamped to 0..255, _BlendType, _Active and _TransparentColor. Each test builds a shown
 * BlendedWindow and changes the component through its setters or through QObject::setProperty by
 * name. It then reads back both the component's values and the opacity held by the widget and by
 * its native QWindow. Only an active Alpha blend is expected to make the window translucent, at
 * Opacity / 255, and switching off restores full opacity while keeping the settings. FadeOutStep
 * is expected to lower the opacity step by step and, on reaching zero, hide the window and reset.
 */
#include "gui/components/TKeelBlend.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

using BlendType = TKeelBlend::TBlendType;

// A shown window with its fade component, as the loading window holds one.
struct BlendedWindow {
    // Showing the window creates its native window, so windowHandle() is non-null when
    // ExpectOpacity asserts on it.
    BlendedWindow() {
        window.resize(120, 80);
        window.show();
    }

    // The opacity the window keeps and the one it handed to its native window. Without a
    // compositor nothing is seen on screen, so these are what the tests can read.
    void ExpectOpacity(double expected) const {
        EXPECT_DOUBLE_EQ(window.windowOpacity(), expected);
        ASSERT_NE(window.windowHandle(), nullptr);
        EXPECT_DOUBLE_EQ(window.windowHandle()->opacity(), expected);
    }

    QWidget window;
    // Created with the window as its owner, which is the window whose opacity it sets.
    TKeelBlend* blend = new TKeelBlend(&window);
};

double Alpha(int opacity) {
    return opacity / 255.0;
}

// The expected defaults are a black key colour, full opacity 255, the ColorKey blend and switched
// off, so the window stays at 1.0.
TEST(TKeelBlendTest, StartsOffOpaqueWithTheColourKeyAndLeavesTheWindowOpaque) {
    BlendedWindow shown;
    EXPECT_EQ(shown.blend->property("_TransparentColor").value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(shown.blend->property("_Opacity").toInt(), 255);
    EXPECT_EQ(shown.blend->property("_BlendType").value<BlendType>(), BlendType::ColorKey);
    EXPECT_FALSE(shown.blend->property("_Active").toBool());
    shown.ExpectOpacity(1.0);
}

// setProperty returns true only for names registered as Qt properties, so each ASSERT also checks
// that the name is published. An Opacity of 51 then shows as 51 / 255 = 0.2.
TEST(TKeelBlendTest, PublishedPropertiesActThroughTheirNames) {
    BlendedWindow shown;
    ASSERT_TRUE(shown.blend->setProperty("_TransparentColor", QColor(Qt::magenta)));
    ASSERT_TRUE(shown.blend->setProperty("_BlendType", QVariant::fromValue(BlendType::Alpha)));
    ASSERT_TRUE(shown.blend->setProperty("_Opacity", 51));
    ASSERT_TRUE(shown.blend->setProperty("_Active", true));

    EXPECT_EQ(shown.blend->TransparentColor(), QColor(Qt::magenta));
    EXPECT_EQ(shown.blend->BlendType(), BlendType::Alpha);
    EXPECT_EQ(shown.blend->Opacity(), 51);
    EXPECT_TRUE(shown.blend->Active());
    shown.ExpectOpacity(0.2);
}

TEST(TKeelBlendTest, OpacityIsKeptWithin0To255) {
    // Out-of-range values clamp to the nearest end: 300 and 256 keep 255, while -1 and -15 keep 0.
    // Each value goes through both the setter and setProperty.
    const struct {
        int set;
        int kept;
    } cases[] = {{300, 255}, {256, 255}, {255, 255}, {128, 128}, {1, 1}, {0, 0}, {-1, 0}, {-15, 0}};
    BlendedWindow shown;
    // Alpha and active are set first, so each kept value must show on the window as kept / 255.
    shown.blend->set_BlendType(BlendType::Alpha);
    shown.blend->set_Active(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        shown.blend->set_Opacity(c.set);
        EXPECT_EQ(shown.blend->Opacity(), c.kept);
        shown.ExpectOpacity(Alpha(c.kept));
        ASSERT_TRUE(shown.blend->setProperty("_Opacity", c.set));
        EXPECT_EQ(shown.blend->property("_Opacity").toInt(), c.kept);
    }
}

// Alpha alternates with the other two types, so switching back is checked to restore translucency,
// not only the first setting.
TEST(TKeelBlendTest, OnlyTheAlphaBlendMakesTheWindowTranslucent) {
    // Window opacity has no colour keying: ColorKey, like Opaque, leaves the window opaque.
    const struct {
        BlendType type;
        double shown;
    } cases[] = {{BlendType::Alpha, Alpha(100)},
                 {BlendType::ColorKey, 1.0},
                 {BlendType::Alpha, Alpha(100)},
                 {BlendType::Opaque, 1.0},
                 {BlendType::Alpha, Alpha(100)}};
    BlendedWindow shown;
    shown.blend->set_Opacity(100);
    shown.blend->set_Active(true);
    for (const auto& c : cases) {
        // The enum is traced as an int so that a failure names its case.
        SCOPED_TRACE(static_cast<int>(c.type));
        shown.blend->set_BlendType(c.type);
        shown.ExpectOpacity(c.shown);
    }
}

// While the component is off, its settings leave an opacity set elsewhere untouched; only
// set_Active(true) applies the stored Opacity of 60.
TEST(TKeelBlendTest, WhileOffSettingsChangeNothingUntilSwitchedOn) {
    BlendedWindow shown;
    // An opacity the window was given elsewhere, which a switched-off component leaves alone.
    shown.window.setWindowOpacity(Alpha(128));
    shown.blend->set_BlendType(BlendType::Alpha);
    shown.blend->set_Opacity(60);
    shown.blend->set_TransparentColor(Qt::red);
    shown.ExpectOpacity(Alpha(128));

    shown.blend->set_Active(true);
    shown.ExpectOpacity(Alpha(60));
}

TEST(TKeelBlendTest, SwitchingOffMakesTheWindowOpaqueAndKeepsTheSettings) {
    BlendedWindow shown;
    shown.blend->set_BlendType(BlendType::Alpha);
    shown.blend->set_Opacity(100);
    shown.blend->set_Active(true);

    // Switching off returns the window to 1.0, yet Opacity and BlendType keep their values, so
    // switching on again restores 100 / 255.
    shown.blend->set_Active(false);
    shown.ExpectOpacity(1.0);
    EXPECT_EQ(shown.blend->Opacity(), 100);
    EXPECT_EQ(shown.blend->BlendType(), BlendType::Alpha);

    shown.blend->set_Active(true);
    shown.ExpectOpacity(Alpha(100));
}

// The component is owned by a child control, yet the opacity lands on the top-level window: 51
// gives 0.2. The window is never shown, so only its widget opacity is read.
TEST(TKeelBlendTest, ActsOnTheWindowOfAControlThatOwnsIt) {
    QWidget window;
    auto* control = new QWidget(&window);
    auto* blend = new TKeelBlend(control);
    blend->set_BlendType(BlendType::Alpha);
    blend->set_Opacity(51);
    blend->set_Active(true);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 0.2);
}

TEST(TKeelBlendTest, FadeOutStepsDownToInvisibleThenHidesTheWindowAndResets) {
    const struct {
        int amount;
        int steps;
    } cases[] = {{15, 17}, {100, 3}, {255, 1}, {300, 1}};
    // Each case gets a fresh window that starts at 255. With 15, steps 1..16 fall to 255 - 240 =
    // 15 and the 17th reaches 0. With 100, the opacity goes 155, then 55, and the third step would
    // go below zero. With 255 or 300, the first step finishes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        BlendedWindow shown;
        shown.blend->set_BlendType(BlendType::Alpha);
        // Every step but the last returns false, switches the blend on and leaves the window
        // visible at the lowered opacity.
        for (int step = 1; step < c.steps; ++step) {
            ASSERT_FALSE(shown.blend->FadeOutStep(c.amount)) << "step " << step;
            EXPECT_TRUE(shown.blend->Active());
            EXPECT_EQ(shown.blend->Opacity(), 255 - step * c.amount);
            shown.ExpectOpacity(Alpha(255 - step * c.amount));
            EXPECT_TRUE(shown.window.isVisible());
        }

        // The finishing step returns true, hides the window, switches off and restores 255, so the
        // window is opaque again the next time it is shown.
        EXPECT_TRUE(shown.blend->FadeOutStep(c.amount));
        EXPECT_FALSE(shown.window.isVisible());
        EXPECT_FALSE(shown.blend->Active());
        EXPECT_EQ(shown.blend->Opacity(), 255);
        shown.ExpectOpacity(1.0);
    }
}

} // namespace
} // namespace vantrel
