#pragma once

#include "core/app/WindowPlacement.h"
#include "core/settings/IniFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The program's own settings in "Vantrel.ini", by meaning: every section and key name the windows
// use is written here once. A view on the settings file; it keeps nothing itself.
class ProgramSettings {
public:
    explicit ProgramSettings(IniFile& file)
        : file_(file) {}

    // The member name of the last accepted log-in; empty when there is none.
    std::string MemberName() const;
    void SetMemberName(std::string_view member);

    // A password that an older version kept in the settings file; see MemberCredentials.
    std::optional<std::string> LegacyPassword() const;
    void EraseLegacyPassword();

    // Whether the main window's size and position are remembered; absent before the first start.
    std::optional<bool> RememberPlacement() const;
    void SetRememberPlacement(bool remember);

    // The main window's remembered size and position, present only when all four values are.
    std::optional<WindowPlacement::Remembered> Placement() const;
    void SetPlacement(const WindowPlacement::Remembered& placement);

    // How a game list was laid out when the program last closed: its column widths by section, the
    // column it was sorted by, and its font size.
    struct ListLayout {
        std::vector<int> widths;
        int sortSection = 0;
        bool descending = false;
        int fontPoints = 0;
    };
    // The remembered layout of the list ("allgames" or "mygames"), present only when the widths of
    // all `columns` sections and the sort column are readable numbers.
    std::optional<ListLayout> Layout(std::string_view list, int columns) const;
    void SetLayout(std::string_view list, const ListLayout& layout);

    // Where the Donate button sends the user: the payment service's server and the maker's account
    // there.
    std::string PaymentHost() const;
    std::string DonationBusiness() const;

    static constexpr char kDefaultPaymentHost[] = "https://www.paypal.com";
    // A placeholder until the maker's account is set in the settings file.
    static constexpr char kDefaultDonationBusiness[] = "donations@vantrel.invalid";

private:
    bool Exists(std::string_view section, std::string_view key) const;

    IniFile& file_;
};

} // namespace vantrel
