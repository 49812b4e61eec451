#pragma once

#include "core/app/Tmain.h"
#include "core/net/ServiceEndpoints.h"
#include "core/net/WebTransport.h"
#include "gui/components/TKeelBlend.h"
#include "gui/localization/TKeelLanguage.h"
#include "gui/main/Tmain_form.h"
#include "gui/membership/Tregister_form.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

namespace vantrel {

// The small window shown first. From its timer it runs the start-up: it loads the database,
// checks the membership and the program version with the service, lets the automatic update run
// for a logged-in member, fills the main window's lists, then fades out and shows the main window.
class Tloading_form : public QWidget {
    Q_OBJECT

public:
    struct Timings {
        int startDelayMs = 100;
        int updatePauseMs = 500;
        int fadeTickMs = 1;
    };

    Tloading_form(Tmain& main, TKeelLanguage& language, Tmain_form& mainForm, Tregister_form& registerForm,
                  WebTransport& downloads, ServiceEndpoints endpoints, Timings timings, QWidget* parent = nullptr);

    QLabel* lbl_caption = nullptr;
    QProgressBar* bar_progress = nullptr;
    QLabel* lbl_progress = nullptr;
    QTimer* timer_initialize = nullptr;
    QTimer* timer_update_pause = nullptr;
    QTimer* timer_fadeout = nullptr;
    TKeelBlend* fadeout = nullptr;

    // The opening texts in the language in use.
    void ShowStartTexts();
    // Waits for the update pause while the windows stay responsive.
    void UpdatePause();

    void timer_initializeTimer();
    void timer_fadeoutTimer();

Q_SIGNALS:
    // The main window is showing; start-up is over.
    void startupFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Progress;

    void BuildWindow();
    void LoadDatabase();
    void CheckMembership();
    void CheckVersion();
    void RunAutomaticUpdate();
    void ShowGreeting();
    void FillLists();
    void SetCaption(const std::string& text);
    void SetProgressText(const std::string& text);
    bool LoggedIn() const;

    Tmain& main_;
    Tmain_form& mainForm_;
    Tregister_form& registerForm_;
    WebTransport& downloads_;
    ServiceEndpoints endpoints_;
    Timings timings_;
};

} // namespace vantrel
