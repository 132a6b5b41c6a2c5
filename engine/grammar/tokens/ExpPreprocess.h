// ExpPreprocess: finds the macro references (a definition's name in braces)
// in a token expression, so that the grammar reader can replace them.
#pragma once

#include <string>

#include "engine/base/CoordString.h"
#include "engine/base/Export.h"
#include "engine/kernel/Kernel16.h"

namespace tarvolex {

// A repeat count in braces ("{2,5}") is no reference and stays in the text;
// an escaped brace is text. References come in text order with their
// coordinates inside the expression, from "{" to "}".
class TARVOCORE_API ExpPreprocess : public ParserBase {
 public:
  // Loads the built-in tables of the macro-reference language.
  ExpPreprocess();
  ~ExpPreprocess() override;

  // Keeps a copy of the expression.
  void SetText(const char16_t* text) override;
  // Empties the reference list, then finds the references; false when the
  // expression does not parse (a stray brace, a brace left open). An empty
  // expression has no references and parses.
  bool Parse() override;
  const CoordStringArray& GetReferences() const { return m_references; }

 protected:
  StackData* OnReduce(int production) override;
  bool OnErrorStop(const TErrorInfo& error, bool recoverable) override;

 private:
  std::u16string m_text;
  CoordStringArray m_references;
};

}  // namespace tarvolex
