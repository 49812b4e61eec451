#include "gui/main/GameDetailsPanel.h"

#include "core/database/UserFiles.h"
#include "core/support/FileIo.h"
#include "core/support/TextLines.h"
#include "gui/components/SectionHeader.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace vantrel {
namespace {

constexpr int kTitleHeight = 21;
constexpr int kHeaderHeight = 23;
constexpr int kTextMinimumWidth = 250;
constexpr int kFontPointSize = 8;
constexpr int kFlagBoxHeight = 17;
// Boxes follow each other every 20 pixels.
constexpr int kFlagBoxSpacing = 3;

// The design widths of the sections, until the header's first resize.
constexpr std::array<int, DetailsSections::kCount> kSectionDesignWidths = {112, 114, 114};

// The columns of check boxes, left to right: a group on top and, below a short line, a second one.
// Their widths, with the lines between them, make the panel at least 445 pixels wide.
struct FlagColumn {
    FlagGroup upper;
    FlagGroup lower;
    int minimumWidth;
};
constexpr FlagColumn kFlagColumns[] = {
    {FlagGroup::Online, FlagGroup::Other, 122},
    {FlagGroup::Picture, FlagGroup::Sound, 142},
    {FlagGroup::Accessories, FlagGroup::None, 151},
};

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFrame* Line(QFrame::Shape shape, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void SetBold(QWidget& widget, bool bold) {
    QFont font = widget.font();
    font.setBold(bold);
    widget.setFont(font);
}

// Room for the caption in bold, so that a set flag never loses the end of its caption, in whatever
// language it is.
void FitFlagBox(QCheckBox& box, int minimumWidth) {
    const bool bold = box.font().bold();
    SetBold(box, true);
    box.setMinimumWidth(std::max(minimumWidth, box.sizeHint().width()));
    SetBold(box, bold);
}

QCheckBox* MakeFlagBox(const GameField& flag, int minimumWidth, QWidget* parent) {
    auto* box = new QCheckBox(FromView(flag.caption), parent);
    box->setObjectName(QStringLiteral("chk_") + FromView(flag.code));
    // The flags are shown here, not edited.
    box->setEnabled(false);
    box->setFixedHeight(kFlagBoxHeight);
    box->setProperty("designMinimumWidth", minimumWidth);
    FitFlagBox(*box, minimumWidth);
    return box;
}

} // namespace

GameDetailsPanel::GameDetailsPanel(Tmain& main, QWidget* parent)
    : QWidget(parent)
    , main_(main) {
    // The size of the main window's font, which the flag columns are measured for.
    QFont font;
    font.setPointSize(kFontPointSize);
    setFont(font);

    Splitter2 = new QSplitter(Qt::Horizontal, this);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(2);
    Splitter2->setChildrenCollapsible(false);
    BuildTextPanel();
    BuildFlagsPanel();
    // The text takes what the flags leave; widening the panel widens the text only.
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 0);
    GiveFlagsTheirWidth();
    QWidget* handle = Splitter2->handle(1);
    QPalette palette = handle->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
    handle->setPalette(palette);
    handle->setAutoFillBackground(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter2);
    MarkSection(DetailsSections::Description);
}

void GameDetailsPanel::BuildTextPanel() {
    panel_text = new QWidget(Splitter2);
    panel_text->setObjectName(QStringLiteral("panel_text"));
    panel_text->setMinimumWidth(kTextMinimumWidth);
    Splitter2->addWidget(panel_text);

    shownTitle_ = FromView(DetailsSections::kNotAvailable);
    // The design's text; the label's own word comes from the messages once they are loaded.
    lbl_header_title = new QLabel(QStringLiteral("  Title: ") + shownTitle_, panel_text);
    lbl_header_title->setObjectName(QStringLiteral("lbl_header_title"));
    lbl_header_title->setFixedHeight(kTitleHeight);
    lbl_header_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbl_header_title->setForegroundRole(QPalette::Shadow);
    SetBold(*lbl_header_title, true);

    header_text = new SectionHeader(panel_text);
    header_text->setObjectName(QStringLiteral("header_text"));
    header_text->SetSectionTexts(
        {QStringLiteral("Description"), QStringLiteral("Instructions"), QStringLiteral("My Notes")});
    header_text->setFixedHeight(kHeaderHeight);
    header_text->setSectionsMovable(false);
    header_text->setSectionsClickable(true);
    header_text->setHighlightSections(false);
    // The widths follow the header's own width, never the mouse.
    header_text->setSectionResizeMode(QHeaderView::Fixed);
    header_text->setStretchLastSection(false);
    header_text->setDefaultAlignment(Qt::AlignCenter);
    header_text->setTextElideMode(Qt::ElideRight);
    for (int section = 0; section < DetailsSections::kCount; ++section)
        header_text->resizeSection(section, kSectionDesignWidths[static_cast<std::size_t>(section)]);
    header_text->installEventFilter(this);
    connect(header_text, &QHeaderView::sectionClicked, this, &GameDetailsPanel::header_textSectionClick);

    memo_text = new QPlainTextEdit(panel_text);
    memo_text->setAccessibleName(QStringLiteral("Game Text"));
    memo_text->setObjectName(QStringLiteral("memo_text"));
    memo_text->setReadOnly(true);
    memo_text->setUndoRedoEnabled(false);
    memo_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_text->document()->setDocumentMargin(4);
    connect(memo_text, &QPlainTextEdit::textChanged, this, &GameDetailsPanel::memo_textChange);

    auto* layout = new QVBoxLayout(panel_text);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lbl_header_title);
    layout->addWidget(header_text);
    layout->addWidget(memo_text, 1);
}

void GameDetailsPanel::BuildFlagsPanel() {
    // In a narrow window, or with longer captions in another language, the flags scroll rather
    // than lose the ends of their captions.
    auto* scroller = new QScrollArea(Splitter2);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    panel_flags = new QFrame(scroller);
    panel_flags->setObjectName(QStringLiteral("panel_flags"));
    // The captions of the boxes, disabled as they are, read as plainly as any text.
    QPalette palette = panel_flags->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, palette.color(QPalette::Active, QPalette::WindowText));
    panel_flags->setPalette(palette);
    scroller->setWidget(panel_flags);
    Splitter2->addWidget(scroller);
    auto* layout = new QHBoxLayout(panel_flags);
    layout->setContentsMargins(1, 3, 4, 3);
    layout->setSpacing(6);
    for (const FlagColumn& column : kFlagColumns) {
        layout->addWidget(Line(QFrame::VLine, panel_flags));
        layout->addWidget(BuildFlagColumn(column.upper, column.lower, column.minimumWidth));
    }
    layout->addStretch(1);
}

QWidget* GameDetailsPanel::BuildFlagColumn(FlagGroup upper, FlagGroup lower, int minimumWidth) {
    auto* column = new QWidget(panel_flags);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kFlagBoxSpacing);
    AddFlagBoxes(*column, upper, minimumWidth);
    if (lower != FlagGroup::None) {
        layout->addSpacing(7);
        layout->addWidget(Line(QFrame::HLine, column));
        layout->addSpacing(7);
        AddFlagBoxes(*column, lower, minimumWidth);
    }
    layout->addStretch(1);
    return column;
}

// The flags get the width their captions need, taken from the text as long as the text keeps its
// minimum; they scroll only when the panel is narrower than both together. Before the panel is laid
// out the text starts at its minimum and takes whatever the panel has beyond that.
void GameDetailsPanel::GiveFlagsTheirWidth() {
    // Until the window is first shown, Qt passes a box's new minimum width on to no layout around it.
    QLayout* columns = panel_flags->layout();
    for (int i = 0; i < columns->count(); ++i)
        if (QWidget* column = columns->itemAt(i)->widget(); column != nullptr && column->layout() != nullptr) {
            column->layout()->invalidate();
            column->updateGeometry();
        }
    columns->invalidate();
    const int wanted = panel_flags->sizeHint().width();
    if (!Splitter2->isVisible()) {
        Splitter2->setSizes({panel_text->minimumWidth(), wanted});
        return;
    }
    const QList<int> sizes = Splitter2->sizes();
    const int total = sizes[0] + sizes[1];
    const int flags = std::min(wanted, std::max(sizes[1], total - panel_text->minimumWidth()));
    if (flags > sizes[1])
        Splitter2->setSizes({total - flags, flags});
}

void GameDetailsPanel::AddFlagBoxes(QWidget& column, FlagGroup group, int minimumWidth) {
    const auto flags = FlagFieldsInWritingOrder();
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]->group != group)
            continue;
        flagBoxes_[i] = MakeFlagBox(*flags[i], minimumWidth, &column);
        column.layout()->addWidget(flagBoxes_[i]);
    }
}

QString GameDetailsPanel::TitleText(const QString& title) const {
    return QStringLiteral("  ") + QString::fromStdString(main_.MessageText("STR_DETAILS_TITLE")) + QStringLiteral(" ") +
           title;
}

QString GameDetailsPanel::NoGameText() const {
    return QString::fromStdString(main_.MessageText("STR_DETAILS_NO_GAME"));
}

void GameDetailsPanel::RefreshTexts() {
    lbl_header_title->setText(TitleText(showingGame_ ? shownTitle_ : NoGameText()));
    for (QCheckBox* box : flagBoxes_)
        if (box != nullptr)
            FitFlagBox(*box, box->property("designMinimumWidth").toInt());
    // The three sections share the text's width equally.
    panel_text->setMinimumWidth(
        std::max(kTextMinimumWidth, DetailsSections::kCount * header_text->WidestSectionInBold()));
    GiveFlagsTheirWidth();
}

void GameDetailsPanel::ShowNoSelection() {
    showingGame_ = false;
    lbl_header_title->setText(TitleText(NoGameText()));
    memo_text->setReadOnly(true);
    ShowText({});
    MarkSection(DetailsSections::Description);
}

void GameDetailsPanel::ShowRow(const QString& title, std::string_view rowKey) {
    if (rowKey.empty())
        return;
    const std::string_view id = DetailsSections::GameId(rowKey);
    if (showingGame_ && id == main_.CurrentAllGamesId)
        return;
    main_.CurrentAllGamesId = std::string(id);
    showingGame_ = true;
    shownTitle_ = title;
    lbl_header_title->setText(TitleText(title));
    header_textSectionClick(DetailsSections::Description);
    Q_EMIT boxArtRequested(QString::fromStdString(main_.CurrentAllGamesId));
    if (const auto flags = DetailsSections::Flags(rowKey))
        ShowFlags(*flags);
}

void GameDetailsPanel::header_textSectionClick(int section) {
    if (section < 0 || section >= DetailsSections::kCount)
        return;
    MarkSection(section);
    switch (section) {
    case DetailsSections::Description:
        ShowFieldText(&TGame::j);
        break;
    case DetailsSections::Instructions:
        ShowFieldText(&TGame::k);
        break;
    default:
        ShowNotes();
    }
}

void GameDetailsPanel::header_textResize() {
    const auto widths = DetailsSections::Widths(header_text->width());
    for (int section = 0; section < DetailsSections::kCount; ++section)
        header_text->resizeSection(section, widths[static_cast<std::size_t>(section)]);
}

void GameDetailsPanel::memo_textChange() {
    const std::string& id = main_.CurrentAllGamesId;
    if (memo_text->isReadOnly() || id.empty() || activeSection_ != DetailsSections::MyNotes)
        return;
    // Notes belong to a game of the database, and their file is named by a well-formed id.
    if (!main_.Games.FindById(id) || !main_.Paths.NotesFile(id))
        return;
    if (UserFiles(main_.Paths).WriteGameNotes(id, memo_text->toPlainText().toStdString()))
        return;
    // Without a notes folder the notes are not saved, silently, as there is nothing the user could do
    // about it here; a folder that refuses the file is a fault for the error report.
    std::error_code error;
    if (std::filesystem::is_directory(main_.Paths.SubFolder(MediaPaths::kNotes), error))
        throw std::runtime_error("Unable to write the notes of game " + id);
}

bool GameDetailsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header_text && event->type() == QEvent::Resize)
        header_textResize();
    return QWidget::eventFilter(watched, event);
}

void GameDetailsPanel::MarkSection(int section) {
    activeSection_ = section;
    for (int each = 0; each < DetailsSections::kCount; ++each) {
        QFont font = header_text->font();
        font.setBold(each == section);
        header_text->model()->setHeaderData(each, Qt::Horizontal, font, Qt::FontRole);
    }
}

void GameDetailsPanel::ShowText(const std::string& text) {
    // A text put in by the program is no change of the user's, so it never saves notes.
    const QSignalBlocker blocker(memo_text);
    memo_text->setPlainText(QString::fromStdString(text));
}

void GameDetailsPanel::ShowFieldText(std::string TGame::*field) {
    memo_text->setReadOnly(true);
    ShowText(DetailsSections::FieldText(main_.Games, main_.CurrentAllGamesId, field));
}

void GameDetailsPanel::ShowNotes() {
    const std::string& id = main_.CurrentAllGamesId;
    if (id.empty() || !main_.Games.FindById(id)) {
        memo_text->setReadOnly(id.empty());
        ShowText({});
        return;
    }
    // The box becomes editable only once the notes are read: notes that are there but cannot be
    // read are never shown as none, which the next key would overwrite.
    memo_text->setReadOnly(true);
    const auto notes = ReadNotes(id);
    if (!notes) {
        ShowText(FormatMessage(main_.MessageText("STR_NOTES_UNREADABLE"), {notes.error().message}));
        return;
    }
    ShowText(*notes);
    memo_text->setReadOnly(false);
}

std::expected<std::string, Error> GameDetailsPanel::ReadNotes(const std::string& id) const {
    const auto path = main_.Paths.NotesFile(id);
    std::error_code error;
    if (!path || std::filesystem::symlink_status(*path, error).type() == std::filesystem::file_type::not_found)
        return std::string();
    auto bytes = ReadWholeFile(*path);
    if (!bytes)
        return std::unexpected(bytes.error());
    return JoinLines(SplitLines(*bytes), "\n");
}

void GameDetailsPanel::ShowFlags(const std::array<bool, kFlagFieldCount>& flags) {
    for (std::size_t i = 0; i < flags.size(); ++i) {
        flagBoxes_[i]->setChecked(flags[i]);
        SetBold(*flagBoxes_[i], flags[i]);
    }
}

} // namespace vantrel
