#pragma once

#include "core/localization/LanguageCatalog.h"
#include "core/settings/IniFile.h"
#include "core/settings/MessageTable.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

class QWidget;

namespace vantrel {

// The language component: shows every window in the language the user picked. It translates a
// window's controls from the "Components" of the language file in use when the window is created
// and every open window again when the user picks another language, overlays the run-time
// messages, and in developer mode writes the English template "english.lng" from the windows'
// design-time texts and the message defaults. Windows are found by their objectName, their
// components by theirs (letter case ignored); ControlTexts knows where each kind of control keeps
// its texts. The program makes one instance, before its windows, and every window uses it.
class TKeelLanguage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString _LanguagesPath READ LanguagesPath WRITE set_LanguagesPath)

public:
    // The language choice is kept in the program's settings file.
    TKeelLanguage(std::filesystem::path programFolder, IniFile& settings, QObject* parent = nullptr);

    QString LanguagesPath() const;
    // The languages folder below the program folder, e.g. "languages"; see LanguageCatalog.
    void set_LanguagesPath(const QString& path);
    QString LanguagesFolder() const;
    // The file name of the language file in use.
    QString LanguageFile() const;
    // Windows append their exclusions when they are created, before they are translated.
    LanguageExclusions& Exclusions() { return catalog_.Exclusions(); }

    // Called by each window as it is created: in developer mode it first exports the window's
    // design-time texts; then it shows the window in the language of the settings, and stores that
    // choice again, also when its file is missing.
    void TranslateForm(QWidget& form, bool exportTexts);
    // Overlays the messages with those of the language in use; in developer mode first exports
    // them into the English template.
    void LoadMessages(MessageTable& messages, bool exportMessages);
    // Appends the languages' display names, in file-name order.
    void ListLanguages(QStringList& names);
    // The position in names of the language in use, or of "English" (appended when missing).
    int IndexOfCurrentLanguage(QStringList& names) const;
    // Switches to the language file with this display name; nothing happens when there is none.
    void SelectLanguage(const QString& displayName);
    // Makes the file the language in use, remembers it and translates every open window.
    void SetLanguageFile(const QString& fileName);
    // Translates the window, or with none every open window, from the file's "Components". Texts
    // the file does not mention stay as they are.
    void ApplyLanguage(QWidget* form, const QString& fileName);
    // Writes the window's texts into the template file (always "english.lng").
    void ExportForm(const QWidget& form, const QString& fileName);
    // The stored value of a "Components" key of the language in use, or the default.
    QString GetComponentText(const QString& key, const QString& defaultText) const;

private:
    void ApplyToWindow(QWidget& form, const std::vector<ComponentEntry>& entries) const;

    LanguageCatalog catalog_;
};

} // namespace vantrel
