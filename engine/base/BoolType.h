// BOOL, TRUE and FALSE: the int-valued truth type that the engine's documented
// interfaces (the sorted arrays, among others) take and return.
#pragma once

namespace tarvolex {

using BOOL = int;

#ifndef TRUE
inline constexpr BOOL TRUE = 1;
#endif
#ifndef FALSE
inline constexpr BOOL FALSE = 0;
#endif

}  // namespace tarvolex
