// The grammar compiler's golden areas: the rendered diagnostics of a compile,
// and the automaton and the table images of a grammar.
#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "engine/grammar/CompilePipeline.h"
#include "engine/grammar/automaton/DfaItem.h"
#include "engine/grammar/automaton/DfaNode.h"
#include "engine/grammar/diagnostics/ErrMessage.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/model/PragmaDirective.h"
#include "engine/grammar/tokens/LexerExt.h"
#include "tests/golden/GoldenRunner.h"

namespace tarvolex::golden {

namespace {

const char* TypeName(int type) {
  switch (type) {
    case ErrMessage::kInformation: return "information";
    case ErrMessage::kWarning: return "warning";
    case ErrMessage::kError: return "error";
    default: return "message";
  }
}

// Where a message points: its first location, else its second, else 0:0.
std::string Location(const ErrMessage& message) {
  const ItemCoord& first = message.GetCoord0();
  const ItemCoord& second = message.GetCoord1();
  const ItemCoord& where = first.line > 0 ? first : second;
  if (where.line <= 0) return "0:0";
  return std::to_string(where.line) + ":" + std::to_string(where.column);
}

// One message a line: "<line>:<col>: <type> <id>: <text>"; a text of several
// lines keeps its line breaks.
std::string RenderMessages() {
  std::string rendered;
  for (const ErrMessage& message : MessageQueue::Messages()) {
    rendered += Location(message) + ": " + TypeName(message.MsgType()) + " " + std::to_string(message.GetId()) + ": " +
                ToUtf8(message.GetText()) + "\n";
  }
  return rendered;
}

// The "%i" values joined by ",", a line break after the comma before every
// 16th value: the form in which the facade hands the tables to the generators.
std::string IntsImage(const std::vector<int>& ints) {
  std::string image;
  for (std::size_t i = 0; i < ints.size(); ++i) {
    if (i > 0) image += (i % 16 == 0) ? ",\n" : ",";
    image += std::to_string(ints[i]);
  }
  return image + "\n";
}

// Every state in number order: its number, the symbol it is reached over and
// its items with their lookaheads.
std::string AutomatonImage(DfaBuilder& builder) {
  std::string image;
  for (DfaNode* state : builder.Nodes()) {
    image += "Node " + std::to_string(state->GetIndex());
    if (NamedItem* label = state->GetTransisionLabel(); label != nullptr && state->GetIndex() != 0)
      image += " over " + ToUtf8(label->Name());
    image += "\n";
    for (DfaItem* item : *state)
      image += "  " + ToUtf8(item->ItemImage0() + u" @" + item->ItemImage1() + u" ," + item->LaImage()) + "\n";
  }
  return image;
}

// Forces the parsing model after reading, as a "%pragma alg" would.
bool ApplyModel(const GoldenCase& testCase, Grammar& grammar, std::string& error) {
  const std::string model = testCase.Option("model");
  if (model.empty()) return true;
  if (model != "lalr1" && model != "lr1") {
    error = "unknown model \"" + model + "\"";
    return false;
  }
  auto* directive = new PragmaDirective;
  directive->Name() = u"alg";
  directive->Parameters().Add(CoordString(FromUtf8(model)));
  grammar.GetPragmaDirectives().push_back(directive);
  return true;
}

// The stages in order, stopping at the first that fails; the name of that
// stage, or "" when every stage succeeded.
struct CompileResult {
  std::string failedStage;
  bool optionsOk = true;
};

CompileResult Compile(const GoldenCase& testCase, CompilePipeline& pipeline, DfaTable& table, LexerExt& lexer,
                      std::string& error) {
  CompileResult result;
  MessageQueue::Cleanup();
  if (!pipeline.Read(testCase.input.c_str())) {
    result.failedStage = "read";
  } else if (!ApplyModel(testCase, pipeline.GetGrammar(), error)) {
    result.optionsOk = false;
  } else if (!pipeline.Check()) {
    result.failedStage = "check";
  } else if (!pipeline.BuildAutomaton()) {
    result.failedStage = "automaton";
  } else if (!pipeline.FillTable(&table)) {
    result.failedStage = "table";
  } else if (!pipeline.BuildLexer(&lexer)) {
    result.failedStage = "lexer";
  }
  return result;
}

// diagnostics.txt: which stage stopped the compile, then every queued message.
bool DiagnosticsArea(const GoldenCase& testCase, GoldenOutputs& outputs, std::string& error) {
  CompilePipeline pipeline;
  DfaTable table;
  LexerExt lexer;
  const CompileResult result = Compile(testCase, pipeline, table, lexer, error);
  if (!result.optionsOk) return false;
  outputs["diagnostics.txt"] =
      (result.failedStage.empty() ? std::string("compiled") : result.failedStage + " failed") + "\n" + RenderMessages();
  MessageQueue::Cleanup();
  return true;
}

// automaton.txt, dfa-table.txt, lexer-table.txt and diagnostics.txt of a
// grammar that compiles.
bool AutomatonArea(const GoldenCase& testCase, GoldenOutputs& outputs, std::string& error) {
  CompilePipeline pipeline;
  DfaTable table;
  LexerExt lexer;
  const CompileResult result = Compile(testCase, pipeline, table, lexer, error);
  if (!result.optionsOk) return false;
  if (!result.failedStage.empty()) {
    error = "the grammar does not compile (" + result.failedStage + " failed):\n" + RenderMessages();
    MessageQueue::Cleanup();
    return false;
  }
  if (pipeline.GetBuilder().GetBuildStatus() != DFA_BUILD_FINISHED) {
    error = "the automaton build stopped with status " + std::to_string(pipeline.GetBuilder().GetBuildStatus());
    MessageQueue::Cleanup();
    return false;
  }
  outputs["automaton.txt"] = AutomatonImage(pipeline.GetBuilder());
  std::vector<int> ints;
  table.Store(ints);
  outputs["dfa-table.txt"] = IntsImage(ints);
  ints.clear();
  lexer.Store(ints);
  outputs["lexer-table.txt"] = IntsImage(ints);
  outputs["diagnostics.txt"] = RenderMessages();
  MessageQueue::Cleanup();
  return true;
}

constexpr GoldenArea kAreas[] = {
    {"diagnostics", DiagnosticsArea},
    {"automaton", AutomatonArea},
};

}  // namespace

std::span<const GoldenArea> GoldenAreas() { return kAreas; }

}  // namespace tarvolex::golden
