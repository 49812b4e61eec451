#pragma once

#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::service {

// The site's members, read from a text file with one member a line: name, a tab, password, a tab,
// level (1 = member, 2 = donor). Lines may end with CR LF or LF; blank lines are skipped. Names
// and passwords are compared exactly, letter case and blanks included.
class MemberList {
public:
    static constexpr int kNotAMember = 0;

    // The members of the file, or a message naming the first bad line.
    static std::expected<MemberList, std::string> Load(const std::filesystem::path& path);
    static std::expected<MemberList, std::string> Parse(std::string_view text);

    // The member's level when the password matches, else kNotAMember.
    int Level(std::string_view name, std::string_view password) const;
    size_t Size() const { return members_.size(); }

private:
    struct Member {
        std::string password;
        int level = kNotAMember;
    };

    std::optional<std::string> AddLine(std::string_view line);

    std::map<std::string, Member, std::less<>> members_;
};

} // namespace vantrel::service
