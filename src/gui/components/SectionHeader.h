#pragma once

#include <QHeaderView>
#include <QStringList>

namespace vantrel {

// A free-standing horizontal header of labelled sections, above a panel rather than a list. So far
// it carries only what the language files need: the texts of its sections, keyed as "Sections".
class SectionHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit SectionHeader(QWidget* parent = nullptr);

    int SectionCount() const;
    QString SectionText(int section) const;
    void SetSectionText(int section, const QString& text);
    // Makes the sections exactly these.
    void SetSectionTexts(const QStringList& texts);
    // The width that shows the longest caption whole in bold, as a marked section shows it: sections
    // that share the header equally then cut none of their captions, whichever is marked.
    int WidestSectionInBold() const;
};

} // namespace vantrel
