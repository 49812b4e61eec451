#include "core/support/PopulateMemory.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace vantrel {

void PopulateMemory(void* data, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    if (data == nullptr)
        return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // madvise takes whole pages: the partial pages at the ends fault on first write as usual.
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t last = (begin + bytes) & ~(page - 1);
    if (last <= first)
        return;
    // Advice only: where the kernel declines, the pages fault on first write as before.
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace vantrel
