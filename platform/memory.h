#pragma once

namespace platform {

// Buffers of a megabyte and more are mapped on their own and given back to the system when freed. The
// C library would otherwise serve them from its heaps once a large one had been freed, and keep what a
// thread freed in that thread's heap: an export read on several cores would leave its parts' memory
// behind.
void giveLargeBuffersBack();

}  // namespace platform
