#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vantrel {

// Computes the items of a sequence on worker threads and hands them to the calling thread in
// their order, so that slow, independent work (compressing documents) runs on every core while
// the work that must keep its order (writing files, reporting) stays on one thread.
class OrderedPipeline {
public:
    // Computes item index; called on a worker thread, so it must not touch shared state.
    using Produce = std::function<std::string(std::size_t index)>;
    // Takes item index on the calling thread; false stops the sequence: no later item is handed
    // over.
    using Consume = std::function<bool(std::size_t index, std::string item)>;

    // Hands items 0 to count - 1 to consume in order. Workers run at most a window of items ahead
    // of consume, which bounds the memory held. An exception thrown while computing an item is
    // rethrown here when that item's turn comes.
    static void Run(std::size_t count, const Produce& produce, const Consume& consume);
};

} // namespace vantrel
