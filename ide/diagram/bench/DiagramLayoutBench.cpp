// Layout and shape creation of large automata: a generated grammar of about
// 5,000 states compiled by the engine, and a synthetic input of 5,000 states.
// Prints its figures; not a test.
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/grammar/CYaccParser.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "ide/diagram/DiagramFactory.h"
#include "ide/diagram/DiagramInput.h"
#include "ide/diagram/DrawDoc.h"
#include "ide/diagram/bench/SyntheticStates.h"

namespace {

using tarvolex::ide::bench::SyntheticStates;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A chain of nested rules R_i : 'a' R_{i+1} 'b' | 'c', about four states each.
std::u16string ChainGrammar(int rules) {
  std::string text = "%tokens\n'[ \\t\\r\\n]+' %ignore;\n'a' A 'a';\n'b' B 'b';\n'c' C 'c';\n%rules R0\n";
  for (int i = 0; i < rules; ++i) {
    const std::string next = i + 1 < rules ? " R" + std::to_string(i + 1) : "";
    text += "R" + std::to_string(i) + " : 'a'" + next + " 'b' | 'c' ;\n";
  }
  return QString::fromStdString(text).toStdU16String();
}

void Report(const char* what, size_t states, double copyMs, tarvolex::ide::CDrawDoc& doc, double layoutMs) {
  std::printf("%-22s states %6zu  objects %6zu  copy %8.1f ms  layout+shapes %8.1f ms\n", what, states,
              doc.GetObjects().size(), copyMs, layoutMs);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  using namespace tarvolex;

  {
    const std::u16string text = ChainGrammar(1250);
    CYaccParser compiler;
    // Above the default state limit of 4,096, without touching the registry.
    compiler.Pipeline().GetBuilder().GetContext().SetLimits(20000, 512);
    compiler.SetText(text.c_str());
    auto start = Clock::now();
    if (!compiler.Parse() || compiler.GetBuildStatus() != 1) {
      std::printf("generated grammar did not compile\n");
      return 1;
    }
    const double compileMs = MillisecondsSince(start);
    start = Clock::now();
    const ide::DiagramStates states = ide::CopyAutomaton(compiler.Nodes());
    const double copyMs = MillisecondsSince(start);
    ide::CDrawDoc doc;
    ide::CShapeFactory factory(doc);
    doc.SetFirstView(&factory);
    start = Clock::now();
    doc.BuildDfaDiagram(states);
    Report("generated grammar", states.size(), copyMs, doc, MillisecondsSince(start));
    std::printf("%-22s compile %8.1f ms\n", "", compileMs);
    MessageQueue::Cleanup();
  }
  {
    const ide::DiagramStates states = SyntheticStates(5000);
    ide::CDrawDoc doc;
    ide::CShapeFactory factory(doc);
    doc.SetFirstView(&factory);
    const auto start = Clock::now();
    doc.BuildDfaDiagram(states);
    Report("synthetic input", states.size(), 0.0, doc, MillisecondsSince(start));
  }
  return 0;
}
