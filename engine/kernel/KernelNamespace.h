// The namespace the kernel is compiled into: tarvolex in the engine, tarvort in
// the run-time library, so a program may link both without clashes.
#pragma once

#ifndef TARVO_KERNEL_NS
#define TARVO_KERNEL_NS tarvolex
#endif
