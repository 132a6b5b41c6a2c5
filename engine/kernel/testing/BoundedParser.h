// A test-only parser (over UTF-16 text) that asks the driver to stop once it
// has done far more than a short text needs; shared by the table fuzz tests
// and the fuzz targets, so it uses no test framework.
#pragma once

#include "engine/kernel/ParserBase.h"

namespace TARVO_KERNEL_NS::kerneltest {

// A parser that counts what the driver does and, once the count passes a
// bound far above what a few short texts need, asks it to stop (through the
// hooks and UserAbort, as the test-parse window's stop button does). A
// trial parse over a table with many GLR alternatives may backtrack through
// exponentially many paths, so a mutated table may need that stop; the
// driver must then end promptly.
class BoundedParser : public ParserBaseT<char16_t> {
 public:
  static constexpr int kStepBound = 200000;
  // The calls the driver may still make after the first stop request.
  static constexpr int kStopSlack = 16;

  int steps = 0;

  // A fuzz target, which runs many inputs a second, may set a lower bound.
  explicit BoundedParser(int stepBound = kStepBound) : stepBound_(stepBound) {}

  void OnAcceptToken(int, const TextInfo&) override { ++steps; }
  bool __NotifyAndAbort_OnAcceptToken() override { return Step(); }
  bool __NotifyAndAbort_OnProcessShift(int, StackItem&) override { return Step(); }
  bool __NotifyAndAbort_OnAfterReduce(int, int, int, StackItem&) override { return Step(); }
  bool UserAbort() override { return Step(); }
  bool OnErrorStop(const TErrorInfo& error, bool) override {
    // The expected tokens are read as a caller would.
    for (int i = 0; i < error.expectedCount; ++i) {
      steps += error.expectedTokens[i] < 0 ? 1 : 0;
    }
    return Step();
  }
  void StartText() { steps = 0; }
  bool StopRequested() const { return steps > stepBound_; }
  bool EndedPromptly() const { return steps <= stepBound_ + kStopSlack; }

 private:
  bool Step() { return ++steps > stepBound_; }

  int stepBound_;
};

}  // namespace TARVO_KERNEL_NS::kerneltest
