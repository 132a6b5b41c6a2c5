// The scanners of user-code preservation, on any text: the input's first
// byte chooses the C-like scanner (even) or the Visual Basic one (odd), the
// rest is the parser source (UTF-8, see TextOf). A scan ends, and every case
// it records lies inside the text. UpdateOnReduceFunction then either
// rewrites the text or refuses it and leaves it exactly as it was.
#include <memory>
#include <string>

#include "engine/codegen/SourceCodeGenerator.h"
#include "engine/codegen/RUParser.h"
#include "fuzz/FuzzSupport.h"

using namespace tarvolex;

namespace {

// A generator whose grammar has the cases A and B: enough for the merge to
// keep one case, add one and remove the others.
class TwoCasesGenerator : public CSourceCodeGenerator {
 public:
  explicit TwoCasesGenerator(bool vb) : m_vb(vb) {}
  void CreateRequiredCodeInfo(CSourceCodeInfo&) override {}
  int GenerateCode(const std::u16string&, CSourceCodeInfo&) override { return false; }
  int CanUpdateExistingCode(CSourceCodeInfo&) override { return false; }
  int UpdateExistingCode(const std::u16string&, CSourceCodeInfo&) override { return false; }
  int GenerateTestProjectCode(const std::u16string&, CSourceCodeInfo&) override { return false; }
  void CreateNewCases(const std::u16string&, CCaseInfoArray& cases) override {
    for (const char16_t* label : {u"A", u"B"}) {
      CCaseInfo item;
      item.label = label;
      item.comment = std::u16string(label) + u" image";
      item.body = m_vb ? u"\t" : u"\tbreak;";
      cases.push_back(item);
    }
  }
  std::u16string CreateCasesText(CCaseInfoArray& cases) override {
    std::u16string text;
    for (const CCaseInfo& item : cases)
      text += item.prefix + (m_vb ? u"Case " : u"case ") + item.label + (m_vb ? u"\n" : u":\n") + item.prefix +
              (m_vb ? u"' " : u"// ") + item.comment + u"\n" + item.body + u"\n\n";
    return text;
  }

 private:
  bool m_vb;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool vb = data[0] & 1;
  const std::u16string source = fuzz::TextOf(data + 1, size - 1);
  const std::unique_ptr<CRUParser> owner = vb ? CreateVbCodeScanner() : CreateCLikeCodeScanner();
  CRUParser* scanner = owner.get();

  CCaseInfoArray cases;
  scanner->SetText(source);
  scanner->SetCaseArray(&cases);
  const bool parsed = scanner->Parse();
  scanner->SetCaseArray(nullptr);
  if (parsed) {
    FUZZ_CHECK(scanner->GetSwitchPosition() <= static_cast<int>(source.size()), "the switch lies inside the text");
    for (const CCaseInfo& item : cases)
      FUZZ_CHECK(item.start >= 0 && item.length >= 0 && static_cast<std::size_t>(item.start + item.length) <= source.size(),
                 "a case lies inside the text");
  }

  TwoCasesGenerator generator(vb);
  CSourceCodeInfo info;
  std::u16string text = source;
  if (!generator.UpdateOnReduceFunction(scanner, text, info, vb ? u"'" : u"//")) {
    FUZZ_CHECK(text == source, "a refused text is left as it was");
    FUZZ_CHECK(!generator.GetLastErrorText().empty(), "a refusal says why");
  }
  return 0;
}
