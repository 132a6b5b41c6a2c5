// GParser: the engine facade the environment drives. It builds a grammar on a
// worker thread, keeps the lexer, the parse table and the automaton, stores
// both tables as int arrays with their text images, answers the grammar's
// code-page questions and runs test parses of a test text.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/CodePages.h"
#include "engine/base/Export.h"
#include "engine/front/CItemRef.h"
#include "engine/front/GPMessage.h"
#include "engine/front/ImageStream.h"
#include "engine/front/Parser.h"
#include "engine/front/ParserTree.h"
#include "engine/grammar/automaton/DfaNode.h"
#include "engine/grammar/model/ParsingModel.h"
#include "engine/grammar/tokens/LexerExt.h"
#include "engine/kernel/DfaTable.h"
#include "platform/CGuid.h"

namespace tarvolex {

class CYaccParser;
class Grammar;

// Threads (see Note [facade threads] in GParser.cpp): the caller's thread
// calls the public operations; the build thread runs one build per
// SetGrammar and calls slots 1, 4 and 11 from it. The build thread is owned:
// SetGrammar, Clear (from the caller's thread) and the destructor cancel a
// running build and wait for it, and such a build delivers nothing more.
//
// Builds of all facades are serialised by one process-wide lock, because the
// compiler's message queue is process-wide: a build holds it from the start
// of the compile until its messages have been copied out of the queue, and
// the callbacks run without it.
//
// Build results (grammar, automaton, lexer, table, images) are read after
// OnGrammarParsingCompleted; while a build runs GrammarValidAndDfaTablesReady
// is false.
//
// A subclass whose callbacks use its own members calls ShutDown in its own
// destructor, so that no callback runs into a half-destroyed object.
class TARVOCORE_API GParser {
 public:
  GParser();
  GParser(const GParser&) = delete;
  GParser& operator=(const GParser&) = delete;

  // The virtual operations, in their exported order.
  virtual ~GParser();                                                        // 0
  // Cancels and waits for a running build (unless called by the build
  // itself), ends a test parse, then forgets the lexer, the table, the
  // compiled grammar, the images and the queued messages. From a test-parse
  // callback it only ends the parse.
  virtual void Clear();                                                      // 1
  virtual CItemRef& GetLastItem();                                           // 2
  virtual int SetDfaTableLimits();                                           // 3
  // Receives every message and owns it; fromTestParse is 0 for build
  // messages, 1 for the others. The base deletes it.
  virtual void OnSendMessage(GPMessage* message, int fromTestParse);         // 4
  // Builds a message and passes it to slot 4 with 1.
  virtual void OnSendMessage(GPMessage::GPMsgType type, GPMessage::GPMsgTarget target, const CGuid& fileGuid,
                             const std::u16string& text);                    // 5
  virtual bool QueryBreakPoint(int line);                                    // 6
  virtual void OnSendProgressMessage(int step, int steps);                   // 7
  virtual void OnParsingStarted();                                           // 8
  virtual void OnParsingStopped();                                           // 9
  virtual void OnParsingCompleted(bool accepted);                            // 10
  virtual void OnGrammarParsingCompleted(bool ok);                           // 11
  virtual void OnMultipleTokensWarning();                                    // 12
  virtual void OnMultipleTokensWarningAfterError();                          // 13

  // Grammar build.

  // Clear, then (with a text and the build allowed) keeps a copy of the text
  // and starts its build on a new thread; whether the thread started.
  bool SetGrammar(const char16_t* text);
  // Set true before a build; clearing it from any thread cancels the build.
  std::atomic<bool>& GrammarBuildAllowed();
  // 1 finished, 2 cancelled, 4 state limit, 8 kernel limit.
  int GetGrammarBuildStatus() const;
  Grammar& GetGrammar();
  DfaNodeArray& GetDfaNodes();
  // The number of rules of the compiled grammar.
  int RCount();
  PARSING_MODEL GetParsingModel();
  bool GlrEnabled4SRConflicts();
  bool GlrEnabled4RRConflicts();
  // The last build produced a lexer with tokens and a table with rows (false
  // while a build runs).
  bool GrammarValidAndDfaTablesReady() const;
  CGuid& GrammarFileGuid() { return m_grammarFileGuid; }
  // The stored tables of the last successful build as text, 16 values a line.
  std::u16string GetLexerImage() const;
  std::u16string GetDfaTableImage() const;

  // Code pages of the compiled grammar's tokens.
  void InitEncodingTables(CPINFOEXArray& codePages);
  bool CanSetGrammarEncoding(int codePage);
  bool SetActiveGrammarEncoding(int codePage);
  int GetActiveGrammarEncoding() const;
  bool EncodingValuesEqualToActiveGrammarEncoding(int codePage);
  // One error message at every token the code page cannot express; true when
  // there was any.
  bool ReportUnCompatibleTokenCoords(int codePage);
  // For the UTF-16 pages, a warning when no token expects the byte order
  // mark; true when it was sent.
  bool UnicodeSignatureHandlingIsMissing(int codePage);

  // Test parsing (on the test parser's thread, see Parser.h). The last item
  // and the tree are read while the parser is stopped or done.

  // The wait points of the test parser.
  enum ParserAction : int { kTokenRead = 1, kShift = 2, kReduceAndAccept = 3, kTokenConflict = 4 };

  // Keeps a copy of the text the lexer parses; ignored while a parse runs.
  void SetParserText(const char16_t* text);
  // The caller's UTF-16 form of the test text (not copied; it must outlive
  // the parse and the tree), which node texts are cut from.
  void SetParserUnicodeText(const char16_t* text);
  CGuid& TestFileGuid() { return m_testFileGuid; }
  // Runs (or resumes) the test parse; MakeStep runs it to the next enabled
  // wait point. False while a build runs.
  bool ParseText();
  bool MakeStep();
  // Pauses at the next enabled wait point.
  void StopParsing();
  // Ends the parse, also when it is paused.
  void AbortParsing();
  bool ParserIsActive();
  bool ParserIsStopped();
  // Ends a parse and waits for its thread, forgets the trees and the last
  // item.
  void ResetTextParser();
  void SetStopOnError(bool stop) { m_stopOnError = stop; }
  bool GetStopOnError() const { return m_stopOnError; }
  // Any other action reads false and changes nothing.
  void SetWaitOnAction(ParserAction action, bool wait);
  bool GetWaitOnAction(ParserAction action);
  // A root for the current Unicode text and test-text length.
  ParserRootNode* AddTextParserTreeRoot(const std::u16string& name, const CGuid& fileGuid);
  void ClearAllTextParserTreeRoots();
  // The first root with the parse's top-level nodes under the last root.
  ParserTreeNode* GetTextParserTreeTop();
  // The node's text from the Unicode test text, at most maxChars characters
  // (0 or less: all) followed by "..." when cut; empty when the node lies
  // outside that text.
  std::u16string GetTextForParserNode(const ParserTreeNode* node, int maxChars) const;

  // Handlers of the test parser's events (on the parse thread).
  void OnAcceptToken(int token, const TextInfo& info);
  void OnAfterShift(int token, StackItem& item);
  void StopOnBreakPointIfNessesary(const StackItem& item);
  void OnAfterReduce(int rule, int production, StackItem& item);
  void OnAccept(int rule, int production, StackItem& item);
  void OnErrorStop(const TErrorInfo& error, bool recoverable);
  void OnMultipleTokens(const TextInfo& token, int* tokens, int count);
  void _OnParsingStarted();
  void _OnParsingStopped();
  void _OnParsingCompleted(bool accepted);

  // The parse driver under the test parse (its stack, for the stack panel).
  TextParser& GetTextParser() { return *m_textParser; }

 protected:
  // Stops every worker: cancels and waits for a build, ends a test parse,
  // and waits until no completion callback runs any more. The destructor
  // calls it; a subclass whose callbacks use its own members calls it first
  // in its own destructor.
  void ShutDown();
  // One build on the calling thread (the build thread): compile, store the
  // tables; false when the grammar did not build or the build was cancelled.
  bool ParseGrammar();

 private:
  // The build thread's body.
  static void _ParseGrammar(GParser* parser, unsigned generation);
  // The one place that drives the compiler, see Note [compiler entry].
  bool CompileGrammar();
  // Forgets lexer, table, images and the compiled grammar; with messagesToo
  // also the queued messages. The caller holds the build lock.
  void ClearBuildResults(bool messagesToo);
  // Cancels a running build and waits for it; nothing on the build thread.
  void StopBuild();
  bool OnBuildThread() const;
  // The grammar item of a token or production index; null outside.
  ItemCoord* TokenItem(int token);
  ItemCoord* ProductionItem(int production);
  std::vector<std::u16string> TokenNames(const int* tokens, int count);
  void SetLastItem(const CItemRef& item);
  void WaitForCompletionCallbacks();

  std::unique_ptr<CYaccParser> m_compiler;
  LexerExt m_lexer;
  DfaTable m_table;
  std::u16string m_grammarText;
  std::u16string m_testText;
  int m_testTextLength = 0;
  CGuid m_testFileGuid;
  CGuid m_grammarFileGuid;
  bool m_stopOnError = true;
  int m_breakpointLine = -1;
  int m_progressStep = 0;
  const char16_t* m_unicodeText = nullptr;
  int m_unicodeTextLength = 0;
  ImageStream m_lexerImage;
  ImageStream m_dfaImage;
  // Written on the parse thread, read through snapshots under the lock.
  mutable std::mutex m_lastItemLock;
  CItemRef m_lastItem;
  CItemRef m_lastItemSnapshot;
  std::unique_ptr<TextParser> m_textParser;

  std::thread m_buildThread;
  // A build is compiling or delivering its messages.
  std::atomic<bool> m_building{false};
  // The caller's thread gave the build up: it delivers nothing more.
  std::atomic<bool> m_buildAbandoned{false};
  // Completion callbacks under way and the end of the build thread's work,
  // guarded by m_completionLock.
  std::mutex m_completionLock;
  std::condition_variable m_completionDone;
  int m_completionsRunning = 0;  // of any build, a let-go one included
  unsigned m_buildGeneration = 0;  // of the newest build
  bool m_buildDone = false;        // the newest build's thread is done
  bool m_buildCompleting = false;  // the newest build is in its completion
};

}  // namespace tarvolex
