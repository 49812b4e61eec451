#include "core/support/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace vantrel {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
// Below this, the faults saved are too few to be worth the call.
constexpr std::size_t kSmallestAdvised = 4 * kHugePage;

} // namespace

void PreferHugePages(void* data, std::size_t bytes) {
    if (data == nullptr || bytes < kSmallestAdvised)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last <= first)
        return;
    // Advice only: where the kernel declines, the memory is used in small pages as before.
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

} // namespace vantrel
