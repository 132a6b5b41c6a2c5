// The records that pass between the parse driver of the Tarvolex parser
// run-time and a generated parser: text positions, the error record and the
// value a parser attaches to a stack item.
//
// Offsets, columns and lengths count characters of the parsed text (bytes
// in the 8-bit library) from 0; lines and columns count from 1. A line ends
// at the line-feed character.
#ifndef TARVORT_PARSER_TYPES_H
#define TARVORT_PARSER_TYPES_H

#include "Common.h"

// Where a token or a production item starts.
struct TextPos {
  int offset = 0;
  int line = 0;
  int column = 0;
};

// Where a token or a production item starts, and its length; a fresh one
// means "nowhere".
struct TextInfo {
  int offset = -1;
  int line = -1;
  int column = -1;
  int length = 0;
};

// The record given to ParserBase::OnErrorStop.
struct TErrorInfo {
  // 0 syntax error, 2 a %text token that cannot be completed.
  int kind = 0;
  // Where the error was detected.
  TextPos position{0, 0, 0};
  // Recoverable errors: the text that the error token covers; otherwise
  // -1, -1, -1, 0.
  TextInfo recoveryRange;
  int reserved = 0;
  // The tokens the failing state expects (a buffer of the parser, valid
  // during the call only); null and 0 for kind 2.
  int expectedCount = 0;
  const int* expectedTokens = nullptr;
};

// The value a parser attaches to a stack item: ParserBase::OnReduce returns
// it, the item owns it, and the driver calls FinalRelease exactly once when
// it is done with it, never touching the pointer afterwards. A parser's own
// class frees itself there (typically "delete this").
class StackData {
 public:
  virtual void FinalRelease() = 0;

 protected:
  ~StackData() = default;
};

#endif  // TARVORT_PARSER_TYPES_H
