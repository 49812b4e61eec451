/*
 * Builds the start-up window and runs the start-up from it. The constructor builds the controls
 * and translates them, and showEvent centres the window and starts a timer. That timer's handler
 * runs every step in one call: the database load, the service check with the optional automatic
 * update, and the greeting. Progress goes straight into the labels and the bar, and each wait
 * spins a local event loop so the other windows keep responding. After listsWanted, a second timer
 * lowers the fade's opacity tick by tick until the window hides and startupFinished is emitted.
 * The Progress adapter lets the session's update write into the same controls.
 */
#include "gui/loading/Tloading_form.h"

#include "core/settings/Version.h"
#include "core/support/TextRules.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QVBoxLayout>

namespace vantrel {
namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Opacity taken off the fade on each tick; the fade ends on the first tick that finds the opacity
// at zero or below.
constexpr int kFadeStep = 15;
// Painting the progress of every game of a large database would cost more than loading it.
constexpr int kProgressPaintIntervalMs = 40;

} // namespace

// Shows the automatic update's progress in this window.
class Tloading_form::Progress : public SessionProgress {
public:
    // Holds only a reference to the form; it is created on the stack for the length of one
    // automatic update.
    explicit Progress(Tloading_form& form)
        : form_(form) {}

    void SetCaption(const std::string& text) override { form_.SetCaption(text); }
    void SetProgressText(const std::string& text) override { form_.SetProgressText(text); }
    void SetBar(int maximum, int position) override {
        // The maximum goes first because QProgressBar ignores a value outside its current range,
        // so a position beyond the old maximum would be lost.
        form_.bar_progress->setMaximum(maximum);
        form_.bar_progress->setValue(position);
    }
    // Lets the update keep the window painted and responsive between its own steps.
    void ProcessEvents() override { QApplication::processEvents(); }
    // Waits through the form's local event loop rather than sleeping, so the windows keep handling
    // events during the pause.
    void Wait(std::chrono::milliseconds time) override { form_.UpdatePause(time); }

private:
    Tloading_form& form_;
};

Tloading_form::Tloading_form(Tmain& main, TKeelLanguage& language, ServiceSession& session, Timings timings,
                             QWidget* parent)
    : QWidget(parent)
    , main_(main)
    , session_(session)
    , timings_(timings) {
    // The controls must exist with their object names before TranslateForm looks them up by name.
    BuildWindow();
    // Their texts are set while the program runs, never from a language file.
    language.Exclusions().Add("loading_form.lbl_caption");
    language.Exclusions().Add("loading_form.lbl_progress");
    language.TranslateForm(*this, main_.DevMode);
    // Runs after the translation because the two labels are excluded from it and take their texts
    // from the message table instead.
    ShowStartTexts();
    setWindowTitle(QStringLiteral(" Vantrel %1 - Beta").arg(QLatin1String(kProgramVersion.data())));
    main_.Checkpoint(12);
}

void Tloading_form::BuildWindow() {
    setObjectName(QStringLiteral("loading_form"));
    // A tool window with a title bar but no close or minimize buttons, kept above the other
    // windows.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(292, 70);
    lbl_caption = new QLabel(QStringLiteral("Initializing Game Database"), this);
    lbl_caption->setObjectName(QStringLiteral("lbl_caption"));
    lbl_caption->setAlignment(Qt::AlignCenter);
    QFont bold = lbl_caption->font();
    bold.setBold(true);
    lbl_caption->setFont(bold);
    bar_progress = new QProgressBar(this);
    bar_progress->setObjectName(QStringLiteral("bar_progress"));
    bar_progress->setTextVisible(false);
    bar_progress->setFixedHeight(15);
    lbl_progress = new QLabel(QStringLiteral("Please wait."), this);
    lbl_progress->setObjectName(QStringLiteral("lbl_progress"));
    lbl_progress->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(3);
    layout->addWidget(lbl_caption);
    layout->addWidget(bar_progress);
    layout->addWidget(lbl_progress);

    timer_initialize = new QTimer(this);
    timer_initialize->setObjectName(QStringLiteral("timer_initialize"));
    // This timer repeats, so its handler stops it before doing anything else.
    timer_initialize->setInterval(timings_.startDelayMs);
    timer_update_pause = new QTimer(this);
    timer_update_pause->setObjectName(QStringLiteral("timer_update_pause"));
    timer_update_pause->setSingleShot(true);
    timer_fadeout = new QTimer(this);
    timer_fadeout->setObjectName(QStringLiteral("timer_fadeout"));
    timer_fadeout->setInterval(timings_.fadeTickMs);
    fadeout = new TKeelBlend(this);
    fadeout->setObjectName(QStringLiteral("fadeout"));
    // The fade starts fully opaque and inactive; it is switched on only after the greeting's
    // pauses.
    fadeout->set_TransparentColor(palette().color(QPalette::Button));
    fadeout->set_Opacity(TKeelBlend::kOpaque);
    fadeout->set_BlendType(TKeelBlend::TBlendType::Alpha);
    fadeout->set_Active(false);

    connect(timer_initialize, &QTimer::timeout, this, &Tloading_form::timer_initializeTimer);
    connect(timer_fadeout, &QTimer::timeout, this, &Tloading_form::timer_fadeoutTimer);
}

void Tloading_form::ShowStartTexts() {
    SetCaption(main_.MessageText("STR_INITIALIZING"));
    SetProgressText(main_.MessageText("STR_PLEASE_WAIT") + ".");
}

void Tloading_form::SetCaption(const std::string& text) {
    lbl_caption->setText(FromUtf8(text));
    // Repaints at once rather than scheduling a paint, because the start-up steps run inside one
    // timer handler without returning to the event loop between them.
    lbl_caption->repaint();
}

void Tloading_form::SetProgressText(const std::string& text) {
    lbl_progress->setText(FromUtf8(text));
    lbl_progress->repaint();
}

void Tloading_form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The available geometry leaves out the taskbars and docks, so the window is centred in the
    // free area of its screen.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    main_.Checkpoint(14);
    // Start-up begins startDelayMs after the window is shown, so the window is on screen before
    // the blocking work starts.
    timer_initialize->start();
}

void Tloading_form::UpdatePause(std::chrono::milliseconds time) {
    QEventLoop loop;
    // The connection ends when the loop is destroyed on return, so repeated pauses do not pile up
    // handlers.
    connect(timer_update_pause, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer_update_pause->start(time);
    loop.exec();
}

void Tloading_form::timer_initializeTimer() {
    // Stopped first: the processEvents call and the pauses below let the event loop run, and a
    // still-running timer would fire this handler again.
    timer_initialize->stop();
    QApplication::processEvents();
    main_.Checkpoint(15);
    LoadDatabase();
    main_.Checkpoint(16);
    CheckWithService();
    main_.Checkpoint(23);
    session_.EndStartup();
    main_.Checkpoint(24);
    ShowGreeting();
    // The greeting stays for two update pauses before the lists are filled.
    UpdatePause(session_.UpdatePause());
    UpdatePause(session_.UpdatePause());
    main_.Checkpoint(25);
    Q_EMIT listsWanted();
    main_.Checkpoint(28);
    fadeout->set_Active(true);
    timer_fadeout->start();
}

void Tloading_form::LoadDatabase() {
    if (!main_.DatabaseFileExists())
        return;
    QElapsedTimer sincePaint;
    sincePaint.start();
    // Throttles painting. The first and last positions are always drawn, and the others only once
    // 40 ms have passed since the last paint. With 5000 games loaded in 200 ms, roughly six
    // updates are drawn instead of 5000.
    const auto progress = [&](int position, int maximum) {
        if (position != 0 && position != maximum && sincePaint.elapsed() < kProgressPaintIntervalMs)
            return;
        sincePaint.restart();
        bar_progress->setMaximum(maximum);
        bar_progress->setValue(position);
        SetProgressText(
            FormatMessage(main_.MessageText("STR_LOADING_GAMES"), {std::to_string(position), std::to_string(maximum)}));
    };
    // The database is read into main_.Games. On failure its message is shown in the window and
    // also announced.
    if (auto loaded = main_.LoadDatabase(main_.Games, main_.Paths.DatabaseFile(), progress); !loaded) {
        SetProgressText(loaded.error().message);
        Q_EMIT databaseUnreadable(FromUtf8(loaded.error().message));
    }
}

void Tloading_form::CheckWithService() {
    const ServiceSession::StartupCheck check = session_.CheckAtStartup();
    if (check.newVersion)
        Q_EMIT newVersionFound(FromUtf8(session_.Endpoints().WhatsNew()));
    // Without a membership answer there is neither a membershipChecked signal nor an update,
    // though a new version may already have been announced.
    if (!check.membershipChecked)
        return;
    Q_EMIT membershipChecked(check.loggedIn, check.donor);
    if (session_.UpdateAllowed(check)) {
        Progress progress(*this);
        session_.RunAutomaticUpdate(progress);
    }
}

void Tloading_form::ShowGreeting() {
    // Fills the bar to show that the work is done.
    bar_progress->setMaximum(1);
    bar_progress->setValue(1);
    SetProgressText("");
    if (session_.LoggedIn())
        SetCaption(main_.MessageText("STR_HELLO") + ", " + main_.MemberName + ".");
    else
        SetCaption(main_.MessageText("STR_ENJOY"));
}

void Tloading_form::timer_fadeoutTimer() {
    // Each tick lowers the opacity by kFadeStep. Once the opacity reaches zero, the window hides
    // and the timer stops.
    if (fadeout->Opacity() > 0) {
        main_.Checkpoint(29);
        fadeout->set_Opacity(fadeout->Opacity() - kFadeStep);
        return;
    }
    hide();
    timer_fadeout->stop();
    // The fade is put back to inactive and opaque so that a later show of the window starts from a
    // visible state.
    fadeout->set_Active(false);
    fadeout->set_Opacity(TKeelBlend::kOpaque);
    main_.Checkpoint(30);
    Q_EMIT startupFinished();
}

} // namespace vantrel
