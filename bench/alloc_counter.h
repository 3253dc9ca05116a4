#pragma once
// Heap allocations made by this process so far (every form of operator new).
#include <cstdint>

namespace bench {
std::uint64_t allocationCount();
}
