// Compiling grammar texts in tests: the queued diagnostics of one build and
// the repository's grammar files.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/grammar/CYaccParser.h"
#include "engine/grammar/diagnostics/MessageQueue.h"

namespace tarvolex::grammar_file_test {

inline std::string Narrow(const std::u16string& text) { return ToUtf8(text); }

// The text of a file under the repository root; fails the test when missing.
inline std::u16string ReadRepoFile(const std::string& relativePath) {
  std::ifstream in(std::string(TARVO_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
  EXPECT_TRUE(in.good()) << relativePath;
  std::stringstream buffer;
  buffer << in.rdbuf();
  return FromUtf8(buffer.str());
}

struct Diagnostic {
  int id;
  int type;
  std::u16string text;
};

inline std::vector<Diagnostic> QueuedMessages() {
  std::vector<Diagnostic> messages;
  for (const ErrMessage& message : MessageQueue::Messages())
    messages.push_back({message.GetId(), message.MsgType(), message.GetText()});
  return messages;
}

inline std::vector<int> QueuedIds() {
  std::vector<int> ids;
  for (const Diagnostic& message : QueuedMessages()) ids.push_back(message.id);
  return ids;
}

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

  // "%tokens" with the given declarations, then "%rules S" with the rules.
  static std::u16string Wrap(const std::u16string& tokens, const std::u16string& rules) {
    return u"%tokens\n" + tokens + u"\n%rules S\n" + rules + u"\n";
  }

 private:
  std::u16string m_text;
  CYaccParser m_compiler;
};

}  // namespace tarvolex::grammar_file_test
