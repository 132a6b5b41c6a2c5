#include "ide/text/TextFile.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/base/CPINFOEXArray.h"
#include "engine/base/CodePages.h"
#include "engine/base/TextFile.h"
#include "ide/text/FileDialogs.h"
#include "ide/text/FileUtils.h"
#include "ide/text/PathUtils.h"
#include "ide/text/WindowMessages.h"

namespace tarvolex::ide {

// Note "Breakpoint copy": the test-parse thread asks about breakpoints while the user may
// change marks. It never reaches into the editor or the file's own list; it reads a copy
// under a lock, which the user-interface thread publishes after every change it makes
// (gutter, edits, SetBreakpoints, ClearBreakpoints, attach, detach). A change takes
// effect at the next question.

namespace {

std::atomic<int> g_nextSerialNumber{1};

QString FromU16(const std::u16string& text) { return QString::fromStdU16String(text); }
// The zero-terminated UTF-16 units of the text.
const char16_t* Units(const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

const QString kLossyEncodingQuestion = QStringLiteral(
    "The text contains characters that cannot be saved using encoding of the file \"%1\" and will be lost.\n"
    "Would you like to select different valid encoding for this file? ( If you click \"No\" file encoding will "
    "not be changed ).");

// Note "Faithful read": a decoded text that does not encode back into the bytes it came
// from (bytes not valid in the page, the odd last byte of UTF-16, a zero character,
// after which nothing is read) would change the file where the user never edited it.
// The editor's document takes U+FDD0 and U+FDD1 for frame marks and turns them into line
// breaks, so a text holding them does not survive the editor either.
// The load says so in the Output pane, and a save over that same file asks first.
// UTF-7 spells one text in several ways, so its bytes are not compared.
const QString kLossyReadWarning = QStringLiteral(
    "WARNING: The file \"%1\" could not be read without changes in code page %2: it holds bytes that are not "
    "valid in that code page, a zero character where the text ends, or characters the editor cannot hold. "
    "Saving the file will replace its original content.");

const QString kLossyReadQuestion = QStringLiteral(
    "The file \"%1\" could not be read without changes in code page %2: some of its content was replaced or left "
    "out.\nSaving it will overwrite the original content of the file. Save it anyway?");

bool EditorKeeps(const std::u16string& text) {
  return text.find_first_of(u"\uFDD0\uFDD1") == std::u16string::npos;
}

bool GivesBackBytes(const std::u16string& text, int codePage, bool withSignature,
                    const std::vector<unsigned char>& bytes) {
  if (codePage == kCodePageUtf7) return true;
  unsigned char* encoded = nullptr;
  int length = 0;
  if (!EncodeText(text.c_str(), codePage, withSignature, encoded, length)) return false;
  const bool same = static_cast<std::size_t>(length) == bytes.size() &&
                    std::equal(bytes.begin(), bytes.end(), encoded);
  std::free(encoded);
  return same;
}

// The text with every character the single-byte page lacks replaced by "?" (a surrogate
// pair by one).
QString ReplaceUnencodable(const QString& text, int codePage) {
  const int count = static_cast<int>(text.size());
  std::vector<char16_t> bytes(static_cast<std::size_t>(count) + 1, u'\0');
  EncodeToByteChars(Units(text), count, codePage, bytes.data());
  QString result;
  result.reserve(count);
  for (int i = 0; i < count; ++i) {
    const QChar unit = text[i];
    // EncodeToByteChars gives a blank for a character the page lacks.
    if (bytes[static_cast<std::size_t>(i)] != u' ' || unit == u' ') {
      result.append(unit);
      continue;
    }
    result.append(u'?');
    if (unit.isHighSurrogate() && i + 1 < count && text[i + 1].isLowSurrogate()) ++i;
  }
  return result;
}

}  // namespace

CTextFile::CTextFile(const TextFileContext& context)
    : context_(context), guid_(CGuid::NewGuid()), serialNumber_(g_nextSerialNumber.fetch_add(1)) {}

CTextFile::~CTextFile() = default;

void CTextFile::Reset() {
  path_.clear();
  codePage_ = -2;
  signature_ = true;
  batch_ = false;
  type_ = kTextFileNone;
  breakpointsChanged_ = false;
  breakpoints_.clear();
  FreeRawBytes();
  text_.clear();
  hasText_ = false;
  encoded_.clear();
  loading_ = false;
  PublishBreakpoints();
}

bool CTextFile::Assign(ITextFile* other) {
  if (!other) return false;
  SetText(other->GetText().value_or(QString()));
  // The page is stored, not applied: decoding this file's own bytes again would replace
  // the text just copied.
  codePage_ = other->GetCodePage();
  SetType(other->GetType());
  SetBreakpoints(other->GetBreakpoints());
  batch_ = other->BatchFlag();
  SetGuid(other->GetGuid());
  return true;
}

QString CTextFile::GetFileName() const { return GetFileNamePart(path_); }

bool CTextFile::Load() {
  FreeRawBytes();
  // A page still unset is detected like -1, never decoded as "no page" into an empty text.
  int codePage = codePage_ == -2 ? -1 : codePage_;
  const int fallback = codePage == -1 ? GetSystemAnsiCodePage() : -2;
  std::u16string text;
  std::u16string errorText;
  bool signature = signature_;
  unsigned char* raw = nullptr;
  int rawLength = 0;
  if (!ReadTextFile(path_.toStdU16String(), text, errorText, codePage, fallback, signature, true, &raw,
                    &rawLength)) {
    NotifyReadError(QStringLiteral("Unable to read file \"%1\".").arg(path_));
    return false;
  }
  if (raw) {
    rawBytes_.assign(raw, raw + rawLength);
    std::free(raw);
  }
  rawHeld_ = true;
  // An empty file leaves detection without an answer; it takes the fallback page.
  if (codePage == -1) codePage = fallback;
  codePage_ = codePage;
  signature_ = signature;
  CheckDecodedText(text, codePage, signature);
  loading_ = true;
  SetText(FromU16(text));
  loading_ = false;
  if (renewGuid_) guid_ = CGuid::NewGuid();
  return true;
}

std::optional<QString> CTextFile::GetText() {
  if (CChildFrame* frame = GetFrame()) return frame->GetText();
  if (!hasText_) {
    if (rawHeld_) {
      if (!Redecode(codePage_)) return std::nullopt;
    } else if (!Load()) {
      return std::nullopt;
    }
  }
  return text_;
}

void CTextFile::SetText(const QString& text) {
  StoreText(text);
  if (CChildFrame* frame = GetFrame()) frame->SetText(text);
}

bool CTextFile::GetEncodedText(const char16_t*& text, int codePage, int& units) {
  text = nullptr;
  units = 0;
  const std::optional<QString> current = GetText();
  if (!current) return false;
  const int count = static_cast<int>(current->size());
  encoded_.assign(static_cast<std::size_t>(count) + 1, u'\0');
  const bool lossless = EncodeToByteChars(Units(*current), count, codePage, encoded_.data());
  text = encoded_.data();
  units = count;
  return lossless;
}

int CTextFile::GetTextLength() {
  if (CChildFrame* frame = GetFrame()) return frame->GetTextLength();
  return hasText_ ? static_cast<int>(text_.size()) : 0;
}

LRESULT CTextFile::SetType(TextFileType type) {
  if (type != type_ && (type == kTextFileGrammar || type_ == kTextFileGrammar)) Send(WM_GRAMMAR_CHANGED, 0);
  type_ = type;
  const LRESULT answer = Send(WM_TEXTFILE_KIND_CHANGED, static_cast<WPARAM>(type));
  if (CChildFrame* frame = GetFrame()) frame->ApplyFileKind();
  return answer;
}

std::vector<int> CTextFile::GetBreakpoints() {
  if (CChildFrame* frame = GetFrame()) return frame->GetBreakpoints();
  return breakpoints_;
}

void CTextFile::SetBreakpoints(const std::vector<int>& lines) {
  breakpoints_ = lines;
  if (CChildFrame* frame = GetFrame()) frame->SetBreakpoints(lines);
  PublishBreakpoints();
}

void CTextFile::ClearBreakpoints() {
  breakpoints_.clear();
  if (CChildFrame* frame = GetFrame()) frame->ClearBreakpoints();
  PublishBreakpoints();
}

CGuid CTextFile::GetGuid() const { return GetFrame() ? attachedGuid_ : guid_; }

bool CTextFile::AreBreakpointsChanged() {
  if (CChildFrame* frame = GetFrame()) return frame->AreBreakpointsChanged();
  return breakpointsChanged_;
}

void CTextFile::SetBreakpointsChanged(bool changed) {
  breakpointsChanged_ = changed;
  if (CChildFrame* frame = GetFrame()) frame->SetBreakpointsChanged(changed);
}

bool CTextFile::Redecode(int& codePage) {
  if (!rawHeld_) return false;
  bool signatureFound = false;
  const std::u16string text = DecodeText(rawBytes_.data(), static_cast<unsigned>(rawBytes_.size()), codePage,
                                         GetSystemAnsiCodePage(), signatureFound, true);
  CheckDecodedText(text, codePage, signatureFound);
  StoreText(FromU16(text));
  return true;
}

bool CTextFile::IsSameFile(const ITextFile& other) const { return GetFileName() == other.GetFileName(); }

bool CTextFile::IsLess(const ITextFile& other) const {
  return QString::compare(GetFileName(), other.GetFileName(), Qt::CaseSensitive) < 0;
}

bool CTextFile::SetRenewGuid(bool renew) {
  const bool old = renewGuid_;
  renewGuid_ = renew;
  return old;
}

void CTextFile::SetCodePage(int codePage) {
  const bool decoded = Redecode(codePage);
  if (decoded) Send(WM_PROJECT_MODIFIED, 0);
  codePage_ = codePage;
  CChildFrame* frame = GetFrame();
  if (frame) {
    if (decoded) {
      loading_ = true;
      frame->SetText(text_);
      loading_ = false;
    }
    frame->UpdateTabText();
  }
  // Without bytes to decode, an open editor's edits are the only copy of the text: its
  // modified flag stays.
  if (decoded || !frame) SetModified(false);
}

void CTextFile::AttachFrame(CChildFrame* frame) {
  if (frame && !frame_) {
    const QString text = GetText().value_or(QString());
    frame_ = frame;
    frame->SetTextFile(this);
    loading_ = true;
    frame->SetText(text);
    loading_ = false;
    frame->ApplyFileKind();
    attachedGuid_ = guid_;
    frame->SetBreakpoints(breakpoints_);
    frame->SetBreakpointsChanged(breakpointsChanged_);
    frame->SetModified(false);
    PublishBreakpoints();
    context_.project.SetModified(true);
  } else if (!frame && frame_) {
    breakpoints_ = frame_->GetBreakpoints();
    breakpointsChanged_ = frame_->AreBreakpointsChanged();
    CChildFrame* detached = frame_;
    frame_ = nullptr;
    detached->SetTextFile(nullptr);
    PublishBreakpoints();
    context_.project.SetModified(true);
  }
}

void CTextFile::ActivateFrame() {
  if (CChildFrame* frame = GetFrame()) frame->ActivateFrame();
}

void CTextFile::NotifyReadError(const QString& text) { SendOutputText(text); }

bool CTextFile::SaveToFile(const QString& path, int codePage, bool withSignature) {
  const QString text = GetText().value_or(QString());
  std::u16string errorText;
  unsigned char* bytes = nullptr;
  int length = 0;
  if (!WriteTextFile(path.toStdU16String(), Units(text), errorText, codePage, withSignature, bytes, length))
    return false;
  StoreText(text);
  rawBytes_.assign(bytes, bytes + length);
  rawHeld_ = true;
  lossyRead_ = false;
  std::free(bytes);
  // A file never attached has no attached GUID yet; it keeps its own rather than taking
  // the null GUID as its identity.
  if (!attachedGuid_.IsNull()) guid_ = attachedGuid_;
  SetModified(false);
  return true;
}

std::vector<int> CTextFile::BreakpointLinesCopy() const {
  std::lock_guard<std::mutex> lock(breakpointCopyMutex_);
  return breakpointCopy_;
}

void CTextFile::PublishBreakpoints() {
  std::vector<int> lines = GetBreakpoints();
  std::lock_guard<std::mutex> lock(breakpointCopyMutex_);
  breakpointCopy_.swap(lines);
}

LRESULT CTextFile::Send(unsigned message, WPARAM wParam) {
  return context_.messages.SendMessage(message, wParam, reinterpret_cast<LPARAM>(static_cast<ITextFile*>(this)));
}

void CTextFile::SendOutputText(const QString& text) {
  context_.messages.SendMessage(WM_OUTPUT_TEXT, 0, reinterpret_cast<LPARAM>(&text));
}

void CTextFile::StoreText(const QString& text) {
  text_ = text;
  hasText_ = true;
}

void CTextFile::FreeRawBytes() {
  rawBytes_.clear();
  rawBytes_.shrink_to_fit();
  rawHeld_ = false;
  lossyRead_ = false;
}

// See the note "Faithful read".
void CTextFile::CheckDecodedText(const std::u16string& text, int codePage, bool signatureFound) {
  lossyRead_ =
      !rawBytes_.empty() && (!EditorKeeps(text) || !GivesBackBytes(text, codePage, signatureFound, rawBytes_));
  if (lossyRead_) SendOutputText(kLossyReadWarning.arg(path_).arg(codePage));
}

// ---------------------------------------------------------------------------------------

CTextFileExt::CTextFileExt(const TextFileContext& context, const QString& path, int codePage) : CTextFile(context) {
  SetPath(path);
  SetCodePage(codePage);
  SetType(kTextFileTest);
}

bool CTextFileExt::Load() {
  if (!CTextFile::Load()) return false;
  attachedGuid_ = guid_;
  if (frame_) frame_->SetModified(false);
  return true;
}

bool CTextFileExt::IsTextEncodable() {
  if (!IsSingleByteCodePage(codePage_)) return true;
  const QString text = GetText().value_or(QString());
  if (text.isEmpty()) return true;
  return CanEncodeText(Units(text), static_cast<int>(text.size()), codePage_);
}

void CTextFileExt::SetModified(bool modified) {
  if (frame_) frame_->SetModified(modified);
  if (modified) {
    if (renewGuid_) guid_ = CGuid::NewGuid();
    // An edit may have moved marks with their lines.
    PublishBreakpoints();
  }
}

bool CTextFileExt::IsModified() { return frame_ ? frame_->IsModified() : false; }

bool CTextFileExt::Save() {
  if (!IsDirectory(GetFolderPart(path_))) {
    const QString projectFolder = context_.project.GetProjectFolder();
    const QString fileName = GetFileName();
    // Never over a file of that name that is already there: the user picks a path.
    if (projectFolder.isEmpty() || fileName.isEmpty()) return SaveAs();
    const QString target = EnsureTrailingBackslash(projectFolder) + fileName;
    if (FileExists(target) || context_.project.IsFileInProject(target)) return SaveAs();
    SetPath(target);
  }
  // See the note "Faithful read": a save elsewhere (save as) leaves the original alone.
  if (lossyRead_) {
    const int answer = context_.prompt.MessageBox(kLossyReadQuestion.arg(path_).arg(codePage_),
                                                  QStringLiteral("Attention"), MB_YESNO | MB_ICONEXCLAMATION);
    if (answer != IDYES) return false;
  }
  if (!ConfirmEncodingBeforeSave()) return false;
  // The user accepted the loss (or the file is not a project file): characters the page
  // lacks become "?", in the editor too, so the text shown is the text saved.
  if (IsSingleByteCodePage(codePage_) && !IsTextEncodable()) {
    loading_ = true;
    SetText(ReplaceUnencodable(GetText().value_or(QString()), codePage_));
    loading_ = false;
  }
  if (!SaveToFile(path_, codePage_, signature_)) {
    SendOutputText(QStringLiteral("Unable to save file \"%1\".").arg(path_));
    return false;
  }
  return true;
}

bool CTextFileExt::SaveAs() {
  const bool grammar = type_ == kTextFileGrammar;
  const QString folder = grammar ? context_.project.GetProjectFolder() : context_.project.GetTestFilesFolder();
  QString path;
  if (SaveFileDialog(context_.prompt, QStringLiteral("Save As"), grammar ? QStringLiteral("grm") : QStringLiteral("txt"),
                     folder, path) != IDOK)
    return false;
  if (context_.project.IsFileInProject(path)) {
    context_.prompt.MessageBox(
        QStringLiteral("The file \"%1\" allready exist in the project.\nPlease close it first or choose another name.")
            .arg(path),
        QStringLiteral("Attention"), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  SetPath(path);
  return Save();
}

void CTextFileExt::SetPath(const QString& path) {
  const bool renamed = !path_.isEmpty() && path_ != path;
  path_ = path;
  if (!renamed) return;
  // The bytes read no longer stand for the file under the new path.
  lossyRead_ = false;
  if (frame_) {
    frame_->UpdateTabText();
    frame_->SetCaption(GetFileName());
  }
  Send(WM_TEXTFILE_RENAMED, 0);
}

bool CTextFileExt::CreateEmptyFile() {
  std::u16string errorText;
  if (!WriteTextFileSimple(path_.toStdU16String(), u"", errorText, codePage_, true)) return false;
  SetModified(false);
  SetText(QString());
  return true;
}

bool CTextFileExt::ConfirmEncodingBeforeSave() {
  const bool projectFile = type_ >= kTextFileGrammar && type_ <= kTextFileActiveTest;
  if (!projectFile || !IsSingleByteCodePage(codePage_) || IsTextEncodable()) return true;
  ActivateFrame();
  const int answer = context_.prompt.MessageBox(kLossyEncodingQuestion.arg(GetFileName()), QStringLiteral("Attention"),
                                                MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDNO) return true;
  if (answer != IDYES) return false;
  const QString text = GetText().value_or(QString());
  CPINFOEXArray pages;
  if (!CPINFOEXArray::FillEncodableCodePages(Units(text), static_cast<int>(text.size()), pages)) return false;
  int chosen = codePage_;
  // Cancelling the choice (or choosing nothing) saves nothing: the user asked not to lose
  // characters.
  if (!context_.prompt.ChooseEncoding(pages, chosen, QString()) || chosen < 0) return false;
  // The page is set as it is: decoding the old bytes with it would replace the edits.
  codePage_ = chosen;
  signature_ = true;
  Send(WM_PROJECT_MODIFIED, 0);
  if (frame_) frame_->UpdateTabText();
  return true;
}

}  // namespace tarvolex::ide
