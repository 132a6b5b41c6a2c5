// Character data of XML documents: escaping on writing, entity decoding on
// reading, and the white space the document model trims.
//
// Note [escaping]: the writer escapes what the reader would otherwise read
// differently, so that every value reads back unchanged:
// - "&", "<", ">" and '"' as &amp; &lt; &gt; &quot;;
// - control characters other than tab, line feed and carriage return, and
//   lone surrogates (which no byte encoding holds), as numeric references;
// - white space at either end of a value (which the reader trims) as numeric
//   references;
// - in attribute values also a backslash in last place, which would
//   otherwise escape the closing quote.
// The reader decodes the five predefined entities and decimal and
// hexadecimal character references after trimming; an "&" that begins none
// of these stays as it is, so a document written without escaping reads as
// before.
#pragma once

#include <string>

namespace tarvolex::xml {

// The white space that trimming removes: blank, tab, line feed, vertical
// tab, form feed and carriage return.
inline bool IsTrimmedSpace(char16_t c) { return c == u' ' || (c >= 9 && c <= 13); }

std::u16string Trim(const std::u16string& text);

// Appends text escaped for an element value or (attribute) an attribute value.
void AppendEscaped(std::u16string& out, const std::u16string& text, bool attribute);

// The text with every entity and character reference replaced by its
// character; anything else is kept as it stands.
std::u16string DecodeEntities(const std::u16string& text);

}  // namespace tarvolex::xml
