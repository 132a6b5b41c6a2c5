// The project text-file model as the engine wrapper sees it: the part of ITextFile that
// hands a file's name, identity, text and breakpoints to the engine. The full model
// (CTextFile, CTextFileExt) lives beside it.
//
// Threads: everything runs on the user-interface thread, except BreakpointLinesCopy,
// which the test-parse thread calls.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/CGuid.h"

namespace tarvolex::ide {

class ITextFile {
 public:
  virtual ~ITextFile() = default;
  virtual QString GetFileName() const = 0;
  // The text; nothing when the file cannot be read (callers take that as empty).
  virtual std::optional<QString> GetText() = 0;
  // The single-byte projection of the text in the code page, zero-terminated, in a
  // buffer the file keeps until the next call; true when no character was lost, false
  // too when there is no text.
  virtual bool GetEncodedText(const char16_t*& text, int codePage, int& units) = 0;
  virtual int GetCodePage() const = 0;
  // 0-based line numbers, as the editor shows them (user-interface thread).
  virtual std::vector<int> GetBreakpoints() = 0;
  virtual CGuid GetGuid() const = 0;
  // The breakpoint lines as last published by the user-interface thread; safe on any
  // thread.
  virtual std::vector<int> BreakpointLinesCopy() const = 0;
};

}  // namespace tarvolex::ide
