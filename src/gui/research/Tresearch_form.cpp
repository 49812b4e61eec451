/*
 * Shows the game research window of the developer tools: a review page address, four read-only
 * views of what the last page held, and an editable output box whose lines can be applied to the
 * entry editor. Go starts a ResearchRun on its worker thread and puts the window in a busy state;
 * the run's finished signal brings ShowOutcome, which fills the views, output and Apply caption,
 * opens addresses, tells notices and leaves the busy state. A Go pressed while a run is going is
 * remembered and started once the current run ends, whose outcome is dropped. Applying emits the
 * lines with the stored box-shot paths and hides the window.
 */
#include "gui/research/Tresearch_form.h"

#include "core/research/ResearchSites.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace vantrel {
namespace {

// Initial size given to resize; the window stays resizable.
constexpr int kWidth = 517;
constexpr int kHeight = 696;
// Fewer lines than the value lines and one flag line: nothing to apply.
constexpr int kLeastLinesToApply = 10;

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Boxes that cannot be typed into now wear the button face, as the rest of the window's
// inactive parts do.
void SetBoxColour(QWidget& box, bool buttonFace) {
    // Only the Base role changes, taken from the application palette for this widget, so switching
    // back restores the standard base rather than a colour set earlier.
    QPalette palette = box.palette();
    const QPalette standard = QApplication::palette(&box);
    palette.setColor(QPalette::Base, buttonFace ? standard.color(QPalette::Button) : standard.color(QPalette::Base));
    box.setPalette(palette);
}

QString Lines(const std::vector<std::string>& lines) {
    // An empty list gives an empty string; lines are joined without a trailing break.
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        texts << FromUtf8(line);
    return texts.join(QLatin1Char('\n'));
}

} // namespace

Tresearch_form::Tresearch_form(Tmain& main, TKeelLanguage& language, Dialogs& dialogs, WebTransport& transport,
                               QWidget* parent)
    : QWidget(parent)
    , main_(main)
    , dialogs_(dialogs)
    , run_(transport, main.Paths) {
    // Built first so the exclusion names below match the object names set in BuildWindow before
    // the form is translated.
    BuildWindow();
    // The location and the views hold what the user typed or a page said; the caption of "Apply
    // Results" is written by every run.
    for (const char* component :
         {"edit_url", "memo_text", "memo_tags", "memo_images", "memo_links", "memo_output", "btn_apply"})
        language.Exclusions().Add("research_form." + std::string(component));
    language.TranslateForm(*this, main_.DevMode);
    // ResearchRun emits finished on its own thread, so ShowOutcome runs on the window thread.
    connect(&run_, &ResearchRun::finished, this, &Tresearch_form::ShowOutcome);
}

void Tresearch_form::BuildWindow() {
    setObjectName(QStringLiteral("research_form"));
    setWindowTitle(QStringLiteral("Game Research"));
    resize(kWidth, kHeight);

    lbl_url = new QLabel(QStringLiteral("URL:"), this);
    lbl_url->setObjectName(QStringLiteral("lbl_url"));
    edit_url = new QLineEdit(this);
    edit_url->setObjectName(QStringLiteral("edit_url"));
    lbl_url->setBuddy(edit_url);
    btn_go = new QPushButton(QStringLiteral("Go"), this);
    btn_go->setObjectName(QStringLiteral("btn_go"));
    auto* location = new QHBoxLayout;
    location->addWidget(lbl_url);
    location->addWidget(edit_url, 1);
    location->addWidget(btn_go);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tab_text = AddSourcePage("tab_text", "Text", memo_text, "memo_text");
    tab_tags = AddSourcePage("tab_tags", "Tags", memo_tags, "memo_tags");
    tab_images = AddSourcePage("tab_images", "Images", memo_images, "memo_images");
    tab_links = AddSourcePage("tab_links", "Links", memo_links, "memo_links");

    memo_output = new QPlainTextEdit(this);
    memo_output->setObjectName(QStringLiteral("memo_output"));
    memo_output->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_output->setTabChangesFocus(true);
    btn_apply = new QPushButton(QStringLiteral("Apply Results"), this);
    btn_apply->setObjectName(QStringLiteral("btn_apply"));
    btn_apply->setEnabled(false);
    // A run's caption with its box-shot notes may be wider than the window; it must not hold the
    // window at that width.
    btn_apply->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(location);
    layout->addWidget(tabs, 1);
    layout->addWidget(memo_output, 1);
    layout->addWidget(btn_apply);
    // Tab order runs address, Go, tabs, output, Apply; the memos' setTabChangesFocus keeps Tab
    // from being typed into them.
    setTabOrder(edit_url, btn_go);
    setTabOrder(btn_go, tabs);
    setTabOrder(tabs, memo_output);
    setTabOrder(memo_output, btn_apply);

    connect(btn_go, &QPushButton::clicked, this, &Tresearch_form::btn_goClick);
    // Return in the address field presses Go, so it meets the same running check in btn_goClick.
    connect(edit_url, &QLineEdit::returnPressed, btn_go, &QPushButton::click);
    connect(btn_apply, &QPushButton::clicked, this, &Tresearch_form::btn_applyClick);
    // The platform's Cancel key, Escape on most, closes the window.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
}

QWidget* Tresearch_form::AddSourcePage(const char* pageName, const char* caption, QPlainTextEdit*& memo,
                                       const char* memoName) {
    // Parentless until addTab, which reparents the page to the tab widget.
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(pageName));
    memo = new QPlainTextEdit(page);
    memo->setObjectName(QLatin1String(memoName));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(true);
    // The source views are always read-only, so they always wear the button face.
    SetBoxColour(*memo, true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
    tabs->addTab(page, QLatin1String(caption));
    return page;
}

void Tresearch_form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centred on the first show only; later shows keep wherever the user left it, moving so the
    // window's centre meets the centre of the screen's available area.
    if (centred_)
        return;
    centred_ = true;
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tresearch_form::SetBusy(bool busy) {
    busy_ = busy;
    // The views fill in one batch at the end of a run.
    for (QPlainTextEdit* view : {memo_text, memo_tags, memo_images, memo_links})
        view->setUpdatesEnabled(!busy);
    // While busy the address and Go are disabled and the output read-only, each box coloured to
    // match; Apply is enabled only outside the busy state.
    edit_url->setEnabled(!busy);
    btn_go->setEnabled(!busy);
    SetBoxColour(*edit_url, busy);
    memo_output->setReadOnly(busy);
    SetBoxColour(*memo_output, busy);
    btn_apply->setEnabled(!busy);
    update();
}

void Tresearch_form::SetTitle(const QString& title) {
    title_ = title;
}

void Tresearch_form::ResearchUrl(const QUrl& address) {
    show();
    raise();
    activateWindow();
    // The address is written fully encoded, then Go is pressed as if by the user, so a run already
    // going leads to a repeat.
    edit_url->setText(address.toString(QUrl::FullyEncoded));
    btn_goClick();
}

void Tresearch_form::btn_goClick() {
    if (run_.Running()) {
        // Only remembered: ShowOutcome starts the new run with the address and title current when
        // the running one ends.
        researchAgain_ = true;
        return;
    }
    // Apply's caption and tooltip go back to the standard text until this run writes its own.
    btn_apply->setText(QLatin1String(GameResearch::kApplyCaption));
    btn_apply->setToolTip(QString());
    memo_output->clear();
    ClearViews();
    SetBusy(true);
    // Start cannot refuse here, as Running was false above; the sites are read from settings
    // afresh for each run.
    run_.Start(edit_url->text().toStdString(), title_.toStdString(), ResearchSites::Read(main_.Settings));
}

void Tresearch_form::ClearViews() {
    for (QPlainTextEdit* view : {memo_text, memo_tags, memo_images, memo_links})
        view->clear();
}

// The pages' failures are told as they would have been met: the review page's after the window
// has become usable again, the later pages' before.
void Tresearch_form::ShowOutcome() {
    // The finished run's outcome is dropped and the views stay cleared; the window stays busy
    // through the next run.
    if (researchAgain_) {
        researchAgain_ = false;
        btn_goClick();
        return;
    }
    const GameResearch::Result& result = run_.LastOutcome().result;
    ShowSourceViews(result.lastPage);
    memo_output->setPlainText(Lines(result.lines));
    btn_apply->setText(FromUtf8(result.applyCaption));
    // At the window's usual width the box-shot notes run past the button's edges.
    btn_apply->setToolTip(btn_apply->text());
    // The run's addresses open in the browser before the window leaves its busy state.
    for (const std::string& address : result.addressesToOpen)
        dialogs_.OpenWebAddress(QUrl(FromUtf8(address)));
    // Either way the window leaves the busy state; the second SetBusy(false) only repeats it when
    // this one ran.
    if (!result.reviewPageRead)
        SetBusy(false);
    for (const std::string& notice : result.notices)
        dialogs_.Inform(FromUtf8(notice));
    SetBusy(false);
    // Tells other windows that the outcome has been shown.
    Q_EMIT researchFinished();
}

void Tresearch_form::ShowSourceViews(const ScannedPage& page) {
    memo_text->setPlainText(FromUtf8(page.text));
    memo_tags->setPlainText(Lines(page.tags));
    memo_images->setPlainText(Lines(page.imageTags));
    memo_links->setPlainText(Lines(page.linkTags));
}

// A last line break ends the last line rather than starting an empty one.
QStringList Tresearch_form::OutputLines() const {
    // For "a\nb\n" this gives ["a", "b"]; "a\n\n" keeps one empty last line, ["a", ""]; an empty
    // box gives no lines.
    QString text = memo_output->toPlainText();
    if (text.isEmpty())
        return {};
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void Tresearch_form::btn_applyClick() {
    const QStringList lines = OutputLines();
    // With fewer than 10 lines, say 9, nothing is emitted and the window stays as it is.
    if (lines.size() < kLeastLinesToApply)
        return;
    const ResearchRun::Outcome& outcome = run_.LastOutcome();
    // A side with no stored box shot is sent as an empty string.
    Q_EMIT resultsApplied(lines, QString::fromStdString(outcome.frontBoxShot.string()),
                          QString::fromStdString(outcome.backBoxShot.string()));
    memo_output->clear();
    ClearViews();
    // The window is cleared and hidden in its busy state; it leaves that state only when a later
    // run's outcome is shown.
    SetBusy(true);
    hide();
}

} // namespace vantrel
