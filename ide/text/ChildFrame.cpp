#include "ide/text/ChildFrame.h"

#include "ide/text/TextFile.h"

namespace tarvolex::ide {

int CChildFrame::GetFileKind() {
  const ITextFile* file = GetTextFile();
  return file ? file->GetType() : kTextFileNone;
}

}  // namespace tarvolex::ide
