// ParserBase: the class a generated C++ parser derives from. It runs the
// Tarvolex lexer and LR/GLR parse driver over the lexer table and the parse
// (DFA) table that the code generator wrote, and reports every token, reduce
// and syntax error through its virtual operations.
//
// Calling order: the derived constructor calls InitLexer, then InitDfaTable;
// the user calls SetText with a zero-terminated text (kept by pointer, so it
// must stay alive and unchanged until parsing ends), then Parse; Reset
// prepares the object for another text.
#ifndef TARVORT_PARSER_BASE_H
#define TARVORT_PARSER_BASE_H

#include "Common.h"
#include "ParserTypes.h"

class ParserBaseA;

class TARVORT_API ParserBase {
 public:
  ParserBase();
  // A copy would share the engine and delete it twice.
  ParserBase(const ParserBase&) = delete;
  ParserBase& operator=(const ParserBase&) = delete;
  virtual ~ParserBase();

  // Reads a lexer table or a parse table. The pointer-only forms trust the
  // table's own counts to find its end (the tables a generator wrote); the
  // forms with a length in ints validate against it and return false for a
  // malformed table. A rejected table leaves the parser empty, so the next
  // Parse returns false. Only lexer tables of version 4 are read.
  void InitLexer(const int* table);
  void InitDfaTable(const int* table);
  bool InitLexer(const int* table, int length);
  bool InitDfaTable(const int* table, int length);

  // Keeps the pointer (the text is not copied); null stands for the empty
  // text.
  virtual void SetText(const TCHAR* text);
  const TCHAR* GetText() const;
  // Parses the text from its start; true when it was accepted (or when a
  // recoverable error was met and OnErrorStop answered true).
  virtual bool Parse();

 protected:
  virtual void Reset();
  // Polled after every reduce and during trial parses; true ends the parse.
  virtual bool UserAbort();
  // Called for each reduce with the production's number; the result (or
  // null) is attached to the new stack item, which owns it.
  virtual StackData* OnReduce(int production);
  // Called once for each token read, with its number and place.
  virtual void OnAcceptToken(int token, const TextInfo& info);
  // Called at a syntax error; recoverable errors can be recovered by the
  // grammar's error token. True ends the parse.
  virtual bool OnErrorStop(const TErrorInfo& error, bool recoverable);
  // Only while OnReduce runs, for 0 <= item < the production's right-hand
  // length: the item's place (true) or its data; false or null otherwise.
  virtual bool GetProductionItemInfo(int item, TextInfo& info);
  virtual StackData* GetProductionItemData(int item);

 private:
  friend class ParserBaseA;
  ParserBaseA* m_pEngine;
};

#endif  // TARVORT_PARSER_BASE_H
