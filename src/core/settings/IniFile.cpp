/*
 * Reads and writes an INI file, keeping each raw line so comments and layout survive a save. Lines
 * caches the parsed file and parses again only when the file's existence, write time or size
 * changes. Every write copies the cached lines, edits the copy through SetKey or erase, and saves
 * the whole file atomically. Saving clears the cache, so the next read parses again. Section and
 * key names match in any letter case, and the first match wins.
 */
#include "core/settings/IniFile.h"

#include "core/support/FileIo.h"
#include "core/support/TextLines.h"
#include "core/support/TextRules.h"

#include <stdexcept>
#include <system_error>

namespace vantrel {
namespace {

// Callers pass only key lines, which hold '='. The value is everything after the first '=',
// trimmed, so "a = b=c" gives "b=c".
std::string ValueOf(std::string_view line) {
    const size_t equals = line.find('=');
    return std::string(Trim(line.substr(equals + 1)));
}

// The key is written without spaces around '=', so rewriting "Volume = 5" gives "Volume=7".
std::string KeyLine(std::string_view key, std::string_view value) {
    std::string line(key);
    line += '=';
    line += value;
    return line;
}

} // namespace

IniFile::IniFile(std::filesystem::path path)
    : path_(std::move(path)) {}

bool IniFile::FileExists() const {
    std::error_code error;
    return std::filesystem::is_regular_file(path_, error);
}

// The returned reference points into cache_, so it stays valid only until the next call reassigns
// the cache. Writers therefore copy the lines.
const std::vector<IniFile::Line>& IniFile::Lines() const {
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(path_, error);
    if (!exists) {
        cache_ = Snapshot{};
        return cache_.lines;
    }
    const auto modified = std::filesystem::last_write_time(path_, error);
    const auto size = std::filesystem::file_size(path_, error);
    if (cache_.exists && cache_.modified == modified && cache_.size == size)
        return cache_.lines;
    auto bytes = ReadWholeFile(path_);
    // A file that cannot be read caches no lines with exists false, so the next call tries to read
    // it again.
    cache_ = Snapshot{bytes ? Parse(*bytes) : std::vector<Line>{}, modified, size, bytes.has_value()};
    return cache_.lines;
}

std::vector<IniFile::Line> IniFile::Parse(std::string_view text) {
    std::vector<Line> lines;
    for (std::string& raw : SplitLines(text)) {
        Line line;
        const std::string_view trimmed = Trim(raw);
        // A line starting with '[' is a section even if it holds '='. Without a ']', the name runs
        // to the end of the line.
        if (trimmed.starts_with('[')) {
            const size_t close = trimmed.find(']');
            line.isSection = true;
            line.name = Trim(trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        } else if (!trimmed.starts_with(';') && trimmed.find('=') != std::string_view::npos) {
            line.name = Trim(trimmed.substr(0, trimmed.find('=')));
        }
        line.text = std::move(raw);
        lines.push_back(std::move(line));
    }
    return lines;
}

// The range is half-open: from the line after the header up to the next header or the end. A
// repeated section after the first is never searched.
std::optional<std::pair<size_t, size_t>> IniFile::FindSection(const std::vector<Line>& lines,
                                                              std::string_view section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].isSection || !EqualsIgnoreCase(lines[i].name, section))
            continue;
        size_t end = i + 1;
        while (end < lines.size() && !lines[end].isSection)
            ++end;
        return std::pair{i + 1, end};
    }
    return std::nullopt;
}

std::optional<size_t> IniFile::FindKey(const std::vector<Line>& lines, std::pair<size_t, size_t> range,
                                       std::string_view key) {
    for (size_t i = range.first; i < range.second; ++i)
        if (!lines[i].name.empty() && EqualsIgnoreCase(lines[i].name, key))
            return i;
    return std::nullopt;
}

bool IniFile::KeyExists(std::string_view section, std::string_view key) const {
    return Read(section, key).has_value();
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
    const auto& lines = Lines();
    const auto range = FindSection(lines, section);
    if (!range)
        return std::nullopt;
    const auto index = FindKey(lines, *range, key);
    if (!index)
        return std::nullopt;
    return ValueOf(lines[*index].text);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    return Read(section, key).value_or(std::string(defaultValue));
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    const auto value = Read(section, key);
    return value ? ParseInt(*value, defaultValue) : defaultValue;
}

// Any value ReadInteger gives other than 0 counts as true.
bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// Keys come in file order, duplicates included, each with its trimmed value.
std::vector<std::pair<std::string, std::string>> IniFile::ReadSection(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> values;
    const auto& lines = Lines();
    const auto range = FindSection(lines, section);
    if (!range)
        return values;
    for (size_t i = range->first; i < range->second; ++i)
        if (!lines[i].name.empty())
            values.emplace_back(lines[i].name, ValueOf(lines[i].text));
    return values;
}

void IniFile::SetKey(std::vector<Line>& lines, std::string_view section, std::string_view key, std::string_view value) {
    auto range = FindSection(lines, section);
    if (!range) {
        // A new section is separated from the text above by one blank line, unless the file is
        // empty or already ends in a blank line.
        if (!lines.empty() && !Trim(lines.back().text).empty())
            lines.push_back(Line{});
        lines.push_back(Line{"[" + std::string(section) + "]", std::string(section), true});
        // The new section's range is empty at the end of the lines, so the key is appended right
        // after the header.
        range = std::pair{lines.size(), lines.size()};
    }
    if (const auto index = FindKey(lines, *range, key)) {
        // The key is rewritten with the name as stored, which keeps the file's letter case.
        // Anything else on the line, such as spacing, is lost.
        lines[*index].text = KeyLine(lines[*index].name, value);
        return;
    }
    // A new key follows the section's last non-blank line, so a blank separator stays below it.
    size_t insertAt = range->second;
    while (insertAt > range->first && Trim(lines[insertAt - 1].text).empty())
        --insertAt;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                 Line{KeyLine(key, value), std::string(key), false});
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
    // Each Write saves the whole file, even for a single key.
    std::vector<Line> lines = Lines();
    SetKey(lines, section, key, value);
    Save(std::move(lines));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    Write(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    Write(section, key, FlagText(value));
}

// All keys are set on one copy and saved once, rather than once for each key.
void IniFile::WriteSection(std::string_view section, const std::vector<std::pair<std::string, std::string>>& values) {
    std::vector<Line> lines = Lines();
    for (const auto& [key, value] : values)
        SetKey(lines, section, key, value);
    Save(std::move(lines));
}

void IniFile::EraseKey(std::string_view section, std::string_view key) {
    std::vector<Line> lines = Lines();
    const auto range = FindSection(lines, section);
    // Nothing is saved when the section or the key is missing.
    if (!range)
        return;
    const auto index = FindKey(lines, *range, key);
    if (!index)
        return;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*index));
    Save(std::move(lines));
}

void IniFile::Save(std::vector<Line> lines) {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const Line& line : lines)
        texts.push_back(line.text);
    // Once read-only, edits are dropped without a save, and the cache keeps showing the file as it
    // is on disk.
    if (readOnly_)
        return;
    if (auto written = WriteFileAtomically(path_, JoinLinesCrLf(texts)); !written) {
        // Without a failure handler the error is thrown. With one, the file becomes read-only for
        // the rest of this object's life and the handler hears the message.
        if (!onWriteFailure_)
            throw std::runtime_error("Unable to write to " + path_.string() + " (" + written.error().message + ")");
        readOnly_ = true;
        onWriteFailure_(written.error().message);
        return;
    }
    // Cleared even when the write time and size happen to match the old ones, so the next read
    // always parses the new text.
    cache_ = Snapshot{};
}

} // namespace vantrel
