#include "app/memory_reuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

void reuseLargeAllocations() {
#if defined(__GLIBC__)
    // Blocks up to 32 MiB come from the heap (the default maps anything over
    // 128 KiB until a first such block is freed), and up to 64 MiB freed at
    // the heap's top stay for the next list instead of going back at once.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace app
