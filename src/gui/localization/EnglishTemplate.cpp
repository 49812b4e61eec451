/*
 * Writes the English template. It sets up a language component over the program folder's settings
 * and creates each window through its factory, keeping them alive until Write returns. It then
 * passes the built-in English messages to LoadMessages with exporting switched on.
 */
#include "localization/EnglishTemplate.h"

#include "app/IniFile.h"
#include "app/MessageTable.h"
#include "localization/TKeelLanguage.h"

namespace vantrel {

std::vector<EnglishTemplate::WindowFactory> EnglishTemplate::ProgramWindows() {
    return {};
}

void EnglishTemplate::Write(const std::filesystem::path& programFolder, const std::vector<WindowFactory>& windows) {
    IniFile settings(programFolder / "Vantrel.ini");
    TKeelLanguage language(programFolder, settings);
    language.set_LanguagesPath(QStringLiteral("languages"));
    std::vector<std::unique_ptr<QWidget>> created;
    for (const WindowFactory& create : windows)
        created.push_back(create(language));
    MessageTable messages;
    for (const auto& [name, text] : MessageTable::EnglishDefaults())
        messages.Add(name, text);
    language.LoadMessages(messages, true);
}

} // namespace vantrel
