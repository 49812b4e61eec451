#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace vantrel {

// The Settings page: whether the window's placement is remembered, and the language.
class SettingsPage : public QWidget {
    Q_OBJECT

public:
    explicit SettingsPage(QWidget* parent);

    QGroupBox* grp_settings = nullptr;
    QCheckBox* chk_remember = nullptr;
    QLabel* lbl_language = nullptr;
    QComboBox* cbx_languages = nullptr;

    // The languages to choose from, with the one in use chosen; choosing it raises nothing.
    void ShowLanguages(const QStringList& names, int current);

Q_SIGNALS:
    void rememberChanged(bool remember);
    void languageChosen(const QString& name);
};

} // namespace vantrel
