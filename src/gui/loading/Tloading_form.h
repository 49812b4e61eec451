#pragma once

#include "core/app/Tmain.h"
#include "core/session/ServiceSession.h"
#include "gui/components/TKeelBlend.h"
#include "gui/localization/TKeelLanguage.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace vantrel {

// The small window shown first. From its timer it runs the start-up: it loads the database, has
// the service session check the membership and the program version and run the automatic update
// for a logged-in member, draws their progress, then asks for the lists to be filled and fades
// out. What it learns it announces; it knows no other window.
class Tloading_form : public QWidget {
    Q_OBJECT

public:
    struct Timings {
        int startDelayMs = 100;
        int fadeTickMs = 1;
    };

    Tloading_form(Tmain& main, TKeelLanguage& language, ServiceSession& session, Timings timings,
                  QWidget* parent = nullptr);

    QLabel* lbl_caption = nullptr;
    QProgressBar* bar_progress = nullptr;
    QLabel* lbl_progress = nullptr;
    QTimer* timer_initialize = nullptr;
    QTimer* timer_update_pause = nullptr;
    QTimer* timer_fadeout = nullptr;
    TKeelBlend* fadeout = nullptr;

    // The opening texts in the language in use.
    void ShowStartTexts();
    // Waits while the windows stay responsive.
    void UpdatePause(std::chrono::milliseconds time);

    void timer_initializeTimer();
    void timer_fadeoutTimer();

Q_SIGNALS:
    // The service answered the check of the member's stored name and password.
    void membershipChecked(bool loggedIn, bool donor);
    // The service knows a newer version of the program, described at the address.
    void newVersionFound(const QString& address);
    // "Vantrel.xml" is there but could not be read; it is kept and will be set aside before a save.
    void databaseUnreadable(const QString& why);
    // The database is loaded and up to date: the lists can be filled.
    void listsWanted();
    // The window has faded out; start-up is over.
    void startupFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Progress;

    void BuildWindow();
    void LoadDatabase();
    void CheckWithService();
    void ShowGreeting();
    void SetCaption(const std::string& text);
    void SetProgressText(const std::string& text);

    Tmain& main_;
    ServiceSession& session_;
    Timings timings_;
};

} // namespace vantrel
