// CLexExpParser: reads one token expression (the regular-expression language
// of token declarations) and builds the token-object tree the lexer matches.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Export.h"
#include "engine/base/ItemCoord.h"
#include "engine/kernel/Kernel16.h"

namespace tarvolex {

// What one grammar symbol on the parse stack stands for. A sequence of
// alternatives is kept open (alternatives, not yet an OrToken) until something
// consumes it, so that the expression's finish can fold each alternative in
// place before the OrToken is made.
class LexExpStackData : public StackData {
 public:
  LexExpStackData() = default;
  LexExpStackData(const LexExpStackData&) = delete;
  LexExpStackData& operator=(const LexExpStackData&) = delete;
  void FinalRelease() override { delete this; }
  virtual ~LexExpStackData();

  // Moves everything out of other (which keeps no token).
  void TakeFrom(LexExpStackData& other);
  // The token this symbol stands for, made into one token when it is an open
  // set of alternatives; the caller owns it afterwards.
  Token* TakeToken();

  ItemCoord coord;        // where the symbol stands in the grammar file
  std::u16string text;    // digits of a repeat count
  Token* token = nullptr;  // owned
  std::vector<Token*> alternatives;  // owned; an OrToken still open
  int minimum = 0;
  int maximum = 0;
  bool builtHere = false;      // the group, list or alternatives were made by this symbol's own rule
  bool containsDot = false;    // the group holds "."
  bool hexadecimal = false;    // a character written as a hexadecimal escape
  bool duplicateReported = false;  // kMsgIdenticalRangeChars given for this group
  int depth = 1;  // height of the token tree (an open set of alternatives counts as its OrToken)
};

// One expression per object: SetText, the coordinates, the token list, Parse,
// then DetachResult. Diagnostics go to the MessageQueue.
//
// Note on the token list: the character-level tokens of a parse are collected
// here and handed to the caller's list only when the parse succeeds, so that
// the list never points at the tokens of a failed expression, which the parse
// driver deletes. A result that is never detached is deleted with the parser
// (or by the next Parse) and its tokens leave the caller's list again.
class TARVOCORE_API CLexExpParser : public ParserBase {
 public:
  // Loads the built-in tables of the expression language.
  CLexExpParser();
  ~CLexExpParser() override;

  // Keeps a copy of the expression.
  void SetText(const char16_t* text) override;
  // Where the expression's first character stands in the grammar file.
  void SetExpressionCoord(const ItemCoord& coord) { m_expressionCoord = coord; }
  const ItemCoord& GetExpressionCoord() const { return m_expressionCoord; }
  // False when the expression was rewritten (macros expanded): then every
  // message and token carries the whole expression's coordinates.
  void SetPreciseCoordinates(bool precise) { m_preciseCoordinates = precise; }
  bool GetPreciseCoordinates() const { return m_preciseCoordinates; }
  // The lexer's list of character-level tokens (not owned; may be null).
  void SetTokenList(CTokenArray* tokenList) { m_tokenList = tokenList; }

  // Parses the expression; true when it gave a token. A syntax error or a
  // semantic error (already queued) gives false and no token.
  bool Parse() override;
  // The root of the tree of the last successful parse, still owned here.
  Token* GetResult() const { return m_result; }
  // Hands the root over to the caller.
  Token* DetachResult();
  bool SemanticErrorDetected() const { return m_semanticError; }
  // One character or one character range.
  bool IsSingleCharacter() const { return m_singleCharacter; }
  // Where the syntax error was found (length 0), in the grammar file.
  const ItemCoord& GetSyntaxErrorCoord() const { return m_syntaxErrorCoord; }

  // The value of the escape "\c": 0 a b f n r t v (any letter case) give
  // 0 7 8 12 10 13 9 11, any other character stands for itself.
  static int GetEscapeValue(char16_t c);

 protected:
  bool UserAbort() override { return m_semanticError || m_tooDeep; }
  StackData* OnReduce(int production) override;
  bool OnErrorStop(const TErrorInfo& error, bool recoverable) override;

 private:
  // Grammar-file coordinates of a position and extent inside the expression.
  ItemCoord MapCoord(int offset, int line, int column, int length) const;
  ItemCoord ItemCoordOf(int item);
  // The span of the production being reduced.
  ItemCoord ProductionCoord(int firstItem, int lastItem);
  LexExpStackData* ItemData(int item);
  std::u16string ItemText(int item);

  StackData* Pass(int item);
  StackData* MakeCharToken(Token* token, int item, bool hexadecimal);
  StackData* AddAlternative();
  StackData* AddToSequence();
  StackData* Repeat();
  StackData* ExcludeGroup(int groupItem);
  StackData* ExcludeAlternatives(int alternativesItem);
  StackData* GroupWithout(int leftItem, int rightItem, bool rightIsGroup);
  StackData* Quantifier(int minimum, int maximum);
  StackData* CountedQuantifier();
  StackData* AddToGroup(bool range);
  StackData* MakeRange();
  StackData* Finish();

  // The exclusion of a group: its OrTokenExt with the flag, or one around it.
  static Token* MakeExclusion(Token* group);
  // A StringToken or DoubleStringToken for a list of single characters and
  // two-character groups, or null when the list does not fold.
  Token* FoldString(Token* token);
  void Report(int type, int msgId, const ItemCoord& coord);
  void AddCreated(Token* token, const ItemCoord& coord);
  // Forgets the tokens of a tree that is about to be deleted.
  void ForgetTree(Token* token);
  void DiscardResult();
  // Stops the parse (as a syntax error) once the tree outgrows what a lexer
  // table can hold; see the note in LexExpParser.cpp.
  void CheckDepth(const LexExpStackData& data);

  std::u16string m_text;
  ItemCoord m_expressionCoord;
  bool m_preciseCoordinates = true;
  CTokenArray* m_tokenList = nullptr;
  // The character-level tokens of the current parse, in creation order.
  std::vector<Token*> m_created;
  // Those of the result, once they are in the caller's list.
  std::vector<Token*> m_listed;
  bool m_semanticError = false;
  bool m_tooDeep = false;
  bool m_variableLength = false;
  bool m_singleCharacter = true;
  Token* m_result = nullptr;
  ItemCoord m_syntaxErrorCoord;
};

}  // namespace tarvolex
