#pragma once

#include <QStyledItemDelegate>

namespace vantrel {

// Draws a game list's cells at the list's fixed row height, the Origins cell with its flag and,
// when the row offers a choice of region, a drop-down mark; and opens the region picker there.
class GameListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit GameListDelegate(QObject* parent = nullptr);

    void SetRowHeight(int height) { rowHeight_ = height; }
    int RowHeight() const { return rowHeight_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    void PaintOrigins(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    int rowHeight_ = 19;
};

} // namespace vantrel
