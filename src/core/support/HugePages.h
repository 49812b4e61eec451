#pragma once

#include <cstddef>

namespace vantrel {

// Asks the kernel to back a large block of fresh memory with huge pages (2 MiB) where it can, before
// it is first written. Loading a large database writes a few hundred megabytes of fresh memory, and
// on a virtual machine every small page's first touch costs a fault of a microsecond or more: with
// huge pages, one fault in 512. Only the whole huge pages inside the block are advised; a block
// smaller than a few of them, or a kernel that offers none, is left as it is.
void PreferHugePages(void* data, std::size_t bytes);

} // namespace vantrel
