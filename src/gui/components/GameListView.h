#pragma once

#include <QStringList>
#include <QTreeView>

namespace vantrel {

// The list of games (All Games, My Games) with its header columns. So far it carries only what
// the language files need: the texts of its columns, which they key as "HeaderSections".
class GameListView : public QTreeView {
    Q_OBJECT

public:
    explicit GameListView(QWidget* parent = nullptr);

    int ColumnCount() const;
    QString ColumnText(int column) const;
    void SetColumnText(int column, const QString& text);
    // Makes the columns exactly these.
    void SetColumnTexts(const QStringList& texts);
};

} // namespace vantrel
