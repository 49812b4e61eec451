/*
 * Tests PopulateMemory, which faults in the pages of a block before they are first used. The first
 * test maps eight fresh private anonymous pages and asks mincore which of them are resident. Only
 * the pages lying wholly inside the block should become resident, and every byte must still read
 * zero. The second test checks that memory already written keeps its contents, and that a
 * three-byte block and a null block return without changing anything.
 */
#include "core/support/PopulateMemory.h"

#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace vantrel {
namespace {

// The length must be passed to munmap again, so the deleter keeps the byte count the mapping was
// made with.
struct Unmap {
    std::size_t bytes;
    void operator()(void* data) const { ::munmap(data, bytes); }
};

// One entry per page of the mapping: whether it is in memory.
std::vector<bool> Resident(void* data, std::size_t pages, std::size_t pageSize) {
    std::vector<unsigned char> states(pages);
    // On failure an empty vector is returned, which never equals an expected vector of eight
    // entries, so the check fails instead of passing by accident.
    if (::mincore(data, pages * pageSize, states.data()) != 0)
        return {};
    std::vector<bool> resident(pages);
    for (std::size_t page = 0; page < pages; ++page)
        resident[page] = (states[page] & 1) != 0;
    return resident;
}

TEST(PopulateMemoryTest, TheWholePagesInsideTheBlockAreFaultedInAndStayZero) {
#ifndef MADV_POPULATE_WRITE
    GTEST_SKIP() << "this system cannot populate memory ahead of its first write";
#endif
    const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    constexpr std::size_t kPages = 8;
    void* mapped = ::mmap(nullptr, kPages * pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    std::unique_ptr<void, Unmap> mapping(mapped, Unmap{kPages * pageSize});
    auto* const bytes = static_cast<unsigned char*>(mapped);
    // A fresh anonymous mapping has no resident pages, so any residency seen later comes from
    // PopulateMemory.
    ASSERT_EQ(Resident(mapped, kPages, pageSize), std::vector<bool>(kPages, false));

    // From the middle of the first page to the middle of the last: those two are only partly in it.
    PopulateMemory(bytes + pageSize / 2, (kPages - 1) * pageSize);
    // The block starts half a page in and is seven pages long, so it ends half a page before the
    // end: pages 1 to 6 lie wholly inside it, while pages 0 and 7 are only partly covered.
    std::vector<bool> expected(kPages, true);
    expected.front() = expected.back() = false;
    EXPECT_EQ(Resident(mapped, kPages, pageSize), expected);
    // Summing every byte of the mapping to zero shows that populating the pages wrote nothing
    // visible.
    EXPECT_EQ(std::accumulate(bytes, bytes + kPages * pageSize, 0u), 0u);
}

TEST(PopulateMemoryTest, WrittenMemoryKeepsItsContentsAndEmptyBlocksAreLeftAlone) {
    std::vector<int> numbers(100000);
    std::iota(numbers.begin(), numbers.end(), 0);
    const std::vector<int> written = numbers;
    PopulateMemory(numbers.data(), numbers.size() * sizeof(int));
    EXPECT_EQ(numbers, written);
    PopulateMemory(numbers.data(), 3);
    PopulateMemory(nullptr, std::size_t{1} << 20);
    EXPECT_EQ(numbers, written);
}

} // namespace
} // namespace vantrel
