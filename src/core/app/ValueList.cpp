#include "core/app/ValueList.h"

namespace vantrel {

// The comparator ignores letter case, so "Abc" after "ABC" finds a match and is not added.
void ValueList::Add(std::string_view value) {
    if (!values_.contains(value))
        values_.emplace(value);
}

bool ValueList::Contains(std::string_view value) const {
    return values_.contains(value);
}

} // namespace vantrel
