// Regenerating parser sources over the user's code, for every language:
// generate, put code into the cases, change the grammar (a production added,
// one removed, one renamed), update. Every kept body stays intact in grammar
// order, the removed cases stay commented out, the rest of the file is as it
// was, and a file that cannot be scanned is left alone.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/codegen/testing/CompiledGrammar.h"
#include "engine/codegen/testing/Languages.h"

namespace tarvolex::codegen_test {

namespace {

const char16_t kGrammarBefore[] =
    u"%tokens\n'[ \\t\\r\\n]+' %ignore;\n'a' a; 'b' b; 'c' c; 'd' d;\n%rules S\n"
    u"S : Keep | Gone | Old | Last ;\nKeep : a ;\nGone : b ;\nOld : c ;\nLast : d | Last d ;\n";
const char16_t kGrammarAfter[] =
    u"%tokens\n'[ \\t\\r\\n]+' %ignore;\n'a' a; 'c' c; 'd' d; 'e' e;\n%rules S\n"
    u"S : Keep | Added | New | Last ;\nKeep : a ;\nAdded : e ;\nNew : c ;\nLast : d | Last d ;\n";

bool IsBlankRun(const std::u16string& text) {
  return text.find_first_not_of(u" \t") == std::u16string::npos;
}

// Offset of the case of the label whose line holds only blanks before it
// (live) or the marker and blanks (commented out); npos when none.
size_t FindCase(const std::u16string& text, const Language& language, const std::u16string& label, bool commented) {
  const std::u16string head = language.caseKeyword + label + (language.marker == std::u16string(u"'") ? u"\n" : u":");
  for (size_t at = text.find(head); at != std::u16string::npos; at = text.find(head, at + 1)) {
    const size_t lineStart = text.rfind(u'\n', at) + 1;  // npos + 1 is 0
    std::u16string before = text.substr(lineStart, at - lineStart);
    if (commented) {
      if (before.rfind(language.marker, 0) != 0) continue;
      before = before.substr(std::u16string(language.marker).size());
    }
    if (IsBlankRun(before)) return at;
  }
  return std::u16string::npos;
}

// The text with the blanks at the end of every line removed.
std::string WithoutTrailingBlanks(const std::u16string& text) {
  std::string out;
  for (char c : ToUtf8(text)) {
    if (c == '\n' || c == '\r') {
      while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
    }
    out += c;
  }
  return out;
}

size_t Count(const std::u16string& text, const std::u16string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class RegenerationTest : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_before.Compile(kGrammarBefore, &m_errors)) << m_errors;
    ASSERT_TRUE(m_after.Compile(kGrammarAfter, &m_errors)) << m_errors;
  }

  // The cases (labels) the language's generator makes for the grammar.
  std::vector<std::u16string> Labels(CompiledGrammar& grammar) {
    auto generator = GetParam().make();
    generator->Init(grammar.grammar(), grammar.LexerImage(), grammar.DfaImage());
    CCaseInfoArray cases;
    generator->CreateNewCases(u"Parser", cases);
    std::vector<std::u16string> labels;
    for (const CCaseInfo& item : cases) labels.push_back(item.label);
    return labels;
  }

  // The freshly generated parser file of the grammar.
  std::u16string Generate(CompiledGrammar& grammar) {
    auto generator = GetParam().make();
    generator->Init(grammar.grammar(), grammar.LexerImage(), grammar.DfaImage());
    CSourceCodeInfo info;
    RequestFor(GetParam(), u"/work/src", u"/work/test", u"", info);
    generator->CreateRequiredCodeInfo(info);
    EXPECT_TRUE(generator->GenerateCode(u"/opt/tarvolex", info)) << ToUtf8(generator->GetLastErrorText());
    return info.GetSourceFile(GetParam().parserType)->GetText();
  }

  // Updates the user's text for the grammar as the environment does; false
  // when the generator refuses, with info then as it was.
  bool Update(CompiledGrammar& grammar, std::u16string& text, CSourceCodeInfo& info) {
    auto generator = GetParam().make();
    generator->Init(grammar.grammar(), grammar.LexerImage(), grammar.DfaImage());
    RequestFor(GetParam(), u"/work/src", u"/work/test", u"", info);
    info.UpdateParserSource() = 1;
    generator->CreateRequiredCodeInfo(info);
    for (int i = 0; i < info.GetSourceFileCount(); ++i) info.GetSourceFile(i)->Exist() = 1;
    info.GetSourceFile(GetParam().parserType)->SetText(text);
    EXPECT_TRUE(generator->CanUpdateExistingCode(info));
    const CSourceCodeInfo before = info;
    if (!generator->UpdateExistingCode(u"/opt/tarvolex", info)) {
      EXPECT_FALSE(generator->GetLastErrorText().empty());
      EXPECT_EQ(info, before);
      return false;
    }
    text = info.GetSourceFile(GetParam().parserType)->GetText();
    return true;
  }

  std::u16string UserLine(size_t i) const { return FormatText(GetParam().userLine, static_cast<int>(i)); }

  CompiledGrammar m_before;
  CompiledGrammar m_after;
  std::string m_errors;
};

TEST_P(RegenerationTest, KeepsUserCodeAcrossAGrammarChange) {
  const Language& language = GetParam();
  const std::vector<std::u16string> oldLabels = Labels(m_before);
  const std::vector<std::u16string> newLabels = Labels(m_after);
  std::u16string text = Generate(m_before);

  // The user's statement in every case, under the generated comment line.
  std::map<std::u16string, size_t> userLineOf;
  for (size_t i = 0; i < oldLabels.size(); ++i) {
    const size_t at = FindCase(text, language, oldLabels[i], false);
    ASSERT_NE(at, std::u16string::npos) << ToUtf8(oldLabels[i]);
    const size_t commentEnd = text.find(u'\n', text.find(u'\n', at) + 1);
    text.insert(commentEnd + 1, UserLine(i) + u"\n");
    userLineOf[oldLabels[i]] = i;
  }
  const std::u16string original = text;
  const size_t firstCase = FindCase(text, language, oldLabels.front(), false);
  const size_t defaultCase = text.find(language.defaultCase, firstCase);
  ASSERT_NE(defaultCase, std::u16string::npos);

  CSourceCodeInfo info;
  ASSERT_TRUE(Update(m_after, text, info));

  // The grammar's cases in grammar order; kept ones with the user's line,
  // new ones with none.
  size_t previous = 0;
  for (size_t i = 0; i < newLabels.size(); ++i) {
    SCOPED_TRACE(ToUtf8(newLabels[i]));
    const size_t at = FindCase(text, language, newLabels[i], false);
    ASSERT_NE(at, std::u16string::npos);
    EXPECT_GT(at, previous);
    previous = at;
    const size_t next = i + 1 < newLabels.size() ? FindCase(text, language, newLabels[i + 1], false) : text.size();
    const std::u16string block = text.substr(at, next - at);
    const auto kept = userLineOf.find(newLabels[i]);
    if (kept != userLineOf.end()) {
      EXPECT_NE(block.find(UserLine(kept->second) + u"\n"), std::u16string::npos) << ToUtf8(block);
    } else {
      EXPECT_EQ(block.find(u"count +="), std::u16string::npos) << ToUtf8(block);
    }
  }
  // The vanished productions' cases, commented out with the user's line,
  // after the new block.
  size_t removed = 0;
  for (const auto& [label, line] : userLineOf) {
    if (std::find(newLabels.begin(), newLabels.end(), label) != newLabels.end()) continue;
    ++removed;
    EXPECT_GT(FindCase(text, language, label, true), previous) << ToUtf8(label);
    EXPECT_NE(text.find(language.marker + UserLine(line)), std::u16string::npos) << ToUtf8(label);
  }
  EXPECT_GE(removed, 3u);  // "S : Gone", "Gone : b", and the two of the renamed rule
  // Nothing of the user's is lost or doubled.
  for (const auto& [label, line] : userLineOf) EXPECT_EQ(Count(text, UserLine(line)), 1u) << ToUtf8(label);
  // Around the cases the file is as it was; the default case stays last.
  EXPECT_EQ(text.substr(0, firstCase), original.substr(0, firstCase));
  const size_t newDefault = text.find(language.defaultCase, previous);
  ASSERT_NE(newDefault, std::u16string::npos);
  EXPECT_EQ(text.substr(newDefault), original.substr(defaultCase));

  // Regenerating again for the same grammar changes nothing (but the blanks
  // of a Visual Basic default body, which a scan cannot tell from none).
  std::u16string again = text;
  CSourceCodeInfo secondInfo;
  ASSERT_TRUE(Update(m_after, again, secondInfo));
  EXPECT_EQ(WithoutTrailingBlanks(again), WithoutTrailingBlanks(text));
}

TEST_P(RegenerationTest, RequiredFilesFollowTheNewGrammar) {
  std::u16string text = Generate(m_before);
  CSourceCodeInfo info;
  ASSERT_TRUE(Update(m_after, text, info));
  const std::vector<std::u16string> newLabels = Labels(m_after);
  int regenerated = 0;
  for (int i = 0; i < info.GetSourceFileCount(); ++i) {
    const SourceFile& file = *info.GetSourceFile(i);
    if (file.Cathegory() != SourceFile::REQUIRED_SOURCE || !file.ReadyToWrite()) continue;
    ++regenerated;
    EXPECT_EQ(file.GetText().find(u"Gone"), std::u16string::npos) << ToUtf8(file.GetName());
  }
  EXPECT_GE(regenerated, 1);
  // Only the parser file and the required files are written.
  for (int i = 0; i < info.GetSourceFileCount(); ++i) {
    const SourceFile& file = *info.GetSourceFile(i);
    if (file.ReadyToWrite()) {
      EXPECT_TRUE(file.Type() == GetParam().parserType || file.Cathegory() == SourceFile::REQUIRED_SOURCE)
          << ToUtf8(file.GetName());
    }
  }
}

TEST_P(RegenerationTest, FileThatCannotBeScannedIsLeftAlone) {
  const std::u16string generated = Generate(m_before);
  // The switch taken out of the function, and the function cut off.
  for (const std::u16string& broken : {std::u16string(u"class Parser { }\n"),
                                       generated.substr(0, generated.find(GetParam().caseKeyword))}) {
    std::u16string text = broken;
    CSourceCodeInfo info;
    EXPECT_FALSE(Update(m_after, text, info));
    EXPECT_EQ(text, broken);
    for (int i = 0; i < info.GetSourceFileCount(); ++i) EXPECT_FALSE(info.GetSourceFile(i)->ReadyToWrite());
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, RegenerationTest, ::testing::Values(kCpp, kCs, kJava, kVb),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvolex::codegen_test
