#pragma once

#include "core/app/Tmain.h"
#include "core/publishing/UpdateFileBuilder.h"
#include "gui/support/Dialogs.h"

#include <QObject>

class QWidget;

namespace vantrel {

// The maintainers' function keys in developer mode: F1 and F2 open the editors, F3 to F5 build the
// files the web service hands out. It watches the keys of the whole application while the main
// window is the active one and never consumes them, so the focused control still gets its key.
class DeveloperCommands : public QObject {
    Q_OBJECT

public:
    // Watches the keys only in developer mode.
    DeveloperCommands(Tmain& main, Dialogs& dialogs, QWidget& mainWindow);

    // F3: every game's update file, with "Done." at the end.
    void WriteUpdateFiles();
    // F4: the compressed update index; silent unless it cannot be written.
    void WriteUpdateIndex();
    // F5: "update_helper.txt" from the update files found.
    void WriteUpdateHelper();

Q_SIGNALS:
    void entryEditorRequested();
    void gameListEditorRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormKeyDown(int key);
    void Tell(const BuildReport& report);

    Tmain& main_;
    Dialogs& dialogs_;
    QWidget& mainWindow_;
};

} // namespace vantrel
