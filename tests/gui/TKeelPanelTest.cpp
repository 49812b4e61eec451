/*
 * Checks TKeelPanel, a widget that paints a picture either tiled from its top left corner or
 * stretched over its whole area, and fills itself with its canvas colour when it has no picture.
 * Most tests render the panel with grab() and compare every pixel with an expected-colour function
 * built on the 16 by 16 QuarterPicture: TiledQuarter for tiling and StretchedQuarter for
 * stretching. Setting a picture resizes the panel to that picture, and clearing it keeps the size.
 * The last test shows the panel and reads the screen, waiting for pending paints, to check that
 * each setter repaints.
 */
#include "gui/components/TKeelPanel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

using Direction = TKeelPanel::TDirection;
using ExpectedColour = std::function<QColor(int x, int y)>;

const QColor kRed(Qt::red);
const QColor kBlue(Qt::blue);

// 16 by 16: the top left quarter red, the rest blue, so every copy and its scale can be seen.
QPixmap QuarterPicture() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(kBlue);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixelColor(x, y, kRed);
    return QPixmap::fromImage(image);
}

// A pixel is red when its place within its own 16-pixel copy lies in the top left 8 by 8. For
// example, (20, 3) is 4 into the second copy and red, while (10, 3) is blue.
QColor TiledQuarter(int x, int y) {
    return x % 16 < 8 && y % 16 < 8 ? kRed : kBlue;
}

ExpectedColour StretchedQuarter(QSize size) {
    // The red quarter scales with the panel to its left and top halves; in a 40 by 20 panel, a
    // pixel is red where x < 20 and y < 10.
    return [size](int x, int y) { return 2 * x < size.width() && 2 * y < size.height() ? kRed : kBlue; };
}

// Empty when every pixel of the image has its expected colour; else the count and the first one.
std::string Mismatches(const QImage& image, const ExpectedColour& expected) {
    // The test count++ == 0 records the text of the first mismatch only, while every mismatch is
    // still counted.
    int count = 0;
    std::string first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != expected(x, y) && count++ == 0)
                first = " pixels differ, first at (" + std::to_string(x) + ", " + std::to_string(y) +
                        "): " + image.pixelColor(x, y).name().toStdString() + " instead of " +
                        expected(x, y).name().toStdString();
    // Yields, for example, "3 pixels differ, first at (x, y): ... instead of ...", or an empty
    // string on a full match.
    return count == 0 ? std::string() : std::to_string(count) + first;
}

std::string SizeText(QSize size) {
    return std::to_string(size.width()) + " by " + std::to_string(size.height());
}

// grab() renders the panel into a pixmap without showing it on screen.
QImage Grabbed(TKeelPanel& panel) {
    return panel.grab().toImage();
}

TEST(TKeelPanelTest, WithoutAPictureFillsItselfWithTheCanvasColour) {
    TKeelPanel panel;
    panel.resize(30, 20);
    EXPECT_EQ(panel.property("_CanvasColor").value<QColor>(), QColor(Qt::black));
    // The default canvas colour is black, and the whole panel is expected to be filled with it.
    EXPECT_EQ(Mismatches(Grabbed(panel), [](int, int) { return QColor(Qt::black); }), "");

    // Without a picture, both styles must fill with the canvas colour, here set through its
    // published name.
    for (const Direction style : {Direction::bdTileImage, Direction::bdStretchImage}) {
        SCOPED_TRACE(static_cast<int>(style));
        panel.set_ImageStyle(style);
        ASSERT_TRUE(panel.setProperty("_CanvasColor", QColor(Qt::darkCyan)));
        EXPECT_EQ(Mismatches(Grabbed(panel), [](int, int) { return QColor(Qt::darkCyan); }), "");
    }
}

TEST(TKeelPanelTest, TilesThePictureByDefaultFromTheTopLeftCornerClippedAtTheEdges) {
    TKeelPanel panel;
    EXPECT_EQ(panel.property("_ImageStyle").value<Direction>(), Direction::bdTileImage);
    panel.set_Bitmap(QuarterPicture());
    // 40 by 20 holds copies at x = 0, 16, 32 and y = 0, 16, those on the right and bottom cut.
    for (const QSize size : {QSize(40, 20), QSize(16, 16), QSize(10, 48), QSize(3, 3)}) {
        SCOPED_TRACE(SizeText(size));
        panel.resize(size);
        const QImage shown = Grabbed(panel);
        // The grabbed image must match the panel size before its pixels are compared. The sizes
        // check clipping of copies on the right and bottom, including 3 by 3, which is smaller
        // than one copy.
        ASSERT_EQ(shown.size(), size);
        EXPECT_EQ(Mismatches(shown, TiledQuarter), "");
    }
}

TEST(TKeelPanelTest, StretchesThePictureOverTheWholePanel) {
    TKeelPanel panel;
    panel.set_Bitmap(QuarterPicture());
    ASSERT_TRUE(panel.setProperty("_ImageStyle", QVariant::fromValue(Direction::bdStretchImage)));
    // 64 by 64 enlarges the picture four times and 10 by 48 squeezes its width while stretching
    // its height; in every size the red part is the top left quarter of the panel.
    for (const QSize size : {QSize(40, 20), QSize(16, 16), QSize(10, 48), QSize(64, 64)}) {
        SCOPED_TRACE(SizeText(size));
        panel.resize(size);
        const QImage shown = Grabbed(panel);
        ASSERT_EQ(shown.size(), size);
        EXPECT_EQ(Mismatches(shown, StretchedQuarter(size)), "");
    }
}

// A 100 by 50 picture replaces the earlier 30 by 30 size. An empty pixmap then clears the picture,
// keeps the later 70 by 40 size and leaves the black canvas.
TEST(TKeelPanelTest, APictureSizesThePanelAndAnEmptyOneClearsItKeepingTheSize) {
    TKeelPanel panel;
    panel.resize(30, 30);
    QPixmap picture(100, 50);
    picture.fill(kRed);
    panel.set_Bitmap(picture);
    EXPECT_EQ(panel.size(), QSize(100, 50));
    EXPECT_EQ(panel.Bitmap().size(), QSize(100, 50));
    EXPECT_EQ(Mismatches(Grabbed(panel), [](int, int) { return kRed; }), "");

    panel.resize(70, 40);
    ASSERT_TRUE(panel.setProperty("_Bitmap", QPixmap()));
    EXPECT_TRUE(panel.Bitmap().isNull());
    EXPECT_EQ(panel.size(), QSize(70, 40));
    EXPECT_EQ(Mismatches(Grabbed(panel), [](int, int) { return QColor(Qt::black); }), "");
}

// What the shown panel looks like on the screen once its pending paints are done, or the last
// look when it never matches.
std::string ScreenMismatches(TKeelPanel& panel, const ExpectedColour& expected) {
    std::string mismatches;
    QElapsedTimer waited;
    waited.start();
    // Processes events so that pending paints run, then grabs the native window from the screen,
    // retrying until the grab matches or 2000 ms have passed. A grab of another size counts as not
    // yet shown.
    do {
        QCoreApplication::processEvents();
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(panel.winId()).toImage();
        mismatches = screen.size() == panel.size() ? Mismatches(screen, expected) : "not shown yet";
    } while (!mismatches.empty() && waited.elapsed() < 2000);
    return mismatches;
}

// After set_Bitmap the size is set back to 40 by 20 because a picture resizes the panel to its own
// 16 by 16. Clearing the picture must bring back the dark green canvas set earlier.
TEST(TKeelPanelTest, EveryChangeRepaintsTheShownPanel) {
    TKeelPanel panel;
    panel.resize(40, 20);
    panel.show();
    EXPECT_EQ(ScreenMismatches(panel, [](int, int) { return QColor(Qt::black); }), "");

    panel.set_CanvasColor(Qt::darkGreen);
    EXPECT_EQ(ScreenMismatches(panel, [](int, int) { return QColor(Qt::darkGreen); }), "");

    panel.set_Bitmap(QuarterPicture());
    panel.resize(40, 20);
    EXPECT_EQ(ScreenMismatches(panel, TiledQuarter), "");

    panel.set_ImageStyle(Direction::bdStretchImage);
    EXPECT_EQ(ScreenMismatches(panel, StretchedQuarter(QSize(40, 20))), "");

    panel.set_Bitmap(QPixmap());
    EXPECT_EQ(ScreenMismatches(panel, [](int, int) { return QColor(Qt::darkGreen); }), "");
}

} // namespace
} // namespace vantrel
