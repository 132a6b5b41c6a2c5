/*
 * Destroys a main frame while its engine still has work open, once with a build thread waiting on
 * the frame and once with a test parse paused after a step. Each test brings the engine to that
 * point, waits until it is certain, and then drops the frame. Passing means that the destructor
 * returned, since a thread that was never released would hang the test.
 */
#include "ide/shell/MainFrame.h"

#include <gtest/gtest.h>

#include <QTest>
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
  // The text is set in memory, so the path need not exist. The file is declared before the frame
  // and outlives it, as the engine is bound to its address.
  CTextFileExt grammar(context, "/nonexistent/grammar.grm", 1252);
  grammar.SetText("%tokens\n'[ ]+' %ignore; 'a' a;\n%rules S\nS : a ;\n");
  auto frame = std::make_unique<CMainFrame>();
  ASSERT_TRUE(frame->GetEngine().BindGrammarFile(&grammar));
  // Returns once the build thread is blocked sending its completion. No events are processed in
  // between, so the message is still unanswered when the frame goes.
  ASSERT_TRUE(frame->GetMessageTarget().WaitForWaitingSenders(1, std::chrono::seconds(60)));
  frame.reset();
}

}  // namespace
}  // namespace tarvolex::ide

namespace tarvolex::ide {
namespace {

// Closing with a test parse paused after a step ends the parse and returns.
TEST(MainFrame, ClosingWithAPausedParseEndsIt) {
  testing::MessageRecorder messages;
  testing::ScriptedPrompt prompt;
  testing::FakeProjectController project;
  TextFileContext context{messages, prompt, project};
  CTextFileExt grammar(context, "/nonexistent/grammar.grm", 1252);
  grammar.SetText("%tokens\n'[ ]+' %ignore; 'a' a;\n%rules S\nS : a ;\n");
  CTextFileExt test(context, "/nonexistent/test.txt", 1252);
  test.SetText("a");
  auto frame = std::make_unique<CMainFrame>(&prompt);
  ASSERT_EQ(frame->OnCreate(), 0);
  GParserWrapper& engine = frame->GetEngine();
  ASSERT_TRUE(engine.BindGrammarFile(&grammar));
  // Unlike a plain sleep, qWaitFor keeps processing events, so the frame can answer the build
  // thread and the tables become ready. The encoding tables depend on them, and the encoding is
  // chosen before the test file is bound and stepped.
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine.GrammarValidAndDfaTablesReady(); }, 60000));
  CPINFOEXArray codePages;
  CPINFOEXArray::FillSystemCodePages(codePages, true, true);
  ASSERT_TRUE(engine.InitEncodingTablesIfReady(codePages));
  ASSERT_TRUE(engine.SetActiveGrammarEncoding(1252));
  ASSERT_TRUE(engine.BindTestFile(&test));
  ASSERT_TRUE(engine.MakeStep());
  // Both flags are needed, because paused is also true while no parse is active.
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame->IsParserActive() && frame->IsParserPaused(); }, 60000));
  EXPECT_EQ(frame->GetDebuggerLabel()->text(), "  paused   ");
  frame.reset();
}

}  // namespace
}  // namespace tarvolex::ide
