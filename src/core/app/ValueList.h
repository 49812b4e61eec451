#pragma once

#include "core/support/TextRules.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// A sorted list of distinct texts that ignores letter case: adding a text it already holds, in any
// letter case, keeps the first spelling. The developer tools offer these as choices and draw new
// identifiers against them.
class ValueList {
public:
    void Add(std::string_view value);
    bool Contains(std::string_view value) const;
    std::size_t Size() const { return values_.size(); }
    std::vector<std::string> Values() const { return {values_.begin(), values_.end()}; }

private:
    struct CaseInsensitiveLess {
        using is_transparent = void;
        bool operator()(std::string_view left, std::string_view right) const { return LessIgnoreCase(left, right); }
    };
    std::set<std::string, CaseInsensitiveLess> values_;
};

} // namespace vantrel
