#include "support/OrderedPipeline.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vantrel {
namespace {

// Enough items ahead that the workers rarely wait for the consumer, few enough to keep little in
// memory.
constexpr std::size_t kWindow = 64;

struct Slot {
    bool ready = false;
    std::string item;
    std::exception_ptr error;
};

// The state the workers and the consumer share, guarded by one mutex.
class Shared {
public:
    Shared(std::size_t count, const OrderedPipeline::Produce& produce)
        : count_(count)
        , produce_(produce)
        , slots_(kWindow) {}

    // A worker's life: claims the next item while the window allows, computes it and files it.
    // Threads are woken only when someone waits for what changed, to spare context switches.
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idleWorkers_;
            room_.wait(lock, [this] { return stopped_ || next_ >= count_ || HasRoom(); });
            --idleWorkers_;
            if (stopped_ || next_ >= count_)
                return;
            const std::size_t index = next_++;
            lock.unlock();
            Slot computed = Compute(index);
            lock.lock();
            slots_[index % kWindow] = std::move(computed);
            if (awaited_ == index)
                ready_.notify_one();
        }
    }

    // The consumer's turn for item index: waits for it and frees its place in the window.
    std::string Take(std::size_t index) {
        std::unique_lock lock(mutex_);
        Slot& slot = slots_[index % kWindow];
        awaited_ = index;
        ready_.wait(lock, [&slot] { return slot.ready; });
        awaited_ = kNobody;
        Slot taken = std::move(slot);
        slot = Slot{};
        ++consumed_;
        // Idle workers are woken once half the window is free, not for every item taken.
        if (idleWorkers_ > 0 && next_ + kWindow / 2 <= consumed_ + kWindow)
            room_.notify_all();
        lock.unlock();
        if (taken.error)
            std::rethrow_exception(taken.error);
        return std::move(taken.item);
    }

    void Stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        room_.notify_all();
    }

private:
    static constexpr std::size_t kNobody = static_cast<std::size_t>(-1);

    bool HasRoom() const { return next_ < consumed_ + kWindow; }

    Slot Compute(std::size_t index) const {
        Slot computed;
        try {
            computed.item = produce_(index);
        } catch (...) {
            computed.error = std::current_exception();
        }
        computed.ready = true;
        return computed;
    }

    const std::size_t count_;
    const OrderedPipeline::Produce& produce_;
    std::mutex mutex_;
    std::condition_variable room_;
    std::condition_variable ready_;
    std::vector<Slot> slots_;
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
    Workers workers(shared, threads);
    for (std::size_t index = 0; index < count; ++index)
        if (!consume(index, shared.Take(index)))
            return;
}

} // namespace vantrel
