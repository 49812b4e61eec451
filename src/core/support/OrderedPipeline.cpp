#include "core/support/OrderedPipeline.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vantrel {
namespace {

// Items are computed and handed over in blocks, so that the threads meet once a block rather than
// once an item: with items that take tens of microseconds, waking a waiting thread for each one
// would cost as much as the items themselves.
constexpr std::size_t kBlockItems = 16;
// Enough blocks ahead that the workers rarely wait for the consumer, few enough to keep little in
// memory.
constexpr std::size_t kWindowBlocks = 8;

// The items of a block computed in order, up to the first that failed, if any; the error of that
// one is kept to be rethrown when its turn comes.
struct Block {
    bool ready = false;
    std::vector<std::string> items;
    std::exception_ptr error;
};

// The state the workers and the consumer share, guarded by one mutex.
class Shared {
public:
    Shared(std::size_t count, const OrderedPipeline::Produce& produce)
        : count_(count)
        , blockCount_((count + kBlockItems - 1) / kBlockItems)
        , produce_(produce)
        , blocks_(kWindowBlocks) {}

    // A worker's life: claims the next block while the window allows, computes it and files it.
    // Threads are woken only when someone waits for what changed, to spare context switches.
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idleWorkers_;
            room_.wait(lock, [this] { return stopped_ || next_ >= blockCount_ || HasRoom(); });
            --idleWorkers_;
            if (stopped_ || next_ >= blockCount_)
                return;
            const std::size_t block = next_++;
            lock.unlock();
            Block computed = Compute(block);
            lock.lock();
            blocks_[block % kWindowBlocks] = std::move(computed);
            if (awaited_ == block)
                ready_.notify_one();
        }
    }

    // The consumer's turn for a block: waits for it and frees its place in the window.
    Block Take(std::size_t block) {
        std::unique_lock lock(mutex_);
        Block& slot = blocks_[block % kWindowBlocks];
        awaited_ = block;
        ready_.wait(lock, [&slot] { return slot.ready; });
        awaited_ = kNobody;
        Block taken = std::move(slot);
        slot = Block{};
        ++consumed_;
        // Idle workers are woken once half the window is free, not for every block taken.
        if (idleWorkers_ > 0 && next_ + kWindowBlocks / 2 <= consumed_ + kWindowBlocks)
            room_.notify_all();
        return taken;
    }

    void Stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        room_.notify_all();
    }

    std::size_t BlockCount() const { return blockCount_; }

private:
    static constexpr std::size_t kNobody = static_cast<std::size_t>(-1);

    bool HasRoom() const { return next_ < consumed_ + kWindowBlocks; }

    Block Compute(std::size_t block) const {
        Block computed;
        const std::size_t first = block * kBlockItems;
        const std::size_t last = std::min(first + kBlockItems, count_);
        computed.items.reserve(last - first);
        for (std::size_t index = first; index < last; ++index) {
            try {
                computed.items.push_back(produce_(index));
            } catch (...) {
                computed.error = std::current_exception();
                break;
            }
        }
        computed.ready = true;
        return computed;
    }

    const std::size_t count_;
    const std::size_t blockCount_;
    const OrderedPipeline::Produce& produce_;
    std::mutex mutex_;
    std::condition_variable room_;
    std::condition_variable ready_;
    std::vector<Block> blocks_;
    std::size_t next_ = 0;
    std::size_t consumed_ = 0;
    std::size_t awaited_ = kNobody;
    int idleWorkers_ = 0;
    bool stopped_ = false;
};

// Stops and joins the workers however the consumer leaves.
class Workers {
public:
    Workers(Shared& shared, std::size_t count)
        : shared_(shared) {
        try {
            for (std::size_t i = 0; i < count; ++i)
                threads_.emplace_back([&shared] { shared.Work(); });
        } catch (...) {
            StopAndJoin();
            throw;
        }
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    ~Workers() { StopAndJoin(); }

private:
    void StopAndJoin() {
        shared_.Stop();
        for (std::thread& thread : threads_)
            thread.join();
    }

    Shared& shared_;
    std::vector<std::thread> threads_;
};

} // namespace

void OrderedPipeline::Run(std::size_t count, const Produce& produce, const Consume& consume) {
    if (count == 0)
        return;
    Shared shared(count, produce);
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, count);
    Workers workers(shared, std::min(threads, shared.BlockCount()));
    for (std::size_t block = 0; block < shared.BlockCount(); ++block) {
        Block taken = shared.Take(block);
        const std::size_t first = block * kBlockItems;
        for (std::size_t i = 0; i < taken.items.size(); ++i)
            if (!consume(first + i, std::move(taken.items[i])))
                return;
        if (taken.error)
            std::rethrow_exception(taken.error);
    }
}

} // namespace vantrel
