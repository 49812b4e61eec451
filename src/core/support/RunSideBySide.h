#pragma once

#include <functional>

namespace vantrel {

// Runs first on the program's helper thread (HelperThread::Shared) while second runs on the
// caller's, and returns when both have ended, rethrowing what either threw (second's, should both
// throw). Handing work over costs some tens of microseconds, so a caller passes worthSharing false
// for work shorter than that; then, as while another caller holds the helper, both run here, one
// after the other.
void RunSideBySide(bool worthSharing, const std::function<void()>& first, const std::function<void()>& second);

} // namespace vantrel
