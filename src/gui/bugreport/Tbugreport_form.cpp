/*
 * Builds the bug report window in code and uploads its report on a worker thread. The constructor
 * lays out the named widgets, hands the window to TKeelLanguage::TranslateForm, then sets the
 * caption from the message table. Clicking send builds a multipart POST from both text boxes and
 * runs it on a QThread that is a child of the window; progress and the result are queued back to
 * the window thread. UploadFinished shows the outcome, emits reportEnded and closes the window,
 * which deletes itself; the destructor asks a running upload to stop and waits for its thread.
 */
#include "gui/bugreport/Tbugreport_form.h"

#include "core/bugreport/BugReportRequest.h"
#include "core/bugreport/CrashLog.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace vantrel {
namespace {

// The bold face is derived from the label's own font, so its size stays as it was.
QLabel* BoldLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

Tbugreport_form::Tbugreport_form(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, ServiceSettings service,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window)
    , main_(main)
    , dialogs_(dialogs)
    , service_(std::move(service)) {
    // close() deletes the window, which clears CrashReporter's guarded pointer so a later error
    // opens a fresh window.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildWindow();
    language.TranslateForm(*this, main_.DevMode);
    // Set after translation, from the message STR_BUGREPORT; CrashReporter calls it again after a
    // language change.
    RefreshCaption();
}

// The worker captures this, and the QThread, a child of the window, is deleted by QObject's
// destructor after this one; destroying a running QThread aborts, so the flag first makes the
// progress callback return false, then wait blocks until the thread has ended.
Tbugreport_form::~Tbugreport_form() {
    if (upload_ != nullptr) {
        cancelled_ = true;
        upload_->wait();
    }
}

void Tbugreport_form::BuildWindow() {
    setObjectName(QStringLiteral("bugreport_form"));
    // These flags include Qt::Window but no maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The minimum equals the starting size, so the window can grow but never shrink below it.
    setMinimumSize(538, 570);
    resize(538, 570);

    btn_icon = new QPushButton(this);
    btn_icon->setObjectName(QStringLiteral("btn_icon"));
    btn_icon->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    btn_icon->setIconSize(QSize(40, 40));
    btn_icon->setFixedSize(54, 54);
    btn_icon->setFlat(true);
    // Disabled and flat, the button only shows the warning icon and takes no clicks.
    btn_icon->setEnabled(false);
    lbl_error = new QLabel(
        QStringLiteral("Aww, nuts! Some kind of unexpected error has occured. If you would be so kind as to report "
                       "the details of this incident, we may be able to determine how to fix this problem for the "
                       "next release of this software. Thank you!"),
        this);
    lbl_error->setObjectName(QStringLiteral("lbl_error"));
    lbl_error->setWordWrap(true);
    QFont errorFont = lbl_error->font();
    errorFont.setPointSize(10);
    lbl_error->setFont(errorFont);
    auto* top = new QHBoxLayout;
    top->addWidget(btn_icon, 0, Qt::AlignTop);
    top->addWidget(lbl_error, 1);

    lbl_information = BoldLabel(this, "lbl_information", "Diagnostic Information");
    memo_report = new QPlainTextEdit(this);
    memo_report->setObjectName(QStringLiteral("memo_report"));
    memo_report->setReadOnly(true);
    // Unwrapped, so the log's lines keep their layout and the box scrolls sideways.
    memo_report->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setBold(true);
    memo_report->setFont(fixed);
    memo_report->setStyleSheet(QStringLiteral("QPlainTextEdit { background: black; color: white; }"));
    memo_report->setMinimumHeight(220);
    lbl_report = BoldLabel(this, "lbl_report", "Bug Report");
    lbl_details = new QLabel(
        QStringLiteral("Please provide any details you can recall regarding how you were using this software at the "
                       "time that this error occured. If applicable, step-by-step instructions to reproduce the "
                       "error are appreciated."),
        this);
    lbl_details->setObjectName(QStringLiteral("lbl_details"));
    lbl_details->setWordWrap(true);
    memo_details = new QPlainTextEdit(this);
    memo_details->setObjectName(QStringLiteral("memo_details"));
    memo_details->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; }"));
    QFont detailsFont = memo_details->font();
    detailsFont.setPointSize(10);
    memo_details->setFont(detailsFont);
    // The label's mnemonic, when its text carries one, moves the focus into the details box.
    lbl_details->setBuddy(memo_details);

    btn_sendreport = new QPushButton(QStringLiteral("Send Bug Report"), this);
    btn_sendreport->setObjectName(QStringLiteral("btn_sendreport"));
    QFont bold = btn_sendreport->font();
    bold.setBold(true);
    btn_sendreport->setFont(bold);
    btn_sendreport->setMinimumWidth(171);
    bar_progress = new QProgressBar(this);
    bar_progress->setObjectName(QStringLiteral("bar_progress"));
    bar_progress->setRange(0, 100);
    bar_progress->setValue(0);
    bar_progress->setEnabled(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btn_sendreport);
    bottom->addWidget(bar_progress, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(top);
    layout->addWidget(lbl_information);
    // Extra height is split 3 to 2 between the log and the details box.
    layout->addWidget(memo_report, 3);
    layout->addWidget(lbl_report);
    layout->addWidget(lbl_details);
    layout->addWidget(memo_details, 2);
    layout->addLayout(bottom);
    setTabOrder(memo_details, btn_sendreport);
    // The user starts typing in the details box straight away.
    memo_details->setFocus();

    connect(btn_sendreport, &QPushButton::clicked, this, &Tbugreport_form::btn_sendreportClick);
}

void Tbugreport_form::RefreshCaption() {
    setWindowTitle(QStringLiteral("Vantrel - ") + QString::fromStdString(main_.MessageText("STR_BUGREPORT")));
}

void Tbugreport_form::btn_sendreportClick() {
    // The send button is disabled, so one window starts at most one upload; upload_ is never set a
    // second time.
    memo_details->setStyleSheet(QStringLiteral("QPlainTextEdit { background: palette(button); color: black; }"));
    btn_sendreport->setEnabled(false);
    // The multipart boundary is derived from the current time.
    const std::string boundary = BugReportRequest::Boundary(CrashLog::TimeNow());
    // Both texts are read here, on the window thread, and the request is captured by value, so the
    // worker never touches a widget.
    CurlTransport::PostRequest request{
        BugReportRequest::Address(ServiceEndpoints(service_.url), main_.MemberName, ExceptionClass.toStdString()),
        {"Content-Type: " + BugReportRequest::ContentType(boundary)},
        BugReportRequest::Body(boundary, BugReportRequest::ReportText(memo_report->toPlainText().toStdString(),
                                                                      memo_details->toPlainText().toStdString()))};
    // Connect, stall and whole-transfer timeouts come from the service settings.
    const CurlTransport transport({BugReportRequest::UserAgent(), service_.connectTimeoutMs, service_.stallTimeoutMs,
                                   service_.transferTimeoutMs});
    // The transfer runs on its own thread; what it reports reaches this window on the window thread.
    upload_ = QThread::create([this, transport, request] {
        const CurlTransport::PostResult result = transport.Post(request, [this](int percent) {
            // Widgets may only be changed on the window thread, so each percent is queued there
            // with the window as context.
            QMetaObject::invokeMethod(
                this, [this, percent] { bar_progress->setValue(percent); }, Qt::QueuedConnection);
            // Returns false once cancelled_ is set; the transfer stops at that progress report.
            return !cancelled_.load();
        });
        QMetaObject::invokeMethod(
            this, [this, result] { UploadFinished(result); }, Qt::QueuedConnection);
    });
    // Owned by the window, so the thread object is deleted with it, after the destructor's wait.
    upload_->setParent(this);
    upload_->start();
}

void Tbugreport_form::UploadFinished(const CurlTransport::PostResult& result) {
    // Hidden first, so the outcome's message is not shown over the report; Report may give no
    // message, and then nothing is shown.
    hide();
    if (const auto message = outcome_.Report(result, main_.Messages))
        dialogs_.Inform(QString::fromStdString(*message));
    Q_EMIT reportEnded();
    // Deletes the window; upload_ still points at the thread, whose wait in the destructor returns
    // once its last steps are done.
    close();
}

} // namespace vantrel
