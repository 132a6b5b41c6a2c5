// Test-only lexer and parse tables of a few small grammars, written by hand
// through the kernel test builder. Works for either kernel build.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "engine/kernel/testing/KernelBuilder.h"

namespace TARVO_KERNEL_NS::kerneltest {

// Two int arrays: the lexer table and the parse table.
struct MicroGrammar {
  std::vector<int> lexer;
  std::vector<int> dfa;
};

// Hands both tables to the parser; a table it refuses fails the test.
template <typename Parser>
void LoadGrammar(Parser& parser, const MicroGrammar& grammar) {
  ASSERT_TRUE(parser.InitLexer(grammar.lexer.data(), static_cast<int>(grammar.lexer.size())));
  ASSERT_TRUE(parser.InitDfaTable(grammar.dfa.data(), static_cast<int>(grammar.dfa.size())));
}

// E : E '+' num | num, with blanks and line feeds ignored.
// Tokens: 0 num, 1 '+', 2 end of file, 3 blank. Rules: 4 start, 5 E.
// Productions: 0 start : E, 1 E : E '+' num, 2 E : num.
namespace sum {
enum : int { kNum, kPlus, kEof, kBlank, kStart, kE };
inline LexerTableBuilder Lexer() {
  LexerTableBuilder b;
  b.AddToken(Loop(Range('0', '9'), 1, kUnbounded));
  b.AddToken(Char('+'));
  b.AddToken(EndOfFile());
  b.AddToken(Loop(OrExt({Char(' '), Char('\n')}, false), 1, kUnbounded));
  b.Ignore(kBlank);
  return b;
}
inline DfaTableBuilder Table() {
  DfaTableBuilder b(4, 2);
  b.Action(0, Shift(kNum, 2)).Goto(0, kE, 1);
  b.Action(1, Shift(kPlus, 3)).Action(1, Accept(kEof, 0, 1, kStart));
  b.Action(2, Reduce(kPlus, 2, 1, kE)).Action(2, Reduce(kEof, 2, 1, kE));
  b.Action(3, Shift(kNum, 4));
  b.Action(4, Reduce(kPlus, 1, 3, kE)).Action(4, Reduce(kEof, 1, 3, kE));
  return b;
}
inline MicroGrammar Grammar() { return {Lexer().Build(), Table().Build()}; }
}  // namespace sum

// L : L 'a' | (empty). Tokens: 0 'a', 1 end of file. Rules: 2 start, 3 L.
// Productions: 0 start : L, 1 L : (empty), 2 L : L 'a'.
namespace empty {
enum : int { kA, kEof, kStart, kL };
inline MicroGrammar Grammar() {
  LexerTableBuilder lexer;
  lexer.AddToken(Char('a'));
  lexer.AddToken(EndOfFile());
  DfaTableBuilder b(2, 2);
  b.Action(0, Reduce(kA, 1, 0, kL)).Action(0, Reduce(kEof, 1, 0, kL)).Goto(0, kL, 1);
  b.Action(1, Shift(kA, 2)).Action(1, Accept(kEof, 0, 1, kStart));
  b.Action(2, Reduce(kA, 2, 2, kL)).Action(2, Reduce(kEof, 2, 2, kL));
  return {lexer.Build(), b.Build()};
}
}  // namespace empty

// S : A, A : B, B : 'x'. Tokens: 0 'x', 1 end of file. Rules: 2 start, 3 S,
// 4 A, 5 B. Productions: 0 start : S, 1 S : A, 2 A : B, 3 B : 'x'.
namespace chain {
enum : int { kX, kEof, kStart, kS, kA, kB };
inline MicroGrammar Grammar() {
  LexerTableBuilder lexer;
  lexer.AddToken(Char('x'));
  lexer.AddToken(EndOfFile());
  DfaTableBuilder b(2, 4);
  b.Action(0, Shift(kX, 1)).Goto(0, kS, 2).Goto(0, kA, 3).Goto(0, kB, 4);
  b.Action(1, Reduce(kEof, 3, 1, kB));
  b.Action(2, Accept(kEof, 0, 1, kStart));
  b.Action(3, Reduce(kEof, 1, 1, kS));
  b.Action(4, Reduce(kEof, 2, 1, kA));
  return {lexer.Build(), b.Build()};
}
}  // namespace chain

// S : kw ';' | ident ident, where kw "do" is also an identifier.
// Tokens: 0 ident, 1 kw, 2 ';', 3 end of file, 4 blank. Rules: 5 start, 6 S.
// Productions: 0 start : S, 1 S : kw ';', 2 S : ident ident.
namespace candidates {
enum : int { kIdent, kKw, kSemicolon, kEof, kBlank, kStart, kS };
inline MicroGrammar Grammar(int resolveDepth) {
  LexerTableBuilder lexer;
  lexer.AddToken(Loop(Range('a', 'z'), 1, kUnbounded));
  lexer.AddToken(Str(u"do"));
  lexer.AddToken(Char(';'));
  lexer.AddToken(EndOfFile());
  lexer.AddToken(Char(' '));
  lexer.Ignore(kBlank);
  DfaTableBuilder b(5, 2);
  b.Action(0, Shift(kIdent, 1)).Action(0, Shift(kKw, 2)).Goto(0, kS, 5);
  b.Action(1, Shift(kIdent, 3));
  b.Action(2, Shift(kSemicolon, 4));
  b.Action(3, Reduce(kEof, 2, 2, kS));
  b.Action(4, Reduce(kEof, 1, 2, kS));
  b.Action(5, Accept(kEof, 0, 1, kStart));
  b.Resolve(resolveDepth);
  return {lexer.Build(), b.Build()};
}
}  // namespace candidates

// S : 'a' 'x' 'y' | P 'x' 'z', P : 'a': after 'a' the cell for 'x' shifts,
// with the reduce by P as its GLR alternative.
// Tokens: 0 a, 1 x, 2 y, 3 z, 4 end of file. Rules: 5 start, 6 S, 7 P.
// Productions: 0 start : S, 1 S : a x y, 2 S : P x z, 3 P : a.
namespace glr {
enum : int { kA, kX, kY, kZ, kEof, kStart, kS, kP };
inline MicroGrammar Grammar() {
  LexerTableBuilder lexer;
  for (char16_t c : {u'a', u'x', u'y', u'z'}) {
    lexer.AddToken(Char(c));
  }
  lexer.AddToken(EndOfFile());
  DfaTableBuilder b(5, 3);
  b.Action(0, Shift(kA, 1)).Goto(0, kS, 6).Goto(0, kP, 3);
  b.Action(1, Shift(kX, 2)).Action(1, Reduce(kX, 3, 1, kP));
  b.Action(2, Shift(kY, 4));
  b.Action(3, Shift(kX, 5));
  b.Action(4, Reduce(kEof, 1, 3, kS));
  b.Action(5, Shift(kZ, 7));
  b.Action(6, Accept(kEof, 0, 1, kStart));
  b.Action(7, Reduce(kEof, 2, 3, kS));
  return {lexer.Build(), b.Build()};
}
}  // namespace glr

// S : %text "end". Tokens: 0 "end", 1 end of file, 2 %text, 3 blank.
// Rules: 4 start, 5 S. Productions: 0 start : S, 1 S : %text "end".
namespace text {
enum : int { kEnd, kEof, kText, kBlank, kStart, kS };
inline MicroGrammar Grammar() {
  LexerTableBuilder lexer;
  lexer.AddToken(Str(u"end"));
  lexer.AddToken(EndOfFile());
  lexer.AddToken(TextToken());
  lexer.AddToken(Char(' '));
  lexer.Ignore(kBlank);
  DfaTableBuilder b(4, 2);
  b.Action(0, Shift(kText, 1)).Goto(0, kS, 3);
  b.Action(1, Shift(kEnd, 2));
  b.Action(2, Reduce(kEof, 1, 2, kS));
  b.Action(3, Accept(kEof, 0, 1, kStart));
  return {lexer.Build(), b.Build()};
}
}  // namespace text

// L : L I | I, I : num ';' | %error ';'.
// Tokens: 0 num, 1 ';', 2 end of file, 3 %error, 4 blank. Rules: 5 start,
// 6 L, 7 I. Productions: 0 start : L, 1 L : L I, 2 L : I, 3 I : num ';',
// 4 I : %error ';'. The states that reduce before num, the end of file and
// %error have a cell for the error token.
namespace recovery {
enum : int { kNum, kSemicolon, kEof, kError, kBlank, kStart, kL, kI };
inline MicroGrammar Grammar() {
  LexerTableBuilder lexer;
  lexer.AddToken(Loop(Range('0', '9'), 1, kUnbounded));
  lexer.AddToken(Char(';'));
  lexer.AddToken(EndOfFile());
  lexer.AddToken(ErrorToken());
  lexer.AddToken(Loop(OrExt({Char(' '), Char('\n')}, false), 1, kUnbounded));
  lexer.Ignore(kBlank);
  DfaTableBuilder b(5, 3);
  b.Action(0, Shift(kNum, 3)).Action(0, Shift(kError, 4)).Goto(0, kL, 1).Goto(0, kI, 2);
  b.Action(1, Shift(kNum, 3)).Action(1, Shift(kError, 4)).Action(1, Accept(kEof, 0, 1, kStart)).Goto(1, kI, 5);
  b.Action(3, Shift(kSemicolon, 6));
  b.Action(4, Shift(kSemicolon, 7));
  const struct {
    int row, production, length, rule;
  } reduces[] = {{2, 2, 1, kL}, {5, 1, 2, kL}, {6, 3, 2, kI}, {7, 4, 2, kI}};
  for (const auto& r : reduces) {
    for (int token : {kNum, kEof, kError}) {
      b.Action(r.row, Reduce(token, r.production, r.length, r.rule));
    }
  }
  return {lexer.Build(), b.Build()};
}
}  // namespace recovery

// E : '(' E ')' | 'x' | %error, for deeply nested texts.
// Tokens: 0 '(', 1 ')', 2 'x', 3 end of file, 4 %error. Rules: 5 start, 6 E.
// Productions: 0 start : E, 1 E : '(' E ')', 2 E : 'x', 3 E : %error.
namespace nest {
enum : int { kOpen, kClose, kX, kEof, kError, kStart, kE };
inline MicroGrammar Grammar() {
  LexerTableBuilder lexer;
  for (char16_t c : {u'(', u')', u'x'}) {
    lexer.AddToken(Char(c));
  }
  lexer.AddToken(EndOfFile());
  lexer.AddToken(ErrorToken());
  DfaTableBuilder b(5, 2);
  for (int row : {0, 2}) {
    b.Action(row, Shift(kOpen, 2)).Action(row, Shift(kX, 3)).Action(row, Shift(kError, 4));
  }
  b.Goto(0, kE, 1).Goto(2, kE, 5);
  b.Action(1, Accept(kEof, 0, 1, kStart));
  b.Action(5, Shift(kClose, 6));
  const struct {
    int row, production, length;
  } reduces[] = {{3, 2, 1}, {4, 3, 1}, {6, 1, 3}};
  for (const auto& r : reduces) {
    for (int token : {kClose, kEof}) {
      b.Action(r.row, Reduce(token, r.production, r.length, kE));
    }
  }
  return {lexer.Build(), b.Build()};
}
}  // namespace nest

}  // namespace TARVO_KERNEL_NS::kerneltest
