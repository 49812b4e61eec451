/*
 * Paints the game list's cells and edits their Origins cell. The Origins cell is drawn by hand:
 * the styled background without its text, then the flag of the region the text names, then the
 * text, cut short to fit, and a small arrow when the row's region mask offers a choice. sizeHint
 * measures that same layout so the column can fit it, and every row gets rowHeight_. Editing
 * Origins opens a combo box of the mask's regions. A pick commits and closes at once, and
 * setModelData writes the picked name back through the model's EditRole.
 */
#include "gui/components/GameListDelegate.h"

#include "core/lists/RegionTable.h"
#include "gui/components/FlagPictures.h"
#include "gui/components/GameListModel.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>

namespace vantrel {
namespace {

// Horizontal layout of an Origins cell in pixels: the flag starts kFlagLeft in, the text starts
// kTextLeft in, and kMarkWidth is kept free at the right for the arrow when there is a choice.
constexpr int kFlagLeft = 3;
constexpr int kTextLeft = 24;
constexpr int kMarkWidth = 15;

} // namespace

GameListDelegate::GameListDelegate(QObject* parent)
    : QStyledItemDelegate(parent) {}

// Columns other than Origins keep the styled width but take the list's fixed row height.
QSize GameListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.column() != GameListModel::kOriginsSection)
        return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
    // The region's text follows its flag, and a choice of regions keeps room for its mark.
    const QString text = index.data(Qt::DisplayRole).toString();
    const bool offersChoice = RegionTable::OffersChoice(index.data(GameListModel::RegionMaskRole).toUInt());
    // For a text 50 pixels wide with a choice, this gives 24 + 50 + 3 + 15 = 92 pixels; without a
    // choice it gives 77.
    return {kTextLeft + option.fontMetrics.horizontalAdvance(text) + kFlagLeft + (offersChoice ? kMarkWidth : 0),
            rowHeight_};
}

void GameListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.column() == GameListModel::kOriginsSection)
        PaintOrigins(painter, option, index);
    else
        QStyledItemDelegate::paint(painter, option, index);
}

void GameListDelegate::PaintOrigins(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    // The styled item is drawn with its text cleared, so selection and hover backgrounds still
    // appear but the text is drawn only once, after the flag.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    // A text that is not one of the regions leaves the cell empty.
    const QString text = index.data(Qt::DisplayRole).toString();
    const auto region = RegionTable::IndexOf(text.toStdString());
    if (!region)
        return;
    const auto mask = index.data(GameListModel::RegionMaskRole).toUInt();
    const bool offersChoice = RegionTable::OffersChoice(mask);
    QRect cell = option.rect;
    // The arrow's strip is cut off first, so the flag, the text and its eliding all fit into what
    // is left.
    if (offersChoice)
        cell.setRight(cell.right() - kMarkWidth);
    const QPixmap flag = FlagPictures::ForRegion(static_cast<int>(*region));
    // The flag is centred vertically in the cell.
    painter->drawPixmap(cell.left() + kFlagLeft, cell.top() + (cell.height() - flag.height()) / 2, flag);
    const QRect textRect = cell.adjusted(kTextLeft, 0, 0, 0);
    // The text colour follows the selection, so it stays readable on the highlight.
    painter->setPen(
        option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
    if (!offersChoice)
        return;
    // A small downward arrow in the space kept free at the right.
    const QPoint centre(cell.right() + kMarkWidth / 2 + 1, cell.center().y());
    // A triangle 6 pixels wide and 4 high, pointing down.
    const QPolygon arrow({centre + QPoint(-3, -2), centre + QPoint(3, -2), centre + QPoint(0, 2)});
    // The brush and empty pen are set only inside save and restore, so they do not leak into the
    // painting of later cells.
    painter->save();
    painter->setBrush(option.palette.color(QPalette::WindowText));
    painter->setPen(Qt::NoPen);
    painter->drawPolygon(arrow);
    painter->restore();
}

// Only the Origins cell gets an editor; for other columns no editor opens.
QWidget* GameListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    if (index.column() != GameListModel::kOriginsSection)
        return nullptr;
    auto* picker = new QComboBox(parent);
    picker->setObjectName(QStringLiteral("region_picker"));
    picker->setEditable(false);
    picker->setMaxVisibleItems(14);
    // Only the regions set in the row's mask are offered, each with its flag.
    for (const std::size_t region : RegionTable::Regions(index.data(GameListModel::RegionMaskRole).toUInt()))
        picker->addItem(QIcon(FlagPictures::ForRegion(static_cast<int>(region))),
                        QString::fromStdString(std::string(RegionTable::Name(region))));
    // Picking an item ends the editing at once.
    connect(picker, &QComboBox::activated, this, [this, picker] {
        // createEditor is const, but emitting the delegate's signals needs a non-const object.
        auto* self = const_cast<GameListDelegate*>(this);
        // The data is committed before the editor is closed, so the pick reaches the model before
        // the combo box goes away.
        Q_EMIT self->commitData(picker);
        Q_EMIT self->closeEditor(picker);
    });
    return picker;
}

void GameListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* picker = qobject_cast<QComboBox*>(editor);
    if (picker == nullptr)
        return;
    // When the cell's text is not one of the offered names, findText gives -1 and no item is
    // current, so setModelData later writes nothing.
    picker->setCurrentIndex(picker->findText(index.data(Qt::DisplayRole).toString()));
}

void GameListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* picker = qobject_cast<QComboBox*>(editor);
    // Closed without a pick: the cell stays as it was.
    if (picker != nullptr && picker->currentIndex() >= 0)
        model->setData(index, picker->currentText(), Qt::EditRole);
}

} // namespace vantrel
