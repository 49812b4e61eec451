#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace vantrel {

// A panel that paints a picture, tiled or stretched over its whole area, or without a picture a
// plain colour; the Community tab covers its browser with one until the first page has loaded.
// It draws nothing else (no caption, no frame) and holds child controls like any panel.
class TKeelPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap _Bitmap READ Bitmap WRITE set_Bitmap)
    Q_PROPERTY(TDirection _ImageStyle READ ImageStyle WRITE set_ImageStyle)
    Q_PROPERTY(QColor _CanvasColor READ CanvasColor WRITE set_CanvasColor)

public:
    enum class TDirection { bdStretchImage, bdTileImage };
    Q_ENUM(TDirection)

    explicit TKeelPanel(QWidget* parent = nullptr);

    const QPixmap& Bitmap() const { return bitmap_; }
    // A picture takes the panel to its own size; an empty one clears the panel's picture and
    // leaves the panel's size alone.
    void set_Bitmap(const QPixmap& bitmap);
    TDirection ImageStyle() const { return imageStyle_; }
    void set_ImageStyle(TDirection style);
    QColor CanvasColor() const { return canvasColor_; }
    // The fill of the whole panel while it has no picture.
    void set_CanvasColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap bitmap_;
    TDirection imageStyle_ = TDirection::bdTileImage;
    QColor canvasColor_{Qt::black};
};

} // namespace vantrel
