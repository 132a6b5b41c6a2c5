// CPTextParser and CVbTextParser: the scanners that find the OnReduce switch
// and its labelled cases in a user's parser source (C-like and Visual Basic),
// on the built-in tables compiled from CScan.grm and VbScan.grm.
#pragma once

#include <span>
#include <string>

#include "engine/base/Export.h"
#include "engine/codegen/RUParser.h"
#include "engine/kernel/Kernel16.h"

namespace tarvolex {

// The record each reduce of the C-like scanner returns; it carries nothing.
class CPTUserStackData : public StackData {
 public:
  virtual ~CPTUserStackData() = default;
  void FinalRelease() override { delete this; }
};

// The same for the Visual Basic scanner.
class CVbPTUserStackData : public StackData {
 public:
  virtual ~CVbPTUserStackData() = default;
  void FinalRelease() override { delete this; }
};

namespace detail {

// What both scanners share: the text they own, the case array they append
// to, the switch position and the recording of one labelled case.
//
// Note [case block]: a case block runs from its keyword to the end of its
// statements, trimmed at its end. A case without statements keeps the text
// that follows its head up to the next token (comments written under the
// label), trimmed at its end, so that such comments move with the case.
class TARVOCORE_API CodeScannerBase : public ParserBase, public CRUParser {
 public:
  CodeScannerBase(std::span<const int> lexerTable, std::span<const int> dfaTable);

  using ParserBase::SetText;
  void SetText(const std::u16string& text) override;
  bool Parse() override;
  void SetCaseArray(CCaseInfoArray* cases) override { m_cases = cases; }
  int GetSwitchPosition() override { return m_switchPosition; }

 protected:
  bool OnErrorStop(const TErrorInfo& error, bool recoverable) override;
  // Records the switch position from the item that holds the cases.
  void RecordSwitch(int casesItem);
  // Appends the case of the labelled case production: keyword item 0, label
  // item 1, head-end item and statements item.
  void RecordCase(int headEndItem, int statementsItem);

 private:
  std::u16string m_text;
  CCaseInfoArray* m_cases = nullptr;
  int m_switchPosition = -1;
};

}  // namespace detail

class TARVOCORE_API CPTextParser : public detail::CodeScannerBase {
 public:
  CPTextParser();
  static std::span<const int> GetLexTable();
  static std::span<const int> GetDfaTable();

 protected:
  StackData* OnReduce(int production) override;
};

class TARVOCORE_API CVbTextParser : public detail::CodeScannerBase {
 public:
  CVbTextParser();
  static std::span<const int> GetLexTable();
  static std::span<const int> GetDfaTable();

 protected:
  StackData* OnReduce(int production) override;
};

}  // namespace tarvolex
