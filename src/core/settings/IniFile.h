#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

// An INI file with the semantics the program's settings and language files rely on: section and
// key names compare without regard to letter case, the first of duplicate sections or keys wins,
// values are trimmed on reading, a rewritten key stays in its place, a new key goes to the end of
// its section and a new section to the end of the file. Every write goes to disk at once (the
// file is replaced atomically); lines the writer does not touch, comments included, are kept.
// Reads see changes made to the file by others.
class IniFile {
public:
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }
    bool FileExists() const;

    bool KeyExists(std::string_view section, std::string_view key) const;
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // A value that is not a number (see ParseInt) gives the default.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // Any non-zero integer is true.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    // The keys and trimmed values of a section in file order; empty when it is missing.
    std::vector<std::pair<std::string, std::string>> ReadSection(std::string_view section) const;

    // From the first write the file system refuses on, the handler is told once and the file is
    // left alone for the rest of the run, its changes kept in no file; without a handler such a
    // write throws std::runtime_error.
    void SetWriteFailureHandler(std::function<void(const std::string& why)> handler) {
        onWriteFailure_ = std::move(handler);
    }

    // Throws std::runtime_error when the file system refuses the write (see SetWriteFailureHandler).
    void Write(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    // Writes many keys of one section with a single file replacement.
    void WriteSection(std::string_view section, const std::vector<std::pair<std::string, std::string>>& values);
    void EraseKey(std::string_view section, std::string_view key);

private:
    struct Line {
        std::string text;
        // A section header's name, or a key's name; empty for other lines.
        std::string name;
        bool isSection = false;
    };
    struct Snapshot {
        std::vector<Line> lines;
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        bool exists = false;
    };

    const std::vector<Line>& Lines() const;
    static std::vector<Line> Parse(std::string_view text);
    static std::optional<std::pair<size_t, size_t>> FindSection(const std::vector<Line>& lines,
                                                                std::string_view section);
    static std::optional<size_t> FindKey(const std::vector<Line>& lines, std::pair<size_t, size_t> range,
                                         std::string_view key);
    static void SetKey(std::vector<Line>& lines, std::string_view section, std::string_view key,
                       std::string_view value);
    void Save(std::vector<Line> lines);

    std::filesystem::path path_;
    mutable Snapshot cache_;
    std::function<void(const std::string&)> onWriteFailure_;
    bool readOnly_ = false;
};

} // namespace vantrel
