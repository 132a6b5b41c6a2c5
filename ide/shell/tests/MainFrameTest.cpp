#include "ide/shell/MainFrame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "ide/text/testing/FakeProjectController.h"
#include "ide/text/testing/MessageRecorder.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

// The frame goes while the build thread waits for the frame to handle its completion.
TEST(MainFrame, ClosingWhileABuildWaitsForItsCompletionEndsEverything) {
  testing::MessageRecorder messages;
  testing::ScriptedPrompt prompt;
  testing::FakeProjectController project;
  TextFileContext context{messages, prompt, project};
  CTextFileExt grammar(context, "/nonexistent/grammar.grm", 1252);
  grammar.SetText("%tokens\n'[ ]+' %ignore; 'a' a;\n%rules S\nS : a ;\n");
  auto frame = std::make_unique<CMainFrame>();
  ASSERT_TRUE(frame->GetEngine().BindGrammarFile(&grammar));
  ASSERT_TRUE(frame->GetMessageTarget().WaitForWaitingSenders(1, std::chrono::seconds(60)));
  frame.reset();
}

}  // namespace
}  // namespace tarvolex::ide
