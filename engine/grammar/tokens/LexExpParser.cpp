/*
 * Turns the text of a token expression into a tree of Token objects. ParserBase drives the parse
 * and calls OnReduce for the productions; the actions take tokens out of their items'
 * LexExpStackData and hand on a larger piece, so ownership moves up the stack until Finish puts
 * the root in m_result. Leaf tokens are also noted in m_created, which Parse copies to the
 * caller's list only after full success. Semantic errors go to MessageQueue and let the parse run
 * on, while syntax errors and excess nesting are reported through m_syntaxErrorCoord. Text,
 * coordinate and list have to be set before Parse.
 */
#include "engine/grammar/tokens/LexExpParser.h"

#include <algorithm>
#include <climits>
#include <unordered_set>
#include <utility>

#include "engine/grammar/tokens/BuiltinTables.h"
#include "engine/grammar/diagnostics/ErrMessage.h"
#include "engine/grammar/diagnostics/MessageQueue.h"

namespace tarvolex {

namespace {

// Production numbers of TokenExpression.grm.
enum Production : int {
  // OnReduce picks its action by these values and the stored tables report the same numbers, so
  // reordering productions in the grammar means changing this list together with the regenerated
  // tables.
  kExpression = 1,
  kTopAlternatives = 2,
  kAlternativesSequence = 3,
  kAlternativesOr = 4,
  kSequenceRepeat = 5,
  kSequenceList = 6,
  kRepeatPrimary = 7,
  kRepeatQuantified = 8,
  kPrimaryParenthesis = 9,
  kPrimaryChar = 10,
  kPrimaryGroup = 11,
  kPrimaryExcludedGroup = 12,
  kPrimaryExcludedAlternatives = 13,
  kPrimaryGroupWithoutGroup = 14,
  kPrimaryGroupWithoutAlternatives = 15,
  kQuantifierOptional = 16,
  kQuantifierPlus = 17,
  kQuantifierStar = 18,
  kQuantifierCounted = 19,
  kNumberDigit = 20,
  kNumberAppend = 21,
  kGroupChar = 22,
  kGroupRange = 23,
  kGroupAddChar = 24,
  kGroupAddRange = 25,
  kRange = 26,
  kCharPlain = 27,
  kCharDigit = 28,
  kCharDot = 29,
  kCharEscape = 30,
  kCharHex = 31,
  kCharTab = 32,
};

// Upper bound for + and *: "a+" becomes a loop from 1 to INT_MAX. An explicit {1,2147483647} gives
// the same pair, since ParseCount accepts INT_MAX itself.
constexpr int kUnboundedRepeat = INT_MAX;

bool IsKind(const Token* token, int kind) { return token != nullptr && token->GetKind() == kind; }

// A plain character: one CharToken (not ".", not a range).
bool IsPlainChar(const Token* token) { return IsKind(token, kCharToken); }

int CharOf(const Token* token) { return static_cast<const CharToken*>(token)->GetChar(); }

// A repeat count of any length of digits; false when it does not fit an int.
bool ParseCount(const std::u16string& digits, int& value) {
  // Testing the limit after each digit keeps the long long from overflowing: before a step the
  // value is at most INT_MAX, so the step stays near 2.1e10. "2147483647" passes, "99999999999" is
  // refused at its tenth digit, and value is left untouched on failure.
  long long result = 0;
  if (digits.empty()) {
    return false;
  }
  for (char16_t c : digits) {
    if (c < u'0' || c > u'9') {
      return false;
    }
    result = result * 10 + (c - u'0');
    if (result > INT_MAX) {
      return false;
    }
  }
  value = static_cast<int>(result);
  return true;
}

int HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

// Whatever was not taken out is freed here, which is how half-built trees vanish when an action
// gives up or the parse fails. A token handed on must therefore be removed from its item first, or
// it would be deleted twice.
LexExpStackData::~LexExpStackData() {
  delete token;
  for (Token* alternative : alternatives) {
    delete alternative;
  }
}

void LexExpStackData::TakeFrom(LexExpStackData& other) {
  coord = other.coord;
  text = std::move(other.text);
  std::swap(token, other.token);
  std::swap(alternatives, other.alternatives);
  minimum = other.minimum;
  maximum = other.maximum;
  builtHere = other.builtHere;
  containsDot = other.containsDot;
  hexadecimal = other.hexadecimal;
  duplicateReported = other.duplicateReported;
  depth = other.depth;
}

// Hands ownership to the caller and leaves the item empty. Open alternatives are closed into one
// OrToken first; a second call returns null.
Token* LexExpStackData::TakeToken() {
  if (!alternatives.empty()) {
    auto* orToken = new OrToken();
    for (Token* alternative : alternatives) {
      orToken->AddChild(alternative);
    }
    alternatives.clear();
    return orToken;
  }
  return std::exchange(token, nullptr);
}

CLexExpParser::CLexExpParser() {
  const BuiltinTables tables = TokenExpressionTables();
  (void)InitLexer(tables.lexer.data(), static_cast<int>(tables.lexer.size()));
  (void)InitDfaTable(tables.dfa.data(), static_cast<int>(tables.dfa.size()));
}

CLexExpParser::~CLexExpParser() { DiscardResult(); }

void CLexExpParser::SetText(const char16_t* text) {
  m_text = text ? text : u"";
  ParserBase::SetText(m_text.c_str());
}

// Letters count in either case, so \n and \N both give 10. A character without a special meaning
// stands for itself, which is how "\(" yields a literal parenthesis.
int CLexExpParser::GetEscapeValue(char16_t c) {
  switch (c) {
    case u'0':
      return 0;
    case u'a':
    case u'A':
      return 7;
    case u'b':
    case u'B':
      return 8;
    case u'f':
    case u'F':
      return 12;
    case u'n':
    case u'N':
      return 10;
    case u'r':
    case u'R':
      return 13;
    case u't':
    case u'T':
      return 9;
    case u'v':
    case u'V':
      return 11;
    default:
      return c;
  }
}

bool CLexExpParser::Parse() {
  // Must come first: it takes the previous result's tokens off the caller's list while m_listed
  // still names them.
  DiscardResult();
  m_created.clear();
  m_semanticError = false;
  m_tooDeep = false;
  m_variableLength = false;
  m_singleCharacter = true;
  m_syntaxErrorCoord = ItemCoord();
  // The driver reads the text up to its terminator; give it ours again in
  // case the base's copy of the pointer is stale.
  ParserBase::SetText(m_text.c_str());
  const bool accepted = ParserBase::Parse();
  // The driver can accept a text whose actions reported an error, and Finish may then have set
  // m_result although the expression is refused, so the flags are tested as well.
  if (!accepted || m_semanticError || m_tooDeep || m_result == nullptr) {
    // Whatever the actions built went with the stack; nothing is listed.
    delete m_result;
    m_result = nullptr;
    m_created.clear();
    return false;
  }
  if (m_tokenList != nullptr) {
    for (Token* token : m_created) {
      m_tokenList->Push(token);
    }
    m_listed = m_created;
  }
  m_created.clear();
  return true;
}

// The caller owns the tree from here on. Clearing m_listed keeps its leaves in the caller's list,
// because a later DiscardResult must no longer remove them.
Token* CLexExpParser::DetachResult() {
  m_listed.clear();
  return std::exchange(m_result, nullptr);
}

// Runs from the destructor as well, so a token list passed in must outlive the parser unless the
// result was detached. Entries are removed before the tree is deleted, so the list is not left
// with pointers to freed tokens.
void CLexExpParser::DiscardResult() {
  if (m_result == nullptr) {
    return;
  }
  if (m_tokenList != nullptr && !m_listed.empty()) {
    // Rebuild the caller's list without the tokens that are about to go.
    std::vector<Token*> kept;
    for (int i = 0; i < m_tokenList->GetCount(); ++i) {
      Token* token = m_tokenList->GetAt(i);
      if (std::find(m_listed.begin(), m_listed.end(), token) == m_listed.end()) {
        kept.push_back(token);
      }
    }
    m_tokenList->RemoveAll();
    for (Token* token : kept) {
      m_tokenList->Push(token);
    }
  }
  m_listed.clear();
  delete m_result;
  m_result = nullptr;
}

bool CLexExpParser::OnErrorStop(const TErrorInfo& error, bool /*recoverable*/) {
  m_syntaxErrorCoord = MapCoord(error.position.offset, error.position.line, error.position.column, 0);
  return true;
}

ItemCoord CLexExpParser::MapCoord(int offset, int line, int column, int length) const {
  if (!m_preciseCoordinates) {
    return m_expressionCoord;
  }
  ItemCoord coord;
  coord.offset = m_expressionCoord.offset + offset;
  coord.line = m_expressionCoord.line + line - 1;
  coord.column = line == 1 ? m_expressionCoord.column + column - 1 : column;
  coord.length = length;
  return coord;
}

ItemCoord CLexExpParser::ItemCoordOf(int item) { return ProductionCoord(item, item); }

ItemCoord CLexExpParser::ProductionCoord(int firstItem, int lastItem) {
  TextInfo first;
  TextInfo last;
  if (!GetProductionItemInfo(firstItem, first) || !GetProductionItemInfo(lastItem, last)) {
    return m_expressionCoord;
  }
  return MapCoord(first.offset, first.line, first.column, last.offset + last.length - first.offset);
}

LexExpStackData* CLexExpParser::ItemData(int item) {
  return static_cast<LexExpStackData*>(GetProductionItemData(item));
}

std::u16string CLexExpParser::ItemText(int item) {
  TextInfo info;
  if (!GetProductionItemInfo(item, info) || info.offset < 0 || info.length <= 0 ||
      static_cast<size_t>(info.offset) + static_cast<size_t>(info.length) > m_text.size()) {
    return {};
  }
  return m_text.substr(static_cast<size_t>(info.offset), static_cast<size_t>(info.length));
}

// Only an error makes Parse refuse the expression; warnings and information are queued and the
// result stands. The parse itself goes on either way, so one expression can report several
// problems.
void CLexExpParser::Report(int type, int msgId, const ItemCoord& coord) {
  MessageQueue::Add(ErrMessage(type, msgId, coord));
  if (type == ErrMessage::kError) {
    m_semanticError = true;
  }
}

// Only leaves are listed: characters, the dot, ranges and folded strings. Lists, loops and sets
// above them belong to the tree alone. This vector owns nothing, so a token that is deleted early
// must be forgotten first.
void CLexExpParser::AddCreated(Token* token, const ItemCoord& coord) {
  token->SetCoord(coord);
  m_created.push_back(token);
}

// Note on nesting: a lexer table is read back only up to kMaxTokenNesting
// levels of token objects (and matching and deleting recurse along the tree),
// so a deeper expression is refused here rather than stored unreadable. It
// ends the parse like a syntax error, at the construct that went too deep.
void CLexExpParser::CheckDepth(const LexExpStackData& data) {
  // Only the first construct beyond the limit is kept. No message is queued and m_semanticError
  // stays unset, so a caller finds the place in the syntax error coordinate.
  if (data.depth > kMaxTokenNesting && !m_tooDeep) {
    m_tooDeep = true;
    m_syntaxErrorCoord = data.coord;
    m_syntaxErrorCoord.length = 0;
  }
}

namespace {

// The tokens of a tree, its root included.
void CollectTree(Token* token, std::unordered_set<const Token*>& tree) {
  if (token == nullptr) {
    return;
  }
  tree.insert(token);
  switch (token->GetKind()) {
    case kLoopToken:
      CollectTree(static_cast<LoopToken*>(token)->GetChild(), tree);
      break;
    case kExtToken:
      CollectTree(static_cast<ExtToken*>(token)->GetFirst(), tree);
      CollectTree(static_cast<ExtToken*>(token)->GetSecond(), tree);
      break;
    case kListToken:
    case kOrToken:
    case kOrTokenExt: {
      const CTokenArray& children = static_cast<ArrayToken*>(token)->GetChildren();
      for (int i = 0; i < children.GetCount(); ++i) {
        CollectTree(children.GetAt(i), tree);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

// Takes tokens off m_created without deleting them. Call it before the delete, since collecting
// the tree reads its nodes; a leaf still listed after its deletion would reach the caller's list
// as a dangling pointer.
void CLexExpParser::ForgetTree(Token* token) {
  // One pass over the created tokens for the whole tree: a pass per token
  // made a long literal (folded into one string token) quadratic.
  std::unordered_set<const Token*> tree;
  CollectTree(token, tree);
  if (tree.empty()) {
    return;
  }
  m_created.erase(std::remove_if(m_created.begin(), m_created.end(),
                                 [&tree](const Token* created) { return tree.count(created) != 0; }),
                  m_created.end());
}

// A symbol that stands for what one of its items stands for.
StackData* CLexExpParser::Pass(int item) {
  auto* data = new LexExpStackData();
  if (LexExpStackData* from = ItemData(item)) {
    data->TakeFrom(*from);
  }
  // Marks the piece as closed. For "ab|c" the sequence arrives with the flag set, and
  // AddAlternative would then swap in its empty alternatives and lose the list. For "(ab)c" it
  // makes AddToSequence start a new list instead of appending to the one in parentheses.
  data->builtHere = false;
  data->coord = ProductionCoord(0, item);
  return data;
}

StackData* CLexExpParser::MakeCharToken(Token* token, int item, bool hexadecimal) {
  auto* data = new LexExpStackData();
  data->coord = ItemCoordOf(item);
  data->token = token;
  data->hexadecimal = hexadecimal;
  data->containsDot = IsKind(token, kAnyCharToken);
  AddCreated(token, data->coord);
  return data;
}

StackData* CLexExpParser::AddAlternative() {
  LexExpStackData* left = ItemData(0);
  LexExpStackData* right = ItemData(2);
  auto* data = new LexExpStackData();
  data->coord = ProductionCoord(0, 2);
  if (left == nullptr || right == nullptr) {
    return data;
  }
  // An open run of alternatives grows in place, so "a|b|c" ends as three entries in one vector and
  // thousands of alternatives add no nesting. Only the new branch can deepen it, to one level
  // above its own depth.
  if (left->builtHere) {
    std::swap(data->alternatives, left->alternatives);
    data->depth = std::max(left->depth, right->depth + 1);
  } else {
    data->alternatives.push_back(left->TakeToken());
    data->depth = std::max(left->depth, right->depth) + 1;
  }
  data->alternatives.push_back(right->TakeToken());
  data->builtHere = true;
  CheckDepth(*data);
  return data;
}

StackData* CLexExpParser::AddToSequence() {
  LexExpStackData* left = ItemData(0);
  LexExpStackData* right = ItemData(1);
  auto* data = new LexExpStackData();
  data->coord = ProductionCoord(0, 1);
  m_singleCharacter = false;
  if (left == nullptr || right == nullptr) {
    return data;
  }
  ListToken* list = nullptr;
  // Appending needs both tests: the flag says the item is an unfinished piece, the kind that it
  // holds a list. "abc" becomes one list of three, while a single character or a closed group on
  // the left gets a new list around it.
  if (left->builtHere && IsKind(left->token, kListToken)) {
    list = static_cast<ListToken*>(std::exchange(left->token, nullptr));
    data->depth = std::max(left->depth, right->depth + 1);
  } else {
    list = new ListToken();
    list->AddChild(left->TakeToken());
    data->depth = std::max(left->depth, right->depth) + 1;
  }
  list->AddChild(right->TakeToken());
  data->token = list;
  data->builtHere = true;
  CheckDepth(*data);
  return data;
}

StackData* CLexExpParser::Repeat() {
  LexExpStackData* primary = ItemData(0);
  LexExpStackData* quantifier = ItemData(1);
  auto* data = new LexExpStackData();
  data->coord = ProductionCoord(0, 1);
  m_singleCharacter = false;
  if (primary == nullptr || quantifier == nullptr) {
    return data;
  }
  data->token = new LoopToken(primary->TakeToken(), quantifier->minimum, quantifier->maximum);
  data->depth = primary->depth + 1;
  CheckDepth(*data);
  return data;
}

Token* CLexExpParser::MakeExclusion(Token* group) {
  // A group of several members is already an OrTokenExt, so "[^ab]" only sets its flag. "[^a]"
  // arrives as a bare character and needs a wrapper.
  if (IsKind(group, kOrTokenExt)) {
    static_cast<OrTokenExt*>(group)->SetExclusion(true);
    return group;
  }
  auto* exclusion = new OrTokenExt(true);
  exclusion->AddChild(group);
  return exclusion;
}

// [^ Group ]
StackData* CLexExpParser::ExcludeGroup(int groupItem) {
  LexExpStackData* group = ItemData(groupItem);
  auto* data = new LexExpStackData();
  data->coord = ProductionCoord(0, groupItem + 1);
  if (group == nullptr) {
    return data;
  }
  // The flag reflects a dot anywhere in the group, so "[^a.]" is refused too. The group's tokens
  // stay in its item and are freed with it.
  if (group->containsDot) {
    Report(ErrMessage::kError, kMsgDotExcluded, group->coord);
    return data;
  }
  data->depth = group->depth + 1;
  data->token = MakeExclusion(group->TakeToken());
  return data;
}

// [^ ( Alternatives ) ]
StackData* CLexExpParser::ExcludeAlternatives(int alternativesItem) {
  LexExpStackData* inner = ItemData(alternativesItem);
  auto* data = new LexExpStackData();
  data->coord = ProductionCoord(0, alternativesItem + 2);
  if (inner == nullptr) {
    return data;
  }
  data->depth = inner->depth + 1;
  auto* exclusion = new OrTokenExt(true);
  exclusion->AddChild(inner->TakeToken());
  data->token = exclusion;
  CheckDepth(*data);
  return data;
}

// [ Group ^ Group ] and [ Group ^ ( Alternatives ) ]: the characters of the
// left group that the right side does not match; "." on the left is simply the
// exclusion of the right side.
StackData* CLexExpParser::GroupWithout(int leftItem, int rightItem, bool rightIsGroup) {
  LexExpStackData* left = ItemData(leftItem);
  LexExpStackData* right = ItemData(rightItem);
  auto* data = new LexExpStackData();
  // The closing bracket directly follows a right-hand group, but comes one item later behind a
  // parenthesis: item 4 for "[a-z^b]", item 6 for "[a-z^(b)]".
  data->coord = ProductionCoord(0, rightIsGroup ? rightItem + 1 : rightItem + 2);
  if (left == nullptr || right == nullptr) {
    return data;
  }
  if (rightIsGroup && right->containsDot) {
    Report(ErrMessage::kError, kMsgDotExcluded, right->coord);
    return data;
  }
  data->depth = std::max(left->depth, right->depth) + 1;
  CheckDepth(*data);
  // True only for a lone dot; in "[.a^b]" the left side is a set and takes the ExtToken path. The
  // dot is already listed, hence forgotten before it is deleted.
  if (IsKind(left->token, kAnyCharToken)) {
    Token* dot = left->TakeToken();
    ForgetTree(dot);
    delete dot;
    if (rightIsGroup) {
      data->token = MakeExclusion(right->TakeToken());
    } else {
      auto* exclusion = new OrTokenExt(true);
      exclusion->AddChild(right->TakeToken());
      data->token = exclusion;
    }
    return data;
  }
  Token* first = left->TakeToken();
  data->token = new ExtToken(first, right->TakeToken());
  return data;
}

StackData* CLexExpParser::Quantifier(int minimum, int maximum) {
  auto* data = new LexExpStackData();
  data->coord = ItemCoordOf(0);
  data->minimum = minimum;
  data->maximum = maximum;
  m_variableLength = true;
  return data;
}

// { n , m }
StackData* CLexExpParser::CountedQuantifier() {
  LexExpStackData* lower = ItemData(2);
  LexExpStackData* upper = ItemData(6);
  auto* data = new LexExpStackData();
  data->coord = ProductionCoord(0, 8);
  int minimum = 0;
  int maximum = 0;
  if (lower == nullptr || upper == nullptr || !ParseCount(lower->text, minimum) ||
      !ParseCount(upper->text, maximum) || maximum < minimum) {
    Report(ErrMessage::kError, kMsgInvalidRange, data->coord);
    return data;
  }
  data->minimum = minimum;
  data->maximum = maximum;
  // "{3,3}" repeats a fixed number of times and leaves the flag alone; "{2,5}" makes the length
  // variable.
  if (minimum < maximum) {
    m_variableLength = true;
  }
  return data;
}

// Group Char and Group Range.
StackData* CLexExpParser::AddToGroup(bool range) {
  LexExpStackData* left = ItemData(0);
  LexExpStackData* right = ItemData(1);
  auto* data = new LexExpStackData();
  data->coord = ProductionCoord(0, 1);
  if (left == nullptr || right == nullptr) {
    return data;
  }
  OrTokenExt* group = nullptr;
  // The first two members create the set and later ones join it, so "[abc]" is one flat
  // OrTokenExt. A single member does not get here: "[a]" stays a bare CharToken.
  if (left->builtHere && IsKind(left->token, kOrTokenExt)) {
    group = static_cast<OrTokenExt*>(std::exchange(left->token, nullptr));
    data->duplicateReported = left->duplicateReported;
  } else {
    if (IsKind(left->token, kAnyCharToken)) {
      Report(ErrMessage::kWarning, kMsgDotInGroup, left->coord);
    }
    group = new OrTokenExt(false);
    group->AddChild(left->TakeToken());
  }
  Token* added = right->TakeToken();
  if (!range) {
    if (IsKind(added, kAnyCharToken)) {
      Report(ErrMessage::kWarning, kMsgDotInGroup, right->coord);
    } else if (IsPlainChar(added) && !data->duplicateReported) {
      // Compares single characters only, so a character inside an earlier range, as in "[a-zb]",
      // draws no warning. A set warns once: in "[aaa]" the second a reports, and the flag, carried
      // from item to item, skips the scan for the third.
      const CTokenArray& children = group->GetChildren();
      for (int i = 0; i < children.GetCount(); ++i) {
        if (IsPlainChar(children.GetAt(i)) && CharOf(children.GetAt(i)) == CharOf(added)) {
          Report(ErrMessage::kWarning, kMsgIdenticalRangeChars, right->coord);
          data->duplicateReported = true;
          break;
        }
      }
    }
  }
  group->AddChild(added);
  data->token = group;
  data->depth = 2;
  data->builtHere = true;
  data->containsDot = left->containsDot || right->containsDot;
  return data;
}

// Char - Char
StackData* CLexExpParser::MakeRange() {
  LexExpStackData* low = ItemData(0);
  LexExpStackData* high = ItemData(2);
  auto* data = new LexExpStackData();
  data->coord = ProductionCoord(0, 2);
  if (low == nullptr || high == nullptr) {
    return data;
  }
  bool bad = false;
  for (LexExpStackData* bound : {low, high}) {
    if (!IsPlainChar(bound->token)) {
      Report(ErrMessage::kError, kMsgInvalidCharRangeParameter, bound->coord);
      bad = true;
    }
  }
  if (bad) {
    return data;
  }
  const int lowChar = CharOf(low->token);
  const int highChar = CharOf(high->token);
  if (highChar < lowChar) {
    Report(ErrMessage::kError, kMsgInvalidCharRange, data->coord);
    return data;
  }
  if (low->hexadecimal != high->hexadecimal) {
    Report(ErrMessage::kWarning, kMsgMixedRangeCharTypes, data->coord);
  }
  // The range takes the place of its lower bound in the token list.
  auto* rangeToken = new CharRangeToken(lowChar, highChar);
  rangeToken->SetCoord(data->coord);
  Token* lowToken = low->TakeToken();
  Token* highToken = high->TakeToken();
  // Replace the entry first, forget the upper bound next, delete last: erasing from m_created
  // would invalidate position, and a deleted token must not remain listed. "a-z" thus leaves one
  // entry where two were.
  auto position = std::find(m_created.begin(), m_created.end(), lowToken);
  if (position != m_created.end()) {
    *position = rangeToken;
  } else {
    m_created.push_back(rangeToken);
  }
  ForgetTree(highToken);
  delete lowToken;
  delete highToken;
  data->token = rangeToken;
  return data;
}

// Returns a string token for a plain sequence, or null when the token must stay as it is. "ab"
// gives {a,b}; "a[bB]" gives the parallel rows {a,b} and {a,B}. A dot, loop, range, exclusion or
// set of three stops the folding. The caller still owns the old token and must delete it.
Token* CLexExpParser::FoldString(Token* token) {
  if (!IsKind(token, kListToken)) {
    return nullptr;
  }
  const CTokenArray& elements = static_cast<ListToken*>(token)->GetChildren();
  if (elements.GetCount() < 2) {
    return nullptr;
  }
  std::vector<int> first;
  std::vector<int> second;
  bool pairs = false;
  for (int i = 0; i < elements.GetCount(); ++i) {
    Token* element = elements.GetAt(i);
    if (IsPlainChar(element)) {
      first.push_back(CharOf(element));
      second.push_back(CharOf(element));
      continue;
    }
    if (!IsKind(element, kOrTokenExt) || static_cast<OrTokenExt*>(element)->IsExclusion()) {
      return nullptr;
    }
    const CTokenArray& pair = static_cast<OrTokenExt*>(element)->GetChildren();
    if (pair.GetCount() != 2 || !IsPlainChar(pair.GetAt(0)) || !IsPlainChar(pair.GetAt(1))) {
      return nullptr;
    }
    first.push_back(CharOf(pair.GetAt(0)));
    second.push_back(CharOf(pair.GetAt(1)));
    pairs = true;
  }
  const ItemCoord& firstCoord = elements.GetAt(0)->GetCoord();
  const ItemCoord& lastCoord = elements.GetAt(elements.GetCount() - 1)->GetCoord();
  ItemCoord span = firstCoord;
  if (m_preciseCoordinates) {
    span.length = lastCoord.offset + lastCoord.length - firstCoord.offset;
  }
  Token* folded = nullptr;
  if (pairs) {
    folded = new DoubleStringToken(std::move(first), std::move(second));
  } else {
    folded = new StringToken(std::move(first));
  }
  // The old leaves go off m_created before the caller deletes them, and the string is appended at
  // the end: for "ab|c|de" the list finishes as c, ab, de.
  ForgetTree(token);
  AddCreated(folded, span);
  return folded;
}

StackData* CLexExpParser::Finish() {
  LexExpStackData* root = ItemData(0);
  auto* data = new LexExpStackData();
  data->coord = ProductionCoord(0, 0);
  if (root == nullptr) {
    return data;
  }
  Token* result = nullptr;
  // Alternatives are folded one by one while still open, as TakeToken would hide them inside an
  // OrToken. Only this outermost level is folded; a sequence nested deeper, as in "(ab)+", keeps
  // its list.
  if (!root->alternatives.empty()) {
    // An OrToken: fold each alternative where it can be.
    for (Token*& alternative : root->alternatives) {
      if (Token* folded = FoldString(alternative)) {
        delete alternative;
        alternative = folded;
      }
    }
    result = root->TakeToken();
  } else {
    result = root->TakeToken();
    if (Token* folded = FoldString(result)) {
      delete result;
      result = folded;
      m_variableLength = false;
    }
  }
  if (result != nullptr) {
    result->SetFixedLength(!m_variableLength);
  }
  delete m_result;
  // m_result takes the tree over from the stack, so Parse has to delete it itself when the
  // expression is refused after all.
  m_result = result;
  return data;
}

StackData* CLexExpParser::OnReduce(int production) {
  switch (production) {
    case kExpression:
      return Finish();
    case kTopAlternatives: {
      // The alternatives stay open for the finish.
      auto* data = new LexExpStackData();
      if (LexExpStackData* from = ItemData(0)) {
        data->TakeFrom(*from);
      }
      return data;
    }
    case kAlternativesSequence:
    case kSequenceRepeat:
    case kRepeatPrimary:
    case kPrimaryChar:
    case kGroupChar:
    case kGroupRange:
      return Pass(0);
    case kAlternativesOr:
      return AddAlternative();
    case kSequenceList:
      return AddToSequence();
    case kRepeatQuantified:
      return Repeat();
    case kPrimaryParenthesis:
    case kPrimaryGroup: {
      auto* data = static_cast<LexExpStackData*>(Pass(1));
      // Pass ends its span at item 1, so it is widened to take in the closing bracket or
      // parenthesis.
      data->coord = ProductionCoord(0, 2);
      return data;
    }
    case kPrimaryExcludedGroup:
      return ExcludeGroup(2);
    case kPrimaryExcludedAlternatives:
      return ExcludeAlternatives(3);
    case kPrimaryGroupWithoutGroup:
      return GroupWithout(1, 3, true);
    case kPrimaryGroupWithoutAlternatives:
      return GroupWithout(1, 4, false);
    case kQuantifierOptional:
      return Quantifier(0, 1);
    case kQuantifierPlus:
      return Quantifier(1, kUnboundedRepeat);
    case kQuantifierStar:
      return Quantifier(0, kUnboundedRepeat);
    case kQuantifierCounted:
      return CountedQuantifier();
    case kNumberDigit: {
      auto* data = new LexExpStackData();
      data->coord = ItemCoordOf(0);
      data->text = ItemText(0);
      return data;
    }
    case kNumberAppend: {
      // Digits are gathered as text, "1" then "12", and converted only in CountedQuantifier, so a
      // count of any length can be collected without overflow.
      auto* data = static_cast<LexExpStackData*>(Pass(0));
      data->coord = ProductionCoord(0, 1);
      data->text += ItemText(1);
      return data;
    }
    case kGroupAddChar:
      return AddToGroup(false);
    case kGroupAddRange:
      return AddToGroup(true);
    case kRange:
      return MakeRange();
    case kCharPlain:
    case kCharDigit: {
      const std::u16string text = ItemText(0);
      return MakeCharToken(new CharToken(text.empty() ? 0 : text[0]), 0, false);
    }
    case kCharDot:
      return MakeCharToken(new AnyCharToken(), 0, false);
    case kCharEscape: {
      const std::u16string text = ItemText(0);
      return MakeCharToken(new CharToken(text.size() < 2 ? 0 : GetEscapeValue(text[1])), 0, false);
    }
    case kCharHex: {
      const std::u16string text = ItemText(0);
      int value = 0;
      // Starts behind the backslash and the x: "\x41" gives 4 * 16 + 1 = 65.
      for (size_t i = 2; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit >= 0) {
          value = value * 16 + digit;
        }
      }
      return MakeCharToken(new CharToken(value), 0, true);
    }
    case kCharTab: {
      StackData* data = MakeCharToken(new CharToken(u'\t'), 0, false);
      Report(ErrMessage::kInformation, kMsgTabInExpression, static_cast<LexExpStackData*>(data)->coord);
      return data;
    }
    default:
      // Blanks carry nothing.
      return nullptr;
  }
}

}  // namespace tarvolex
