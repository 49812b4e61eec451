// The settings file "Vantrel.ini" as the program reads and rewrites it, through the INI layer and
// the typed settings on top of it.
//
// Each input must keep these promises, and the run stops on the first one broken:
// - a value written is read back as written, and a write changes nothing else: the other sections
//   read as before, and the written section as before with that one key's value replaced, or with
//   the key added at its end;
// - erasing the key written takes just that key away again when it was new.

#include "core/app/ProgramSettings.h"
#include "core/settings/IniFile.h"
#include "core/support/TextRules.h"
#include "fuzz/FuzzScratch.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel::fuzz {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The sections the program keeps, and one it does not know, as a file from elsewhere may hold.
constexpr std::string_view kSections[] = {"settings", "membership", "other"};
constexpr std::string_view kWrittenSection = "Settings";
constexpr std::string_view kWrittenKey = "Language";
constexpr std::string_view kWrittenValue = "fuzz value";

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "ini_file: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::map<std::string, Entries> ReadSections(const IniFile& file) {
    std::map<std::string, Entries> sections;
    for (const std::string_view section : kSections)
        sections[std::string(section)] = file.ReadSection(section);
    return sections;
}

// The written section as the write must leave it: its first key of that name, letter case aside,
// takes the value; without one, the key is added at the end.
Entries AfterWrite(Entries entries) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [](const auto& entry) { return EqualsIgnoreCase(entry.first, kWrittenKey); });
    if (found != entries.end())
        found->second = kWrittenValue;
    else
        entries.emplace_back(kWrittenKey, kWrittenValue);
    return entries;
}

void ReadTyped(IniFile& file) {
    const ProgramSettings settings(file);
    (void)settings.MemberName();
    (void)settings.LegacyPassword();
    (void)settings.RememberPlacement();
    (void)settings.Placement();
    (void)file.ReadInteger("settings", "fx", 0);
    (void)file.ReadBool("settings", "fs", false);
}

} // namespace
} // namespace vantrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    using namespace vantrel::fuzz;
    IniFile file(FuzzScratch::Write("Vantrel.ini", AsText(data, size)));
    ReadTyped(file);
    const auto before = ReadSections(file);
    const bool existed = file.KeyExists(kWrittenSection, kWrittenKey);

    file.Write(kWrittenSection, kWrittenKey, kWrittenValue);
    if (file.Read(kWrittenSection, kWrittenKey) != std::string(kWrittenValue))
        Fail("the value written reads back as \"" + file.ReadString(kWrittenSection, kWrittenKey, "(none)") + "\"");
    for (const auto& [section, entries] : ReadSections(file)) {
        const Entries expected =
            EqualsIgnoreCase(section, kWrittenSection) ? AfterWrite(before.at(section)) : before.at(section);
        if (entries != expected)
            Fail("after the write, section [" + section + "] holds " + std::to_string(entries.size()) +
                 " keys otherwise than expected (" + std::to_string(expected.size()) + ")");
    }

    if (!existed) {
        file.EraseKey(kWrittenSection, kWrittenKey);
        if (file.KeyExists(kWrittenSection, kWrittenKey))
            Fail("the key written is still there after erasing it");
        for (const auto& [section, entries] : ReadSections(file))
            if (entries != before.at(section))
                Fail("after erasing the new key, section [" + section + "] differs from the file as it was");
    }
    return 0;
}
