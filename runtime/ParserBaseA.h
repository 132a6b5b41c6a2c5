// ParserBaseA: the run-time library's parse driver, the kernel's ParserBaseT
// over the library's character type, reporting its callbacks to the front
// object (ParserBase) that owns it. Internal to the library: generated parsers
// see ParserBase only.
#pragma once

#include "runtime/include/ParserBase.h"
#include "runtime/Kernel8.h"

class ParserBaseA : public tarvort::ParserBaseT<TCHAR> {
 public:
  using Driver = tarvort::ParserBaseT<TCHAR>;

  // The owner's overrides receive the callbacks; without an owner they
  // answer as ParserBase does by default.
  explicit ParserBaseA(ParserBase* owner = nullptr) : owner_(owner) {}

  // A null text stands for the empty text (and GetText gives an empty text).
  void SetText(const TCHAR* text) override;
  bool UserAbort() override;
  StackData* OnReduce(int production) override;
  void OnAcceptToken(int token, const TextInfo& info) override;
  bool OnErrorStop(const TErrorInfo& error, bool recoverable) override;

  ParserBase* GetOwner() const { return owner_; }
  void SetOwner(ParserBase* owner) { owner_ = owner; }

 private:
  ParserBase* owner_;
};
