/*
 * Pins malloc's mapping threshold at one megabyte; elsewhere it does nothing.
 */
#include "platform/memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace platform {

void giveLargeBuffersBack()
{
#if defined(M_MMAP_THRESHOLD)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace platform
