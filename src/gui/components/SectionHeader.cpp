/*
 * Gives a free-standing header its own captions: a private QStandardItemModel holds only columns
 * whose horizontal header data are the texts, and the setters resize and relabel that model.
 */
#include "gui/components/SectionHeader.h"

#include <QFontMetrics>
#include <QStandardItemModel>
#include <algorithm>

namespace vantrel {

SectionHeader::SectionHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent) {
    // A header shows the columns of a model; its own model holds the sections and nothing else.
    setModel(new QStandardItemModel(this));
}

int SectionHeader::SectionCount() const {
    return model()->columnCount();
}

QString SectionHeader::SectionText(int section) const {
    return model()->headerData(section, Qt::Horizontal).toString();
}

void SectionHeader::SetSectionText(int section, const QString& text) {
    model()->setHeaderData(section, Qt::Horizontal, text);
}

void SectionHeader::SetSectionTexts(const QStringList& texts) {
    const int count = static_cast<int>(texts.size());
    // Extra sections go from the end and missing ones are added at the end, so kept sections stay
    // in place before every text is set.
    if (SectionCount() > count)
        model()->removeColumns(count, SectionCount() - count);
    else if (SectionCount() < count)
        model()->insertColumns(SectionCount(), count - SectionCount());
    for (int section = 0; section < count; ++section)
        SetSectionText(section, texts[section]);
}

int SectionHeader::WidestSectionInBold() const {
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics regularMetrics(font());
    const QFontMetrics boldMetrics(bold);
    // Stays 0 when there are no sections.
    int widest = 0;
    for (int section = 0; section < SectionCount(); ++section) {
        const QString text = SectionText(section);
        // The style's margins around the caption, with the caption's width in bold instead.
        const int width = sectionSizeFromContents(section).width() - regularMetrics.horizontalAdvance(text) +
                          boldMetrics.horizontalAdvance(text);
        // For example, a content width of 80 with a caption 60 wide in regular and 66 in bold
        // gives 86.
        widest = std::max(widest, width);
    }
    return widest;
}

} // namespace vantrel
