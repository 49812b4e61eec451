#pragma once

#include "core/workbench/BoxArtThumbnails.h"
#include "gui/support/Dialogs.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>

namespace vantrel {

// One box-art panel of the entry editor, front or back: its caption, the 100 by 140 picture on a
// black panel that reads "No Picture" while empty, Browse and Clear, and the drop of a picture or
// a picture file. The picture and its changed flag are the core's BoxArtPanel, which the editor's
// save step hands to the core.
class BoxArtPicturePanel : public QWidget {
    Q_OBJECT

public:
    // currentId gives the game id the editor shows, which names the side's thumbnail file.
    BoxArtPicturePanel(BoxArtSide side, const BoxArtThumbnails& thumbnails, Dialogs& dialogs,
                       std::function<std::string()> currentId, QWidget* parent);

    QLabel* lbl_side = nullptr;
    QFrame* panel_boxart = nullptr;
    QLabel* lbl_nopicture = nullptr;
    QLabel* img_boxart = nullptr;
    QPushButton* btn_browse = nullptr;
    QPushButton* btn_boxart_clear = nullptr;

    // Puts a picture in at thumbnail size and shows it.
    void TakePicture(const RgbImage& image);
    // Empties and hides the picture; the Clear button and the changed flag stay.
    void EmptyPicture();
    // The stored thumbnail of the current game at its own size, or none.
    void LoadThumbnail();
    void btn_browseClick();
    void btn_boxart_clearClick();

    BoxArtPanel& State() { return state_; }
    const BoxArtPanel& State() const { return state_; }
    bool PictureShown() const { return !img_boxart->isHidden(); }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildPanel(const QString& caption);
    void ShowPicture();
    RgbImage LoadChosenFile(const QString& file) const;

    const BoxArtSide side_;
    const BoxArtThumbnails& thumbnails_;
    Dialogs& dialogs_;
    std::function<std::string()> currentId_;
    BoxArtPanel state_;
};

} // namespace vantrel
