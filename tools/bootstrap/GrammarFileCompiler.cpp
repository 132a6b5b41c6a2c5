/*
 * Turns a grammar file into stored tables by running the engine's own parser and build on its
 * text. The lexer and parse table are filled from the compiler object, diagnostics are collected,
 * and only a build without any message is stored in the result.
 */
#include "tools/bootstrap/GrammarFileCompiler.h"

#include <fstream>
#include <sstream>

#include "engine/base/Format.h"
#include "engine/grammar/CYaccParser.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/tokens/LexerExt.h"

namespace tarvolex::bootstrap {

namespace {

std::string QueuedMessages() {
  std::string text;
  for (const ErrMessage& message : MessageQueue::Messages())
    text += "  MsgId " + std::to_string(message.GetId()) + ": " + ToUtf8(message.GetText()) + "\n";
  return text;
}

}  // namespace

std::vector<GrammarFile> AllGrammarFiles() {
  return {{"Xml", "engine/front/xml"}, {"CScan", "engine/codegen/scan"}, {"VbScan", "engine/codegen/scan"}};
}

bool CompileGrammarFile(const std::filesystem::path& sourceDir, const GrammarFile& grammar, CompiledTables& tables,
                        std::string& error) {
  // Clears results of an earlier call, so a file that cannot be read leaves empty tables.
  tables = CompiledTables();
  const std::filesystem::path path = sourceDir / grammar.folder / (grammar.stem + ".grm");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path.string();
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::u16string text = FromUtf8(bytes.str());

  CYaccParser compiler;
  compiler.SetText(text.c_str());
  const bool parsed = compiler.Parse();
  LexerExt lexer;
  DfaTable table;
  // The chain stops at the first failure, so the lexer and table are requested only after a
  // successful parse with build status 1. A table without states also counts as failed.
  const bool built = parsed && compiler.GetBuildStatus() == 1 && compiler.InitLexer(&lexer) &&
                     compiler.InitDfaTable(&table) && table.GetCount() > 0;
  // Messages, status and production count are taken before Cleanup, so the report does not depend
  // on what it leaves behind.
  const std::string messages = QueuedMessages();
  const int status = compiler.GetBuildStatus();
  tables.productionCount = static_cast<int>(compiler.GetGrammar().GetProductions().size());
  compiler.Cleanup(true);
  // A single queued message rejects the grammar even if its tables were built.
  if (!built || !messages.empty()) {
    error = "the grammar file does not compile cleanly (build status " + std::to_string(status) + ")" +
            (messages.empty() ? std::string() : ":\n" + messages);
    return false;
  }
  lexer.Store(tables.lexer);
  table.Store(tables.dfa);
  tables.tokenCount = lexer.GetTokenCount();
  tables.stateCount = table.GetCount();
  return true;
}

}  // namespace tarvolex::bootstrap
