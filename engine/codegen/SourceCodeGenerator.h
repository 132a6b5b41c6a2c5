// CSourceCodeGenerator: the base of the language generators. It holds the
// compiled grammar and the two table images, fixes the calling sequence the
// environment follows, and fills templates by replacing their placeholders.
//
// Calling sequence: Init; CreateRequiredCodeInfo; (the caller reads the
// existing files into the info); UpdateExistingCode when the user asked to
// keep user code and CanUpdateExistingCode, else GenerateCode when
// CodeIsMissing or the user agrees to overwrite; then GenerateTestProjectCode
// when a test project is asked for. Every file whose text a generator made
// gets its ready-to-write flag. A generator that fails (result 0) leaves the
// info as it was and says why in GetLastErrorText.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Export.h"
#include "engine/codegen/CaseInfo.h"
#include "engine/codegen/RUParser.h"
#include "engine/codegen/SourceCodeInfo.h"
#include "engine/grammar/model/Grammar.h"

namespace tarvolex {

class TARVOCORE_API CSourceCodeGenerator {
 public:
  CSourceCodeGenerator() = default;
  CSourceCodeGenerator(const CSourceCodeGenerator&) = delete;
  CSourceCodeGenerator& operator=(const CSourceCodeGenerator&) = delete;

  // The virtual operations, in their exported order.
  virtual ~CSourceCodeGenerator() = default;  // 0
  // Keeps the grammar (not owned; it must outlive the generator's use) and
  // copies of the lexer and DFA table images.
  virtual void Init(Grammar* grammar, const std::u16string& lexerImage, const std::u16string& dfaImage);  // 1
  // Appends the language's required (always regenerated) files.
  virtual void CreateRequiredCodeInfo(CSourceCodeInfo& info) = 0;  // 2
  virtual int GenerateCode(const std::u16string& installFolder, CSourceCodeInfo& info) = 0;  // 3
  virtual int CanUpdateExistingCode(CSourceCodeInfo& info) = 0;  // 4
  virtual int UpdateExistingCode(const std::u16string& installFolder, CSourceCodeInfo& info) = 0;  // 5
  virtual int GenerateTestProjectCode(const std::u16string& installFolder, CSourceCodeInfo& info) = 0;  // 6
  // True when no file of the info was found on disk.
  virtual int CodeIsMissing(CSourceCodeInfo& info);  // 7
  // One case per production 1 .. n-1 with the language's label, comment and
  // default body, appended to cases.
  virtual void CreateNewCases(const std::u16string& className, CCaseInfoArray& cases) = 0;  // 8
  virtual std::u16string CreateCasesText(CCaseInfoArray& cases) = 0;  // 9
  // Rewrites the OnReduce switch of text for the current grammar, keeping
  // the bodies of the cases whose labels remain. False, with the text
  // unchanged, when the scanner is missing or cannot parse the text.
  virtual int UpdateOnReduceFunction(CRUParser* scanner, std::u16string& text, CSourceCodeInfo& info,
                                     const std::u16string& marker);  // 10

  // Why the last failed operation failed; empty after a success.
  const std::u16string& GetLastErrorText() const { return m_lastError; }

  // The first exact occurrence of point in text: before and after receive
  // the text around it and prefix the run of spaces and tabs directly before
  // it (empty when another character precedes it). False, and all three
  // empty, when text does not contain point or point is empty.
  static bool SplitOnInsertionPoint(const std::u16string& text, const std::u16string& point, std::u16string& before,
                                    std::u16string& after, std::u16string& prefix);
  // The text with prefix inserted after every line feed.
  static std::u16string InsertPrefixToEachNewLine(const std::u16string& text, const std::u16string& prefix);
  // Replaces the first occurrence of point by value, putting the point's
  // indentation after every line feed of value. False, and result = source,
  // when the point is absent.
  static bool ReplaceInsertionPoint(const std::u16string& source, const std::u16string& point,
                                    const std::u16string& value, std::u16string& result);
  // The same for every occurrence in source; inserted values are not
  // searched again, so a value holding the point is inserted once. Always true.
  static bool ReplaceAllInsertionPoints(const std::u16string& source, const std::u16string& point,
                                        const std::u16string& value, std::u16string& result);
  // The folder trimmed, with the path separator appended unless it ends
  // with one; an empty folder stays empty.
  static std::u16string AppendBackSlachIfNessesary(const std::u16string& folder);
  static std::u16string BuildPath(const std::u16string& folder, const std::u16string& name);
  // Every backslash doubled.
  static std::u16string DoubleBackSlashes(const std::u16string& text);
  static std::u16string TrimClassName(const std::u16string& name) { return name; }

  using Placeholders = std::vector<std::pair<std::u16string, std::u16string>>;
  // Every placeholder of the list replaced by its value in one pass over the
  // template (leftmost occurrence first, the longer placeholder where two
  // start at one place), each with its indentation after the value's line
  // feeds. Values are never searched for placeholders.
  static std::u16string FillTemplate(const std::u16string& text, const Placeholders& placeholders);

 protected:
  // The template's text; false, with the reason recorded, when it is
  // missing or empty.
  bool LoadTemplate(const std::u16string& name, const std::u16string& type, std::u16string& text);
  // False when no grammar or no table image was given (reason recorded).
  bool HasTables();
  // The case labels of productions 1 .. n-1 (index p - 1): their GUID images.
  std::vector<std::u16string> GetProductionLabels() const;
  void SetError(const std::u16string& text) { m_lastError = text; }
  void ClearError() { m_lastError.clear(); }

  Grammar* m_grammar = nullptr;
  std::u16string m_lexerImage;
  std::u16string m_dfaImage;

 private:
  std::u16string m_lastError;
};

}  // namespace tarvolex
