#pragma once

#include "core/app/Tmain.h"
#include "core/net/WebTransport.h"
#include "gui/localization/TKeelLanguage.h"
#include "gui/research/ResearchRun.h"
#include "gui/support/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QUrl>
#include <QWidget>

namespace vantrel {

// The research tool of developer mode: reads a game's pages on the review site, shows the scanned
// page in four source views and what it found as result lines, and stores the large box shots.
// The pages are read off the window thread, so the window stays painted and answers meanwhile.
//
// It knows no other window. The entry editor reaches it through three points:
// - SetTitle: the editor's current title, which names the stored box shots and the address kept
//   in the settings; the editor passes every change of its title box.
// - ResearchUrl: called when a link is dropped on the editor's title box.
// - resultsApplied: "Apply Results" hands over the result lines (the eight value lines, then the
//   22 flag lines "a01=1" ... "e02=0", as shown and perhaps edited by hand) and the large box
//   shots; the editor fills its boxes from them and comes to the front.
class Tresearch_form : public QWidget {
    Q_OBJECT

public:
    // The transport reads the review site's pages and box shots; it is used off the window thread,
    // by one run at a time, and by nothing else.
    Tresearch_form(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, WebTransport& transport,
                   QWidget* parent = nullptr);

    QLabel* lbl_url = nullptr;
    QLineEdit* edit_url = nullptr;
    QPushButton* btn_go = nullptr;
    QTabWidget* tabs = nullptr;
    QWidget* tab_text = nullptr;
    QWidget* tab_tags = nullptr;
    QWidget* tab_images = nullptr;
    QWidget* tab_links = nullptr;
    QPlainTextEdit* memo_text = nullptr;
    QPlainTextEdit* memo_tags = nullptr;
    QPlainTextEdit* memo_images = nullptr;
    QPlainTextEdit* memo_links = nullptr;
    QPlainTextEdit* memo_output = nullptr;
    QPushButton* btn_apply = nullptr;

    bool Busy() const { return busy_; }
    // True while a run reads pages.
    bool Running() const { return run_.Running(); }
    // Busy: the location and Go are disabled, the result lines read-only and "Apply Results"
    // disabled. Entering it twice and leaving it once leaves it.
    void SetBusy(bool busy);

    // Called during a run, it runs again, on the location then shown, once that run has ended.
    void btn_goClick();
    void btn_applyClick();

public Q_SLOTS:
    void SetTitle(const QString& title);
    // Shows the window, puts the address into the location box and runs Go, also while the window
    // is busy. An address given during a run is researched when that run has ended.
    void ResearchUrl(const QUrl& address);

Q_SIGNALS:
    // "Apply Results" with more than nine result lines. The box shots are the large front and back
    // box shots stored for the title, each empty when there is none.
    void resultsApplied(const QStringList& lines, const QString& frontBoxShot, const QString& backBoxShot);
    // A run has ended and its findings are shown.
    void researchFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildWindow();
    QWidget* AddSourcePage(const char* pageName, const char* caption, QPlainTextEdit*& memo, const char* memoName);
    void ClearViews();
    void ShowOutcome();
    void ShowSourceViews(const ScannedPage& page);
    QStringList OutputLines() const;

    Tmain& main_;
    Dialogs& dialogs_;
    ResearchRun run_;
    QString title_;
    bool busy_ = false;
    bool centred_ = false;
    // Go came again while a run was going.
    bool researchAgain_ = false;
};

} // namespace vantrel
