/*
 * Tests the box-art view, a 100 by 140 widget that draws a case with a front and a back picture
 * taken from the thumbnail files under a media folder, and turns it on a timer. The fixture writes
 * JPEG thumbnails into a temporary folder, loads them into a view, calls the timer slot directly
 * to turn the case by whole ticks, and reads the drawn frame back. Where a face lies on screen
 * comes from projecting its corners through the scene's model-view-projection matrix. The drag and
 * wheel fixtures feed synthetic mouse and wheel events, the first to a view built with its own
 * timings, the second inside a window beside a long list.
 */
#include "gui/components/BoxArtView.h"

#include "core/boxart/CaseFace.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace vantrel {
namespace {

constexpr std::string_view kGame = "cdbc99750350057aabb4495e55d3b395";
// No test writes thumbnails for this id except as a broken file, so loading it shows the
// placeholder.
constexpr std::string_view kOtherGame = "0123456789abcdef0123456789abcdef";
// The two colours differ by at least 100 in every channel, so no pixel can be near both within
// kTolerance.
const QColor kFrontColour(200, 40, 160);
const QColor kBackColour(40, 200, 60);
// With the 100 by 140 frame the first test expects, this is pixel (50, 70).
constexpr QPoint kCentre(BoxArtView::kWidth / 2, BoxArtView::kHeight / 2);
// One wheel notch toward the user, as the mouse reports it.
constexpr int kNotchTowardTheUser = -120;
// JPEG keeps flat colours within a few steps.
constexpr int kTolerance = 16;

// Each channel must be within the tolerance on its own; alpha is not compared.
bool Near(QColor a, QColor b, int tolerance = kTolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string Describe(QColor c) {
    return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue());
}

QImage OneColour(QColor colour) {
    QImage picture(BoxArtView::kWidth, BoxArtView::kHeight, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Four quarters of different colours: a picture turned or mirrored shows them elsewhere.
QImage Quarters(QColor topLeft, QColor topRight, QColor bottomLeft, QColor bottomRight) {
    QImage picture = OneColour(topLeft);
    QPainter painter(&picture);
    const int w = picture.width() / 2;
    const int h = picture.height() / 2;
    painter.fillRect(w, 0, w, h, topRight);
    painter.fillRect(0, h, w, h, bottomLeft);
    painter.fillRect(w, h, w, h, bottomRight);
    return picture;
}

class BoxArtViewTest : public ::testing::Test {
protected:
    BoxArtViewTest()
        : paths(dir.Path()) {}

    void WritePicture(const std::optional<std::filesystem::path>& file, const QImage& picture) const {
        // An ASSERT inside a void helper returns only from the helper, so the calling test carries
        // on after a failed write.
        ASSERT_TRUE(file);
        std::filesystem::create_directories(file->parent_path());
        // Quality 100 keeps the flat colour areas within kTolerance after the JPEG round trip.
        ASSERT_TRUE(picture.save(QString::fromStdString(file->string()), "JPG", 100));
    }

    void Show(QWidget& widget) const {
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }

    // Converted so that frames compare with == and pixelColor reads the same format whatever the
    // view renders.
    static QImage Frame(BoxArtView& view) { return view.Frame().convertToFormat(QImage::Format_RGB32); }

    // Calls the timer slot directly, one tick per call, so the turn does not depend on real time;
    // the tests use 45 ticks to bring the back to the camera.
    static void Turn(BoxArtView& view, int steps) {
        for (int step = 0; step < steps; ++step)
            view.timer_autorotateTimer();
    }

    // Where a face facing the camera lies in the view, in pixels from the top left.
    static QRectF FaceOnScreen(const BoxArtView& view, const CaseFace& face) {
        // Uses the view's current size, so it gives the right place only once the view is shown
        // and sized.
        const Matrix4 mvp = view.Scene().ModelViewProjection(view.width(), view.height());
        auto pixel = [&](Vec3 p) {
            const Matrix4::Clip clip = mvp.Map(p);
            // Divides by w to get coordinates from -1 to 1, then flips y because pixel rows grow
            // downward; a clip x/w of 0 lands at half the width, 50 in the 100-pixel view.
            return QPointF((clip.x / clip.w + 1) * view.width() / 2, (1 - clip.y / clip.w) * view.height() / 2);
        };
        const auto corners = face.Corners();
        // Corners 3 and 1 are taken as top left and bottom right; a face seen from behind or
        // upside down gives a negative width or height, which the asserts below refuse.
        return QRectF(pixel(corners[3]), pixel(corners[1]));
    }

    // Every pixel wholly inside the face shows the picture's texel at that place, or one beside it.
    static void ExpectFaceShows(const QImage& frame, QRectF face, const QImage& picture) {
        ASSERT_GT(face.width(), 4) << "the face is seen from the front, left to right";
        ASSERT_GT(face.height(), 4) << "and top to bottom";
        int checked = 0;
        int wrong = 0;
        // Starts one pixel inside the rounded-up edge and stops two short of the far edge, leaving
        // out border pixels that mix face and background.
        for (int y = int(std::ceil(face.top())) + 1; y + 2 <= face.bottom(); ++y) {
            for (int x = int(std::ceil(face.left())) + 1; x + 2 <= face.right(); ++x) {
                // The pixel centre as a fraction of the face, scaled to the picture: a centre 10.5
                // pixels into a face 48 pixels wide, over a picture 100 texels wide, gives texel
                // 21.
                const int s = int((x + 0.5 - face.left()) / face.width() * picture.width());
                const int t = int((y + 0.5 - face.top()) / face.height() * picture.height());
                const QColor shown = frame.pixelColor(x, y);
                bool found = false;
                // Any of the 5 by 5 texels around the expected one may match, clamped at the
                // picture's edges, to allow for rounding and filtering.
                for (int dt = -2; dt <= 2 && !found; ++dt)
                    for (int ds = -2; ds <= 2 && !found; ++ds) {
                        const QPoint texel(std::clamp(s + ds, 0, picture.width() - 1),
                                           std::clamp(t + dt, 0, picture.height() - 1));
                        found = Near(shown, picture.pixelColor(texel));
                    }
                ++checked;
                if (!found) {
                    ++wrong;
                    ADD_FAILURE() << "pixel " << x << "," << y << " shows " << Describe(shown) << ", texel " << s << ","
                                  << t << " is " << Describe(picture.pixelColor(s, t));
                }
            }
        }
        // Requiring 40 checked pixels keeps a face seen nearly edge-on from passing on a handful.
        EXPECT_GE(checked, 40);
        EXPECT_EQ(wrong, 0);
    }

    // Loaded from the Qt resources, the same picture a face shows when its file is missing.
    static QImage Placeholder() { return QImage(QStringLiteral(":/boxart/placeholder.jpg")); }

    test::TempDir dir;
    MediaPaths paths;
};

TEST_F(BoxArtViewTest, TheFrontFacesTheCameraAndFortyFiveTicksLaterTheBack) {
    WritePicture(paths.FrontThumbnail(kGame), OneColour(kFrontColour));
    WritePicture(paths.BackThumbnail(kGame), OneColour(kBackColour));
    BoxArtView view;
    view.LoadBoxArt(paths, kGame);
    Show(view);

    QImage frame = Frame(view);
    // The frame has the widget's fixed size, 100 by 140.
    EXPECT_EQ(frame.size(), QSize(100, 140));
    EXPECT_TRUE(Near(frame.pixelColor(kCentre), kFrontColour)) << Describe(frame.pixelColor(kCentre));
    // The front is 96 pixels wide: a strip at each side shows the background.
    EXPECT_EQ(frame.pixelColor(0, 70), QColor(Qt::black)) << "the background";
    EXPECT_EQ(frame.pixelColor(99, 70), QColor(Qt::black));

    Turn(view, 45);
    frame = Frame(view);
    EXPECT_TRUE(Near(frame.pixelColor(kCentre), kBackColour)) << Describe(frame.pixelColor(kCentre));
}

TEST_F(BoxArtViewTest, BothPicturesShowUprightAndUnmirroredOnTheirFaces) {
    const QImage front = Quarters(Qt::red, Qt::green, Qt::blue, Qt::yellow);
    const QImage back = Quarters(Qt::cyan, Qt::magenta, Qt::white, QColor(255, 128, 0));
    WritePicture(paths.FrontThumbnail(kGame), front);
    WritePicture(paths.BackThumbnail(kGame), back);
    BoxArtView view;
    view.LoadBoxArt(paths, kGame);
    Show(view);
    // Read back from the files, as the view got them.
    const QImage frontFile(QString::fromStdString(paths.FrontThumbnail(kGame)->string()));
    const QImage backFile(QString::fromStdString(paths.BackThumbnail(kGame)->string()));

    // Face 0 carries the front picture and face 1 the back.
    ExpectFaceShows(Frame(view), FaceOnScreen(view, CaseFace::All()[0]), frontFile);
    Turn(view, 45);
    ExpectFaceShows(Frame(view), FaceOnScreen(view, CaseFace::All()[1]), backFile);
}

TEST_F(BoxArtViewTest, AFaceWithoutItsFileShowsThePlaceholder) {
    WritePicture(paths.BackThumbnail(kGame), OneColour(kBackColour));
    BoxArtView view;
    view.LoadBoxArt(paths, kGame);
    Show(view);
    // The front has no file here, so face 0 must show the placeholder while the back keeps its
    // picture.
    ExpectFaceShows(Frame(view), FaceOnScreen(view, CaseFace::All()[0]), Placeholder());
    Turn(view, 45);
    EXPECT_TRUE(Near(Frame(view).pixelColor(kCentre), kBackColour)) << "only the front had no file";

    // Neither file, or an id that is no id at all: the placeholder on both faces.
    for (const std::string_view id : {kOtherGame, std::string_view("../../etc/passwd")}) {
        // Loading again replaces the pictures loaded before, even when neither file exists.
        view.LoadBoxArt(paths, id);
        ExpectFaceShows(Frame(view), FaceOnScreen(view, CaseFace::All()[0]), Placeholder());
        Turn(view, 45);
        ExpectFaceShows(Frame(view), FaceOnScreen(view, CaseFace::All()[1]), Placeholder());
    }
}

TEST_F(BoxArtViewTest, AFileThatIsNoPictureThrowsAndLeavesTheViewAsItWas) {
    WritePicture(paths.FrontThumbnail(kGame), OneColour(kFrontColour));
    BoxArtView view;
    view.LoadBoxArt(paths, kGame);
    Show(view);
    Turn(view, 3);
    const QImage before = Frame(view);

    // Written as raw bytes rather than through WritePicture, so the back thumbnail of kOtherGame
    // exists but is no JPEG, while its front does not exist.
    dir.Write("media/xbox/thumbnails/back/" + std::string(kOtherGame) + ".jpg", "not a picture");
    EXPECT_THROW(view.LoadBoxArt(paths, kOtherGame), std::runtime_error);
    // The whole frame is equal, so the failed load kept both pictures and the three ticks of turn.
    EXPECT_EQ(Frame(view), before) << "same pictures, same orientation";
    EXPECT_TRUE(view.IsTurning());
}

TEST_F(BoxArtViewTest, LoadingResetsTheTurnButThePlaceholderDoesNot) {
    WritePicture(paths.FrontThumbnail(kGame), OneColour(kFrontColour));
    BoxArtView view;
    Show(view);
    EXPECT_FALSE(view.AutoRotationOn()) << "off until it is switched on";

    Turn(view, 45);
    // Loading after 45 ticks brings the front back to the camera, and the view reports itself
    // turning although auto-rotation was never switched on.
    view.LoadBoxArt(paths, kGame);
    EXPECT_TRUE(Near(Frame(view).pixelColor(kCentre), kFrontColour)) << "back at the starting orientation";
    EXPECT_TRUE(view.IsTurning());

    view.StopAutoRotation();
    Turn(view, 45);
    view.ShowPlaceholder();
    EXPECT_TRUE(view.IsTurning());
    // The model's x axis still maps to almost -x, so the case stays half turned.
    EXPECT_LT(view.Scene().ToWorld({1, 0, 0}).x, -0.99) << "still showing its back";
    ExpectFaceShows(Frame(view), FaceOnScreen(view, CaseFace::All()[1]), Placeholder());
}

TEST_F(BoxArtViewTest, SelectingARowLoadsItsGameOnlyWhenTheGameChanges) {
    WritePicture(paths.FrontThumbnail(kGame), OneColour(kFrontColour));
    BoxArtView view;
    Show(view);
    std::string current;
    // A row key whose part before the first bar is the game id; SelectGame must write that id into
    // current.
    const std::string rowKey = std::string(kGame) + "|1|0|1|0|0";

    EXPECT_TRUE(view.SelectGame(paths, rowKey, current));
    EXPECT_EQ(current, kGame);
    EXPECT_TRUE(Near(Frame(view).pixelColor(kCentre), kFrontColour));

    Turn(view, 45);
    EXPECT_FALSE(view.SelectGame(paths, rowKey, current)) << "the same game again changes nothing";
    // kGame has no back thumbnail, so after 45 ticks the centre shows the placeholder at that
    // pixel if the case was not turned back.
    EXPECT_TRUE(Near(Frame(view).pixelColor(kCentre), QColor(Placeholder().pixelColor(50, 70))))
        << "not turned back: the placeholder back still faces the camera";

    // A bare id without the bar fields is accepted as well.
    EXPECT_TRUE(view.SelectGame(paths, kOtherGame, current));
    EXPECT_EQ(current, kOtherGame);
}

TEST_F(BoxArtViewTest, TheCaseTurnsOnlyWhileOnScreen) {
    QWidget window;
    window.resize(300, 200);
    // The view sits in a larger window so that minimising the window can be tested apart from the
    // view's own show and hide.
    auto* view = new BoxArtView(&window);
    // Hidden before the window is shown, so auto-rotation starts while the view is off screen.
    view->hide();
    auto* timer = view->findChild<QTimer*>(QStringLiteral("timer_autorotate"));
    ASSERT_NE(timer, nullptr);
    Show(window);

    view->StartAutoRotation();
    EXPECT_TRUE(view->AutoRotationOn());
    EXPECT_FALSE(timer->isActive()) << "hidden: the timer does not even run";

    view->show();
    EXPECT_TRUE(timer->isActive());
    const Vec3 start = view->Scene().ToWorld({1, 0, 0});
    // Polls in 10 ms steps, up to about a second, for the first tick instead of one fixed wait.
    for (int wait = 0; wait < 100 && view->Scene().ToWorld({1, 0, 0}) == start; ++wait)
        QTest::qWait(10);
    EXPECT_NE(view->Scene().ToWorld({1, 0, 0}), start) << "it turned by itself";

    view->hide();
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(view->AutoRotationOn()) << "it turns again once shown";
    view->show();
    EXPECT_TRUE(timer->isActive());

    window.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(timer->isActive()) << "minimised";
    // Taken while minimised, so that restoring can be shown to resume rather than reset the turn.
    const Vec3 stood = view->Scene().ToWorld({1, 0, 0});
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(timer->isActive()) << "restored";
    EXPECT_EQ(view->Scene().ToWorld({1, 0, 0}), stood) << "from where it stood";

    view->StopAutoRotation();
    EXPECT_FALSE(timer->isActive());
    view->hide();
    view->show();
    EXPECT_FALSE(timer->isActive()) << "switched off stays off";
}

class DragTest : public BoxArtViewTest {
protected:
    // A long auto-rotation tick, so that no tick can come between the snap-back and the checks.
    DragTest()
        : view(BoxArtView::Timings{1000, 100}) {}

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        // The global position is derived from the view, so both coordinates in the event agree.
        QMouseEvent event(type, at, view.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }

    // Exact equality holds only at the starting orientation, where no rounding has happened.
    bool Upright() const { return view.Scene().ToWorld({1, 0, 0}) == Vec3{1, 0, 0}; }

    BoxArtView view;
};

TEST_F(DragTest, OnlyTheLeftButtonTurnsTheCase) {
    Show(view);
    view.StartAutoRotation();
    // Right and middle drags, followed by a plain move, must leave the case upright and still
    // turning.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        Mouse(QEvent::MouseButtonPress, {50, 70}, button, button);
        Mouse(QEvent::MouseMove, {70, 90}, Qt::NoButton, button);
        Mouse(QEvent::MouseButtonRelease, {70, 90}, button, Qt::NoButton);
    }
    Mouse(QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(Upright());
    EXPECT_TRUE(view.IsTurning());

    Mouse(QEvent::MouseButtonPress, {50, 70}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {60, 70}, Qt::NoButton, Qt::LeftButton);
    // Ten pixels to the right: -10 degrees about the camera's up axis.
    const Vec3 facing = view.Scene().ToWorld({1, 0, 0});
    // Within 1e-9 of the cosine and sine of 10 degrees, so each pixel of horizontal drag turns the
    // case by exactly one degree.
    EXPECT_NEAR(facing.x, std::cos(10 * std::numbers::pi / 180), 1e-9);
    EXPECT_NEAR(facing.z, std::sin(10 * std::numbers::pi / 180), 1e-9);
}

TEST_F(DragTest, AfterADragTheCaseRestsThenSnapsBackAndTurnsAgain) {
    // The pause timer that runs while the case rests after a drag; the test waits for it to run
    // out before checking the snap-back.
    auto* pause = view.findChild<QTimer*>(QStringLiteral("timer_enablerotate"));
    ASSERT_NE(pause, nullptr);
    Show(view);
    view.StartAutoRotation();
    Mouse(QEvent::MouseButtonPress, {50, 70}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {55, 80}, Qt::NoButton, Qt::LeftButton);
    // Both moves change x and y, so the case leaves upright about more than one axis.
    Mouse(QEvent::MouseMove, {58, 84}, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(Upright());
    EXPECT_FALSE(view.IsTurning()) << "it rests while dragged";
    EXPECT_TRUE(pause->isActive());
    Mouse(QEvent::MouseButtonRelease, {58, 84}, Qt::LeftButton, Qt::NoButton);

    // Waits in 10 ms steps, at most about a second, for the pause to end.
    for (int wait = 0; wait < 100 && pause->isActive(); ++wait)
        QTest::qWait(10);
    EXPECT_FALSE(pause->isActive());
    EXPECT_TRUE(Upright()) << "snapped back";
    EXPECT_TRUE(view.IsTurning());
}

class WheelTest : public BoxArtViewTest {
protected:
    WheelTest() {
        window.resize(400, 200);
        auto* layout = new QHBoxLayout(&window);
        list = new QListWidget(&window);
        // 200 rows are enough for the list to scroll; both widgets are owned by the window through
        // its layout.
        for (int row = 0; row < 200; ++row)
            list->addItem(QString::number(row));
        layout->addWidget(list);
        view = new BoxArtView(&window);
        layout->addWidget(view);
    }

    // One turn of the wheel with the pointer over the list, as the window system hands it on.
    void WheelOverList(int delta) {
        // The centre of the list's viewport in window coordinates, where the wheel is delivered.
        const QPoint at = list->viewport()->mapTo(&window, list->viewport()->rect().center());
        QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent to the window's QWindow rather than to a widget, so Qt itself routes it to the
        // widget under the pointer, the list; the view can zoom only by seeing the event on its
        // way there.
        QCoreApplication::sendEvent(window.windowHandle(), &wheel);
    }

    void PointerOverView() {
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), view->mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }

    QWidget window;
    QListWidget* list = nullptr;
    BoxArtView* view = nullptr;
};

TEST_F(WheelTest, TheWheelZoomsOnlyWhileTheViewHasTheFocusAndStillScrollsTheList) {
    Show(window);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    list->setFocus();
    WheelOverList(kNotchTowardTheUser);
    // 29 is the focal length the view starts with.
    EXPECT_EQ(view->Scene().Camera().FocalLength(), 29) << "not focused: nothing zooms";
    EXPECT_GT(list->verticalScrollBar()->value(), 0) << "the list scrolled";

    PointerOverView();
    ASSERT_TRUE(view->hasFocus()) << "moving the pointer over the view gives it the focus";
    const int scrolled = list->verticalScrollBar()->value();
    const QImage large = view->Frame();
    WheelOverList(kNotchTowardTheUser);
    // One notch toward the user takes 4 off the focal length, from 29 to 25.
    EXPECT_EQ(view->Scene().Camera().FocalLength(), 25);
    EXPECT_GT(list->verticalScrollBar()->value(), scrolled) << "the wheel was not swallowed";

    list->setFocus();
    WheelOverList(kNotchTowardTheUser);
    EXPECT_EQ(view->Scene().Camera().FocalLength(), 25) << "the focus went back to the list";

    PointerOverView();
    for (int notch = 0; notch < 4; ++notch)
        WheelOverList(kNotchTowardTheUser);
    // Four notches at 4 each would reach 9, yet the focal length ends at 10.
    EXPECT_EQ(view->Scene().Camera().FocalLength(), 10);

    // Drawn smaller: the front, 5.25 wide at a distance of 15, spans 5.25 x 29 x 9.5 / 15 pixels
    // (the scene scale) at the start and 5.25 x 10 x 9.5 / 15 now, give or take the smoothed edges.
    auto caseWidth = [](const QImage& frame) {
        int lit = 0;
        for (int x = 0; x < frame.width(); ++x)
            lit += frame.pixelColor(x, frame.height() / 2) != QColor(Qt::black);
        return lit;
    };
    // At focal length 29 the front spans about 96.4 pixels.
    EXPECT_GE(caseWidth(large), 96);
    EXPECT_LE(caseWidth(large), 98);
    // At focal length 10 the front spans about 33.25 pixels.
    EXPECT_GE(caseWidth(view->Frame()), 33);
    EXPECT_LE(caseWidth(view->Frame()), 35);
    // A positive delta of 45, less than a notch and away from the user, zooms out from 10 to 12.
    WheelOverList(45);
    EXPECT_EQ(view->Scene().Camera().FocalLength(), 12);
}

} // namespace
} // namespace vantrel
