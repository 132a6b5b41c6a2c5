#include "engine/grammar/model/Grammar.h"

#include <string>
#include <unordered_set>

#include "engine/grammar/model/NameIndex.h"

namespace tarvolex {

namespace {

const char16_t kStartRuleName[] = u"_START_RULE_";
const char16_t kInlinePrefix[] = u"inline_tok_";

}  // namespace

Grammar::Grammar() { SetDefaultPragmaDirectives(); }

Grammar::~Grammar() { Cleanup(); }

void Grammar::Cleanup() {
  for (Rule* rule : m_ruleMatrix) delete rule;
  m_ruleMatrix.RemoveAll();
  m_startRule = nullptr;
  for (TokenDeclaration* token : m_tokenDeclarations) delete token;
  m_tokenDeclarations.clear();
  for (TokenDeclaration* token : m_inlineTokenDeclarations) delete token;
  m_inlineTokenDeclarations.clear();
  for (TokenDeclaration* token : m_precOnlyTokens) delete token;
  m_precOnlyTokens.clear();
  while (!m_precStatements.empty()) {
    delete m_precStatements.back();
    m_precStatements.pop_back();
  }
  for (PragmaDirective* directive : m_pragmaDirectives) delete directive;
  m_pragmaDirectives.clear();
  for (CGrmDefinition* definition : m_definitions) delete definition;
  m_definitions.clear();
  m_allProductionItems.clear();
  m_unresolvedItems.clear();
  m_unreferencedRules.clear();
  m_unreferencedTokens.clear();
  m_productionImages.clear();
  m_productionGuidImages.clear();
  m_errorTokenIndex = -1;
  m_textTokenIndex = -1;
  m_eofTokenIndex = -1;
}

void Grammar::SetDefaultPragmaDirectives() {
  m_detectKeywordTokens = false;
  m_tokenConflictDepth = 0;
  m_rtcEnabled = false;
  m_inlineTokensAllowed = false;
  m_inlineTokensCaseSensitive = true;
  m_inlineTokensCharSetName = CoordString();
  m_parsingModel = LALR1;
  m_glrForReduceReduce = false;
  m_glrForShiftReduce = false;
}

CGrmDefinition* Grammar::GetDefinition(const std::u16string& name) const {
  if (name.empty()) return nullptr;
  for (CGrmDefinition* definition : m_definitions) {
    if (definition->Name().GetText() == name) return definition;
  }
  return nullptr;
}

void Grammar::MergeInlineTokenDeclarations() {
  m_tokenDeclarations.insert(m_tokenDeclarations.end(), m_inlineTokenDeclarations.begin(),
                             m_inlineTokenDeclarations.end());
  m_inlineTokenDeclarations.clear();
}

void Grammar::CreateErrorToken() {
  m_errorTokenIndex = static_cast<int>(m_tokenDeclarations.size());
  m_tokenDeclarations.push_back(new ErrorToken);
}

void Grammar::CreateTextToken() {
  m_textTokenIndex = static_cast<int>(m_tokenDeclarations.size());
  m_tokenDeclarations.push_back(new TextToken);
}

void Grammar::CreateNewStartRule(Rule& startRule) {
  auto* item = new ProductionItem;
  item->Name() = startRule.Name().GetText();
  item->SetBase(&startRule);
  auto* production = new Production;
  production->push_back(item);
  auto* rule = new Rule(kStartRuleName);
  rule->GetProductions()->push_back(production);
  m_ruleMatrix.insert(m_ruleMatrix.begin(), rule);
  m_startRule = rule;
}

void Grammar::SetProductionItemLinks() {
  const NameIndex<TokenDeclaration> tokensByName(m_tokenDeclarations,
                                                 [](const TokenDeclaration& token) -> const std::u16string& { return token.Name().GetText(); });
  const NameIndex<TokenDeclaration> tokensByAlias(m_tokenDeclarations,
                                                  [](const TokenDeclaration& token) -> const std::u16string& { return token.Alias().GetText(); });
  const NameIndex<Rule> rules(m_ruleMatrix, [](const Rule& rule) -> const std::u16string& { return rule.Name().GetText(); });
  for (Rule* rule : m_ruleMatrix) {
    for (Production* production : *rule->GetProductions()) {
      for (ProductionItem* item : *production) {
        NamedItem* base = tokensByName.Find(item->Name().GetText());
        if (base == nullptr) base = tokensByAlias.Find(item->Alias().GetText());
        if (base == nullptr) base = rules.Find(item->Name().GetText());
        item->SetBase(base);
      }
    }
  }
}

void Grammar::PostInitilize() {
  if (m_eofTokenIndex < 0) m_tokenDeclarations.push_back(new EofToken);
  const int tokenCount = static_cast<int>(m_tokenDeclarations.size());
  for (int i = 0; i < tokenCount; ++i) m_tokenDeclarations[i]->SetIndex(i);
  m_eofTokenIndex = tokenCount - 1;

  const int productionCount = m_ruleMatrix.CountProductionsAndSetBitmaps(tokenCount);
  m_ruleMatrix.CalculateNullableItems();
  m_ruleMatrix.CalculateFirstSets(tokenCount);
  BuildRuleProductionImages(productionCount);
}

// Note [unique GUID images]: a GUID image (rule name, "_", 16 bits of a hash
// of the item texts) names the production in generated code: a #define, a
// case label, a constant. The hash runs over the item texts without a
// separator, so "A : ab c" and "A : a bc" give one image, and 16 bits collide
// by chance as well. The first production with an image keeps it; a later
// production with the same image gets "_<n>" with the smallest n from 1 that
// makes a name no other production has or will keep, so the generated names
// stay distinct and the same grammar always gives the same names. (Images of
// different rules can never be equal: a hash has no "_".)
void Grammar::BuildRuleProductionImages(int productionCount) {
  m_productionImages.assign(productionCount, std::u16string());
  m_productionGuidImages.assign(productionCount, std::u16string());

  std::vector<std::u16string> documented(productionCount);
  for (Rule* rule : m_ruleMatrix) {
    const std::u16string& ruleName = rule->Name().GetText();
    for (Production* production : *rule->GetProductions()) {
      const int index = production->GetIndex();
      if (index < 0 || index >= productionCount) continue;
      m_productionImages[index] = ruleName + u" : " + production->GetImage();
      documented[index] = ruleName + u"_" + production->GetGuidImage();
    }
  }

  const std::unordered_set<std::u16string> kept(documented.begin(), documented.end());
  std::unordered_set<std::u16string> taken;
  for (int index = 0; index < productionCount; ++index) {
    std::u16string image = documented[index];
    if (!taken.insert(image).second) {
      for (int suffix = 1;; ++suffix) {
        std::u16string candidate = documented[index] + u"_";
        for (char c : std::to_string(suffix)) candidate += static_cast<char16_t>(c);
        if (kept.count(candidate) == 0 && taken.insert(candidate).second) {
          image = candidate;
          break;
        }
      }
    }
    m_productionGuidImages[index] = image;
  }
}

std::u16string Grammar::RemoveInlineDecorationIfAny(const std::u16string& text) {
  const std::u16string prefix = kInlinePrefix;
  if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0) return text.substr(prefix.size());
  return text;
}

}  // namespace tarvolex
