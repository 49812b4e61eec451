#include "core/support/HugePages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/mman.h>

namespace vantrel {
namespace {

// Whether the kernel hands out huge pages to memory that asks for them.
bool KernelOffersHugePages() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return modes.find("[always]") != std::string::npos || modes.find("[madvise]") != std::string::npos;
}

// The kilobytes of the mappings over [data, data + bytes) that are backed by huge pages. Advice to
// part of a mapping splits it, so the range may span several.
long HugeKilobytesOver(const char* data, std::size_t bytes) {
    std::ifstream maps("/proc/self/smaps");
    const auto first = reinterpret_cast<unsigned long>(data);
    const unsigned long last = first + bytes;
    std::string line;
    bool overlaps = false;
    long kilobytes = 0;
    while (std::getline(maps, line)) {
        unsigned long begin = 0;
        unsigned long end = 0;
        char space = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx%c", &begin, &end, &space) == 3 && space == ' ') {
            overlaps = begin < last && first < end;
            continue;
        }
        if (overlaps && line.starts_with("AnonHugePages:"))
            kilobytes += std::atol(line.c_str() + 14);
    }
    return kilobytes;
}

struct Unmap {
    std::size_t bytes;
    void operator()(void* data) const { ::munmap(data, bytes); }
};

TEST(HugePagesTest, AdvisedMemoryIsBackedByHugePagesOnceTouched) {
    if (!KernelOffersHugePages())
        GTEST_SKIP() << "this kernel hands out no huge pages";
    // Not aligned to a huge page, as a block from the allocator seldom is: only the whole huge pages
    // inside it can be advised.
    constexpr std::size_t kBytes = std::size_t{24} << 20;
    void* mapped = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    std::unique_ptr<void, Unmap> block(mapped, Unmap{kBytes});
    char* data = static_cast<char*>(mapped) + 4096 * 3;
    const std::size_t bytes = kBytes - 4096 * 3;

    PreferHugePages(data, bytes);
    std::memset(data, 1, bytes);
    EXPECT_GE(HugeKilobytesOver(data, bytes), 2048) << "no huge page backs the advised block";
}

TEST(HugePagesTest, SmallOrMissingBlocksAreLeftAlone) {
    std::string small(4096, 'x');
    PreferHugePages(small.data(), small.size());
    PreferHugePages(nullptr, std::size_t{64} << 20);
    EXPECT_EQ(small, std::string(4096, 'x'));
}

} // namespace
} // namespace vantrel
