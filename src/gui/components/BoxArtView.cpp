#include "gui/components/BoxArtView.h"

#include "core/boxart/CaseFace.h"
#include "core/support/FileIo.h"

#include <QApplication>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <stdexcept>
#include <vector>

// The pictures are compiled into this static library; naming the resource pulls them in.
static void InitBoxArtResources() {
    Q_INIT_RESOURCE(boxart);
}

namespace vantrel {
namespace {

// A row key starts with the game's id, 32 hexadecimal digits.
constexpr std::size_t kGameIdLength = 32;
constexpr int kVerticesPerFace = 4;
constexpr int kFloatsPerVertex = 5; // x, y, z, s, t

constexpr const char* kVertexShader = R"(
attribute vec3 position;
attribute vec2 pictureCoordinate;
uniform mat4 modelViewProjection;
varying vec2 coordinate;
void main() {
    coordinate = pictureCoordinate;
    gl_Position = modelViewProjection * vec4(position, 1.0);
}
)";

// Unlit decal: the picture as it is; only where a picture is transparent does the face's own
// emission colour show (the front and back pictures are made opaque).
constexpr const char* kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D picture;
uniform vec3 emission;
varying vec2 coordinate;
void main() {
    vec4 texel = texture2D(picture, coordinate);
    gl_FragColor = vec4(mix(emission, texel.rgb, texel.a), 1.0);
}
)";

QImage ResourcePicture(const char* name) {
    QImage picture(QStringLiteral(":/boxart/") + QLatin1String(name));
    if (picture.isNull())
        throw std::logic_error(std::string("the built-in picture is missing: ") + name);
    return picture;
}

// The picture of a box-art file; empty when there is no such file.
QImage BoxArtPicture(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return {};
    const auto bytes = ReadWholeFile(file);
    if (!bytes)
        throw std::runtime_error("the box art cannot be read: " + bytes.error().message);
    QImage picture = QImage::fromData(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())));
    if (picture.isNull())
        throw std::runtime_error("the box art is not a picture: " + file.string());
    // Box art is drawn opaque, whatever alpha its file may carry.
    return picture.convertToFormat(QImage::Format_RGB32);
}

QOpenGLFramebufferObjectFormat MultisampledFormat() {
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::Depth);
    format.setSamples(2);
    return format;
}

} // namespace

BoxArtView::BoxArtView(QWidget* parent)
    : BoxArtView(Timings{}, parent) {}

BoxArtView::BoxArtView(Timings timings, QWidget* parent)
    : QWidget(parent) {
    InitBoxArtResources();
    setObjectName(QStringLiteral("GLSceneViewer1"));
    setFixedSize(kWidth, kHeight);
    // Every pixel is painted from the frame: nothing underneath needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);

    placeholder_ = ResourcePicture("placeholder.jpg").convertToFormat(QImage::Format_RGB32);
    spine_ = ResourcePicture("spine.jpg");
    edge_ = ResourcePicture("edge.jpg");
    front_ = placeholder_;
    back_ = placeholder_;

    timer_autorotate = new QTimer(this);
    timer_autorotate->setObjectName(QStringLiteral("timer_autorotate"));
    timer_autorotate->setInterval(timings.autoRotateMs);
    timer_enablerotate = new QTimer(this);
    timer_enablerotate->setObjectName(QStringLiteral("timer_enablerotate"));
    timer_enablerotate->setInterval(timings.enableRotateMs);
    connect(timer_autorotate, &QTimer::timeout, this, &BoxArtView::timer_autorotateTimer);
    connect(timer_enablerotate, &QTimer::timeout, this, &BoxArtView::timer_enablerotateTimer);
}

BoxArtView::~BoxArtView() {
    ReleaseGl();
}

void BoxArtView::LoadBoxArt(const MediaPaths& paths, std::string_view gameId) {
    LoadBoxArtFiles(paths.FrontThumbnail(gameId).value_or(std::filesystem::path()),
                    paths.BackThumbnail(gameId).value_or(std::filesystem::path()));
}

void BoxArtView::LoadBoxArtFiles(const std::filesystem::path& frontFile, const std::filesystem::path& backFile) {
    // Both are read before anything changes, so a broken file leaves the view as it was.
    QImage front = BoxArtPicture(frontFile);
    QImage back = BoxArtPicture(backFile);
    StopAutoRotation();
    SetPictures(front.isNull() ? placeholder_ : std::move(front), back.isNull() ? placeholder_ : std::move(back));
    scene_.ResetOrientation();
    StartAutoRotation();
}

bool BoxArtView::SelectGame(const MediaPaths& paths, std::string_view rowKey, std::string& currentGameId) {
    const std::string_view id = rowKey.substr(0, kGameIdLength);
    if (id == currentGameId)
        return false;
    currentGameId = id;
    LoadBoxArt(paths, id);
    return true;
}

void BoxArtView::ShowPlaceholder() {
    SetPictures(placeholder_, placeholder_);
    StartAutoRotation();
}

void BoxArtView::StartAutoRotation() {
    autoRotationOn_ = true;
    UpdateTurning();
}

void BoxArtView::StopAutoRotation() {
    autoRotationOn_ = false;
    UpdateTurning();
}

bool BoxArtView::IsTurning() const {
    return timer_autorotate->isActive();
}

void BoxArtView::timer_autorotateTimer() {
    scene_.AutoRotateStep();
    Redraw();
}

void BoxArtView::timer_enablerotateTimer() {
    scene_.ResetOrientation();
    StartAutoRotation();
    timer_enablerotate->stop();
    Redraw();
}

void BoxArtView::SetPictures(QImage front, QImage back) {
    front_ = std::move(front);
    back_ = std::move(back);
    picturesChanged_ = true;
    Redraw();
}

void BoxArtView::Redraw() {
    frameStale_ = true;
    update();
}

void BoxArtView::UpdateTurning() {
    // Off screen the timer does not run at all, so a hidden view costs nothing.
    const bool turn = autoRotationOn_ && onScreen_;
    if (!turn)
        timer_autorotate->stop();
    else if (!timer_autorotate->isActive())
        timer_autorotate->start();
}

void BoxArtView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    scene_.PointerPressed(at.x(), at.y());
}

void BoxArtView::mouseMoveEvent(QMouseEvent* event) {
    // Moving over the view gives it the focus, and with it the wheel.
    setFocus(Qt::MouseFocusReason);
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    scene_.PointerDragged(at.x(), at.y());
    StopAutoRotation();
    timer_enablerotate->start();
    Redraw();
}

void BoxArtView::focusInEvent(QFocusEvent* event) {
    // The wheel zooms wherever the pointer is in the window, but only while the view has the
    // focus; the window's own wheel events are watched only for that long.
    qApp->installEventFilter(this);
    QWidget::focusInEvent(event);
}

void BoxArtView::focusOutEvent(QFocusEvent* event) {
    qApp->removeEventFilter(this);
    QWidget::focusOutEvent(event);
}

bool BoxArtView::eventFilter(QObject* watched, QEvent* event) {
    // Each turn of the wheel reaches the native window once, before it goes to the widget under
    // the pointer; it is left unhandled, so that widget scrolls as well.
    if (event->type() == QEvent::Wheel && watched == window()->windowHandle()) {
        scene_.Camera().Zoom(static_cast<QWheelEvent*>(event)->angleDelta().y());
        Redraw();
    }
    return QWidget::eventFilter(watched, event);
}

void BoxArtView::showEvent(QShowEvent* event) {
    onScreen_ = true;
    UpdateTurning();
    QWidget::showEvent(event);
}

void BoxArtView::hideEvent(QHideEvent* event) {
    // Also sent when the window is minimised, while the view still counts as visible.
    onScreen_ = false;
    UpdateTurning();
    QWidget::hideEvent(event);
}

bool BoxArtView::EnsureGl() {
    if (context_ || glFailed_)
        return context_ != nullptr;
    auto context = std::make_unique<QOpenGLContext>();
    auto surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(context->format());
    surface->create();
    if (!context->create() || !surface->isValid() || !context->makeCurrent(surface.get())) {
        glFailed_ = true;
        return false;
    }
    context_ = std::move(context);
    surface_ = std::move(surface);
    initializeOpenGLFunctions();
    CreateProgram();
    CreateGeometry();
    spineTexture_ = MakeTexture(spine_);
    edgeTexture_ = MakeTexture(edge_);
    resolved_ = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight, QOpenGLFramebufferObject::Depth);
    // Without blitting there is no resolving either: the case is then drawn without smoothing.
    if (QOpenGLFramebufferObject::hasOpenGLFramebufferBlit())
        multisampled_ = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight, MultisampledFormat());
    return true;
}

QImage BoxArtView::Frame() {
    if (!frameStale_)
        return frame_;
    if (EnsureGl() && context_->makeCurrent(surface_.get())) {
        DrawCase();
        frame_ = resolved_->toImage();
        context_->doneCurrent();
    } else {
        frame_ = QImage(kWidth, kHeight, QImage::Format_RGB32);
        frame_.fill(Qt::black);
    }
    frameStale_ = false;
    return frame_;
}

void BoxArtView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Frame());
}

void BoxArtView::CreateProgram() {
    program_ = std::make_unique<QOpenGLShaderProgram>();
    if (!program_->addShaderFromSourceCode(QOpenGLShader::Vertex, QLatin1String(kVertexShader)) ||
        !program_->addShaderFromSourceCode(QOpenGLShader::Fragment, QLatin1String(kFragmentShader)) ||
        !program_->link())
        throw std::runtime_error("the box-art shaders do not build: " + program_->log().toStdString());
}

void BoxArtView::CreateGeometry() {
    // Picture coordinates run from the picture's top-left corner, its first row.
    constexpr float kPictureCorners[kVerticesPerFace][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    std::vector<float> data;
    for (const CaseFace& face : CaseFace::All()) {
        const auto corners = face.Corners();
        for (int i = 0; i < kVerticesPerFace; ++i) {
            data.insert(data.end(), {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y),
                                     static_cast<float>(corners[i].z), kPictureCorners[i][0], kPictureCorners[i][1]});
        }
    }
    vertices_ = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer);
    vertices_->create();
    vertices_->bind();
    vertices_->allocate(data.data(), static_cast<int>(data.size() * sizeof(float)));
    vertices_->release();
}

std::unique_ptr<QOpenGLTexture> BoxArtView::MakeTexture(const QImage& picture) const {
    auto texture = std::make_unique<QOpenGLTexture>(picture, QOpenGLTexture::DontGenerateMipMaps);
    // Small pictures shown about their own size: nearest texels, no mipmaps, no wrapping.
    texture->setMinMagFilters(QOpenGLTexture::Nearest, QOpenGLTexture::Nearest);
    texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    return texture;
}

QOpenGLTexture& BoxArtView::TextureFor(int faceIndex) const {
    switch (CaseFace::All()[faceIndex].picture) {
    case CaseFace::Picture::Front:
        return *frontTexture_;
    case CaseFace::Picture::Back:
        return *backTexture_;
    case CaseFace::Picture::Spine:
        return *spineTexture_;
    case CaseFace::Picture::Edge:
        break;
    }
    return *edgeTexture_;
}

void BoxArtView::DrawCase() {
    if (picturesChanged_) {
        frontTexture_ = MakeTexture(front_);
        backTexture_ = MakeTexture(back_);
        picturesChanged_ = false;
    }
    QOpenGLFramebufferObject& target = multisampled_ ? *multisampled_ : *resolved_;
    target.bind();
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    program_->bind();
    vertices_->bind();
    const auto matrix = scene_.ModelViewProjection(kWidth, kHeight).ToFloats();
    glUniformMatrix4fv(program_->uniformLocation("modelViewProjection"), 1, GL_FALSE, matrix.data());
    program_->setUniformValue("picture", 0);
    const int position = program_->attributeLocation("position");
    const int coordinate = program_->attributeLocation("pictureCoordinate");
    program_->enableAttributeArray(position);
    program_->enableAttributeArray(coordinate);
    program_->setAttributeBuffer(position, GL_FLOAT, 0, 3, kFloatsPerVertex * sizeof(float));
    program_->setAttributeBuffer(coordinate, GL_FLOAT, 3 * sizeof(float), 2, kFloatsPerVertex * sizeof(float));

    const auto& faces = CaseFace::All();
    for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
        const CaseFace::Colour glow = faces[i].emission;
        program_->setUniformValue("emission", glow.red / 255.0f, glow.green / 255.0f, glow.blue / 255.0f);
        TextureFor(i).bind(0);
        glDrawArrays(GL_TRIANGLE_FAN, i * kVerticesPerFace, kVerticesPerFace);
    }

    program_->disableAttributeArray(position);
    program_->disableAttributeArray(coordinate);
    vertices_->release();
    program_->release();
    target.release();
    if (multisampled_)
        QOpenGLFramebufferObject::blitFramebuffer(resolved_.get(), multisampled_.get());
}

void BoxArtView::ReleaseGl() {
    if (!context_)
        return;
    // The textures and buffers belong to the context, which must be current to free them.
    context_->makeCurrent(surface_.get());
    multisampled_.reset();
    resolved_.reset();
    frontTexture_.reset();
    backTexture_.reset();
    spineTexture_.reset();
    edgeTexture_.reset();
    vertices_.reset();
    program_.reset();
    context_->doneCurrent();
}

} // namespace vantrel
