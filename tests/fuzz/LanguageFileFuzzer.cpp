// A language file (".lng") in the languages folder, as the language component lists, reads and
// first writes it: UTF-8, or Windows-1252 from an older system.
//
// Each input must keep these promises, and the run stops on the first one broken:
// - every key and value read, and every message taken from the file, is well-formed UTF-8;
// - a component text decoded holds no pilcrow and no broken bar any more;
// - the first write, which turns a Windows-1252 file into UTF-8, leaves every other section
//   reading exactly as before, and the value written reads back.

#include "core/localization/ComponentText.h"
#include "core/localization/LanguageCatalog.h"
#include "core/localization/LanguageFile.h"
#include "core/localization/TextEncoding.h"
#include "core/settings/IniFile.h"
#include "core/settings/MessageTable.h"
#include "fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::fuzz {
namespace {

constexpr std::string_view kFileName = "fuzz.lng";
constexpr std::string_view kDisplayName = "Fuzz \xC3\x9C"; // "Fuzz Ü"

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "language_file: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

void CheckUtf8(const LanguageFile::Entries& entries, std::string_view section) {
    for (const auto& [key, value] : entries)
        if (!IsValidUtf8(key) || !IsValidUtf8(value))
            Fail("section [" + std::string(section) + "] gives a key or value that is not UTF-8");
}

void CheckComponents(const LanguageCatalog& catalog) {
    for (const ComponentEntry& entry : catalog.ComponentEntries(kFileName)) {
        if (!IsValidUtf8(entry.text))
            Fail("the text of " + entry.key.Text() + " is not UTF-8 once decoded");
        if (entry.text.find(kPilcrow) != std::string::npos || entry.text.find(kBrokenBar) != std::string::npos)
            Fail("the text of " + entry.key.Text() + " still holds a coded line break or space once decoded");
        (void)LanguageKey::ItemIndex(entry.key.propertyPath);
    }
}

void CheckMessages(LanguageCatalog& catalog) {
    MessageTable messages;
    for (const auto& [name, text] : MessageTable::EnglishDefaults())
        messages.Add(name, text);
    catalog.LoadMessages(messages, false);
    for (const auto& [name, text] : messages.Entries())
        if (!IsValidUtf8(text))
            Fail("the message " + name + " taken from the file is not UTF-8");
}

} // namespace
} // namespace vantrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    using namespace vantrel::fuzz;
    FuzzScratch::Clear();
    const auto path = FuzzScratch::Write("languages/" + std::string(kFileName), AsText(data, size));
    IniFile settings(FuzzScratch::Folder() / "Vantrel.ini");
    LanguageCatalog catalog(FuzzScratch::Folder(), settings);
    catalog.SetLanguagesPath("languages");
    catalog.SetLanguageFile(std::string(kFileName));

    const LanguageFile file(path);
    const auto components = file.ReadSection(LanguageFile::kComponentsSection);
    const auto messages = file.ReadSection(LanguageFile::kMessagesSection);
    CheckUtf8(file.ReadSection(LanguageFile::kLanguageSection), LanguageFile::kLanguageSection);
    CheckUtf8(components, LanguageFile::kComponentsSection);
    CheckUtf8(messages, LanguageFile::kMessagesSection);
    CheckComponents(catalog);
    CheckMessages(catalog);
    (void)catalog.GetComponentText("main_form.Caption", "Vantrel");

    LanguageFile written(path);
    written.WriteDisplayName(kDisplayName);
    if (written.DisplayName() != kDisplayName)
        Fail("the display name written reads back as \"" + written.DisplayName() + "\"");
    if (written.ReadSection(LanguageFile::kComponentsSection) != components ||
        written.ReadSection(LanguageFile::kMessagesSection) != messages)
        Fail("the first write changed what the other sections read");

    std::vector<std::string> names;
    catalog.ListLanguages(names);
    if (names != std::vector<std::string>{std::string(kDisplayName)})
        Fail("the languages folder lists " + std::to_string(names.size()) + " names, not the one written");
    return 0;
}
