#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

// The table of language-dependent run-time texts: unsorted lines of a name, "=" and a text. Names
// match without regard to letter case; the first matching line wins; an unknown name has an empty
// text.
class MessageTable {
public:
    using Entry = std::pair<std::string, std::string>;

    // Appends a line, even when the name is already there.
    void Add(std::string name, std::string text);
    // Replaces the text of the first line with this name, or appends a line.
    void Set(std::string_view name, std::string text);
    std::string Text(std::string_view name) const;
    bool Contains(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

    // The English texts every installation starts with, in the order they are added.
    static const std::vector<Entry>& EnglishDefaults();

private:
    std::vector<Entry>::const_iterator Find(std::string_view name) const;

    std::vector<Entry> entries_;
};

// The text with each "%s", in order, replaced by the next argument.
std::string FormatMessage(std::string_view text, const std::vector<std::string>& arguments);

} // namespace vantrel
