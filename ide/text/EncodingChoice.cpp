#include "ide/text/EncodingChoice.h"

#include "ide/text/QtPrompt.h"
#include "ide/text/TextFile.h"

namespace tarvolex::ide {

namespace {

// Another page decodes the file's bytes anew: what the editor shows is replaced.
const QString kUnsavedEditsQuestion = QStringLiteral(
    "The file \"%1\" has unsaved changes. Reading it with another encoding replaces them with the file's saved "
    "text.\nWould you like to continue?");

}  // namespace

void CEncodingChoice::Init(CChildFrame* frame, const CPINFOEXArray* list) {
  frame_ = frame && frame->GetTextFile() ? frame : nullptr;
  list_ = list;
  codePage_ = frame_ ? frame_->GetTextFile()->GetCodePage() : -2;
}

int CEncodingChoice::PreselectedRow() const { return list_ ? PreselectedCodePageRow(*list_, codePage_) : -1; }

int CEncodingChoice::CodePageOfRow(int row) const {
  if (!list_ || row < 0 || row >= static_cast<int>(list_->size())) return -1;
  return (*list_)[static_cast<std::size_t>(row)].codePage;
}

bool CEncodingChoice::IsApplyEnabled(int row) const {
  const int selected = CodePageOfRow(row);
  return frame_ && selected != -1 && selected != codePage_;
}

bool CEncodingChoice::Apply(int row) {
  const int selected = CodePageOfRow(row);
  if (!frame_ || selected == codePage_ || selected == -1) {
    codePage_ = selected;
    return true;
  }
  ITextFile* file = frame_->GetTextFile();
  auto* textFile = dynamic_cast<CTextFile*>(file);
  if (!textFile) {
    codePage_ = selected;
    return true;
  }
  if (file->IsModified() &&
      prompt_.MessageBox(kUnsavedEditsQuestion.arg(file->GetPath()), QStringLiteral("Attention"),
                         MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  textFile->SetCodePage(selected);
  codePage_ = file->GetCodePage();
  return true;
}

}  // namespace tarvolex::ide
