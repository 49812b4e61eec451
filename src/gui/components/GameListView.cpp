#include "components/GameListView.h"

#include <QStandardItemModel>

namespace vantrel {

GameListView::GameListView(QWidget* parent)
    : QTreeView(parent) {
    setModel(new QStandardItemModel(this));
}

int GameListView::ColumnCount() const {
    return model()->columnCount();
}

QString GameListView::ColumnText(int column) const {
    return model()->headerData(column, Qt::Horizontal).toString();
}

void GameListView::SetColumnText(int column, const QString& text) {
    model()->setHeaderData(column, Qt::Horizontal, text);
}

void GameListView::SetColumnTexts(const QStringList& texts) {
    const int count = static_cast<int>(texts.size());
    if (ColumnCount() > count)
        model()->removeColumns(count, ColumnCount() - count);
    else if (ColumnCount() < count)
        model()->insertColumns(ColumnCount(), count - ColumnCount());
    for (int column = 0; column < count; ++column)
        SetColumnText(column, texts[column]);
}

} // namespace vantrel
