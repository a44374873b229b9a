// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/Memory.h"

#include <cstdint>
#include <sys/mman.h>

namespace zov::imports {

void preferHugePages(const void* p, std::size_t n)
{
    constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
    // The start rounds up and the end rounds down, so memory outside the range is never advised: 6
    // MB at address 3 MB gives 4 MB to 8 MB.
    const auto begin = (reinterpret_cast<std::uintptr_t>(p) + huge - 1) & ~(huge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + n) & ~(huge - 1);
    if (end > begin)
        (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace zov::imports
