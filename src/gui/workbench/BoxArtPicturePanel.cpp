/*
 * Builds one front or back box-art panel and keeps its picture and changed flag in a BoxArtPanel
 * that the owner reads through State(). A picture comes in through Browse, which takes a .jpg or
 * .bmp file; through a drop of image data or of a local picture file; or through LoadThumbnail,
 * which reads the stored thumbnail of the game id given by the currentId callback. Each of these
 * sets the state first and then shows it. Clear asks before emptying and deletes the stored
 * thumbnail file when there is one.
 */
#include "gui/workbench/BoxArtPicturePanel.h"

#include "core/imaging/JpegCodec.h"
#include "gui/workbench/RgbImageConversion.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QVBoxLayout>

namespace vantrel {
namespace {

// This gives the suffix of every child's object name, for example "img_boxart_front".
const char* SideName(BoxArtSide side) {
    return side == BoxArtSide::Front ? "front" : "back";
}

// A dropped picture comes as image data from another program, or as a picture file from a file
// manager.
QImage DroppedPicture(const QMimeData& data) {
    if (data.hasImage())
        return qvariant_cast<QImage>(data.imageData());
    // Only local files are tried, in the order given; the first that loads as a picture is taken
    // and the rest are ignored.
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            if (QImage picture(url.toLocalFile()); !picture.isNull())
                return picture;
    return {};
}

// Drag enter is decided without reading any file, so a drop may still turn out to hold no picture,
// and that drop is then ignored.
bool MayHoldPicture(const QMimeData& data) {
    if (data.hasImage())
        return true;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            return true;
    return false;
}

} // namespace

BoxArtPicturePanel::BoxArtPicturePanel(BoxArtSide side, const BoxArtThumbnails& thumbnails, Dialogs& dialogs,
                                       std::function<std::string()> currentId, QWidget* parent)
    : QWidget(parent)
    , side_(side)
    , thumbnails_(thumbnails)
    , dialogs_(dialogs)
    , currentId_(std::move(currentId)) {
    BuildPanel(side == BoxArtSide::Front ? QStringLiteral("Front Cover") : QStringLiteral("Back Cover"));
    setAcceptDrops(true);
    connect(btn_browse, &QPushButton::clicked, this, &BoxArtPicturePanel::btn_browseClick);
    connect(btn_boxart_clear, &QPushButton::clicked, this, &BoxArtPicturePanel::btn_boxart_clearClick);
}

void BoxArtPicturePanel::BuildPanel(const QString& caption) {
    const QString side = QLatin1String(SideName(side_));
    setObjectName(QStringLiteral("boxart_") + side);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lbl_side = new QLabel(caption, this);
    lbl_side->setObjectName(QStringLiteral("lbl_") + side);
    lbl_side->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbl_side);

    panel_boxart = new QFrame(this);
    panel_boxart->setObjectName(QStringLiteral("panel_boxart_") + side);
    panel_boxart->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_boxart->setLineWidth(1);
    // The frame is two pixels larger than the thumbnail so that its one-pixel sunken border fits
    // around the picture area placed at (1,1).
    panel_boxart->setFixedSize(BoxArtThumbnails::kWidth + 2, BoxArtThumbnails::kHeight + 2);
    panel_boxart->setAutoFillBackground(true);
    QPalette black = panel_boxart->palette();
    black.setColor(QPalette::Window, Qt::black);
    // The "No Picture" text takes the palette's dark colour against the black background.
    black.setColor(QPalette::WindowText, palette().color(QPalette::Dark));
    panel_boxart->setPalette(black);
    lbl_nopicture = new QLabel(QStringLiteral("No Picture"), panel_boxart);
    lbl_nopicture->setObjectName(QStringLiteral("lbl_nopicture_") + side);
    lbl_nopicture->setAlignment(Qt::AlignCenter);
    lbl_nopicture->setGeometry(1, 1, BoxArtThumbnails::kWidth, BoxArtThumbnails::kHeight);
    // The picture label covers the "No Picture" label in the same rectangle and is hidden while
    // empty, so the text shows through.
    img_boxart = new QLabel(panel_boxart);
    img_boxart->setObjectName(QStringLiteral("img_boxart_") + side);
    img_boxart->setGeometry(1, 1, BoxArtThumbnails::kWidth, BoxArtThumbnails::kHeight);
    img_boxart->hide();
    layout->addWidget(panel_boxart, 0, Qt::AlignHCenter);

    btn_browse = new QPushButton(QStringLiteral("Browse"), this);
    btn_browse->setObjectName(QStringLiteral("btn_") + side + QStringLiteral("_browse"));
    btn_boxart_clear = new QPushButton(QStringLiteral("Clear"), this);
    btn_boxart_clear->setObjectName(QStringLiteral("btn_boxart_") + side + QStringLiteral("_clear"));
    // Clear starts disabled because there is no picture yet.
    btn_boxart_clear->setEnabled(false);
    layout->addWidget(btn_browse);
    layout->addWidget(btn_boxart_clear);
}

void BoxArtPicturePanel::TakePicture(const RgbImage& image) {
    // BoxArtThumbnails turns any picture into the thumbnail-size picture the state keeps, before
    // it is shown.
    state_.picture = BoxArtThumbnails::TakePicture(image);
    ShowPicture();
}

void BoxArtPicturePanel::ShowPicture() {
    // A stored thumbnail shows at its own size, clipped by the panel like any other picture.
    img_boxart->setPixmap(QPixmap::fromImage(RgbImageConversion::ToQImage(state_.picture)));
    img_boxart->setVisible(!state_.picture.Empty());
}

void BoxArtPicturePanel::EmptyPicture() {
    state_.picture = {};
    img_boxart->clear();
    img_boxart->hide();
}

void BoxArtPicturePanel::LoadThumbnail() {
    // The changed flag is left untouched here, unlike in Browse and drop.
    state_.picture = thumbnails_.LoadThumbnail(side_, currentId_());
    ShowPicture();
    btn_boxart_clear->setEnabled(!state_.picture.Empty());
}

void BoxArtPicturePanel::btn_browseClick() {
    const QString file =
        dialogs_.AskOpenPicture(QStringLiteral("Browse for box art thumbnail images..."),
                                QStringLiteral("All (*.jpg *.bmp);;JPEG Images (*.jpg);;Bitmap Images (*.bmp)"));
    if (file.isEmpty())
        return;
    // A file with any other extension is ignored without a message.
    const QString extension = QFileInfo(file).suffix().toLower();
    if (extension != QLatin1String("jpg") && extension != QLatin1String("bmp"))
        return;
    const RgbImage picture = LoadChosenFile(file);
    if (picture.Empty()) {
        dialogs_.Inform(QStringLiteral("Sorry, the selected image did not load properly"));
        return;
    }
    TakePicture(picture);
    btn_boxart_clear->setEnabled(true);
    // The editor's save step reads this flag to decide whether the details need refreshing.
    state_.changed = true;
}

// A file that cannot be decoded is reported like an empty one instead of ending the program.
RgbImage BoxArtPicturePanel::LoadChosenFile(const QString& file) const {
    // The extension picks the reader: jpg goes through the core's JPEG codec, whose empty optional
    // becomes an empty picture; any other file is read by Qt as BMP, and a failed read gives a
    // null image and so an empty picture.
    if (QFileInfo(file).suffix().toLower() == QLatin1String("jpg"))
        return JpegCodec::Load(file.toStdString()).value_or(RgbImage{});
    return RgbImageConversion::FromQImage(QImage(file, "BMP"));
}

void BoxArtPicturePanel::btn_boxart_clearClick() {
    if (state_.picture.Empty())
        return;
    const auto file = thumbnails_.ThumbnailFile(side_, currentId_());
    std::error_code error;
    // The error_code overloads keep a failing check or removal from throwing; a failed check
    // counts as no stored file, so the shorter question is asked.
    const bool stored = file && std::filesystem::exists(*file, error);
    const bool yes =
        stored ? dialogs_.AskYesNo(QStringLiteral("Vantrel - Delete Box Art Confirmation"),
                                   QStringLiteral("Are you sure you want clear this box art thumbnail? The following "
                                                  "file will be deleted:\r\n") +
                                       QString::fromStdString(file->string()))
               : dialogs_.AskYesNo(QStringLiteral("Vantrel - Clear Box Art Confirmation"),
                                   QStringLiteral("Are you sure you want clear this box art thumbnail?"));
    if (!yes)
        return;
    if (stored)
        std::filesystem::remove(*file, error);
    EmptyPicture();
    btn_boxart_clear->setEnabled(false);
    state_.changed = false;
}

void BoxArtPicturePanel::dragEnterEvent(QDragEnterEvent* event) {
    // Without this acceptance, Qt never delivers the drop.
    if (event->mimeData() != nullptr && MayHoldPicture(*event->mimeData()))
        event->acceptProposedAction();
}

// A drop leaves the Clear button as it was: only browsing and loading decide it.
void BoxArtPicturePanel::dropEvent(QDropEvent* event) {
    const RgbImage picture = RgbImageConversion::FromQImage(DroppedPicture(*event->mimeData()));
    if (picture.Empty())
        return;
    // The drop is accepted only after a picture has actually been read from it.
    event->acceptProposedAction();
    TakePicture(picture);
    state_.changed = true;
}

} // namespace vantrel
