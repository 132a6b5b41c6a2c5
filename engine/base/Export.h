// Export markers of the two libraries: only marked classes leave the .so.
#pragma once

#define TARVO_EXPORT __attribute__((visibility("default")))

// Classes of the engine library that the environment and generated tests use.
#define TARVOCORE_API TARVO_EXPORT
