// Compiling a grammar for the code-generator tests: the grammar, and its
// lexer and parse tables as int arrays and in the text form the facade
// hands to the generators.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "engine/grammar/CYaccParser.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/tokens/LexerExt.h"

namespace tarvolex::codegen_test {

// "%i" values joined by ",", a line feed after the comma before every 16th value.
inline std::u16string TableImage(const std::vector<int>& values) {
  std::u16string image;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) image += (i % 16 == 0) ? u",\n" : u",";
    for (char c : std::to_string(values[i])) image += static_cast<char16_t>(c);
  }
  return image;
}

// One compiled grammar; the compiler (and so the grammar) lives as long as
// this object.
class CompiledGrammar {
 public:
  // False, with the messages in errors, when the text does not compile.
  bool Compile(const std::u16string& text, std::string* errors = nullptr) {
    m_text = text;
    m_compiler = std::make_unique<CYaccParser>();
    m_compiler->SetText(m_text.c_str());
    const bool parsed = m_compiler->Parse();
    LexerExt lexer;
    DfaTable table;
    const bool built = parsed && m_compiler->InitLexer(&lexer) && m_compiler->InitDfaTable(&table);
    if (errors != nullptr) {
      for (const ErrMessage& message : MessageQueue::Messages())
        if (message.MsgType() == 2) *errors += ToUtf8(message.GetText()) + "\n";
    }
    MessageQueue::Cleanup();
    if (!built) return false;
    m_lexerInts.clear();
    m_dfaInts.clear();
    lexer.Store(m_lexerInts);
    table.Store(m_dfaInts);
    return true;
  }

  Grammar* grammar() { return &m_compiler->GetGrammar(); }
  const std::vector<int>& LexerInts() const { return m_lexerInts; }
  const std::vector<int>& DfaInts() const { return m_dfaInts; }
  std::u16string LexerImage() const { return TableImage(m_lexerInts); }
  std::u16string DfaImage() const { return TableImage(m_dfaInts); }

 private:
  std::u16string m_text;
  std::unique_ptr<CYaccParser> m_compiler;
  std::vector<int> m_lexerInts;
  std::vector<int> m_dfaInts;
};

}  // namespace tarvolex::codegen_test
