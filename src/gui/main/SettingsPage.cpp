/*
 * Lays out the Settings page as a group box that holds the remember-placement check box and a row
 * with the language label and combo box. The widgets report through two signals: rememberChanged
 * when the box is toggled, and languageChosen with the chosen item's text. ShowLanguages refills
 * the combo box without raising languageChosen.
 */
#include "gui/main/SettingsPage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vantrel {

SettingsPage::SettingsPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("tab_settings"));
    auto* layout = new QVBoxLayout(this);
    grp_settings = new QGroupBox(QStringLiteral("Settings"), this);
    grp_settings->setObjectName(QStringLiteral("grp_settings"));
    auto* inner = new QVBoxLayout(grp_settings);
    // The doubled ampersand shows one literal "&" instead of marking a shortcut letter.
    chk_remember = new QCheckBox(QStringLiteral("Remember Form Size && Position"), grp_settings);
    chk_remember->setObjectName(QStringLiteral("chk_remember"));
    inner->addWidget(chk_remember);
    auto* languageRow = new QHBoxLayout;
    lbl_language = new QLabel(QStringLiteral("Language:"), grp_settings);
    lbl_language->setObjectName(QStringLiteral("lbl_language"));
    cbx_languages = new QComboBox(grp_settings);
    cbx_languages->setObjectName(QStringLiteral("cbx_languages"));
    // Keeps the combo box at least 145 pixels wide; the trailing stretch leaves the rest of the
    // row empty.
    cbx_languages->setMinimumWidth(145);
    lbl_language->setBuddy(cbx_languages);
    languageRow->addWidget(lbl_language);
    languageRow->addWidget(cbx_languages);
    languageRow->addStretch(1);
    inner->addLayout(languageRow);
    layout->addWidget(grp_settings);
    layout->addStretch(1);
    connect(chk_remember, &QCheckBox::toggled, this, &SettingsPage::rememberChanged);
    connect(cbx_languages, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Clearing the combo box reports index -1, which raises nothing.
        if (index >= 0)
            Q_EMIT languageChosen(cbx_languages->itemText(index));
    });
}

void SettingsPage::ShowLanguages(const QStringList& names, int current) {
    // The blocker holds back currentIndexChanged from clear, addItems and setCurrentIndex, so a
    // refill never reads as the user choosing a language.
    const QSignalBlocker blocker(cbx_languages);
    cbx_languages->clear();
    cbx_languages->addItems(names);
    cbx_languages->setCurrentIndex(current);
}

} // namespace vantrel
