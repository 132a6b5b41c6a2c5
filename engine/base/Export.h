// Export markers of the two libraries: only marked classes leave the .so.
#pragma once

#define TARVO_EXPORT __attribute__((visibility("default")))

// Classes of the engine library that the environment and generated tests use.
// The run-time library compiles engine headers too but exports none of them.
#if defined(TARVO_KERNEL_RUNTIME) && TARVO_KERNEL_RUNTIME
#define TARVOCORE_API
#else
#define TARVOCORE_API TARVO_EXPORT
#endif
