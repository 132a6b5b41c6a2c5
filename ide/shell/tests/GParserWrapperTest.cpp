/*
 * Drives a GParserWrapper through grammar builds and text parses and checks the messages it gives
 * the main window. Builds and parses report from threads of their own, so a test waits for a
 * message before it looks at results. One fixture uses a recorder that answers at once on the
 * sender's thread; the other uses the real message target, whose handler runs only when the test
 * delivers posted events. The order is the same throughout: bind the window, bind a grammar, wait
 * for its completion, set up the encoding, then bind a test file and parse. Parser messages travel
 * as raw pointers in lParam, and the receiver has to free them.
 */
#include "ide/shell/GParserWrapper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "ide/text/WindowMessages.h"
#include "ide/text/testing/FakeProjectController.h"
#include "ide/text/testing/MessageRecorder.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

// Long enough for a slow sanitizer run; a test that reaches it has hung.
constexpr std::chrono::seconds kPatience{60};

// A GPMessage is released through its own Delete(), so a unique_ptr needs this in place of its
// default delete.
struct MessageDeleter {
  void operator()(GPMessage* message) const { message->Delete(); }
};
using MessagePtr = std::unique_ptr<GPMessage, MessageDeleter>;

// The start symbol is fixed, so the rules passed in must define S. Grammar(u"'a' a;", u"S : a ;")
// gives "%tokens\n'a' a;\n%rules S\nS : a ;\n".
std::u16string Grammar(const std::u16string& tokens, const std::u16string& rules) {
  return u"%tokens\n" + tokens + u"\n%rules S\n" + rules + u"\n";
}
// Accepts one a followed by one b. Blanks and line feeds are ignored, so "a b" and "a\nb" both
// parse; the tests use the second form to put b on a line of its own.
const std::u16string kAB = Grammar(u"'[ \\n]+' %ignore; 'a' a; 'b' b;", u"S : a b ;");

// The main window as the tests see it: every message in order, sent ones answered 1 on
// the sender's thread; it owns the posted parser messages, as the task list would.
class RecordingTarget : public IMessageTarget {
 public:
  // The arguments of one call as they came in; posted tells PostMessage from SendMessage. In a
  // WM_PARSER_MESSAGE record lParam is a pointer that parserMessages_ owns, not the record.
  struct Record {
    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
    bool posted;
  };

  // Answers without waiting for the test's thread, so a build reporting its completion here is
  // never held up.
  LRESULT SendMessage(unsigned message, WPARAM wParam, LPARAM lParam) override {
    Add({message, wParam, lParam, false});
    return 1;
  }
  void PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PARSER_MESSAGE) {
      // The block releases the lock before Add, which takes the same non-recursive mutex. Storing
      // the message ahead of its record means that a test which has seen the record also finds the
      // message in ParserMessages().
      std::lock_guard<std::mutex> lock(mutex_);
      parserMessages_.emplace_back(reinterpret_cast<GPMessage*>(lParam));
    }
    Add({message, wParam, lParam, true});
  }

  // Returns a copy made under the lock, so a caller can walk it while other threads go on adding.
  std::vector<Record> Records() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
  }
  // Filters the copy from Records() and takes no lock itself. The result may be empty, so callers
  // use back() only after a wait or a count has shown that there is a record.
  std::vector<Record> Only(unsigned message) const {
    std::vector<Record> picked;
    for (const Record& record : Records())
      if (record.message == message) picked.push_back(record);
    return picked;
  }
  // The posted parser messages, oldest first (valid while the target lives).
  std::vector<const GPMessage*> ParserMessages() const {
    // Growth of the vector moves the owning pointers but not the messages, so pointers handed out
    // earlier stay good as more arrive.
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<const GPMessage*> messages;
    for (const MessagePtr& message : parserMessages_) messages.push_back(message.get());
    return messages;
  }
  // Waits until count records of the message arrived; false after kPatience.
  bool WaitFor(unsigned message, size_t count = 1) {
    // Counts from the start of the recording, not from the call. A message that came earlier
    // satisfies the wait at once, and waiting for a second stop takes a count of 2, not 1.
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] {
      size_t seen = 0;
      for (const Record& record : records_) seen += record.message == message ? 1 : 0;
      return seen >= count;
    });
  }

 private:
  // Runs on whichever thread sends or posts; the notification wakes a test blocked in WaitFor,
  // which then counts again.
  void Add(const Record& record) {
    std::lock_guard<std::mutex> lock(mutex_);
    records_.push_back(record);
    changed_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Record> records_;
  std::vector<MessagePtr> parserMessages_;
};

// Project text files without a frame, their own messages going to a recorder. Their
// paths are never read: the texts are set.
class TextFiles {
 public:
  // The name becomes the last part of the path, and the wrapper's warning and tree root show it.
  // The returned reference stays valid when more files are added, because a deque does not move
  // its elements when it grows at the end.
  CTextFileExt& File(const QString& name, const QString& text) {
    CTextFileExt& file = files_.emplace_back(context_, "/nonexistent/" + name, 1252);
    file.SetText(text);
    return file;
  }

 private:
  testing::MessageRecorder messages_;
  testing::ScriptedPrompt prompt_;
  testing::FakeProjectController project_;
  // Declared after the three objects it is built from and before the files that receive it, since
  // members are constructed in this order and destroyed in reverse.
  TextFileContext context_{messages_, prompt_, project_};
  std::deque<CTextFileExt> files_;
};

class GParserWrapperTest : public ::testing::Test {
 protected:
  // The members are already constructed when this body runs, so each test starts with a wrapper
  // that can report to the target.
  GParserWrapperTest() { wrapper->BindMainWindow(target); }

  // Builds the grammar file's text and waits for the completion; the grammar then runs
  // on code page 1252.
  void Build(CTextFileExt& grammar) {
    // Earlier builds leave their completions in the record. Taking the count first makes the wait
    // below end on this build's own: with none before it waits for 1, with one before for 2.
    const size_t completions = target.Only(WM_GRAMMAR_PARSING_COMPLETED).size();
    ASSERT_TRUE(wrapper->BindGrammarFile(&grammar));
    ASSERT_TRUE(target.WaitFor(WM_GRAMMAR_PARSING_COMPLETED, completions + 1));
    // An lParam of 1 means the grammar was accepted; a grammar with errors completes as well, with
    // 0.
    ASSERT_EQ(target.Only(WM_GRAMMAR_PARSING_COMPLETED).back().lParam, 1);
    CPINFOEXArray codePages;
    CPINFOEXArray::FillSystemCodePages(codePages, true, true);
    // The tables can be set up only after a successful build, and they come before the choice of
    // the active encoding.
    ASSERT_TRUE(wrapper->InitEncodingTablesIfReady(codePages));
    ASSERT_TRUE(wrapper->SetActiveGrammarEncoding(1252));
  }
  // A true makes the parse pause at that kind of action. With all four false only a breakpoint can
  // stop it before the end.
  void WaitPoints(bool tokenRead, bool shift, bool reduce, bool conflict) {
    wrapper->SetWaitOnAction(GParser::kTokenRead, tokenRead);
    wrapper->SetWaitOnAction(GParser::kShift, shift);
    wrapper->SetWaitOnAction(GParser::kReduceAndAccept, reduce);
    wrapper->SetWaitOnAction(GParser::kTokenConflict, conflict);
  }

  // A file that outlives the wrapper, as the project's files outlive the engine.
  CTextFileExt& File(const QString& name, const QString& text) { return files.File(name, text); }

  // Declared before the wrapper: they outlive it.
  RecordingTarget target;
  TextFiles files;
  // The initializer calls File(), which uses files, so this member must stay below it.
  CTextFileExt& grammar = File("grammar.grm", QString::fromStdU16String(kAB));
  // Last of the members, so it is destroyed first, while the target and the files its threads may
  // use still exist. A pointer lets a test destroy it early.
  std::unique_ptr<GParserWrapper> wrapper = std::make_unique<GParserWrapper>();
};

TEST_F(GParserWrapperTest, ADuplicateIsFreedAndNotPosted) {
  const CGuid file = CGuid::NewGuid();
  const ItemCoord at(4, 1, 5, 2);
  const ItemCoord elsewhere(5, 1, 6, 2);
  // Each call makes a new object, so a match can only come from equal contents, not from the same
  // pointer. OnSendMessage takes the pointer over; the test does not delete it.
  auto message = [&](GPMessage::GPMsgType type, GPMessage::GPMsgTarget messageTarget, const CGuid& guid,
                     const std::u16string& text, const ItemCoord* coord0, const ItemCoord* coord1) {
    auto* made = new GPMessage;
    made->InitMessage(type, messageTarget, guid, text, coord0, coord1);
    return made;
  };
  // The message the rows are compared with. It goes out with flag 0 and the rows with flag 1,
  // which the wParam checks at the end tell apart.
  wrapper->OnSendMessage(message(GPMessage::kWarning, GPMessage::kGrammarFile, file, u"w", &at, nullptr), 0);
  ASSERT_EQ(target.Only(WM_PARSER_MESSAGE).size(), 1u);

  struct Case {
    const char* what;
    GPMessage* message;
    bool posted;
  };
  const CGuid other = CGuid::NewGuid();
  // After the exact repeat each row changes one property of the first message and also differs
  // from the rows before it. Seven of the eight are posted, which makes eight with the first.
  const Case cases[] = {
      {"the same again", message(GPMessage::kWarning, GPMessage::kGrammarFile, file, u"w", &at, nullptr), false},
      {"another type", message(GPMessage::kError, GPMessage::kGrammarFile, file, u"w", &at, nullptr), true},
      {"another target", message(GPMessage::kWarning, GPMessage::kTestFile, file, u"w", &at, nullptr), true},
      {"another file", message(GPMessage::kWarning, GPMessage::kGrammarFile, other, u"w", &at, nullptr), true},
      {"another text", message(GPMessage::kWarning, GPMessage::kGrammarFile, file, u"w2", &at, nullptr), true},
      {"another place", message(GPMessage::kWarning, GPMessage::kGrammarFile, file, u"w", &elsewhere, nullptr), true},
      {"no place", message(GPMessage::kWarning, GPMessage::kGrammarFile, file, u"w", nullptr, nullptr), true},
      {"a second place", message(GPMessage::kWarning, GPMessage::kGrammarFile, file, u"w", &at, &at), true},
  };
  for (const Case& row : cases) {
    // Read anew for each row, because the posted rows keep raising it.
    const size_t before = target.Only(WM_PARSER_MESSAGE).size();
    wrapper->OnSendMessage(row.message, 1);
    EXPECT_EQ(target.Only(WM_PARSER_MESSAGE).size(), before + (row.posted ? 1 : 0)) << row.what;
  }
  const std::vector<RecordingTarget::Record> posted = target.Only(WM_PARSER_MESSAGE);
  EXPECT_EQ(posted.front().wParam, 0u);  // the flag travels as wParam
  EXPECT_EQ(posted.back().wParam, 1u);
  EXPECT_TRUE(wrapper->HasErrors());
  EXPECT_TRUE(wrapper->HasWarnings());
}

TEST_F(GParserWrapperTest, AMessageDifferingOnlyInItsConflictIsADuplicate) {
  // An ambiguous grammar: the build reports its conflicts with their records.
  CTextFileExt& ambiguous =
      File("ambiguous.grm",
           QString::fromStdU16String(Grammar(u"'[ ]+' %ignore; 'a' a; '\\+' plus '+';", u"S : S '+' S | a ;")));
  // Build() is not needed here: nothing is parsed, so no encoding has to be set up.
  ASSERT_TRUE(wrapper->BindGrammarFile(&ambiguous));
  ASSERT_TRUE(target.WaitFor(WM_GRAMMAR_PARSING_COMPLETED));
  const GPMessage* withConflict = nullptr;
  for (const GPMessage* message : target.ParserMessages())
    if (message->GetConflictInfo() != nullptr) withConflict = message;
  ASSERT_NE(withConflict, nullptr);
  // Taken after the completion, when the build has no more messages to add to the count.
  const size_t posted = target.Only(WM_PARSER_MESSAGE).size();

  auto* copy = new GPMessage;
  const std::u16string text = withConflict->GetMsgText();
  copy->InitMessage(withConflict->GetMsgType(), withConflict->GetMsgTarget(), withConflict->GetMsgTargetFileGuid(),
                    text, withConflict->GetCoord0(), withConflict->GetCoord1());
  // InitMessage takes no conflict, so the copy matches in type, target, file, text and places and
  // lacks only the record. This check keeps the test from comparing two messages that are alike in
  // everything.
  ASSERT_EQ(copy->GetConflictInfo(), nullptr);
  wrapper->OnSendMessage(copy, 0);
  EXPECT_EQ(target.Only(WM_PARSER_MESSAGE).size(), posted);
}

TEST_F(GParserWrapperTest, BuildMessagesNameTheGrammarFileAndCountAsErrorsUntilCleared) {
  CTextFileExt& broken = File("broken.grm", QString::fromStdU16String(Grammar(u"'a' a;", u"S : a undefined ;")));
  // Binding succeeds although the rules use a symbol that nothing declares; the failure shows only
  // in the completion's lParam.
  ASSERT_TRUE(wrapper->BindGrammarFile(&broken));
  ASSERT_TRUE(target.WaitFor(WM_GRAMMAR_PARSING_COMPLETED));
  EXPECT_EQ(target.Only(WM_GRAMMAR_PARSING_COMPLETED).back().lParam, 0);
  // The grammar completion is sent, not posted, so the build thread waits for the window's answer.
  // The parse notifications are all posted.
  EXPECT_FALSE(target.Only(WM_GRAMMAR_PARSING_COMPLETED).back().posted);
  CPINFOEXArray codePages;
  EXPECT_FALSE(wrapper->InitEncodingTablesIfReady(codePages));
  ASSERT_FALSE(target.ParserMessages().empty());
  for (const GPMessage* message : target.ParserMessages()) {
    EXPECT_EQ(message->GetMsgTargetFileGuid(), broken.GetGuid());
  }
  for (const RecordingTarget::Record& record : target.Only(WM_PARSER_MESSAGE)) EXPECT_EQ(record.wParam, 0u);
  EXPECT_TRUE(wrapper->HasErrors());

  // The task list still shows its rows; the wrapper has forgotten them.
  wrapper->ClearMessages();
  EXPECT_FALSE(wrapper->HasErrors());
  EXPECT_FALSE(wrapper->HasWarnings());
  EXPECT_FALSE(target.ParserMessages().empty());
}

// A null file is refused without a message, and with no test file bound there is no line to break
// on.
TEST_F(GParserWrapperTest, NullFilesBindNothing) {
  EXPECT_FALSE(wrapper->BindGrammarFile(nullptr));
  EXPECT_EQ(wrapper->GetGrammarFile(), nullptr);
  EXPECT_FALSE(wrapper->BindTestFile(nullptr));
  EXPECT_FALSE(wrapper->QueryBreakPoint(1));
  EXPECT_TRUE(target.Records().empty());
}

TEST_F(GParserWrapperTest, AnEditorBreakpointStopsTheParseOnTheNextEngineLine) {
  Build(grammar);
  CTextFileExt& test = File("test.txt", "a\nb");
  test.SetBreakpoints({1});  // the editor's second line
  ASSERT_TRUE(wrapper->BindTestFile(&test));
  EXPECT_FALSE(wrapper->QueryBreakPoint(1));
  EXPECT_TRUE(wrapper->QueryBreakPoint(2));
  WaitPoints(false, false, false, false);
  ASSERT_TRUE(wrapper->ParseText());
  ASSERT_TRUE(target.WaitFor(WM_PARSING_STOPPED));
  std::vector<const GPMessage*> messages = target.ParserMessages();
  // The build of this grammar posted nothing, so the only message is the one about the breakpoint.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->GetMsgText(), u"Parsing stopped on the breakpoint.");
  EXPECT_EQ(messages[0]->GetMsgTargetFileGuid(), test.GetGuid());
  ASSERT_NE(messages[0]->GetCoord0(), nullptr);
  EXPECT_EQ(messages[0]->GetCoord0()->line, 2);
  EXPECT_EQ(target.Only(WM_PARSER_MESSAGE).back().wParam, 1u);

  // A mark set while the parse runs counts at the next question: editor line 0 is
  // engine line 1, which the next parse stops on first.
  test.SetBreakpoints({0});
  ASSERT_TRUE(wrapper->ParseText());  // resume
  ASSERT_TRUE(target.WaitFor(WM_PARSING_COMPLETED));
  EXPECT_EQ(target.Only(WM_PARSING_COMPLETED).back().lParam, 1);
  wrapper->ResetTextParser();  // the parse thread may still be on its way out
  ASSERT_TRUE(wrapper->BindTestFile(&test));
  ASSERT_TRUE(wrapper->ParseText());
  // The first stop is still in the record, hence the count of 2.
  ASSERT_TRUE(target.WaitFor(WM_PARSING_STOPPED, 2));
  messages = target.ParserMessages();
  ASSERT_EQ(messages.size(), 2u);
  ASSERT_NE(messages[1]->GetCoord0(), nullptr);
  EXPECT_EQ(messages[1]->GetCoord0()->line, 1);
  // The notifications went out in order, all posted.
  std::vector<unsigned> order;
  for (const RecordingTarget::Record& record : target.Records()) {
    // The completion of the grammar build is left out because it is the one message here that is
    // sent.
    if (record.message != WM_GRAMMAR_PARSING_COMPLETED) {
      EXPECT_TRUE(record.posted);
    }
    if (record.message == WM_PARSING_STARTED || record.message == WM_PARSING_STOPPED ||
        record.message == WM_PARSING_COMPLETED)
      order.push_back(record.message);
  }
  EXPECT_EQ(order, (std::vector<unsigned>{WM_PARSING_STARTED, WM_PARSING_STOPPED, WM_PARSING_STARTED,
                                          WM_PARSING_COMPLETED, WM_PARSING_STARTED, WM_PARSING_STOPPED}));
}

TEST_F(GParserWrapperTest, ProgressIsPostedAsStepAndSteps) {
  Build(grammar);
  CTextFileExt& test = File("test.txt", "a b");
  ASSERT_TRUE(wrapper->BindTestFile(&test));
  WaitPoints(false, false, false, false);
  ASSERT_TRUE(wrapper->ParseText());
  ASSERT_TRUE(target.WaitFor(WM_PARSING_COMPLETED));
  // Three characters are three steps; the tokens at offsets 2 and 3 (the end) report.
  std::vector<std::pair<WPARAM, LPARAM>> progress;
  for (const RecordingTarget::Record& record : target.Only(WM_PARSER_PROGRESS)) {
    EXPECT_TRUE(record.posted);
    progress.emplace_back(record.wParam, record.lParam);
  }
  // The first value is the offset reached and the second the total. The a at offset 0 brings no
  // report, b brings {2, 3} and the end of the text {3, 3}.
  EXPECT_EQ(progress, (std::vector<std::pair<WPARAM, LPARAM>>{{2, 3}, {3, 3}}));
}

TEST_F(GParserWrapperTest, ALossyTestFileBindsWithOneWarningNamingIt) {
  Build(grammar);
  CTextFileExt& test = File("cyrillic.txt", QString::fromUtf8("a \xD0\x96"));  // "a Ж"
  // False here reports the loss of characters, yet the file is bound, as the next checks show. For
  // a null file false means that nothing was bound, so the result alone does not tell the two
  // apart.
  EXPECT_FALSE(wrapper->BindTestFile(&test));
  EXPECT_EQ(wrapper->GetTestFile(), &test);
  EXPECT_EQ(wrapper->TestFileGuid(), test.GetGuid());
  const std::vector<const GPMessage*> messages = target.ParserMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->GetMsgType(), GPMessage::kWarning);
  EXPECT_EQ(messages[0]->GetMsgTarget(), GPMessage::kTestFile);
  EXPECT_EQ(messages[0]->GetMsgTargetFileGuid(), test.GetGuid());
  EXPECT_EQ(messages[0]->GetMsgText(),
            u"Active test file \"cyrillic.txt\" contains characters that do not comply with \nthe current project "
            u"encoding. Parsing of this file may result in errors.");
  EXPECT_EQ(target.Only(WM_PARSER_MESSAGE).back().wParam, 0u);
  EXPECT_TRUE(wrapper->HasWarnings());
  EXPECT_FALSE(wrapper->HasErrors());

  wrapper->ClearAllTextParserTreeRoots();
  // Binding again reports the loss again, but the warning is not posted a second time.
  EXPECT_FALSE(wrapper->BindTestFile(&test));
  EXPECT_EQ(target.ParserMessages().size(), 1u);

  // The parse reads the blanked projection, the tree the file's own text.
  ParserTreeNode* root = wrapper->GetTextParserTreeTop();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(static_cast<ParserRootNode*>(root)->GetName(), u"cyrillic.txt");
  EXPECT_EQ(std::u16string(static_cast<ParserRootNode*>(root)->GetText()), u"a \u0416");
}

TEST_F(GParserWrapperTest, AnEmptyTestFileLosesNothing) {
  Build(grammar);
  CTextFileExt& empty = File("empty.txt", "");
  // With no characters there is none that the code page could fail to express, so the result is
  // true and no warning appears.
  EXPECT_TRUE(wrapper->BindTestFile(&empty));
  EXPECT_TRUE(target.ParserMessages().empty());
}

TEST_F(GParserWrapperTest, DestroyingTheWrapperEndsAPausedParse) {
  Build(grammar);
  CTextFileExt& test = File("test.txt", "a b");
  ASSERT_TRUE(wrapper->BindTestFile(&test));
  // Pausing on a shift leaves the parse thread waiting in the middle of the text, after a step
  // that nobody will follow up.
  WaitPoints(false, true, false, false);
  ASSERT_TRUE(wrapper->MakeStep());
  ASSERT_TRUE(target.WaitFor(WM_PARSING_STOPPED));
  ASSERT_TRUE(wrapper->ParserIsStopped());
  // The destructor has to wake the paused thread and see it finish. The check below does not wait,
  // so the completion must already be recorded when reset() returns.
  wrapper.reset();
  // The parse thread said its last word before the wrapper went.
  EXPECT_EQ(target.Only(WM_PARSING_COMPLETED).size(), 1u);
}

// The real main-window target on this (the user-interface) thread: the build's
// completion is queued for a handler that runs only when the test lets events through.
class WaitingCompletionTest : public ::testing::Test {
 protected:
  WaitingCompletionTest() { wrapper->BindMainWindow(target); }
  ~WaitingCompletionTest() override {
    // The wrapper goes first, while the target can still take its messages. Delivering what is
    // left in the queue then lets the handler free the parser messages in it.
    wrapper.reset();
    QCoreApplication::sendPostedEvents(&target);
  }

  // Starts a build and waits until its completion waits for the handler.
  void BuildUntilTheCompletionWaits() {
    ASSERT_TRUE(wrapper->BindGrammarFile(&grammar));
    // Blocks this thread without delivering events, so on return the build thread is waiting and
    // the handler has not run.
    ASSERT_TRUE(target.WaitForWaitingSenders(1, kPatience));
  }
  // Counts handler runs, not sends: a completion that is released without being handled does not
  // appear.
  size_t Completions() const {
    size_t count = 0;
    for (unsigned message : handled) count += message == WM_GRAMMAR_PARSING_COMPLETED ? 1 : 0;
    return count;
  }

  // Declared before the target because its handler writes here. The handler runs on the test's own
  // thread, so no lock is needed.
  std::vector<unsigned> handled;
  MainWindowMessageTarget target{[this](unsigned message, WPARAM, LPARAM lParam) -> LRESULT {
    handled.push_back(message);
    // The window owns a parser message once it arrives, so the handler has to free it.
    if (message == WM_PARSER_MESSAGE) reinterpret_cast<GPMessage*>(lParam)->Delete();
    return 1;
  }};
  TextFiles files;
  CTextFileExt& grammar = files.File("grammar.grm", QString::fromStdU16String(kAB));
  std::unique_ptr<GParserWrapper> wrapper = std::make_unique<GParserWrapper>();
};

TEST_F(WaitingCompletionTest, TheCompletionRunsOnThisThreadAndTheBuildWaitsForIt) {
  BuildUntilTheCompletionWaits();
  EXPECT_EQ(Completions(), 0u);
  // Delivers only the events queued for this target, without an event loop; the handler has run
  // when the call returns.
  QCoreApplication::sendPostedEvents(&target);
  EXPECT_EQ(Completions(), 1u);
  // Handled, the build's tables are ready as the report expects.
  CPINFOEXArray codePages;
  EXPECT_TRUE(wrapper->InitEncodingTablesIfReady(codePages));
}

TEST_F(WaitingCompletionTest, ClearReleasesAWaitingCompletionAndDropsItsHandler) {
  BuildUntilTheCompletionWaits();
  // Called on the very thread the completion is waiting for. If it waited for the build to end
  // without first releasing that sender, both threads would block for good.
  wrapper->Clear();
  EXPECT_FALSE(wrapper->GrammarValidAndDfaTablesReady());
  QCoreApplication::sendPostedEvents(&target);
  // The queued event was still delivered, but a released completion no longer reaches the handler.
  EXPECT_EQ(Completions(), 0u);

  // A new build after it completes as usual.
  BuildUntilTheCompletionWaits();
  QCoreApplication::sendPostedEvents(&target);
  EXPECT_EQ(Completions(), 1u);
}

TEST_F(WaitingCompletionTest, ANewBuildReleasesTheWaitingCompletionOfTheOldOne) {
  BuildUntilTheCompletionWaits();
  // The bind must release the old build's sender, since this thread delivers no events meanwhile.
  // The single waiting sender after it belongs to the new build.
  ASSERT_TRUE(wrapper->BindGrammarFile(&grammar));
  ASSERT_TRUE(target.WaitForWaitingSenders(1, kPatience));
  QCoreApplication::sendPostedEvents(&target);
  EXPECT_EQ(Completions(), 1u);  // the new build's only
}

TEST_F(WaitingCompletionTest, ShutDownClosesTheTargetThenDestroysTheWrapper) {
  BuildUntilTheCompletionWaits();
  // Closing the target first releases the sender, so the build thread can end when the wrapper is
  // destroyed, and the completion is never handled.
  target.Close();
  wrapper.reset();
  QCoreApplication::sendPostedEvents(&target);
  EXPECT_EQ(Completions(), 0u);
}

TEST_F(WaitingCompletionTest, DestroyingTheWrapperReleasesAWaitingCompletion) {
  BuildUntilTheCompletionWaits();
  // Here the target stays open, so the wrapper's destructor alone has to release the sender.
  wrapper.reset();
  QCoreApplication::sendPostedEvents(&target);
  EXPECT_EQ(Completions(), 0u);
}

}  // namespace
}  // namespace tarvolex::ide
