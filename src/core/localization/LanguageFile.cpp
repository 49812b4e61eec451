/*
 * Reads and writes one language file through the INI layer, judging its encoding from the whole
 * file's bytes on each call. Keys and values read from a file that is not valid UTF-8 are decoded
 * from Windows-1252. Before any write reaches the INI layer, such a file is rewritten as UTF-8. A
 * missing file counts as UTF-8, so reads give nothing and writes create it.
 */
#include "core/localization/LanguageFile.h"

#include "core/localization/TextEncoding.h"
#include "core/support/FileIo.h"
#include "core/support/TextRules.h"

#include <algorithm>
#include <stdexcept>

namespace vantrel {

LanguageFile::LanguageFile(std::filesystem::path path)
    : ini_(std::move(path)) {}

bool LanguageFile::IsWindows1252() const {
    const auto bytes = ReadWholeFile(Path());
    // A missing or unreadable file gives false, so nothing is decoded or converted.
    return bytes && !IsValidUtf8(*bytes);
}

LanguageFile::Entries LanguageFile::ReadSection(std::string_view section) const {
    Entries entries = ini_.ReadSection(section);
    // The INI layer parses the raw bytes. Decoding its results afterwards gives what decoding the
    // file first would give, as Windows-1252 keeps every ASCII byte and the layout's markers are
    // all ASCII.
    if (!entries.empty() && IsWindows1252()) {
        for (auto& [key, value] : entries) {
            key = Windows1252ToUtf8(key);
            value = Windows1252ToUtf8(value);
        }
    }
    return entries;
}

std::optional<std::string> LanguageFile::Read(std::string_view section, std::string_view key) const {
    const Entries entries = ReadSection(section);
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [key](const auto& entry) { return EqualsIgnoreCase(entry.first, key); });
    if (found == entries.end())
        return std::nullopt;
    return found->second;
}

std::string LanguageFile::ReadString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
    return Read(section, key).value_or(std::string(defaultValue));
}

void LanguageFile::ConvertToUtf8() {
    const auto bytes = ReadWholeFile(Path());
    if (!bytes || IsValidUtf8(*bytes))
        return;
    // A failure is thrown with the file system's message rather than returned, so the INI write
    // that follows never runs on an unconverted file.
    if (auto written = WriteFileAtomically(Path(), Windows1252ToUtf8(*bytes)); !written)
        throw std::runtime_error("Unable to write to " + Path().string() + " (" + written.error().message + ")");
}

void LanguageFile::Write(std::string_view section, std::string_view key, std::string_view value) {
    // Converting first keeps the UTF-8 value written next from landing among Windows-1252 bytes.
    ConvertToUtf8();
    ini_.Write(section, key, value);
}

void LanguageFile::WriteSection(std::string_view section, const Entries& values) {
    // An empty section writes nothing, so the file is neither converted nor created.
    if (values.empty())
        return;
    ConvertToUtf8();
    ini_.WriteSection(section, values);
}

std::string LanguageFile::Capitalized(std::string_view text) {
    std::string result(text);
    // Only ASCII a to z are raised; a first letter outside ASCII, such as the start of a UTF-8
    // sequence, stays as it is.
    if (!result.empty() && result[0] >= 'a' && result[0] <= 'z')
        result[0] = static_cast<char>(result[0] - 'a' + 'A');
    return result;
}

std::string LanguageFile::DisplayNameFromFileName(std::string_view fileName) {
    // Without a "." the whole name is kept, as find gives npos; "pt.br.lng" gives "Pt".
    return Capitalized(fileName.substr(0, fileName.find('.')));
}

} // namespace vantrel
