#include "ide/shell/MainFrame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace tarvolex::ide {
namespace {

class GrammarText : public ITextFile {
 public:
  QString GetFileName() const override { return "grammar.grm"; }
  std::optional<QString> GetText() override { return QString("%tokens\n'[ ]+' %ignore; 'a' a;\n%rules S\nS : a ;\n"); }
  bool GetEncodedText(const char16_t*&, int, int&) override { return false; }
  int GetCodePage() const override { return 1252; }
  std::vector<int> GetBreakpoints() override { return {}; }
  CGuid GetGuid() const override { return guid_; }
  std::vector<int> BreakpointLinesCopy() const override { return {}; }

 private:
  CGuid guid_ = CGuid::NewGuid();
};

// The frame goes while the build thread waits for the frame to handle its completion.
TEST(MainFrame, ClosingWhileABuildWaitsForItsCompletionEndsEverything) {
  GrammarText grammar;
  auto frame = std::make_unique<CMainFrame>();
  ASSERT_TRUE(frame->GetEngine().BindGrammarFile(&grammar));
  ASSERT_TRUE(frame->GetMessageTarget().WaitForWaitingSenders(1, std::chrono::seconds(60)));
  frame.reset();
}

}  // namespace
}  // namespace tarvolex::ide
