// XMLIO: reads XML files into a CXMLNode tree and writes trees back.
//
// Note [file encoding]: files are written in UTF-8 without a signature,
// after the declaration <?xml version="1.0" encoding="UTF-8"?>, so that no
// character is lost. Reading detects the encoding: a signature (UTF-8,
// UTF-16, UTF-7), then UTF-16 from zero bytes, then UTF-8 when the bytes are
// well-formed UTF-8, else the system's ANSI code page, so that files written
// in the ANSI code page still read as before.
#pragma once

#include <string>

#include "engine/base/Export.h"
#include "engine/front/xml/XmlNode.h"

namespace tarvolex {

class TARVOCORE_API XMLIO {
 public:
  XMLIO() = default;
  XMLIO(const XMLIO& other) = default;
  XMLIO& operator=(const XMLIO& other);

  virtual ~XMLIO();
  // Empties the document's root: no name, no value, no attributes, no children.
  virtual void Cleanup();
  // Reads and parses the file; on success root receives a copy of the
  // document's root and the result is 1. 0 when the file cannot be read or
  // does not parse; root is then untouched.
  virtual int ParseFile(const std::u16string& path, CXMLNode& root);
  // Writes the declaration and the element (not the document's own root);
  // an empty element writes the declaration alone, which reads back empty;
  // the save replaces the file only once it is whole. 1 when written, else 0.
  virtual int SaveFile(const std::u16string& path, CXMLNode& root);
  // Parses the text into the document's root; 1 when it is a document, else
  // 0 with the root empty. The text must not change during the call.
  virtual int Parse(std::u16string& text);
  virtual CXMLNode& GetRoot() { return m_root; }

 protected:
  // The file's text (Note [file encoding]); 0 and an empty text when the
  // file cannot be read.
  virtual int ReadFile(const std::u16string& path, std::u16string& text);
  // Saves the text in UTF-8 through a temporary file; 1 when written, else 0.
  virtual int WriteFile(const std::u16string& path, std::u16string& text);

 private:
  CXMLNode m_root;
};

}  // namespace tarvolex
