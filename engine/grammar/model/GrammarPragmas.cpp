// The pragmas of a grammar file ("dkey", "rtc", "intok", "glr", "alg") and
// the settings they give the grammar.
#include "engine/grammar/model/Grammar.h"

#include <string>
#include <vector>

#include "engine/grammar/diagnostics/ErrMessage.h"
#include "engine/grammar/diagnostics/MessageQueue.h"

namespace tarvolex {

namespace {

// Bounds of the token-conflict depth of "rtc", its default, and the depth
// that GLR parsing asks for.
constexpr int kMinConflictDepth = 4;
constexpr int kMaxConflictDepth = 10;
constexpr int kGlrConflictDepth = 10;

// Only ASCII A to Z is folded, so the result doesn't depend on a locale and other letters pass
// through unchanged.
std::u16string ToLower(const std::u16string& text) {
  std::u16string lower = text;
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  }
  return lower;
}

// "on" true, "off" false, anything else nothing.
enum class Switch { kOn, kOff, kInvalid };

Switch ReadSwitch(const std::u16string& lowerValue) {
  if (lowerValue == u"on") return Switch::kOn;
  if (lowerValue == u"off") return Switch::kOff;
  return Switch::kInvalid;
}

// A decimal number as "rtc" reads it: leading digits, anything else is 0.
int ReadDepth(const std::u16string& text) {
  long long value = 0;
  for (char16_t c : text) {
    // One non-digit turns the whole text into 0, not just the rest: "12x" and "-5" both give 0,
    // which the "rtc" branch then raises to the minimum depth. Empty text gives 0 as well.
    if (c < u'0' || c > u'9') return 0;
    value = value * 10 + (c - u'0');
    if (value > 1000000) return static_cast<int>(value);  // far beyond the bound; stop before overflow
  }
  return static_cast<int>(value);
}

std::u16string DecimalText(int value) {
  std::u16string text;
  for (char c : std::to_string(value)) text += static_cast<char16_t>(c);
  return text;
}

}  // namespace

bool Grammar::ProcessPragmaDirectives() {
  SetDefaultPragmaDirectives();
  bool ok = true;
  for (PragmaDirective* directive : m_pragmaDirectives) {
    if (!ProcessPragmaDirective(*directive)) ok = false;
  }
  return ok;
}

bool Grammar::ProcessPragmaDirective(PragmaDirective& directive) {
  const CoordString& name = directive.Name();
  const CoordStringArray& parameters = directive.Parameters();
  const int count = parameters.GetSize();
  std::vector<std::u16string> values;
  for (int i = 0; i < count; ++i) values.push_back(ToLower(parameters[i]));

  auto wrongCount = [&] {
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgWrongValueCount, name, parameters));
    return false;
  };
  auto wrongValue = [&](const std::u16string& value) {
    MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgUnrecognizedValue, value, parameters));
    return false;
  };

  const std::u16string& pragma = name;
  if (pragma == u"dkey") {
    if (count != 1) return wrongCount();
    const Switch on = ReadSwitch(values[0]);
    if (on == Switch::kInvalid) return wrongValue(values[0]);
    SetAutoDetectKeywordTokens(on == Switch::kOn);
    return true;
  }
  if (pragma == u"rtc") {
    // Three or more values are refused like a wrong count of any other pragma.
    if (count < 1 || count > 2) return wrongCount();
    const Switch on = ReadSwitch(values[0]);
    if (on == Switch::kInvalid) return wrongValue(values[0]);
    if (on == Switch::kOff) {
      // A second value after "off" is neither read nor checked.
      m_tokenConflictDepth = 0;
      return true;
    }
    int depth = kMinConflictDepth;
    if (count == 2) {
      const int given = ReadDepth(values[1]);
      // Depths out of range are clamped, not refused: 2 becomes 4, 25 becomes 10 and 7 stays, with
      // a warning for the first two. "on" without a depth takes 4 silently.
      depth = given < kMinConflictDepth ? kMinConflictDepth : given > kMaxConflictDepth ? kMaxConflictDepth : given;
      if (depth != given)
        MessageQueue::Add(
            ErrMessage(ErrMessage::kWarning, kMsgValueAdjusted, values[1], parameters[1], DecimalText(depth)));
    }
    m_rtcEnabled = true;
    m_tokenConflictDepth = depth;
    return true;
  }
  if (pragma == u"intok") {
    if (count < 2 || count > 3) return wrongCount();
    const Switch allowed = ReadSwitch(values[0]);
    if (allowed == Switch::kInvalid) return wrongValue(values[0]);
    // Both switches are parsed before either setter runs, so a bad second value doesn't leave the
    // first one applied.
    const Switch caseSensitive = ReadSwitch(values[1]);
    if (caseSensitive == Switch::kInvalid) return wrongValue(values[1]);
    SetInlineTokensAllowed(allowed == Switch::kOn);
    SetInlineTokensCaseSensitive(caseSensitive == Switch::kOn);
    // Takes the original parameter, not the lower-cased copy, so the set name keeps its case.
    if (count == 3) SetInlineTokensValidCharSetName(parameters[2]);
    return true;
  }
  if (pragma == u"glr") {
    if (count < 1 || count > 2) return wrongCount();
    const Switch on = ReadSwitch(values[0]);
    if (on == Switch::kInvalid) return wrongValue(values[0]);
    // Without a second value both conflict kinds are switched. With "on" and "sr", reduceReduce
    // becomes false, so only the shift-reduce setter runs and the reduce-reduce setting keeps its
    // value.
    bool reduceReduce = true;
    bool shiftReduce = true;
    if (count == 2) {
      reduceReduce = values[1] == u"rr" || values[1] == u"r-r";
      shiftReduce = values[1] == u"sr" || values[1] == u"s-r";
      if (!reduceReduce && !shiftReduce) return wrongValue(values[1]);
    }
    if (reduceReduce) SetEnableGlr4RRConflicts(on == Switch::kOn);
    if (shiftReduce) SetEnableGlr4SRConflicts(on == Switch::kOn);
    // The depth is shared with "rtc", so order counts: "glr" on after "rtc" on with 6 gives 10,
    // the reverse order gives 6. Switching "glr" off leaves the depth alone.
    if (on == Switch::kOn) m_tokenConflictDepth = kGlrConflictDepth;
    return true;
  }
  if (pragma == u"alg") {
    if (count != 1) return wrongCount();
    if (values[0] == u"lalr" || values[0] == u"lalr1") {
      SetParsingModel(LALR1);
    } else if (values[0] == u"lr" || values[0] == u"lr1") {
      SetParsingModel(LR1);
    } else {
      return wrongValue(values[0]);
    }
    return true;
  }
  MessageQueue::Add(ErrMessage(ErrMessage::kError, kMsgUnrecognizedPragma, name, name));
  return false;
}

}  // namespace tarvolex
