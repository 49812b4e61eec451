#include "gui/main/DeveloperCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressDialog>
#include <chrono>
#include <future>

namespace vantrel {
namespace {

constexpr auto kPaintInterval = std::chrono::milliseconds(50);

} // namespace

DeveloperCommands::DeveloperCommands(Tmain& main, Dialogs& dialogs, QWidget& mainWindow)
    : QObject(&mainWindow)
    , main_(main)
    , dialogs_(dialogs)
    , mainWindow_(mainWindow) {
    if (main_.DevMode)
        qApp->installEventFilter(this);
}

bool DeveloperCommands::eventFilter(QObject* watched, QEvent* event) {
    // A key reaches the filter once for every object it passes on its way to the focused control;
    // only its first stop, the focus widget or the window itself, counts.
    if (event->type() == QEvent::KeyPress && QApplication::activeWindow() == &mainWindow_ && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == QApplication::focusWidget() ||
            (QApplication::focusWidget() == nullptr && widget == &mainWindow_)) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            if (!keyEvent->isAutoRepeat())
                FormKeyDown(keyEvent->key());
        }
    }
    return QObject::eventFilter(watched, event);
}

void DeveloperCommands::FormKeyDown(int key) {
    switch (key) {
    case Qt::Key_F1:
        Q_EMIT entryEditorRequested();
        break;
    case Qt::Key_F2:
        Q_EMIT gameListEditorRequested();
        break;
    case Qt::Key_F3:
        WriteUpdateFiles();
        break;
    case Qt::Key_F4:
        WriteUpdateIndex();
        break;
    case Qt::Key_F5:
        WriteUpdateHelper();
        break;
    default:
        break;
    }
}

// The files are built on a helper thread while this one keeps the windows painted behind a busy
// indicator. No user input is handled meanwhile, so that no window can change the games the
// helper reads.
void DeveloperCommands::WriteUpdateFiles() {
    if (!dialogs_.AskYesNo(QStringLiteral("Vantrel - Save Game UPDs?"),
                           QStringLiteral("Would you like write game UPD files to disk?")))
        return;
    QProgressDialog progress(QStringLiteral("Writing the update files..."), QString(), 0, 0, &mainWindow_);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    const UpdateFileBuilder builder(main_.Paths, main_.Games);
    auto running = std::async(std::launch::async, [&builder] { return builder.WriteUpdateFiles(); });
    while (running.wait_for(kPaintInterval) != std::future_status::ready) {
        progress.setValue(0);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    Tell(running.get());
}

void DeveloperCommands::WriteUpdateIndex() {
    if (!dialogs_.AskYesNo(QStringLiteral("Vantrel - Save VTL File?"),
                           QStringLiteral("Would you like save the VTL file to disk?")))
        return;
    Tell(UpdateFileBuilder(main_.Paths, main_.Games).WriteUpdateIndex());
}

void DeveloperCommands::WriteUpdateHelper() {
    if (!dialogs_.AskYesNo(QStringLiteral("Vantrel - Save Text File?"),
                           QStringLiteral("Would you like to inspect \"media\\xbox\\upd_xbox\" and output a .txt file "
                                          "in the EXE root containing UGN/UPD data?")))
        return;
    Tell(UpdateFileBuilder(main_.Paths, main_.Games).WriteUpdateHelper());
}

void DeveloperCommands::Tell(const BuildReport& report) {
    for (const std::string& message : report.messages)
        dialogs_.Inform(QString::fromStdString(message));
}

} // namespace vantrel
