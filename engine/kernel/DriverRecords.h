// The records the parse driver passes to its parsers: TextPos, TextInfo,
// TErrorInfo and StackData. The engine build takes the text positions from
// engine/base and declares the other two here; the run-time build takes all
// four from the run-time library's installed header, so generated parsers
// and the kernel share one definition and nothing is converted per token.
#pragma once

#include "engine/kernel/KernelNamespace.h"

#if TARVO_KERNEL_RUNTIME
#include "runtime/include/ParserTypes.h"
#else
#include "engine/base/ItemCoord.h"
#endif

namespace TARVO_KERNEL_NS {

// Error kinds of TErrorInfo.
inline constexpr int kSyntaxError = 0;
inline constexpr int kTokenConflictError = 1;
inline constexpr int kTextTokenError = 2;

#if TARVO_KERNEL_RUNTIME
using ::StackData;
using ::TErrorInfo;
using ::TextInfo;
using ::TextPos;
#else
using tarvolex::TextInfo;
using tarvolex::TextPos;

// The record given to OnErrorStop.
struct TErrorInfo {
  int kind = kSyntaxError;
  TextPos position{0, 0, 0};  // where the error was detected
  TextInfo recoveryRange;     // recoverable errors: the text the error token covers
  int reserved = 0;
  int expectedCount = 0;
  // The tokens the failing state expects; a buffer of the lexer, valid during
  // the call; null for kind 2.
  const int* expectedTokens = nullptr;
};

// The value a parser attaches to a stack item (the result of its OnReduce).
// The driver calls FinalRelease exactly once for every object it releases and
// does not touch the pointer afterwards; the system's own classes implement it
// by deleting themselves (and add a virtual destructor after it).
class TARVO_KERNEL_API StackData {
 public:
  virtual void FinalRelease() = 0;

 protected:
  ~StackData() = default;
};
#endif

}  // namespace TARVO_KERNEL_NS
