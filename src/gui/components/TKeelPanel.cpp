#include "gui/components/TKeelPanel.h"

#include <QPainter>

namespace vantrel {

TKeelPanel::TKeelPanel(QWidget* parent)
    : QWidget(parent) {}

void TKeelPanel::set_Bitmap(const QPixmap& bitmap) {
    bitmap_ = bitmap;
    // The size the picture is drawn at, which differs from its pixel size on high-density screens.
    if (!bitmap_.isNull())
        resize(bitmap_.deviceIndependentSize().toSize());
    update();
}

void TKeelPanel::set_ImageStyle(TDirection style) {
    imageStyle_ = style;
    update();
}

void TKeelPanel::set_CanvasColor(const QColor& color) {
    canvasColor_ = color;
    update();
}

void TKeelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (bitmap_.isNull())
        painter.fillRect(rect(), canvasColor_);
    else if (imageStyle_ == TDirection::bdTileImage)
        // Copies start at the top left corner; those that stick out are clipped.
        painter.drawTiledPixmap(rect(), bitmap_);
    else
        painter.drawPixmap(rect(), bitmap_);
}

} // namespace vantrel
