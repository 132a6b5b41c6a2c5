/*
 * Defines the token-expression and macro-reference languages as data and callbacks, and lists them
 * with the grammar language for the tool. Nothing is built while a definition is filled in: the
 * table compiler later runs the rules callback, and after its checks each token's make. Token
 * order gives the token indices and rule order the production numbers, so both have to follow the
 * grammar files. The compiler compares the production and state counts with what it gets, so a
 * change to the rules usually means new counts here.
 */
#include "tools/bootstrap/BootstrapGrammar.h"

#include <climits>
#include <initializer_list>

namespace tarvolex::bootstrap {

namespace {

// Token trees written out: each helper makes what the expression reader makes
// for the corresponding piece of an expression (a group of several members is
// an OrTokenExt, a sequence a ListToken, and only the root carries the
// fixed-length flag).
using Tokens = std::initializer_list<Token*>;

// The helpers allocate on each call, so every run of a make callback yields a tree of its own.
Token* Char(int c) { return new CharToken(c); }
// Both ends belong to the range: Range('0', '9') stands for [0-9].
Token* Range(int low, int high) { return new CharRangeToken(low, high); }
Token* Any() { return new AnyCharToken(); }

// With exclusion set the members are the characters not to match, so [^xX] is the same group as
// [xX] with the flag turned on.
Token* Group(Tokens members, bool exclusion = false) {
  auto* group = new OrTokenExt(exclusion);
  for (Token* member : members) group->AddChild(member);
  return group;
}
Token* Exclude(Tokens members) { return Group(members, true); }

// Children are matched in the order they are added, so the elements have to be listed as the
// expression writes them.
Token* Sequence(Tokens elements) {
  auto* list = new ListToken();
  for (Token* element : elements) list->AddChild(element);
  return list;
}

Token* Alternatives(Tokens alternatives) {
  auto* orToken = new OrToken();
  for (Token* alternative : alternatives) orToken->AddChild(alternative);
  return orToken;
}

// Leaving out the maximum means no upper limit: * is Repeat(x, 0), + is Repeat(x, 1), and {1,4} is
// Repeat(x, 1, 4).
Token* Repeat(Token* child, int minimum, int maximum = INT_MAX) { return new LoopToken(child, minimum, maximum); }

// The root: fixed length unless a quantifier varies the length.
Token* Root(Token* token, bool fixedLength) {
  // EscapeChar always takes two characters and gets true; HexChar takes three to six and gets
  // false. Alternatives of unequal length do not clear the flag: TextPiece matches one or two
  // characters and is still marked fixed.
  token->SetFixedLength(fixedLength);
  return token;
}

BootstrapToken Declared(const char16_t* name, const char16_t* expression, std::function<Token*()> make) {
  return BootstrapToken{name, expression, false, std::move(make)};
}

// The ignore flag, not the empty name, is what the table compiler tests to choose between an
// ignored and a named declaration.
BootstrapToken Ignored(const char16_t* expression, std::function<Token*()> make) {
  return BootstrapToken{u"", expression, true, std::move(make)};
}

BootstrapToken Punctuation(const char16_t* name, const char16_t* expression, char16_t c) {
  // c is captured by value because the callback runs long after this call has returned. It is the
  // bare character, while expression holds the escaped spelling, as in \[ for '['.
  return Declared(name, expression, [c] { return Root(Char(c), true); });
}

}  // namespace

BootstrapGrammar TokenExpressionGrammar() {
  BootstrapGrammar g;
  g.stem = "TokenExpression";
  g.folder = "engine/grammar/tokens";
  g.startRule = u"Expression";
  // The 36 rules below plus the start production.
  g.productionCount = 37;
  g.stateCount = 61;
  // A token's position here is its index in the lexer. The end-of-file token is not listed, since
  // the table compiler appends it after the last entry.
  g.tokens = {
      Ignored(u"[ \\t\\f\\b]*[\\r\\n][ \\t\\r\\n\\f\\b]*",
              [] {
                // At least one line break is required, so blanks are skipped only around a line
                // end. In "a b" the blank is significant and reaches the parser.
                return Root(Sequence({Repeat(Group({Char(' '), Char('\t'), Char('\f'), Char('\b')}), 0),
                                      Group({Char('\r'), Char('\n')}),
                                      Repeat(Group({Char(' '), Char('\t'), Char('\r'), Char('\n'), Char('\f'),
                                                    Char('\b')}),
                                             0)}),
                            false);
              }),
      Declared(u"EscapeChar", u"\\\\[^xX]", [] { return Root(Sequence({Char('\\'), Exclude({Char('x'), Char('X')})}), true); }),
      Declared(u"HexChar", u"\\\\[xX][0-9a-fA-F]{1,4}",
               [] {
                 // One to four digits may follow the x, so \x9 and \x0041 are each a single token.
                 return Root(Sequence({Char('\\'), Group({Char('x'), Char('X')}),
                                       Repeat(Group({Range('0', '9'), Range('a', 'f'), Range('A', 'F')}), 1, 4)}),
                             false);
               }),
      Punctuation(u"Blank", u" ", ' '),
      Declared(u"PlainChar", u"[^\\\\\\(\\)\\?\\+\\*\\[\\]\\{\\}\\|0-9\\-\\.\\^\\'\\t\\r\\n\\f\\b]",
               [] {
                 // Blank and comma are not excluded, which is how they can stand as a Char outside
                 // a quantifier. The apostrophe is excluded and has no token of its own, so it has
                 // to be written \'.
                 return Root(Exclude({Char('\\'), Char('('), Char(')'), Char('?'), Char('+'), Char('*'), Char('['),
                                      Char(']'), Char('{'), Char('}'), Char('|'), Range('0', '9'), Char('-'),
                                      Char('.'), Char('^'), Char('\''), Char('\t'), Char('\r'), Char('\n'),
                                      Char('\f'), Char('\b')}),
                             true);
               }),
      Punctuation(u"TabChar", u"\\t", '\t'),
      Declared(u"DigitChar", u"[0-9]", [] { return Root(Range('0', '9'), true); }),
      Punctuation(u"OBracket", u"\\[", '['),
      Punctuation(u"CBracket", u"\\]", ']'),
      Punctuation(u"OParen", u"\\(", '('),
      Punctuation(u"CParen", u"\\)", ')'),
      Punctuation(u"OBrace", u"\\{", '{'),
      Punctuation(u"CBrace", u"\\}", '}'),
      Punctuation(u"Star", u"\\*", '*'),
      Punctuation(u"Minus", u"\\-", '-'),
      Punctuation(u"Comma", u",", ','),
      Punctuation(u"Question", u"\\?", '?'),
      Punctuation(u"Dot", u"\\.", '.'),
      Punctuation(u"Plus", u"\\+", '+'),
      Punctuation(u"Vert", u"\\|", '|'),
      Punctuation(u"Caret", u"\\^", '^'),
  };
  // The trailing numbers are the production numbers. Inserting or moving a rule shifts all later
  // ones, and any code that selects its action by number has to follow.
  g.rules = [](testing::GrammarBuilder& b) {
    b.Rule(u"Expression", {u"TopAlternatives"});                                               // 1
    // A separate step for the outermost level: parenthesised alternatives use Alternatives
    // directly, so this production is reduced once per expression.
    b.Rule(u"TopAlternatives", {u"Alternatives"});                                             // 2
    b.Rule(u"Alternatives", {u"Sequence"});                                                    // 3
    // Left recursion groups from the left, and Sequence below it binds tighter: ab|c is the two
    // alternatives ab and c.
    b.Rule(u"Alternatives", {u"Alternatives", u"Vert", u"Sequence"});                          // 4
    b.Rule(u"Sequence", {u"Repeat"});                                                          // 5
    // A sequence has at least one Repeat, so an empty expression or an empty alternative, as in
    // a|, does not parse.
    b.Rule(u"Sequence", {u"Sequence", u"Repeat"});                                             // 6
    b.Rule(u"Repeat", {u"Primary"});                                                           // 7
    // A quantifier applies to the one Primary before it: in ab+ only b repeats. A second one, as
    // in a+?, does not parse because Question is no Char.
    b.Rule(u"Repeat", {u"Primary", u"Quantifier"});                                            // 8
    b.Rule(u"Primary", {u"OParen", u"Alternatives", u"CParen"});                               // 9
    b.Rule(u"Primary", {u"Char"});                                                             // 10
    b.Rule(u"Primary", {u"OBracket", u"Group", u"CBracket"});                                  // 11
    b.Rule(u"Primary", {u"OBracket", u"Caret", u"Group", u"CBracket"});                        // 12
    // Covers forms such as [^(ab|cd)]. After the caret, OParen cannot start a Group, so one token
    // of lookahead separates this from production 12.
    b.Rule(u"Primary", {u"OBracket", u"Caret", u"OParen", u"Alternatives", u"CParen", u"CBracket"});  // 13
    // Here the caret stands between two groups, as in [a-z^aeiou]. Since Caret is no Char, a
    // literal caret has to be escaped.
    b.Rule(u"Primary", {u"OBracket", u"Group", u"Caret", u"Group", u"CBracket"});              // 14
    b.Rule(u"Primary", {u"OBracket", u"Group", u"Caret", u"OParen", u"Alternatives", u"CParen", u"CBracket"});  // 15
    b.Rule(u"Quantifier", {u"Question"});                                                      // 16
    b.Rule(u"Quantifier", {u"Plus"});                                                          // 17
    b.Rule(u"Quantifier", {u"Star"});                                                          // 18
    // Both numbers and the comma are required: {2,5} and { 2 , 5 } parse, {3} and {3,} do not.
    b.Rule(u"Quantifier", {u"OBrace", u"BlanksOpt", u"Number", u"BlanksOpt", u"Comma", u"BlanksOpt", u"Number",
                           u"BlanksOpt", u"CBrace"});                                          // 19
    b.Rule(u"Number", {u"DigitChar"});                                                         // 20
    // Digits arrive one token at a time, so 12 is reduced as Number from 1, then extended by 2.
    b.Rule(u"Number", {u"Number", u"DigitChar"});                                              // 21
    b.Rule(u"Group", {u"Char"});                                                               // 22
    b.Rule(u"Group", {u"Range"});                                                              // 23
    b.Rule(u"Group", {u"Group", u"Char"});                                                     // 24
    b.Rule(u"Group", {u"Group", u"Range"});                                                    // 25
    // After a Char, a Minus can only continue a range, so a-z is one Range and a literal minus has
    // to be written \-.
    b.Rule(u"Range", {u"Char", u"Minus", u"Char"});                                            // 26
    b.Rule(u"Char", {u"PlainChar"});                                                           // 27
    // Digits are tokens apart from PlainChar so that Number can use them; this rule lets them be
    // ordinary characters elsewhere, as in a1.
    b.Rule(u"Char", {u"DigitChar"});                                                           // 28
    b.Rule(u"Char", {u"Dot"});                                                                 // 29
    b.Rule(u"Char", {u"EscapeChar"});                                                          // 30
    b.Rule(u"Char", {u"HexChar"});                                                             // 31
    b.Rule(u"Char", {u"TabChar"});                                                             // 32
    b.Rule(u"Blanks", {u"Blank"});                                                             // 33
    b.Rule(u"Blanks", {u"Blanks", u"Blank"});                                                  // 34
    // The empty right side covers no blanks at all. Blanks itself needs at least one; were it
    // allowed to be empty, this rule and the next would conflict and the compile would fail.
    b.Rule(u"BlanksOpt", {});                                                                  // 35
    b.Rule(u"BlanksOpt", {u"Blanks"});                                                         // 36
  };
  return g;
}

// Splits an expression's text into plain pieces, references such as {Name} and counts such as
// {1,4}, so that a count's braces are not taken for a reference.
BootstrapGrammar MacroReferenceGrammar() {
  BootstrapGrammar g;
  g.stem = "MacroReference";
  g.folder = "engine/grammar/tokens";
  g.startRule = u"Expression";
  // The 13 rules below plus the start production.
  g.productionCount = 14;
  g.stateCount = 24;
  // Tokens overlap: a letter matches both TextPiece and Identifier, a digit both TextPiece and
  // Number. The rules keep them apart, using TextPiece only outside braces and the others only
  // inside. TextPiece also takes \{ as a unit, so an escaped brace opens nothing.
  g.tokens = {
      Declared(u"WhiteSpace", u"[ \\t\\r\\n\\f\\b]",
               [] { return Root(Group({Char(' '), Char('\t'), Char('\r'), Char('\n'), Char('\f'), Char('\b')}), true); }),
      Declared(u"TextPiece", u"[^\\{\\}]|\\\\.",
               [] { return Root(Alternatives({Exclude({Char('{'), Char('}')}), Sequence({Char('\\'), Any()})}), true); }),
      Punctuation(u"OBrace", u"\\{", '{'),
      Punctuation(u"CBrace", u"\\}", '}'),
      Punctuation(u"Comma", u",", ','),
      Declared(u"Identifier", u"[a-zA-Z_][a-zA-Z_0-9]*",
               [] {
                 // The first character cannot be a digit, which keeps names distinct from numbers
                 // after an opening brace.
                 return Root(Sequence({Group({Range('a', 'z'), Range('A', 'Z'), Char('_')}),
                                       Repeat(Group({Range('a', 'z'), Range('A', 'Z'), Char('_'), Range('0', '9')}), 0)}),
                             false);
               }),
      Declared(u"Number", u"[0-9]+", [] { return Root(Repeat(Range('0', '9'), 1), false); }),
  };
  g.rules = [](testing::GrammarBuilder& b) {
    b.Rule(u"Expression", {u"TopPieces"});                                                        // 1
    b.Rule(u"TopPieces", {u"Pieces"});                                                            // 2
    b.Rule(u"Pieces", {u"Piece"});                                                                // 3
    // For a{Name}b the pieces are text, reference, text. Empty input has no piece and does not
    // parse.
    b.Rule(u"Pieces", {u"Pieces", u"Piece"});                                                     // 4
    b.Rule(u"Piece", {u"TextPiece"});                                                             // 5
    b.Rule(u"Piece", {u"Reference"});                                                             // 6
    b.Rule(u"Piece", {u"Count"});                                                                 // 7
    // Shares its start with Count; the token after the optional white space decides, Identifier
    // here and Number there. {3} fits neither.
    b.Rule(u"Reference", {u"OBrace", u"WsOpt", u"Identifier", u"WsOpt", u"CBrace"});              // 8
    b.Rule(u"Count", {u"OBrace", u"WsOpt", u"Number", u"WsOpt", u"Comma", u"WsOpt", u"Number", u"WsOpt",
                      u"CBrace"});                                                                // 9
    // As with BlanksOpt, only this rule is empty and Ws needs one character or more, which avoids
    // a conflict.
    b.Rule(u"WsOpt", {});                                                                         // 10
    b.Rule(u"WsOpt", {u"Ws"});                                                                    // 11
    b.Rule(u"Ws", {u"WhiteSpace"});                                                               // 12
    b.Rule(u"Ws", {u"Ws", u"WhiteSpace"});                                                        // 13
  };
  return g;
}

// GrammarLanguage comes last because its make callbacks run the expression reader and end the
// process if that fails. By then the tool has already handled the other two grammars.
std::vector<BootstrapGrammar> AllBootstrapGrammars() { return {TokenExpressionGrammar(), MacroReferenceGrammar(), GrammarLanguageGrammar()}; }

}  // namespace tarvolex::bootstrap
