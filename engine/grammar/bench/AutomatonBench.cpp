// Builds LALR(1) and LR(1) automata and parse tables of a few large grammars
// and prints their states, conflicts and times.
//
//   automaton_bench [repeat]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/grammar/automaton/DfaBuilder.h"
#include "engine/grammar/model/Grammar.h"
#include "engine/grammar/diagnostics/MessageQueue.h"
#include "engine/grammar/model/testing/GrammarBuilder.h"
#include "engine/kernel/DfaTable.h"

namespace {

using tarvolex::Grammar;
using tarvolex::testing::GrammarBuilder;

// Widens each char to one UTF-16 unit without decoding, which is right for ASCII only. The names
// and operators passed in here are all ASCII.
std::u16string U16(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// A C-like language: declarations, statements and an expression grammar of
// fifteen precedence levels written as a rule per level (no precedence
// declarations needed), about 250 productions.
void BuildCLike(GrammarBuilder& b) {
  // These tokens have no alias, so the rules below refer to them by name, as in kw_if.
  for (const char* name : {"id", "num", "str", "chr", "kw_if", "kw_else", "kw_while", "kw_do", "kw_for", "kw_return",
                           "kw_break", "kw_continue", "kw_switch", "kw_case", "kw_default", "kw_goto", "kw_struct",
                           "kw_union", "kw_enum", "kw_typedef", "kw_int", "kw_char", "kw_void", "kw_long", "kw_short",
                           "kw_float", "kw_double", "kw_unsigned", "kw_signed", "kw_const", "kw_volatile", "kw_static",
                           "kw_extern", "kw_sizeof"}) {
    b.Token(U16(name));
  }
  const char* punct[] = {";", ",", "(", ")", "{", "}", "[", "]", ":", "?", "=", "+=", "-=", "*=", "/=", "%=", "<<=",
                         ">>=", "&=", "^=", "|=", "||", "&&", "|", "^", "&", "==", "!=", "<", ">", "<=", ">=", "<<",
                         ">>", "+", "-", "*", "/", "%", "!", "~", "++", "--", ".", "->", "..."};
  int n = 0;
  // Names are p0, p1 and so on in array order: ';' is p0 and '...' is p45. The rules use the
  // quoted alias instead, so reordering the array does not affect them.
  for (const char* p : punct) b.Token(U16("p" + std::to_string(n++)), U16(p));
  auto q = [](const char* p) { return U16(std::string("'") + p + "'"); };

  b.Rule(u"unit", {u"decls"});
  // Most lists in this grammar are left recursive, the usual LR form: an element is reduced into
  // the list as soon as it is complete. The pointer rule is the exception.
  b.Rule(u"decls", {u"decl"}).Rule(u"decls", {u"decls", u"decl"});
  b.Rule(u"decl", {u"specs", u"initlist", q(";")}).Rule(u"decl", {u"specs", q(";")});
  // A function body shares its beginning with a variable declaration. The token after the
  // declarator decides: '{' starts the block, while '=', ',' or ';' leads into initlist.
  b.Rule(u"decl", {u"specs", u"declarator", u"block"});
  b.Rule(u"decl", {u"kw_typedef", u"specs", u"declarator", q(";")});
  b.Rule(u"specs", {u"spec"}).Rule(u"specs", {u"specs", u"spec"});
  for (const char* kw : {"kw_int", "kw_char", "kw_void", "kw_long", "kw_short", "kw_float", "kw_double",
                         "kw_unsigned", "kw_signed", "kw_const", "kw_volatile", "kw_static", "kw_extern"}) {
    b.Rule(u"spec", {U16(kw)});
  }
  // No alternative of spec is a bare id, so a plain name never acts as a type. That keeps '(' id
  // ')' an expression and not the start of a cast.
  b.Rule(u"spec", {u"structspec"}).Rule(u"spec", {u"enumspec"});
  b.Rule(u"structspec", {u"kw_struct", u"id", q("{"), u"fields", q("}")});
  b.Rule(u"structspec", {u"kw_struct", q("{"), u"fields", q("}")}).Rule(u"structspec", {u"kw_struct", u"id"});
  b.Rule(u"structspec", {u"kw_union", u"id", q("{"), u"fields", q("}")}).Rule(u"structspec", {u"kw_union", u"id"});
  b.Rule(u"fields", {u"field"}).Rule(u"fields", {u"fields", u"field"});
  b.Rule(u"field", {u"specs", u"declarators", q(";")});
  b.Rule(u"declarators", {u"declarator"}).Rule(u"declarators", {u"declarators", q(","), u"declarator"});
  b.Rule(u"enumspec", {u"kw_enum", u"id", q("{"), u"enumerators", q("}")});
  b.Rule(u"enumspec", {u"kw_enum", q("{"), u"enumerators", q("}")}).Rule(u"enumspec", {u"kw_enum", u"id"});
  b.Rule(u"enumerators", {u"enumerator"}).Rule(u"enumerators", {u"enumerators", q(","), u"enumerator"});
  b.Rule(u"enumerator", {u"id"}).Rule(u"enumerator", {u"id", q("="), u"condexpr"});
  b.Rule(u"initlist", {u"initdecl"}).Rule(u"initlist", {u"initlist", q(","), u"initdecl"});
  b.Rule(u"initdecl", {u"declarator"}).Rule(u"initdecl", {u"declarator", q("="), u"initializer"});
  b.Rule(u"initializer", {u"assignexpr"}).Rule(u"initializer", {q("{"), u"initializers", q("}")});
  b.Rule(u"initializers", {u"initializer"}).Rule(u"initializers", {u"initializers", q(","), u"initializer"});
  // Array and parameter suffixes attach inside direct, before the pointer applies: '* id [ num ]'
  // is a pointer in front of the whole 'id [ num ]'.
  b.Rule(u"declarator", {u"pointer", u"direct"}).Rule(u"declarator", {u"direct"});
  b.Rule(u"pointer", {q("*")}).Rule(u"pointer", {q("*"), u"pointer"}).Rule(u"pointer", {q("*"), u"kw_const", u"pointer"});
  b.Rule(u"direct", {u"id"}).Rule(u"direct", {q("("), u"declarator", q(")")});
  b.Rule(u"direct", {u"direct", q("["), u"condexpr", q("]")}).Rule(u"direct", {u"direct", q("["), q("]")});
  b.Rule(u"direct", {u"direct", q("("), u"params", q(")")}).Rule(u"direct", {u"direct", q("("), q(")")});
  b.Rule(u"params", {u"param"}).Rule(u"params", {u"params", q(","), u"param"}).Rule(u"params", {u"params", q(","), q("...")});
  b.Rule(u"param", {u"specs", u"declarator"}).Rule(u"param", {u"specs"});

  b.Rule(u"block", {q("{"), u"items", q("}")}).Rule(u"block", {q("{"), q("}")});
  b.Rule(u"items", {u"item"}).Rule(u"items", {u"items", u"item"});
  b.Rule(u"item", {u"stmt"}).Rule(u"item", {u"decl"});
  b.Rule(u"stmt", {u"block"}).Rule(u"stmt", {u"expr", q(";")}).Rule(u"stmt", {q(";")});
  b.Rule(u"stmt", {u"kw_if", q("("), u"expr", q(")"), u"stmt"});
  // Together with the production above this is the dangling else. After the inner stmt, kw_else
  // can be shifted or the shorter form reduced, and no precedence declaration in this function
  // decides between them.
  b.Rule(u"stmt", {u"kw_if", q("("), u"expr", q(")"), u"stmt", u"kw_else", u"stmt"});
  b.Rule(u"stmt", {u"kw_while", q("("), u"expr", q(")"), u"stmt"});
  b.Rule(u"stmt", {u"kw_do", u"stmt", u"kw_while", q("("), u"expr", q(")"), q(";")});
  b.Rule(u"stmt", {u"kw_for", q("("), u"expropt", q(";"), u"expropt", q(";"), u"expropt", q(")"), u"stmt"});
  b.Rule(u"stmt", {u"kw_return", u"expropt", q(";")}).Rule(u"stmt", {u"kw_break", q(";")});
  b.Rule(u"stmt", {u"kw_continue", q(";")}).Rule(u"stmt", {u"kw_goto", u"id", q(";")});
  b.Rule(u"stmt", {u"id", q(":"), u"stmt"}).Rule(u"stmt", {u"kw_switch", q("("), u"expr", q(")"), u"stmt"});
  b.Rule(u"stmt", {u"kw_case", u"condexpr", q(":"), u"stmt"}).Rule(u"stmt", {u"kw_default", q(":"), u"stmt"});
  // The only empty production of this grammar. It is reduced when ';' or ')' comes next, which
  // covers 'kw_for ( ; ; )' and 'kw_return ;'.
  b.Rule(u"expropt", {}).Rule(u"expropt", {u"expr"});

  b.Rule(u"expr", {u"assignexpr"}).Rule(u"expr", {u"expr", q(","), u"assignexpr"});
  b.Rule(u"assignexpr", {u"condexpr"});
  for (const char* op : {"=", "+=", "-=", "*=", "/=", "%=", "<<=", ">>=", "&=", "^=", "|="}) {
    // The left side is unary and the right side recurses, so a = b = c groups as a = (b = c).
    // After a unary, an assignment operator is shifted, and other tokens lead to a reduction to
    // cast.
    b.Rule(u"assignexpr", {u"unary", q(op), u"assignexpr"});
  }
  b.Rule(u"condexpr", {u"e1"}).Rule(u"condexpr", {u"e1", q("?"), u"expr", q(":"), u"condexpr"});
  // Ordered from loosest to tightest binding; the position in this list is the only thing that
  // sets the precedence.
  const std::vector<std::vector<const char*>> levels = {{"||"}, {"&&"}, {"|"}, {"^"}, {"&"}, {"==", "!="},
                                                        {"<", ">", "<=", ">="}, {"<<", ">>"}, {"+", "-"},
                                                        {"*", "/", "%"}};
  // Level i becomes rule e(i+1), which falls through to the next rule, and the last one, e10,
  // falls through to cast. The '+' and '-' level gives e9 : e10 | e9 '+' e10 | e9 '-' e10.
  // Recursion on the left makes a - b - c group as (a - b) - c.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::u16string self = U16("e" + std::to_string(i + 1));
    const std::u16string next = i + 1 < levels.size() ? U16("e" + std::to_string(i + 2)) : u"cast";
    b.Rule(self, {next});
    for (const char* op : levels[i]) b.Rule(self, {self, q(op), next});
  }
  b.Rule(u"cast", {u"unary"}).Rule(u"cast", {q("("), u"typename", q(")"), u"cast"});
  b.Rule(u"typename", {u"specs"}).Rule(u"typename", {u"specs", u"pointer"});
  b.Rule(u"unary", {u"postfix"}).Rule(u"unary", {q("++"), u"unary"}).Rule(u"unary", {q("--"), u"unary"});
  for (const char* op : {"&", "*", "+", "-", "~", "!"}) b.Rule(u"unary", {q(op), u"cast"});
  // The operand is unary and not cast, so 'kw_sizeof ( kw_int ) * id' can only be a product, never
  // the size of a cast expression.
  b.Rule(u"unary", {u"kw_sizeof", u"unary"}).Rule(u"unary", {u"kw_sizeof", q("("), u"typename", q(")")});
  b.Rule(u"postfix", {u"primary"}).Rule(u"postfix", {u"postfix", q("["), u"expr", q("]")});
  b.Rule(u"postfix", {u"postfix", q("("), q(")")}).Rule(u"postfix", {u"postfix", q("("), u"args", q(")")});
  b.Rule(u"postfix", {u"postfix", q("."), u"id"}).Rule(u"postfix", {u"postfix", q("->"), u"id"});
  b.Rule(u"postfix", {u"postfix", q("++")}).Rule(u"postfix", {u"postfix", q("--")});
  // Arguments are assignexpr and not expr, because expr would take the separating comma as its own
  // operator.
  b.Rule(u"args", {u"assignexpr"}).Rule(u"args", {u"args", q(","), u"assignexpr"});
  b.Rule(u"primary", {u"id"}).Rule(u"primary", {u"num"}).Rule(u"primary", {u"str"}).Rule(u"primary", {u"chr"});
  b.Rule(u"primary", {q("("), u"expr", q(")")});
}

// The same expression language written flat, one rule with precedence
// declarations: many shift-reduce conflicts, all decided by precedence.
void BuildFlatExpressions(GrammarBuilder& b) {
  b.Token(u"id").Token(u"num");
  const std::vector<std::vector<const char*>> levels = {{"||"}, {"&&"}, {"|"}, {"^"}, {"&"}, {"==", "!="},
                                                        {"<", ">", "<=", ">="}, {"<<", ">>"}, {"+", "-"},
                                                        {"*", "/", "%"}};
  int n = 0;
  for (const auto& level : levels) {
    // The counter runs on across the levels to keep the names unique: '||' is op0 and '%' is op17.
    for (const char* op : level) b.Token(std::u16string(u"op") + U16(std::to_string(n++)), U16(op));
  }
  b.Token(u"lp", u"(").Token(u"rp", u")");
  for (const auto& level : levels) {
    std::vector<std::u16string> names;
    for (const char* op : level) names.push_back(U16(std::string("'") + op + "'"));
    // A braced list has its length fixed in the source, hence one branch per level size. The
    // largest level has four operators; a longer one would match no branch and get no declaration.
    if (names.size() == 1) b.Left({names[0]});
    if (names.size() == 2) b.Left({names[0], names[1]});
    if (names.size() == 3) b.Left({names[0], names[1], names[2]});
    if (names.size() == 4) b.Left({names[0], names[1], names[2], names[3]});
  }
  for (const auto& level : levels) {
    // After e op e, each of the 18 operators can be shifted or the production reduced. With 18
    // such states in LALR(1), that makes 18 x 18 = 324 choices for precedence to settle.
    for (const char* op : level) b.Rule(u"e", {u"e", U16(std::string("'") + op + "'"), u"e"});
  }
  b.Rule(u"e", {u"'('", u"e", u"')'"}).Rule(u"e", {u"id"}).Rule(u"e", {u"num"});
}

// R_i : a R_(i+1) b | c : a long chain of states.
void BuildChain(GrammarBuilder& b, int rules) {
  b.Token(u"a").Token(u"b").Token(u"c");
  for (int i = 0; i < rules; ++i) {
    const std::u16string name = U16("R" + std::to_string(i));
    // The last rule gets only the c production, since there is no further rule to refer to. For
    // 1000 rules that gives 999 x 2 + 1 = 1999 productions and, if the build runs to its end, 4 x
    // 1000 - 1 = 3999 states under either model.
    if (i + 1 < rules) b.Rule(name, {u"a", U16("R" + std::to_string(i + 1)), u"b"});
    b.Rule(name, {u"c"});
  }
}

// One grammar to measure. The start name must be a rule that build defines, because main passes it
// to Build right after.
struct Workload {
  const char* name;
  std::function<void(GrammarBuilder&)> build;
  const char16_t* start;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  // At least one round has to run, or the starting values of the best times would be printed. Text
  // that is not a number reads as 0 and is raised to 1.
  const int repeat = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::vector<Workload> workloads = {
      {"c-like", BuildCLike, u"unit"},
      {"flat-expressions", BuildFlatExpressions, u"e"},
      {"chain-1000", [](GrammarBuilder& b) { BuildChain(b, 1000); }, u"R0"},
  };
  std::printf("%-18s %-6s %10s %8s %10s %10s %10s\n", "grammar", "model", "productions", "states", "conflicts",
              "build ms", "table ms");
  for (const Workload& workload : workloads) {
    for (tarvolex::PARSING_MODEL model : {tarvolex::LALR1, tarvolex::LR1}) {
      // Larger than any real time, so the first round replaces it. The smallest time of all rounds
      // is kept, as it is the least disturbed by other load.
      double bestBuild = 1e9;
      double bestTable = 1e9;
      std::size_t states = 0;
      std::size_t conflicts = 0;
      std::size_t productions = 0;
      int status = 0;
      for (int r = 0; r < repeat; ++r) {
        // Messages of earlier rounds would otherwise be added to this round's count.
        tarvolex::MessageQueue::Cleanup();
        GrammarBuilder b;
        workload.build(b);
        b.grammar().SetParsingModel(model);
        Grammar& g = b.Build(workload.start);
        productions = g.GetProductions().size();
        tarvolex::DfaBuilder builder;
        // Limits raised in the registry hold here too (read, never written back).
        builder.GetContext().SetDfaNodeLimits(false);
        // The clock starts only here, so making the grammar is not part of the build time.
        auto start = std::chrono::steady_clock::now();
        builder.CreateDfaNodes(&g);
        bestBuild = std::min(bestBuild, Seconds(start));
        // Read before the table is filled, because filling from a stopped build clears the nodes
        // and the count would be 0.
        states = builder.Nodes().size();
        status = builder.GetBuildStatus();
        tarvolex::DfaTable table;
        start = std::chrono::steady_clock::now();
        // A stopped build still returns true here, so its line is printed with the stopped mark
        // instead of ending the program.
        if (!builder.InitDfaTable(&table)) return 1;
        bestTable = std::min(bestTable, Seconds(start));
        conflicts = tarvolex::MessageQueue::Messages().size();
      }
      // Times are the best of all rounds, while the counts and the status come from the last one.
      // Status 1 means the automaton was finished.
      std::printf("%-18s %-6s %10zu %8zu %10zu %10.2f %10.2f%s\n", workload.name,
                  model == tarvolex::LALR1 ? "LALR1" : "LR1", productions, states, conflicts, bestBuild * 1000,
                  bestTable * 1000, status == 1 ? "" : "  (stopped)");
    }
  }
  tarvolex::MessageQueue::Cleanup();
  return 0;
}
