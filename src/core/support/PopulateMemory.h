#pragma once

#include <cstddef>

namespace vantrel {

// Faults in a block of fresh memory before its first write, as that write would, so that two threads
// can share the faults of one large block that a single pass then writes. On a virtual machine a
// fresh page's first touch costs far more than writing it. Only the pages inside the block are
// populated; a kernel that cannot leaves them to fault on first write as before.
void PopulateMemory(void* data, std::size_t bytes);

} // namespace vantrel
