#include "core/support/RunSideBySide.h"

#include "core/support/HelperThread.h"

#include <optional>

namespace vantrel {

void RunSideBySide(bool worthSharing, const std::function<void()>& first, const std::function<void()>& second) {
    // Should second throw, the job's destructor waits for first before the exception leaves.
    std::optional<HelperThread::Job> job =
        worthSharing ? HelperThread::Shared().TryStart([&first] { first(); }) : std::nullopt;
    if (!job)
        first();
    second();
    if (job)
        job->Wait();
}

} // namespace vantrel
