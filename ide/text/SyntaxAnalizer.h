// SyntaxAnalizer: the colouring scanner of grammar files, a parser on the grammar
// language's built-in tables with its own lexer. It runs on a worker thread over a
// snapshot of the editor's text and gives back the classes of the text's spans; it holds
// no widget and shares no state with other parsers.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "engine/kernel/Kernel16.h"

namespace tarvolex::ide {

enum class SyntaxClass { kPlain, kComment, kKeyword, kString, kIdentifier, kNumber, kPunctuation, kError };

struct SyntaxSpan {
  int start = 0;
  int length = 0;
  SyntaxClass kind = SyntaxClass::kPlain;
};

class SyntaxAnalizer : public ParserBase {
 public:
  // cancel (not owned, may be null) ends a running analysis when it becomes true.
  explicit SyntaxAnalizer(const std::atomic<bool>* cancel = nullptr);

  // The spans of the text in ascending order: the tokens the parser accepted, the
  // comments between them, a syntax error as an error span, and after an error the
  // rest of the text by the lexer alone. Empty when cancelled.
  std::vector<SyntaxSpan> Analyze(const std::u16string& text);

  bool UserAbort() override;
  void OnAcceptToken(int token, const TextInfo& info) override;
  bool OnErrorStop(const TErrorInfo& error, bool recoverable) override;

  // The class of a token of the grammar language.
  static SyntaxClass ClassOfToken(int token);

 private:
  // Adds the comments and, when tokens is set, the tokens the lexer finds in
  // [from, to).
  void ScanGap(int from, int to, bool tokens);
  bool Cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }

  const std::atomic<bool>* m_cancel;
  bool m_ready = false;
  std::vector<SyntaxSpan> m_spans;
  int m_errorOffset = -1;
};

}  // namespace tarvolex::ide
