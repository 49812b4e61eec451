/*
 * Spreads indices over threads through one atomic counter; the jthreads join as the vector goes
 * out of scope on return.
 */
#include "core/support/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace vantrel {

void ParallelFor(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next = 0;
    const auto run = [&] {
        for (std::size_t i; (i = next++) < count;)
            work(i);
    };
    std::vector<std::jthread> helpers;
    // With threads 4 and count 2, one helper starts.
    for (std::size_t i = 1; i < std::min(threads, count); ++i)
        helpers.emplace_back(run);
    run();
}

} // namespace vantrel
