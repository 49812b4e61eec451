#pragma once

#include <string>
#include <vector>

namespace vantrel {

// The call stack where the calling thread last threw an exception: by the time a handler catches
// it, the stack has unwound, and a report of where it happened would show only the handler.
class ThrowSite {
public:
    // Innermost frame first, with function names demangled where the symbol table has them.
    static std::vector<std::string> LastStack();
};

} // namespace vantrel
