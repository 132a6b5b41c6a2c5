/*
 * Implements the value behaviour of one generated file, copying and comparing, and classifies file
 * types by extension and by whether they hold source code. TrimWhiteSpace is shared with the code
 * that stores names and folders.
 */
#include "engine/codegen/SourceFile.h"

namespace tarvolex {

namespace {

bool IsWhiteSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

}  // namespace

std::u16string TrimWhiteSpace(const std::u16string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  // For text that is all white space both ends meet and the result is empty. For two spaces, "a b"
  // and one space, begin is 2 and end 5, which leaves "a b".
  return text.substr(begin, end - begin);
}

SourceFile& SourceFile::operator=(const SourceFile& other) {
  if (this == &other) return *this;
  // The code page is not copied here; CSourceCodeInfo's assignment carries it over itself.
  m_cathegory = other.m_cathegory;
  m_name = other.m_name;
  m_text = other.m_text;
  m_type = other.m_type;
  m_exist = other.m_exist;
  m_readyToWrite = other.m_readyToWrite;
  return *this;
}

void SourceFile::SetName(const std::u16string& name) { m_name = TrimWhiteSpace(name); }

std::u16string SourceFile::GetDefaultFileExtensionForType(TYPE type) {
  switch (type) {
    case CPP_PARSER_H:
    case CPP_DATA_TABLE_H:
    case CPP_CONST_H:
    case CPP_TEST_RESOURCE_H:
    case CPP_TEST_STDAFX_H:
    case CPP_TEST_OTHER_H:
      return u".h";
    case CPP_PARSER_CPP:
    case CPP_DATA_TABLE_CPP:
    case CPP_TEST_CPP:
    case CPP_TEST_STDAFX_CPP:
      return u".cpp";
    case CPP_TEST_VCPROJ: return u".vcproj";
    case CPP_TEST_SLN: return u".sln";
    case CPP_TEST_RC: return u".rc";
    case CS_PARSER:
    case CS_DATA_TABLE:
      return u".cs";
    case VB_PARSER:
    case VB_DATA_TABLE:
      return u".vb";
    case JAVA_PARSER:
    case JAVA_DATA_TABLE:
      return u".java";
    // Types not listed above give an empty extension, not an error.
    default:
      return u"";
  }
}

bool SourceFile::IsSourceCodeFile(TYPE type) {
  // Tests the numeric values of TYPE, so renumbering the enumeration or inserting into it changes
  // the answer without a compile error. For example, 5 and 9 are accepted, while 6 to 8 are not.
  return (type >= 1 && type <= 5) || (type >= 9 && type <= 16) || (type >= 19 && type <= 22) || type == 25;
}

bool SourceFile::Equals(const SourceFile& other) const {
  return m_name == other.m_name && m_text == other.m_text && m_type == other.m_type &&
         m_cathegory == other.m_cathegory && m_exist == other.m_exist && m_readyToWrite == other.m_readyToWrite;
}

}  // namespace tarvolex
