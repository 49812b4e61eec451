#pragma once

#include <cstddef>
#include <functional>

namespace vantrel {

// Calls work(i) for every i below count, on up to `threads` threads (the caller's among them), each
// taking the next i as it becomes free; returns when every call has. Meant for calls that mostly
// wait for the disk, where many waiting together finish sooner than one after the other.
void ParallelFor(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work);

} // namespace vantrel
