#pragma once

#include "core/boxart/CaseScene.h"
#include "core/database/MediaPaths.h"

#include <QImage>
#include <QOpenGLFunctions>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class QOffscreenSurface;
class QOpenGLBuffer;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QOpenGLShaderProgram;
class QOpenGLTexture;
class QTimer;

namespace vantrel {

// The turning game case of the list pages (objectName GLSceneViewer1): a 100 x 140 OpenGL view
// of a flat box carrying the game's front and back box art, or the placeholder cover, with fixed
// spine and edge pictures. It turns by itself every 30 ms while it is on screen; the left mouse
// button turns it by hand, and three seconds after the last drag it snaps back to its starting
// orientation and turns by itself again. While it has the keyboard focus, the wheel anywhere in
// its window zooms it. It owns its two timers, named timer_autorotate and timer_enablerotate.
//
// Hidden or minimised, it neither turns nor draws: auto-rotation that is switched on then waits
// for the view to be on screen again.
//
// The case is drawn with OpenGL into an offscreen framebuffer and the finished 100 x 140 picture
// is painted like any other widget's, so that each turn repaints only this small area rather than
// having the whole window recomposed through OpenGL for every frame.
class BoxArtView : public QWidget, protected QOpenGLFunctions {
    Q_OBJECT

public:
    struct Timings {
        int autoRotateMs = 30;
        int enableRotateMs = 3000;
    };

    static constexpr int kWidth = 100;
    static constexpr int kHeight = 140;

    explicit BoxArtView(QWidget* parent = nullptr);
    explicit BoxArtView(Timings timings, QWidget* parent = nullptr);
    ~BoxArtView() override;

    // Loads a game's front and back box art; a face whose file does not exist gets the
    // placeholder. The case returns to its starting orientation and turns by itself. A file that
    // exists but is not a picture is an unexpected error: it throws, and nothing changes.
    void LoadBoxArt(const MediaPaths& paths, std::string_view gameId);
    void LoadBoxArtFiles(const std::filesystem::path& frontFile, const std::filesystem::path& backFile);
    // A list row was selected: loads the box art of the game its row key names (the key's first
    // 32 characters) unless that game is currentGameId, which it becomes. Returns whether the
    // game changed, so that selecting the same game again changes nothing.
    bool SelectGame(const MediaPaths& paths, std::string_view rowKey, std::string& currentGameId);
    // Both faces show the placeholder and the case turns by itself, from where it stands.
    void ShowPlaceholder();

    void StartAutoRotation();
    void StopAutoRotation();
    // Whether auto-rotation is switched on, on screen or not; a drag switches it off until the
    // pause after it runs out.
    bool AutoRotationOn() const { return autoRotationOn_; }
    // Whether the case is turning now: auto-rotation is on and the view is on screen.
    bool IsTurning() const;

    const CaseScene& Scene() const { return scene_; }
    // The picture the view shows now, drawn first if anything changed since the last one. Without
    // OpenGL it is all black.
    QImage Frame();

    // The auto-rotation tick: the case turns by 4 degrees about the camera's up axis.
    void timer_autorotateTimer();
    // The drag pause ran out: back to the starting orientation, turning by itself again.
    void timer_enablerotateTimer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetPictures(QImage front, QImage back);
    void UpdateTurning();
    // Something the picture shows changed: it is drawn again before it is next painted.
    void Redraw();
    // Sets OpenGL up on first use; false when there is none to be had.
    bool EnsureGl();
    void DrawCase();
    void CreateGeometry();
    void CreateProgram();
    void ReleaseGl();
    std::unique_ptr<QOpenGLTexture> MakeTexture(const QImage& picture) const;
    QOpenGLTexture& TextureFor(int faceIndex) const;

    CaseScene scene_;
    QTimer* timer_autorotate = nullptr;
    QTimer* timer_enablerotate = nullptr;
    bool autoRotationOn_ = false;
    bool onScreen_ = false;

    QImage placeholder_;
    QImage spine_;
    QImage edge_;
    QImage front_;
    QImage back_;
    bool picturesChanged_ = true;
    QImage frame_;
    bool frameStale_ = true;

    bool glFailed_ = false;
    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLContext> context_;
    // Drawn with 2x anti-aliasing into the first, resolved into the second to be read back.
    std::unique_ptr<QOpenGLFramebufferObject> multisampled_;
    std::unique_ptr<QOpenGLFramebufferObject> resolved_;
    std::unique_ptr<QOpenGLShaderProgram> program_;
    std::unique_ptr<QOpenGLBuffer> vertices_;
    std::unique_ptr<QOpenGLTexture> frontTexture_;
    std::unique_ptr<QOpenGLTexture> backTexture_;
    std::unique_ptr<QOpenGLTexture> spineTexture_;
    std::unique_ptr<QOpenGLTexture> edgeTexture_;
};

} // namespace vantrel
