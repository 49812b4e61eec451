/*
 * Builds the English language template by creating the program's windows on a throwaway setup and
 * then adding the English message defaults. ProgramWindows returns one factory, which builds a
 * host widget holding the main object, the service session, the program windows and the bug report
 * window. The host's dialogs, password store and transport answer every prompt, read, write and
 * download with no, nothing or failure. Write makes a TKeelLanguage on the given folder and runs
 * each factory in order, keeping the windows alive in a local vector, then loads the default
 * messages, so the window texts come before the messages.
 */
#include "english-template/EnglishTemplate.h"

#include "core/session/ServiceSession.h"
#include "core/settings/IniFile.h"
#include "core/settings/MessageTable.h"
#include "gui/bugreport/Tbugreport_form.h"
#include "gui/localization/TKeelLanguage.h"
#include "gui/program/ProgramWindows.h"

#include <QTemporaryDir>

namespace vantrel {
namespace {

// Nothing reaches the user or the network while the windows are made for their texts.
class SilentDialogs : public Dialogs {
public:
    bool AskYesNo(const QString&, const QString&) override { return false; }
    void Inform(const QString&) override {}
    void OpenWebAddress(const QUrl&) override {}
    QString AskSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString AskOpenPicture(const QString&, const QString&) override { return {}; }
    std::optional<QString> AskText(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

class NoPasswords : public PasswordStore {
public:
    std::optional<std::string> Read(const std::string&) override { return std::nullopt; }
    bool Write(const std::string&, const std::string&) override { return false; }
    void Erase(const std::string&) override {}
};

class NoNetwork : public WebTransport {
public:
    bool DownloadToFile(const std::string&, const std::filesystem::path&, std::uintmax_t) override { return false; }
    std::optional<std::string> Fetch(const std::string&, std::size_t) override { return std::nullopt; }
};

// The program's windows, created in the program's order in developer mode on a data folder of
// their own; each exports its texts as it is created.
class ProgramWindowsHost : public QWidget {
public:
    // Members are built in declaration order: folder_ and the three do-nothing services are
    // declared before main_, so the temporary folder exists when main_ is made on it with
    // "-devmode", and session_, windows_ and report_ each get a finished main_.
    explicit ProgramWindowsHost(TKeelLanguage& language)
        : main_(std::filesystem::path(folder_.path().toStdString()), {"-devmode"})
        , session_(main_, network_, network_, ServiceSettings{})
        , windows_(main_, language, dialogs_, passwords_, session_, network_)
        , report_(main_, language, dialogs_, ServiceSettings{}) {}

private:
    // Removed together with the host, so the data folder lasts exactly as long as the windows made
    // on it.
    QTemporaryDir folder_;
    SilentDialogs dialogs_;
    NoPasswords passwords_;
    NoNetwork network_;
    Tmain main_;
    ServiceSession session_;
    ProgramWindows windows_;
    // Made only when an error happens, yet translated like the others.
    Tbugreport_form report_;
};

} // namespace

std::vector<EnglishTemplate::WindowFactory> EnglishTemplate::ProgramWindows() {
    return {[](TKeelLanguage& language) { return std::make_unique<ProgramWindowsHost>(language); }};
}

void EnglishTemplate::Write(const std::filesystem::path& programFolder, const std::vector<WindowFactory>& windows) {
    IniFile settings(programFolder / "Vantrel.ini");
    TKeelLanguage language(programFolder, settings);
    // A relative path below the program folder, which puts the template at "languages/english.lng"
    // there.
    language.set_LanguagesPath(QStringLiteral("languages"));
    // The windows stay alive until Write returns; each has already exported its texts by the time
    // its factory returns.
    std::vector<std::unique_ptr<QWidget>> created;
    for (const WindowFactory& create : windows)
        created.push_back(create(language));
    MessageTable messages;
    for (const auto& [name, text] : MessageTable::EnglishDefaults())
        messages.Add(name, text);
    // Runs after every window is made, so the messages follow the window texts.
    language.LoadMessages(messages, true);
}

} // namespace vantrel
