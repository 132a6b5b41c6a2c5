// The namespace the kernel is compiled into: tarvolex in the engine, tarvort in
// the run-time library, so a program may link both without clashes.
//
// The run-time build defines TARVO_KERNEL_NS=tarvort and TARVO_KERNEL_RUNTIME=1;
// there the kernel's classes stay hidden (only the library's front classes are
// exported) and the lexer accepts its own table version only.
#pragma once

#include "engine/base/Export.h"

#ifndef TARVO_KERNEL_NS
#define TARVO_KERNEL_NS tarvolex
#endif

#ifndef TARVO_KERNEL_RUNTIME
#define TARVO_KERNEL_RUNTIME 0
#endif

#if TARVO_KERNEL_RUNTIME
#define TARVO_KERNEL_API
#else
#define TARVO_KERNEL_API TARVOCORE_API
#endif
