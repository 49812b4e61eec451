#pragma once

#include "core/app/Tmain.h"
#include "core/bugreport/BugReportOutcome.h"
#include "core/net/ServiceSettings.h"
#include "gui/localization/TKeelLanguage.h"
#include "gui/support/Dialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QWidget>
#include <atomic>

namespace vantrel {

// The bug report window: the diagnostic log of an unexpected error, the user's account of what
// they were doing, and the upload of both to the service. One window per report; it is destroyed
// when it closes, and the first outcome of the upload closes it with a thank-you or the reason.
class Tbugreport_form : public QWidget {
    Q_OBJECT

public:
    Tbugreport_form(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, ServiceSettings service,
                    QWidget* parent = nullptr);
    ~Tbugreport_form() override;

    QPushButton* btn_icon = nullptr;
    QLabel* lbl_error = nullptr;
    QLabel* lbl_information = nullptr;
    QPlainTextEdit* memo_report = nullptr;
    QLabel* lbl_report = nullptr;
    QLabel* lbl_details = nullptr;
    QPlainTextEdit* memo_details = nullptr;
    QPushButton* btn_sendreport = nullptr;
    QProgressBar* bar_progress = nullptr;

    // The class of the reported exception, as the crash reporter named it.
    QString ExceptionClass;

    // "Vantrel - " and the window's name in the language in use.
    void RefreshCaption();
    void btn_sendreportClick();
    // The upload's end, on the window thread.
    void UploadFinished(const CurlTransport::PostResult& result);

Q_SIGNALS:
    // The report was sent or its sending failed; the window closes next.
    void reportEnded();

private:
    void BuildWindow();

    Tmain& main_;
    Dialogs& dialogs_;
    ServiceSettings service_;
    BugReportOutcome outcome_;
    QThread* upload_ = nullptr;
    // Set when the window goes while the upload runs: the transfer stops at its next progress.
    std::atomic<bool> cancelled_{false};
};

} // namespace vantrel
