#pragma once

#include <cstdint>

namespace bench {

/// Heap allocations (every form of operator new) made by this program so far.
uint64_t AllocationCount();

}  // namespace bench
