// The project text-file model: ITextFile, the interface the main frame, the engine wrapper
// and the project hand text files around by; CTextFile, one text file of a project with
// its path, code page, raw bytes, decoded text, breakpoints and content GUID; and
// CTextFileExt, the project's own form that forwards to an open editor frame.
//
// While an editor frame (CChildFrame) is attached, text, modified flag and breakpoints
// live in the editor and the file forwards to it; detaching takes the breakpoints back.
// The model reports to the main frame by messages sent through the context's message
// target: WM_OUTPUT_TEXT (lParam a const QString* valid during the call),
// WM_GRAMMAR_CHANGED, WM_TEXTFILE_KIND_CHANGED, WM_TEXTFILE_RENAMED and
// WM_PROJECT_MODIFIED (lParam the ITextFile*).
//
// GUID rules: a fresh GUID at construction, at every successful load and whenever the
// modified flag is set to true, each while the renew flag is set. A load and attaching a
// frame copy the GUID into the attached GUID; while a frame is attached GetGuid answers
// with the attached GUID, so the engine sees one identity for the whole editing session;
// a successful save sets the GUID back to the attached one.
//
// Threads: everything runs on the user-interface thread, except BreakpointLinesCopy,
// which the test-parse thread calls (see the note "Breakpoint copy" in TextFile.cpp).
#pragma once

#include <QString>
#include <mutex>
#include <optional>
#include <vector>

#include "ide/text/ChildFrame.h"
#include "ide/text/IProjectController.h"
#include "ide/text/MessageTarget.h"
#include "ide/text/Prompt.h"
#include "platform/CGuid.h"

namespace tarvolex::ide {

// The kind of a project text file (ITextFile::GetType).
using TextFileType = int;
inline constexpr TextFileType kTextFileNone = 0;
inline constexpr TextFileType kTextFileGrammar = 1;
inline constexpr TextFileType kTextFileTest = 2;
inline constexpr TextFileType kTextFileActiveTest = 3;

// What a text file reports to and asks of: the main window's message target, the prompt
// and the project. Not owned; it outlives every file made with it.
struct TextFileContext {
  IMessageTarget& messages;
  IPrompt& prompt;
  IProjectController& project;
};

class ITextFile {
 public:
  virtual ~ITextFile() = default;
  // Back to an empty file: path, code page -2, signature on, batch off, type 0, no
  // breakpoints, no bytes and no text. GUID, renew flag and serial number stay.
  virtual void Reset() = 0;
  // The attached editor frame, or null.
  virtual CChildFrame* GetFrame() const = 0;
  // Copies text, code page, type, breakpoints, batch flag and GUID of the other file;
  // false for null.
  virtual bool Assign(ITextFile* other) = 0;
  virtual QString GetPath() const = 0;
  virtual QString GetFileName() const = 0;
  // Reads the file anew; on failure reports "Unable to read file ..." and keeps no bytes.
  virtual bool Load() = 0;
  // The text (the editor's while attached); without one the bytes are decoded again or
  // the file is read. Nothing when the file cannot be read: callers take that as empty.
  virtual std::optional<QString> GetText() = 0;
  virtual void SetText(const QString& text) = 0;
  // The single-byte projection of the text in the code page (EncodeToByteChars),
  // zero-terminated, in a buffer the file keeps until the next call; true when no
  // character was lost, false too when there is no text.
  virtual bool GetEncodedText(const char16_t*& text, int codePage, int& units) = 0;
  virtual int GetTextLength() = 0;
  virtual int GetCodePage() const = 0;
  // Whether the text fits the file's code page.
  virtual bool IsTextEncodable() = 0;
  virtual TextFileType GetType() const = 0;
  // Stores the kind; WM_GRAMMAR_CHANGED first when the grammar role comes or goes, then
  // WM_TEXTFILE_KIND_CHANGED in every case, whose answer is the result.
  virtual LRESULT SetType(TextFileType type) = 0;
  // 0-based line numbers.
  virtual std::vector<int> GetBreakpoints() = 0;
  virtual void SetBreakpoints(const std::vector<int>& lines) = 0;
  virtual void ClearBreakpoints() = 0;
  // Whether the file takes part in batch parsing.
  virtual bool& BatchFlag() = 0;
  virtual CGuid GetGuid() const = 0;
  virtual void SetModified(bool modified) = 0;
  virtual bool IsModified() = 0;
  virtual bool AreBreakpointsChanged() = 0;
  virtual void SetBreakpointsChanged(bool changed) = 0;
  // Decodes the kept bytes again with the code page (-1 detects and receives the page
  // found), the text replaced; false when no bytes are kept. The signature flag stays.
  virtual bool Redecode(int& codePage) = 0;
  // File names compared exactly (not the folders).
  virtual bool IsSameFile(const ITextFile& other) const = 0;
  virtual bool IsLess(const ITextFile& other) const = 0;
  virtual int GetSerialNumber() const = 0;
  // Returns the old flag.
  virtual bool SetRenewGuid(bool renew) = 0;
};

// One text file of a project. Owns its bytes and text. The attached frame and the
// attached GUID are kept here for CTextFileExt, the only form that attaches frames; a
// plain CTextFile answers GetFrame with null and so never forwards.
class CTextFile : public ITextFile {
 public:
  explicit CTextFile(const TextFileContext& context);
  CTextFile(const CTextFile&) = delete;
  CTextFile& operator=(const CTextFile&) = delete;
  ~CTextFile() override;

  void Reset() override;
  CChildFrame* GetFrame() const override { return nullptr; }
  bool Assign(ITextFile* other) override;
  QString GetPath() const override { return path_; }
  QString GetFileName() const override;
  bool Load() override;
  std::optional<QString> GetText() override;
  void SetText(const QString& text) override;
  bool GetEncodedText(const char16_t*& text, int codePage, int& units) override;
  int GetTextLength() override;
  int GetCodePage() const override { return codePage_; }
  bool IsTextEncodable() override = 0;
  TextFileType GetType() const override { return type_; }
  LRESULT SetType(TextFileType type) override;
  std::vector<int> GetBreakpoints() override;
  void SetBreakpoints(const std::vector<int>& lines) override;
  void ClearBreakpoints() override;
  bool& BatchFlag() override { return batch_; }
  CGuid GetGuid() const override;
  void SetModified(bool modified) override = 0;
  bool IsModified() override = 0;
  bool AreBreakpointsChanged() override;
  void SetBreakpointsChanged(bool changed) override;
  bool Redecode(int& codePage) override;
  bool IsSameFile(const ITextFile& other) const override;
  bool IsLess(const ITextFile& other) const override;
  int GetSerialNumber() const override { return serialNumber_; }
  bool SetRenewGuid(bool renew) override;

  virtual void SetPathString(const QString& path) { path_ = path; }
  virtual bool Save() { return true; }
  virtual bool SaveAs() { return true; }
  // Decodes the kept bytes with the page (WM_PROJECT_MODIFIED when there were bytes) and
  // stores the page found. An attached editor then shows the decoded text, unsaved edits
  // replaced, and its tab is rebuilt; the modified flag is cleared. Without kept bytes
  // only the page is stored: the editor keeps its text and its modified flag.
  virtual void SetCodePage(int codePage);
  virtual void SetGuid(const CGuid& guid) { guid_ = guid; }

  // Attaches the editor frame (not owned) and hands it text, kind, breakpoints; with
  // null detaches it, taking the breakpoints back. Either way the project is marked
  // modified. A frame given while one is attached is ignored.
  void AttachFrame(CChildFrame* frame);
  void ActivateFrame();
  void NotifyReadError(const QString& text);
  // Writes the current text under the path; on success the written bytes are kept, the
  // GUID goes back to the attached one and the modified flag is cleared. False when the
  // text cannot be encoded or written (the file on disk is then untouched).
  bool SaveToFile(const QString& path, int codePage, bool withSignature);

  // False when the text does not give back the bytes it was read from (bytes not valid in
  // the code page, an odd byte of UTF-16, a zero character and what follows it): saving
  // it over the same file would change what the user never touched.
  bool IsReadFaithfully() const { return !lossyRead_; }

  bool HasSignature() const { return signature_; }
  void SetSignature(bool withSignature) { signature_ = withSignature; }
  // True while a load or a code-page change hands its text to the editor, so the editor
  // does not take that for an edit.
  bool IsLoading() const { return loading_; }

  // The breakpoint lines as last published by the user-interface thread; safe on any
  // thread. PublishBreakpoints refreshes the copy (the editor frame calls it when the
  // user changes marks in the gutter; the file calls it on its own changes).
  std::vector<int> BreakpointLinesCopy() const;
  void PublishBreakpoints();

 protected:
  LRESULT Send(unsigned message, WPARAM wParam = 0);
  void SendOutputText(const QString& text);
  void StoreText(const QString& text);
  void FreeRawBytes();
  // Notes whether the text just decoded from the kept bytes gives those bytes back, and
  // reports in the Output pane when it does not.
  void CheckDecodedText(const std::u16string& text, int codePage, bool signatureFound);

  const TextFileContext& context_;
  CChildFrame* frame_ = nullptr;
  CGuid attachedGuid_;

  bool signature_ = true;
  int codePage_ = -2;
  bool renewGuid_ = true;
  QString path_;
  std::vector<unsigned char> rawBytes_;
  bool rawHeld_ = false;
  bool lossyRead_ = false;
  bool loading_ = false;
  QString text_;
  bool hasText_ = false;
  std::vector<char16_t> encoded_;
  TextFileType type_ = kTextFileNone;
  std::vector<int> breakpoints_;
  bool breakpointsChanged_ = false;
  CGuid guid_;
  bool batch_ = false;
  int serialNumber_;

 private:
  mutable std::mutex breakpointCopyMutex_;
  std::vector<int> breakpointCopy_;
};

// The project's text file: forwards to an attached editor frame, checks that the text
// fits its code page and asks before a lossy save.
class CTextFileExt : public CTextFile {
 public:
  // SetPath, SetCodePage and SetType (2): a new file is a test file.
  CTextFileExt(const TextFileContext& context, const QString& path, int codePage);

  CChildFrame* GetFrame() const override { return frame_; }
  bool Load() override;
  bool IsTextEncodable() override;
  void SetModified(bool modified) override;
  bool IsModified() override;
  // Saves under the path; when its folder is gone, under the file's name in the project
  // folder unless a file of that name is there or in the project, else through SaveAs.
  bool Save() override;
  // Asks for a new path ("Save As"), refuses a path of another project file, then Save.
  bool SaveAs() override;

  // Stores the path; a real rename (an old path that differs) rebuilds the frame's tab
  // and caption and sends WM_TEXTFILE_RENAMED.
  virtual void SetPath(const QString& path);
  // Writes an empty text in the file's code page with signature; clears text and
  // modified flag.
  virtual bool CreateEmptyFile();

  // Before a save: when the text does not fit the single-byte page of a project file,
  // asks whether to choose another encoding. False means: do not save.
  bool ConfirmEncodingBeforeSave();
};

}  // namespace tarvolex::ide
