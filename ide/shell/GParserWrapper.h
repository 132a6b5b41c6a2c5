// GParserWrapper: the environment's one engine object. It binds the project's grammar
// file and the current test file to the engine, keeps the identities of the messages of
// the current build and test parse to drop duplicates and answer whether errors or
// warnings came, answers the breakpoint question, and turns the engine's notifications
// into window messages to the main window.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#include "engine/base/CPINFOEXArray.h"
#include "engine/front/GParser.h"
#include "ide/text/MessageTarget.h"
#include "ide/text/TextFile.h"

namespace tarvolex::ide {

// Threads. Build messages arrive on the build thread, parse messages and notifications
// on the test-parse thread, binding warnings on the user-interface thread; all of them
// only post to the main window, except the build's completion, which is sent and waits
// for the main frame's handler. The kept list holds values, not the messages (those
// belong to the task list from the moment they are posted), and is locked.
//
// Note [released completion]: Clear, a new build (through BindGrammarFile) and the
// destructor, on the user-interface thread, release a completion that waits for its
// handler: the build thread goes on at once and a handler that has not begun is
// dropped, so a stale completion never runs the pending command and the facade's own
// waiting for that thread never meets a thread that waits for us.
class GParserWrapper : public GParser {
 public:
  // On the user-interface thread, which the wrapper takes as the main window's.
  GParserWrapper();
  ~GParserWrapper() override;

  // The virtual operations after the facade's, in their order.
  void Clear() override;
  using GParser::OnSendMessage;
  // Takes the message over: a duplicate of a kept one is freed, any other is kept and
  // posted as WM_PARSER_MESSAGE (wParam the flag, lParam the message).
  void OnSendMessage(GPMessage* message, int flag) override;
  bool QueryBreakPoint(int line) override;
  void OnSendProgressMessage(int step, int steps) override;
  void OnParsingStarted() override;
  void OnParsingStopped() override;
  void OnParsingCompleted(bool accepted) override;
  void OnGrammarParsingCompleted(bool ok) override;
  // Forgets the kept messages (not freed: they are the task list's).
  virtual void ClearMessages();
  // Whether an error (type 4) or a warning (type 2) is kept.
  virtual bool HasErrors();
  virtual bool HasWarnings();

  // The receiver of every notification (not owned; it outlives the wrapper). Before it
  // is bound, messages are freed and notifications dropped.
  void BindMainWindow(IMessageTarget& target);
  // Starts the build of the file's text, build messages naming the file; false for null
  // or when no build started.
  bool BindGrammarFile(ITextFile* file);
  // With a usable build, hands the installed code pages to the engine; whether it did.
  bool InitEncodingTablesIfReady(CPINFOEXArray& codePages);
  // Binds the file that the next test parse reads (call it while no parse runs). True
  // when its text fits the grammar's code page; otherwise one warning naming the file,
  // and false, the file bound all the same. Null: false.
  bool BindTestFile(ITextFile* file);

  ITextFile* GetGrammarFile() const { return m_grammarFile; }
  ITextFile* GetTestFile() const { return m_testFile.load(); }

 private:
  // The fields GPMessage::Equals compares.
  struct MessageKey {
    int type = 0;
    int target = 0;
    CGuid file;
    std::u16string text;
    std::optional<std::tuple<int, int, int, int>> coord0;
    std::optional<std::tuple<int, int, int, int>> coord1;
    auto operator<=>(const MessageKey&) const = default;
  };
  static MessageKey KeyOf(const GPMessage& message);

  bool OnUserInterfaceThread() const { return std::this_thread::get_id() == m_userInterfaceThread; }
  void ReleaseCompletion();
  void Post(unsigned message, WPARAM wParam, LPARAM lParam);

  ITextFile* m_grammarFile = nullptr;
  std::atomic<ITextFile*> m_testFile{nullptr};
  // The test file's model, whose locked copy of the breakpoint lines the parse thread
  // reads; null for a file without one (it then has no breakpoints for the engine).
  std::atomic<const CTextFile*> m_testFileModel{nullptr};
  std::atomic<IMessageTarget*> m_mainWindow{nullptr};
  const std::thread::id m_userInterfaceThread = std::this_thread::get_id();

  std::mutex m_keptLock;
  std::set<MessageKey> m_kept;
  int m_errorCount = 0;
  int m_warningCount = 0;

  // Note [released completion]: the epoch counts the user-interface thread's clears;
  // a completion whose build began before the last one is dropped.
  std::mutex m_completionLock;
  unsigned m_clearEpoch = 0;
  std::shared_ptr<PendingSend> m_waitingCompletion;

  // The UTF-16 texts the parse-tree roots point into, kept while roots may exist.
  std::deque<std::u16string> m_rootTexts;
};

}  // namespace tarvolex::ide
