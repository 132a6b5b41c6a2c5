// Test-only parser that writes down what the driver tells it, as short
// event texts, and tracks the release of every stack-data object. Works for
// either kernel build (include it after Kernel16.h or runtime/Kernel8.h).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/kernel/ParserBase.h"

namespace TARVO_KERNEL_NS::kerneltest {

// The event texts a RecordingParser writes down, in order.
using Events = std::vector<std::string>;

// Counts, per data object, how often the driver released it. Outlives the
// parser, which may release data in its destructor.
struct DataLedger {
  int created = 0;
  std::map<int, int> releases;

  int Released() const {
    int total = 0;
    for (const auto& [id, count] : releases) {
      total += count;
    }
    return total;
  }
  bool EachReleasedOnce() const {
    if (static_cast<int>(releases.size()) != created) {
      return false;
    }
    for (const auto& [id, count] : releases) {
      if (count != 1) {
        return false;
      }
    }
    return true;
  }
};

class TrackedData : public StackData {
 public:
  TrackedData(DataLedger* ledger, int id) : ledger_(ledger), id_(id) {}
  void FinalRelease() override {
    ++ledger_->releases[id_];
    delete this;
  }
  virtual ~TrackedData() = default;
  int GetId() const { return id_; }

 private:
  DataLedger* ledger_;
  int id_;
};

template <typename Base>
class RecordingParser : public Base {
 public:
  struct Error {
    TErrorInfo info;
    std::vector<int> expected;
    bool recoverable = false;
  };

  explicit RecordingParser(DataLedger* ledger = nullptr) : ledger_(ledger) {}

  // Event texts: T<token>@<offset>+<length> announced token, S<token> shift,
  // R<production>(<offset>+<length>,...) reduce with its right-hand items,
  // A<production> accept, E<kind>@<offset>[<expected>] error (" rec" when
  // recoverable), C<n> candidates reported, N<0|1> conflict notice.
  Events events;
  std::vector<Error> errors;
  std::vector<TextInfo> tokens;
  // Ends the parse from the named hook ("token", "reduce", "shift",
  // "conflict") the n-th time it runs (from 1).
  std::string abortHook;
  int abortAt = 1;
  // UserAbort answers true once this many reduces have run (-1 never).
  int userAbortAfterReduces = -1;
  // UserAbort answers true from this poll on (counted from 1; -1 never).
  int userAbortAtPoll = -1;
  int userAbortPolls = 0;
  // Whether the lexer's token cache was on at some poll (it is during trials).
  bool sawTokenCacheOn = false;
  bool stopOnRecoverable = false;
  int reduces = 0;
  // The right-hand item just past the last one is not readable.
  bool itemPastEndReadable = false;
  // The items pushed by the shifts.
  std::vector<StackItem> shifted;
  // Data ids of the right-hand items seen by each reduce.
  std::vector<std::vector<int>> itemData;

  void OnAcceptToken(int token, const TextInfo& info) override {
    events.push_back("T" + std::to_string(token) + "@" + std::to_string(info.offset) + "+" +
                     std::to_string(info.length));
    tokens.push_back(info);
  }
  bool __NotifyAndAbort_OnAcceptToken() override { return Hook("token"); }
  StackData* OnReduce(int production) override {
    ++reduces;
    std::string event = "R" + std::to_string(production) + "(";
    std::vector<int> data;
    int i = 0;
    for (TextInfo info; this->GetProductionItemInfo(i, info); ++i) {
      event += (i ? "," : "") + std::to_string(info.offset) + "+" + std::to_string(info.length);
      auto* item = static_cast<TrackedData*>(this->GetProductionItemData(i));
      data.push_back(item ? item->GetId() : -1);
    }
    TextInfo past;
    itemPastEndReadable = itemPastEndReadable || this->GetProductionItemInfo(i, past);
    events.push_back(event + ")");
    itemData.push_back(data);
    if (!ledger_) {
      return nullptr;
    }
    return new TrackedData(ledger_, ledger_->created++);
  }
  bool __NotifyAndAbort_OnAfterReduce(int, int, int, StackItem&) override { return Hook("reduce"); }
  bool __NotifyAndAbort_OnProcessShift(int token, StackItem& pushed) override {
    events.push_back("S" + std::to_string(token));
    shifted.push_back(pushed);
    return Hook("shift");
  }
  void __Notify_OnAccept(int, int production, StackItem&) override {
    events.push_back("A" + std::to_string(production));
  }
  bool __NotifyAndAbort_OnMultipleTokenConflict(const TextInfo&, const DfaCellSet& candidates) override {
    events.push_back("C" + std::to_string(candidates.GetCount()));
    return Hook("conflict");
  }
  void __Notify_OnMultipleTokenConflict(bool someConflict) override {
    events.push_back(someConflict ? "N1" : "N0");
  }
  bool UserAbort() override {
    ++userAbortPolls;
    sawTokenCacheOn = sawTokenCacheOn || this->GetLexer()->TokenCacheEnabled();
    return (userAbortAfterReduces >= 0 && reduces >= userAbortAfterReduces) ||
           (userAbortAtPoll >= 0 && userAbortPolls >= userAbortAtPoll);
  }
  bool OnErrorStop(const TErrorInfo& error, bool recoverable) override {
    Error copy{error, {}, recoverable};
    std::string event = "E" + std::to_string(error.kind) + "@" + std::to_string(error.position.offset) + "[";
    for (int i = 0; i < error.expectedCount; ++i) {
      copy.expected.push_back(error.expectedTokens[i]);
      event += (i ? "," : "") + std::to_string(error.expectedTokens[i]);
    }
    copy.info.expectedTokens = nullptr;
    errors.push_back(copy);
    events.push_back(event + "]" + (recoverable ? " rec" : ""));
    return recoverable && stopOnRecoverable;
  }

  using Base::GetLongestPath;
  using Base::GetTrialPath;

 private:
  bool Hook(const char* name) {
    if (abortHook != name) {
      return false;
    }
    return --abortAt == 0;
  }

  DataLedger* ledger_;
};

}  // namespace TARVO_KERNEL_NS::kerneltest
