// Compiling grammar texts in tests: the queued diagnostics of one build and
// the repository's grammar files.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/grammar/CYaccParser.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/diagnostics/testing/QueuedMessages.h"
#include "engine/grammar/tokens/LexerExt.h"
#include "engine/kernel/DfaTable.h"
#include "platform/testing/RepoFile.h"

namespace tarvolex::grammar_file_test {

inline std::string Narrow(const std::u16string& text) { return ToUtf8(text); }

// The text of a file under the repository root; fails the test when missing.
inline std::u16string ReadRepoFile(const std::string& relativePath) {
  return FromUtf8(testing::ReadRepoBytes(relativePath));
}

using testing::QueuedIds;
using testing::QueuedMessages;
using Diagnostic = testing::QueuedMessage;

// Keeps the compiler and the text alive together; messages stay queued
// until the next build.
class GrammarFileTest : public ::testing::Test {
 protected:
  void TearDown() override { MessageQueue::Cleanup(); }

  bool Compile(const std::u16string& text) {
    m_text = text;
    m_compiler.SetText(m_text.c_str());
    return m_compiler.Parse();
  }
  Grammar& grammar() { return m_compiler.GetGrammar(); }
  CYaccParser& compiler() { return m_compiler; }

  // The lexer and parse tables of the last build, stored as int arrays as the engine
  // stores them; false when either table cannot be made.
  bool StoreTables(std::vector<int>& lexerInts, std::vector<int>& dfaInts) {
    LexerExt lexer;
    DfaTable table;
    if (!m_compiler.InitLexer(&lexer) || !m_compiler.InitDfaTable(&table)) return false;
    lexer.Store(lexerInts);
    table.Store(dfaInts);
    return true;
  }

  // "%tokens" with the given declarations, then "%rules S" with the rules.
  static std::u16string Wrap(const std::u16string& tokens, const std::u16string& rules) {
    return u"%tokens\n" + tokens + u"\n%rules S\n" + rules + u"\n";
  }

 private:
  std::u16string m_text;
  CYaccParser m_compiler;
};

}  // namespace tarvolex::grammar_file_test
