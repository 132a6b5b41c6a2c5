// The list of code pages a user may choose from (CPINFOEXArray) and the queries behind it:
// whether a page is single-byte and whether a text fits a page.
//
// These live in the engine, next to the conversions they use, so the environment and the
// engine read one table of pages and one ANSI-page setting.
#pragma once

#include <vector>

#include "engine/base/Export.h"
#include "platform/CodePage.h"

namespace tarvolex {

// One record per code page, in the order the pages were added. The environment fills one
// list at start-up and hands it to the engine, which reads only each record's code-page
// number and keeps no reference to the list; dialogs fill lists of their own.
class TARVOCORE_API CPINFOEXArray : public std::vector<platform::CodePageInfo> {
 public:
  using std::vector<platform::CodePageInfo>::vector;

  // Empties the list, then appends the record of every installed page that is single-byte,
  // and of 65000 and 65001 when addUnicodePages is set, in the system's order; with
  // addUtf16Entry the UTF-16 entry (only the number 1200 and the name
  // "1200  (UNICODE UCS-2 LE)") goes in front. There is no entry for 1201. A page the
  // system cannot describe is left out. Always true.
  static bool FillSystemCodePages(CPINFOEXArray& list, bool addUtf16Entry, bool addUnicodePages);

  // FillSystemCodePages with both additions; then, for a positive length, drops every
  // single-byte page that cannot hold the first length units of the text (CanEncodeText).
  // 1200, 1201, 65000 and 65001 always stay. True when the list is not empty.
  static bool FillEncodableCodePages(const char16_t* text, int length, CPINFOEXArray& list);

  // The first record with that code-page number, or null.
  const platform::CodePageInfo* FindCodePage(int codePage) const;
};

// The page that code page 0 stands for (the ANSI-page setting, 1252 unless set).
TARVOCORE_API int GetACP();

// False for -1 and -2 and for a page the system cannot describe; else whether each
// character takes one byte (code page 0 answers for the ANSI page).
TARVOCORE_API bool IsSingleByteCodePage(int codePage);

// Whether the first length units of the text convert into the page without a character
// the page lacks: false for a null text, a length of 0 or less, and for 1200, 1201, 65000,
// 65001, -1, -2 and unknown pages, which have no default-character check. When true and
// out is given, out receives the converted bytes (one per character for a single-byte
// page); otherwise out is left as it was.
TARVOCORE_API bool CanEncodeText(const char16_t* text, int length, int codePage,
                                 std::vector<unsigned char>* out = nullptr);

}  // namespace tarvolex
