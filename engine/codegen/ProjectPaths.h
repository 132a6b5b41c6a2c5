// Paths and names as the generated test-project files write them: Windows
// form, relative to the project's own folder, escaped for XML attributes.
#pragma once

#include <string>

namespace tarvolex::codegen {

// Every "/" turned into "\".
std::u16string WindowsForm(const std::u16string& path);

// The text as an XML attribute value or element text: &, <, >, " and the
// line breaks and tabs written as references.
std::u16string XmlEscaped(const std::u16string& text);

// The folder `to` as seen from the folder `from`: relative when both are
// absolute, else `to` as given. Ends with a separator unless empty.
std::u16string RelativeFolder(const std::u16string& from, const std::u16string& to);

}  // namespace tarvolex::codegen
