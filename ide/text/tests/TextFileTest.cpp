/*
 * Checks the life of a text file in the project: loading bytes, decoding them in a code page,
 * editing in an attached frame, and saving them back. Doubles stand in for the message target, the
 * user prompt and the project, and reach the file through a TextFileContext. A test queues the
 * prompt's answers before the call that asks, clears recorded messages before the step under test,
 * and then compares messages, questions, frame state and the bytes on disk. The fixture's
 * temporary folder serves as the project folder. One test reads the breakpoint copy from a second
 * thread while the marks change.
 */
#include "ide/text/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/base/CPINFOEXArray.h"
#include "ide/text/WindowMessages.h"
#include "ide/text/testing/FakeChildFrame.h"
#include "ide/text/testing/FakeProjectController.h"
#include "ide/text/testing/MessageRecorder.h"
#include "ide/text/testing/QtPrinters.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

using testing::FakeChildFrame;
using testing::FakeProjectController;
using testing::MessageRecorder;
using testing::ScriptedPrompt;

// Gives empty bytes both for an empty file and for one that cannot be opened, so tests that care
// check separately whether the file exists.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// An existing file is cut to the new bytes. A failed ASSERT leaves just this helper, not the test
// that called it.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Taking an ITextFile reference converts to the interface before the cast, so the number is the
// address of that part of the object, which is what the messages are compared with.
LPARAM Param(const ITextFile& file) { return reinterpret_cast<LPARAM>(&file); }

// A temporary project folder with its recorder, prompt and project double.
class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    // Both folders end in a slash, so file names can be appended to them directly.
    project_.projectFolder = folder_.path() + "/";
    project_.testFilesFolder = folder_.path() + "/tests/";
    QDir().mkpath(project_.testFilesFolder);
  }

  // The name may hold a subfolder such as "gone/free.txt", which is not created here.
  QString PathOf(const QString& name) const { return folder_.path() + "/" + name; }

  // The file read from the bytes; messages of construction and load are dropped.
  std::unique_ptr<CTextFileExt> Loaded(const QString& name, const QByteArray& bytes, int codePage) {
    WriteBytes(PathOf(name), bytes);
    auto file = std::make_unique<CTextFileExt>(context_, PathOf(name), codePage);
    // A function that returns a value cannot use ASSERT, so a failed load is recorded and the test
    // runs on.
    EXPECT_TRUE(file->Load());
    messages_.Clear();
    return file;
  }

  // Keeps the order of sending and any repeats, so comparing with a list also proves that nothing
  // else was sent.
  std::vector<unsigned> MessageNumbers() const {
    std::vector<unsigned> numbers;
    for (const auto& message : messages_.messages()) numbers.push_back(message.message);
    return numbers;
  }

  QTemporaryDir folder_;
  MessageRecorder messages_;
  ScriptedPrompt prompt_;
  FakeProjectController project_;
  // Members are initialised in the order they are declared, so the context must stay below the
  // three objects it is built from.
  TextFileContext context_{messages_, prompt_, project_};
};

// Captures the text of every WM_OUTPUT_TEXT while the message is being sent.
class OutputCapture : public IMessageTarget {
 public:
  // lParam carries the address of a QString, so the text is copied while the sender is still
  // inside the call.
  LRESULT SendMessage(unsigned message, WPARAM, LPARAM lParam) override {
    if (message == WM_OUTPUT_TEXT) texts.push_back(*reinterpret_cast<const QString*>(lParam));
    return 1;
  }
  void PostMessage(unsigned, WPARAM, LPARAM) override {}
  std::vector<QString> texts;
};

TEST_F(TextFileTest, KindChangesSendTheGrammarMessageOnlyWhenTheGrammarRoleChanges) {
  // wParams lines up with messages by index. Kind 1 is the grammar: entering or leaving it sends
  // WM_GRAMMAR_CHANGED with 0 first, then the kind message with the new kind. Going from 2 to 3
  // sends the kind message alone, and so does setting the same kind again.
  struct Case {
    int from;
    int to;
    std::vector<unsigned> messages;
    std::vector<WPARAM> wParams;
  } const cases[] = {
      {2, 1, {WM_GRAMMAR_CHANGED, WM_TEXTFILE_KIND_CHANGED}, {0, 1}},
      {1, 2, {WM_GRAMMAR_CHANGED, WM_TEXTFILE_KIND_CHANGED}, {0, 2}},
      {2, 3, {WM_TEXTFILE_KIND_CHANGED}, {3}},
      {3, 3, {WM_TEXTFILE_KIND_CHANGED}, {3}},
      {1, 1, {WM_TEXTFILE_KIND_CHANGED}, {1}},
  };
  for (const Case& c : cases) {
    CTextFileExt file(context_, PathOf("a.txt"), 1252);
    // Brings the file to its starting kind; the messages this causes are dropped on the next line.
    file.SetType(c.from);
    messages_.Clear();
    // The unusual answer 7 shows that SetType returns what the receiver of the kind message
    // answered, and not a fixed value.
    messages_.SetAnswer(WM_TEXTFILE_KIND_CHANGED, 7);
    EXPECT_EQ(file.SetType(c.to), 7) << c.from << "->" << c.to;
    const auto sent = messages_.messages();
    ASSERT_EQ(sent.size(), c.messages.size()) << c.from << "->" << c.to;
    for (std::size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].message, c.messages[i]);
      EXPECT_EQ(sent[i].wParam, c.wParams[i]);
      EXPECT_EQ(sent[i].lParam, Param(file));
      EXPECT_FALSE(sent[i].posted);
    }
    EXPECT_EQ(file.GetType(), c.to);
    messages_.SetAnswer(WM_TEXTFILE_KIND_CHANGED, 1);
  }
}

TEST_F(TextFileTest, OnlyARealRenameIsReported) {
  CTextFileExt file(context_, QString(), 1252);
  FakeChildFrame frame;
  messages_.Clear();
  // Going from an empty path to a first one is no rename, so nothing is sent.
  file.SetPath(PathOf("first.txt"));  // the first path
  EXPECT_TRUE(messages_.messages().empty());
  file.AttachFrame(&frame);
  messages_.Clear();
  file.SetPath(PathOf("first.txt"));  // the same path
  EXPECT_TRUE(messages_.messages().empty());
  file.SetPath(PathOf("second.txt"));
  ASSERT_EQ(MessageNumbers(), std::vector<unsigned>{WM_TEXTFILE_RENAMED});
  EXPECT_EQ(messages_.messages()[0].lParam, Param(file));
  // A rename puts the bare file name in the caption, while the tab text holds the code page and
  // the full path.
  EXPECT_EQ(frame.caption, "second.txt");
  EXPECT_EQ(frame.tabText, "[1252] " + PathOf("second.txt"));
}

TEST_F(TextFileTest, ReadAndSaveFailuresAreReportedAndKeepNoBytes) {
  OutputCapture output;
  TextFileContext context{output, prompt_, project_};
  CTextFileExt missing(context, PathOf("missing.txt"), -1);
  EXPECT_FALSE(missing.Load());
  EXPECT_FALSE(missing.GetText().has_value());
  int codePage = 1252;
  EXPECT_FALSE(missing.Redecode(codePage));  // no bytes were kept

  // A folder at the target path makes the save fail whatever rights the user running the test has.
  QDir().mkpath(PathOf("taken"));  // a folder where the file should go
  CTextFileExt blocked(context, PathOf("taken"), 1252);
  blocked.SetText("text");
  EXPECT_FALSE(blocked.Save());
  const QString expected[] = {"Unable to read file \"" + PathOf("missing.txt") + "\".",
                              "Unable to read file \"" + PathOf("missing.txt") + "\".",
                              "Unable to save file \"" + PathOf("taken") + "\"."};
  ASSERT_EQ(output.texts.size(), 3u);  // Load, then GetText trying once more, then Save
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(output.texts[i], expected[i]);
  EXPECT_TRUE(QFileInfo(PathOf("taken")).isDir());
}

TEST_F(TextFileTest, RoundTripsKeepEncodingSignatureAndLineEnds) {
  // The incoming page -1 or -2 leaves the choice to the load: a signature decides, and without one
  // 1252 is used. An explicit page such as 1251 is kept.
  struct Case {
    const char* name;
    // Sizes are given because the UTF-16 rows hold zero bytes, which would otherwise end the array
    // early. Splitting a literal after "\xFE" keeps the following letter "a" from being read as
    // part of the hex number.
    QByteArray bytes;
    int codePageIn;
    int codePage;
    // The empty file counts as having a signature, yet saving it in 1252 must still write no
    // bytes.
    bool signature;
    QString text;
  } const cases[] = {
      {"ansi", QByteArray("caf\xE9\r\nx", 7), -1, 1252, false, QString::fromUtf8("café\r\nx")},
      {"unset page", QByteArray("caf\xE9", 4), -2, 1252, false, QString::fromUtf8("café")},
      {"cyrillic", QByteArray("\xC6\n", 2), 1251, 1251, false, QString::fromUtf8("Ж\n")},
      {"utf-8", QByteArray("\xEF\xBB\xBF\xD0\x96\r\n", 7), -1, 65001, true, QString::fromUtf8("Ж\r\n")},
      {"utf-16 le", QByteArray("\xFF\xFE" "a\0\r\0", 6), -1, 1200, true, "a\r"},
      {"utf-16 be", QByteArray("\xFE\xFF\0a\0\n", 6), -1, 1201, true, "a\n"},
      {"empty file: the fallback page", QByteArray(), -1, 1252, true, ""},
      {"mixed line ends", QByteArray("a\rb\nc\r\nd\n\r", 10), -1, 1252, false, "a\rb\nc\r\nd\n\r"},
  };
  for (const Case& c : cases) {
    auto file = Loaded("round.txt", c.bytes, c.codePageIn);
    EXPECT_EQ(file->GetCodePage(), c.codePage) << c.name;
    EXPECT_EQ(file->HasSignature(), c.signature) << c.name;
    EXPECT_EQ(file->GetText().value_or("<none>"), c.text) << c.name;
    // The source goes away first, so the bytes compared below can only come from Save.
    QFile::remove(PathOf("round.txt"));
    EXPECT_TRUE(file->Save()) << c.name;
    EXPECT_EQ(ReadBytes(PathOf("round.txt")), c.bytes) << c.name;
    EXPECT_TRUE(prompt_.questions().empty()) << c.name;
  }
}

TEST_F(TextFileTest, AnEmptyUtf8FileGetsItsSignature) {
  CTextFileExt file(context_, PathOf("empty.txt"), 65001);
  FakeChildFrame frame;
  file.AttachFrame(&frame);
  // Creating the empty file must discard this draft from the editor and clear the modified flag.
  frame.Type("draft");
  ASSERT_TRUE(file.CreateEmptyFile());
  EXPECT_EQ(ReadBytes(PathOf("empty.txt")), QByteArray("\xEF\xBB\xBF"));
  EXPECT_EQ(frame.text, "");
  EXPECT_FALSE(file.IsModified());
}

TEST_F(TextFileTest, EncodabilityFollowsTheCodePage) {
  // The letter U+0416 exists in 1251 and in the Unicode pages, but not in 1252.
  const struct {
    int codePage;
    bool encodable;
  } cases[] = {{1252, false}, {1251, true}, {65001, true}, {1200, true}};
  for (const auto& c : cases) {
    CTextFileExt file(context_, PathOf("z.txt"), c.codePage);
    file.SetText(QString::fromUtf8("Ж"));
    EXPECT_EQ(file.IsTextEncodable(), c.encodable) << c.codePage;
  }
}

TEST_F(TextFileTest, EncodedTextIsTheSingleBytePicture) {
  CTextFileExt file(context_, PathOf("e.txt"), 1252);
  file.SetText(QString::fromUtf8("é"));
  const char16_t* text = nullptr;
  int units = 0;
  EXPECT_TRUE(file.GetEncodedText(text, 1252, units));
  ASSERT_EQ(units, 1);
  // In 1252 the letter is the single byte 0xE9. Widened as a signed value, -23, it becomes the
  // unit 0xFFE9.
  EXPECT_EQ(text[0], char16_t{0xFFE9});
  // A zero unit closes the text and is not counted in units.
  EXPECT_EQ(text[1], u'\0');
  file.SetText(QString::fromUtf8("Ж"));
  EXPECT_FALSE(file.GetEncodedText(text, 1252, units));
}

TEST_F(TextFileTest, ChangingTheCodePageDecodesTheBytesAgainIntoTheEditor) {
  // The byte 0xC6 is one letter in 1252 and another in 1251, so the decoded text tells which page
  // was used.
  auto file = Loaded("page.txt", QByteArray("\xC6", 1), 1252);
  EXPECT_EQ(file->GetText().value_or(""), QString::fromUtf8("Æ"));
  FakeChildFrame frame;
  file->AttachFrame(&frame);
  frame.Type("edited");
  messages_.Clear();
  // Decoding the loaded bytes again replaces what was typed, and the editor then counts as
  // unmodified.
  file->SetCodePage(1251);
  EXPECT_EQ(MessageNumbers(), std::vector<unsigned>{WM_PROJECT_MODIFIED});
  EXPECT_EQ(file->GetCodePage(), 1251);
  EXPECT_EQ(frame.text, QString::fromUtf8("Ж"));
  EXPECT_FALSE(frame.modified);
  EXPECT_EQ(frame.tabText, "[1251] " + PathOf("page.txt"));
}

TEST_F(TextFileTest, ChangingTheCodePageOfAFileNeverReadKeepsTheEdits) {
  CTextFileExt file(context_, PathOf("new.txt"), 1252);
  FakeChildFrame frame;
  file.AttachFrame(&frame);
  frame.Type("only copy");
  messages_.Clear();
  // The file was never loaded, so there are no bytes to decode. The page and the tab text change,
  // the typed text and its modified flag stay, and the project is not told.
  file.SetCodePage(65001);
  EXPECT_TRUE(messages_.messages().empty());
  EXPECT_EQ(file.GetCodePage(), 65001);
  EXPECT_EQ(frame.text, "only copy");
  EXPECT_TRUE(frame.modified);
  EXPECT_EQ(frame.tabText, "[65001] " + PathOf("new.txt"));
}

TEST_F(TextFileTest, GuidFollowsContentAcrossAttachEditDetachAndSave) {
  CTextFileExt file(context_, PathOf("g.txt"), 1252);
  CTextFileExt other(context_, PathOf("h.txt"), 1252);
  EXPECT_FALSE(file.GetGuid().IsNull());
  EXPECT_NE(file.GetGuid(), other.GetGuid());
  // Serial numbers rise in the order the files are constructed.
  EXPECT_LT(file.GetSerialNumber(), other.GetSerialNumber());

  WriteBytes(PathOf("g.txt"), "text");
  CGuid guid = file.GetGuid();
  ASSERT_TRUE(file.Load());
  EXPECT_NE(file.GetGuid(), guid);  // a load renews

  guid = file.GetGuid();
  // SetRenewGuid returns the previous setting, so this also shows that renewing is on by default.
  // The call with true below returns the false set here.
  EXPECT_TRUE(file.SetRenewGuid(false));
  file.SetModified(true);
  EXPECT_EQ(file.GetGuid(), guid);  // not without the renew flag
  EXPECT_FALSE(file.SetRenewGuid(true));
  file.SetModified(false);
  EXPECT_EQ(file.GetGuid(), guid);  // clearing never renews
  // With the flag on, setting the modified state renews the identifier at once, as no frame is
  // attached.
  file.SetModified(true);
  EXPECT_NE(file.GetGuid(), guid);

  FakeChildFrame frame;
  file.AttachFrame(&frame);
  const CGuid attached = file.GetGuid();
  frame.Type("edit 1");
  frame.Type("edit 2");
  EXPECT_EQ(file.GetGuid(), attached);  // stable while the editor is open
  // Edits made in the editor take effect on the identifier at this point, one renewal for both of
  // them.
  file.AttachFrame(nullptr);
  const CGuid renewed = file.GetGuid();
  EXPECT_NE(renewed, attached);  // the edits renewed it

  file.AttachFrame(&frame);
  const CGuid second = file.GetGuid();
  EXPECT_EQ(second, renewed);
  // The same steps as before, but with a save between the edit and the detach. The text on disk
  // then matches the editor, so the detach must not renew.
  frame.Type("edit 3");
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(file.GetGuid(), second);
  file.AttachFrame(nullptr);
  EXPECT_EQ(file.GetGuid(), second);  // the save set it back to the attached one

  const int serial = file.GetSerialNumber();
  // Reset empties the path and sets the code page to -2, but keeps the identifier, the serial
  // number and the renew setting. The SetRenewGuid call after it returns false because the flag is
  // still off.
  file.SetRenewGuid(false);
  file.Reset();
  EXPECT_EQ(file.GetGuid(), second);
  EXPECT_FALSE(file.SetRenewGuid(true));
  EXPECT_EQ(file.GetSerialNumber(), serial);
  EXPECT_EQ(file.GetPath(), "");
  EXPECT_EQ(file.GetCodePage(), -2);
}

TEST_F(TextFileTest, SavingAFileNeverAttachedKeepsItsGuid) {
  CTextFileExt file(context_, PathOf("s.txt"), 1252);
  file.SetText("text");
  // No frame was ever attached, so there is no attached identifier for the save to go back to; it
  // must leave the present one and not a null one.
  const CGuid guid = file.GetGuid();
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(file.GetGuid(), guid);
  EXPECT_FALSE(file.GetGuid().IsNull());
}

TEST_F(TextFileTest, AttachHandsTheEditorTheFileAndDetachTakesTheMarksBack) {
  auto file = Loaded("a.txt", "one\ntwo\nthree", 1252);
  file->SetBreakpoints({1});
  FakeChildFrame frame;
  // Taken after loading, so the checks below count just the calls made from here on: one for
  // attaching, and one more by the time the marks were changed and the frame detached.
  const int projectCalls = project_.modifiedCalls;
  file->AttachFrame(&frame);
  EXPECT_EQ(frame.file, file.get());
  EXPECT_EQ(frame.text, "one\ntwo\nthree");
  EXPECT_EQ(frame.breakpoints, std::vector<int>{1});
  EXPECT_EQ(frame.kindApplied, 1);
  EXPECT_FALSE(frame.modified);
  // Attaching shows the full path in the caption.
  EXPECT_EQ(frame.caption, PathOf("a.txt"));
  EXPECT_EQ(project_.modifiedCalls, projectCalls + 1);

  FakeChildFrame another;
  // The second frame is ignored, not swapped in; the first must be detached with a null pointer
  // before another can take over.
  file->AttachFrame(&another);  // one frame at a time
  EXPECT_EQ(file->GetFrame(), &frame);
  EXPECT_EQ(another.file, nullptr);

  frame.ToggleMark(2);
  // While a frame is attached, its marks are what the file reports, so a toggle in the editor is
  // seen at once.
  EXPECT_EQ(file->GetBreakpoints(), (std::vector<int>{1, 2}));
  file->AttachFrame(nullptr);
  EXPECT_EQ(frame.file, nullptr);
  EXPECT_EQ(frame.caption, "");
  // The frame is gone by now, so the file must have taken its marks over during the detach.
  EXPECT_EQ(file->GetBreakpoints(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(file->AreBreakpointsChanged());
  EXPECT_EQ(project_.modifiedCalls, projectCalls + 2);
}

TEST_F(TextFileTest, TheBreakpointCopyIsSafeToReadWhileMarksChange) {
  auto file = Loaded("bp.txt", "a\nb\nc\nd\ne", 1252);
  FakeChildFrame frame;
  file->AttachFrame(&frame);
  // The two lists differ in length and share no line, so a copy mixed from both equals neither.
  // Together with the empty list they are the valid states.
  const std::vector<int> first{0, 2};
  const std::vector<int> second{1, 3, 4};
  std::atomic<bool> stop{false};
  std::atomic<int> reads{0};
  std::atomic<int> torn{0};
  // The second thread just counts what it sees in atomics; the expectations are checked on the
  // main thread after the join.
  std::thread parser([&] {
    while (!stop.load()) {
      const std::vector<int> lines = file->BreakpointLinesCopy();
      if (!lines.empty() && lines != first && lines != second) ++torn;
      ++reads;
    }
  });
  for (int i = 0; i < 2000; ++i) {
    // The states rotate by i % 3: cleared, first, second. The last step is 1999, and 1999 % 3 = 1,
    // so the loop ends on first.
    if (i % 3 == 0) {
      file->ClearBreakpoints();
    } else {
      frame.breakpoints.clear();
      file->SetBreakpoints(i % 3 == 1 ? first : second);
    }
  }
  // Let the reader see the last state at least once before it stops.
  const int seen = reads.load();
  while (reads.load() < seen + 2) std::this_thread::yield();
  // Two more reads have finished since the count was taken. The first may have begun before the
  // last change, the second cannot have.
  stop = true;
  parser.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(file->BreakpointLinesCopy(), first);  // the last change (i = 1999)

  // Gutter clicks, edits and detaching publish too.
  frame.ToggleMark(1);
  // The copy keeps the frame's own order, so the line toggled last stands at the end and the list
  // is not sorted.
  EXPECT_EQ(file->BreakpointLinesCopy(), (std::vector<int>{0, 2, 1}));
  // The frame's marks are altered directly here, which the file does not notice. The typing that
  // follows tells it, and it then publishes the new list.
  frame.breakpoints = {4};
  frame.Type("a\nb\nc\nd\ne!");
  EXPECT_EQ(file->BreakpointLinesCopy(), std::vector<int>{4});
  // Altered directly once more; this time the detach has to publish the marks.
  frame.breakpoints = {3};
  file->AttachFrame(nullptr);
  EXPECT_EQ(file->BreakpointLinesCopy(), std::vector<int>{3});
}

TEST_F(TextFileTest, SaveAsStartsInTheFolderOfTheKind) {
  // Kind 1 starts in the project folder with the grm filter, kind 2 in the test files folder with
  // the txt filter.
  const struct {
    int type;
    QString folder;
    QString filter;
  } cases[] = {{1, project_.projectFolder, "    (*.grm) (*.grm)"}, {2, project_.testFilesFolder, "    (*.txt) (*.txt)"}};
  for (const auto& c : cases) {
    // A prompt of its own for each row lets the count of questions start at zero.
    ScriptedPrompt prompt;
    TextFileContext context{messages_, prompt, project_};
    CTextFileExt file(context, PathOf("old.txt"), 1252);
    file.SetType(c.type);
    file.SetText("saved");
    const QString target = c.folder + "new." + (c.type == 1 ? "grm" : "txt");
    prompt.AnswerFiles({target});
    messages_.Clear();
    ASSERT_TRUE(file.SaveAs()) << c.type;
    ASSERT_EQ(prompt.questions().size(), 1u);
    EXPECT_EQ(prompt.questions()[0].caption, "Save As");
    EXPECT_EQ(prompt.questions()[0].mode, kFileDialogSaveAs);
    EXPECT_EQ(prompt.questions()[0].initialFolder, c.folder);
    ASSERT_FALSE(prompt.questions()[0].nameFilters.isEmpty());
    EXPECT_EQ(prompt.questions()[0].nameFilters[0], c.filter);
    EXPECT_EQ(file.GetPath(), target);
    EXPECT_EQ(ReadBytes(target), "saved");
    // The new path is reported as one rename, and the save itself adds no message.
    EXPECT_EQ(MessageNumbers(), std::vector<unsigned>{WM_TEXTFILE_RENAMED});
  }
}

TEST_F(TextFileTest, SaveAsRefusesAPathOfTheProject) {
  CTextFileExt file(context_, PathOf("mine.txt"), 1252);
  file.SetText("mine");
  // The path is known to the project but does not exist on disk, so the refusal must come from
  // asking the project and not from finding a file.
  project_.projectPaths.insert(PathOf("theirs.txt"));
  prompt_.AnswerFiles({PathOf("theirs.txt")});
  EXPECT_FALSE(file.SaveAs());
  ASSERT_EQ(prompt_.questions().size(), 2u);
  // The expected text follows the program's message letter by letter, including its spelling.
  EXPECT_EQ(prompt_.questions()[1].text, "The file \"" + PathOf("theirs.txt") +
                                             "\" allready exist in the project.\nPlease close it first or choose "
                                             "another name.");
  EXPECT_FALSE(QFile::exists(PathOf("theirs.txt")));
  EXPECT_EQ(file.GetPath(), PathOf("mine.txt"));
}

TEST_F(TextFileTest, SaveIntoAMissingFolderUsesTheProjectFolderOnlyWhenTheNameIsFree) {
  // Free: the file goes to the project folder under its name.
  CTextFileExt moved(context_, PathOf("gone/free.txt"), 1252);
  // The folder "gone" does not exist, so the file cannot be written where its path says.
  moved.SetText("moved");
  messages_.Clear();
  ASSERT_TRUE(moved.Save());
  EXPECT_EQ(moved.GetPath(), PathOf("free.txt"));
  EXPECT_EQ(ReadBytes(PathOf("free.txt")), "moved");
  EXPECT_EQ(MessageNumbers(), std::vector<unsigned>{WM_TEXTFILE_RENAMED});

  // Taken on disk, or by a project file: the user is asked for a path, nothing is overwritten.
  WriteBytes(PathOf("taken.txt"), "keep me");
  // One name is taken by a file on disk, the other just by the project, so both checks are
  // covered.
  project_.projectPaths.insert(PathOf("project.txt"));
  for (const QString name : {"taken.txt", "project.txt"}) {
    ScriptedPrompt prompt;
    TextFileContext context{messages_, prompt, project_};
    CTextFileExt file(context, PathOf("gone/") + name, 1252);
    file.SetText("new text");
    // Cancelling the chooser makes Save fail and leaves the path in the missing folder unchanged.
    prompt.Cancel();
    EXPECT_FALSE(file.Save()) << name.toStdString();
    ASSERT_EQ(prompt.questions().size(), 1u) << name.toStdString();
    EXPECT_EQ(prompt.questions()[0].kind, ScriptedPrompt::Kind::kFiles);
    EXPECT_EQ(file.GetPath(), PathOf("gone/") + name);
  }
  EXPECT_EQ(ReadBytes(PathOf("taken.txt")), "keep me");
  EXPECT_FALSE(QFile::exists(PathOf("project.txt")));
}

TEST_F(TextFileTest, TheLossySaveQuestionAndEachAnswer) {
  const QString question = QString::fromUtf8(
      "The text contains characters that cannot be saved using encoding of the file \"lossy.txt\" and will be "
      "lost.\nWould you like to select different valid encoding for this file? ( If you click \"No\" file "
      "encoding will not be changed ).");
  // Names the user's reaction. The two kYes values answer a second question as well, the choice of
  // an encoding.
  enum Script { kCancel, kNo, kYesThenChoose, kYesThenCancel };
  // The text holds a letter that 1252 lacks, so saving there turns it into "?" and writes "a?".
  // Kinds 1 to 3 are asked first, but kind 0 is saved that way without a question. In 65001
  // nothing would be lost, so nothing is asked.
  const struct Case {
    const char* name;
    int type;
    int codePage;
    Script script;
    bool asked;
    bool saved;
    QByteArray bytes;  // on disk after the save
    int codePageAfter;
  } cases[] = {
      {"cancel", 2, 1252, kCancel, true, false, "", 1252},
      {"no: saved lossy", 3, 1252, kNo, true, true, "a?", 1252},
      {"yes: another page", 1, 1252, kYesThenChoose, true, true, "\xEF\xBB\xBF" "a\xD0\x96", 65001},
      {"yes, then cancelled", 2, 1252, kYesThenCancel, true, false, "", 1252},
      {"not a project file", 0, 1252, kCancel, false, true, "a?", 1252},
      {"the page holds it", 2, 65001, kCancel, false, true, "a\xD0\x96", 65001},
  };
  for (const Case& c : cases) {
    // Removes the file the previous row may have saved, so its existence below tells about this
    // row alone.
    QFile::remove(PathOf("lossy.txt"));
    ScriptedPrompt prompt;
    TextFileContext context{messages_, prompt, project_};
    CTextFileExt file(context, PathOf("lossy.txt"), c.codePage);
    // Switches the signature off, so the last row writes plain UTF-8 bytes. Choosing 65001 in the
    // dialog switches it on again, which the row "yes: another page" shows by its leading EF BB
    // BF.
    file.SetSignature(false);
    file.SetType(c.type);
    FakeChildFrame frame;
    file.AttachFrame(&frame);
    frame.Type(QString::fromUtf8("aЖ"));
    switch (c.script) {
      case kCancel: prompt.AnswerMessageBox(IDCANCEL); break;
      case kNo: prompt.AnswerMessageBox(IDNO); break;
      case kYesThenChoose: prompt.AnswerMessageBox(IDYES); prompt.AnswerEncoding(65001); break;
      case kYesThenCancel: prompt.AnswerMessageBox(IDYES); prompt.Cancel(); break;
    }
    messages_.Clear();
    EXPECT_EQ(file.Save(), c.saved) << c.name;
    EXPECT_EQ(!prompt.questions().empty(), c.asked) << c.name;
    if (c.asked) {
      const auto& asked = prompt.questions()[0];
      EXPECT_EQ(asked.text, question) << c.name;
      EXPECT_EQ(asked.caption, "Attention") << c.name;
      EXPECT_EQ(asked.type, MB_YESNOCANCEL | MB_ICONQUESTION) << c.name;
      // The frame is brought forward once, so the user sees which file the question is about.
      EXPECT_EQ(frame.activated, 1) << c.name;
    }
    EXPECT_EQ(QFile::exists(PathOf("lossy.txt")), c.saved) << c.name;
    if (c.saved) {
      EXPECT_EQ(ReadBytes(PathOf("lossy.txt")), c.bytes) << c.name;
    }
    EXPECT_EQ(file.GetCodePage(), c.codePageAfter) << c.name;
    if (c.script == kYesThenChoose) {
      ASSERT_EQ(prompt.questions().size(), 2u);
      CPINFOEXArray encodable;
      // The dialog must offer just the pages that can hold this text, in the order this function
      // lists them. The 2 is the length in UTF-16 units.
      ASSERT_TRUE(CPINFOEXArray::FillEncodableCodePages(u"a\u0416", 2, encodable));
      std::vector<int> expected;
      for (const auto& record : encodable) expected.push_back(record.codePage);
      EXPECT_EQ(prompt.questions()[1].codePages, expected);
      EXPECT_TRUE(file.HasSignature());
      // Choosing another page changes the project, which must be told once.
      EXPECT_EQ(MessageNumbers(), std::vector<unsigned>{WM_PROJECT_MODIFIED});
      EXPECT_EQ(frame.text, QString::fromUtf8("aЖ"));  // chosen, not decoded over the edits
    }
    if (!c.saved) {
      // A save given up must not mark the text as stored.
      EXPECT_TRUE(frame.modified) << c.name;
    }
  }
}

}  // namespace
}  // namespace tarvolex::ide

namespace tarvolex::ide {
namespace {

// Bytes the decoded text does not give back are never written over silently: the load
// warns, and a save over the same file asks first; "No" leaves the file as it was.
TEST_F(TextFileTest, AFileNotReadFaithfullyIsNotSavedOverWithoutConsent) {
  // faithful says whether encoding the decoded text again gives back the same bytes. In "ab\0cd"
  // the text stops at the zero byte, so "cd" would be lost. The three bytes EF B7 90 are U+FDD0,
  // which Qt's text documents use as a frame mark.
  struct Case {
    const char* name;
    QByteArray bytes;
    int codePage;
    bool faithful;
  } const cases[] = {
      {"invalid UTF-8", QByteArray("a\xFF\xC0z", 4), 65001, false},
      {"zero byte: the text ends there", QByteArray("ab\0cd", 5), 1252, false},
      {"UTF-16 with an odd byte count", QByteArray("\xFF\xFE" "a\0b", 5), -1, false},
      {"another page's signature", QByteArray("\xFF\xFE" "a\0", 4), 65001, false},
      {"a code page that does not exist", QByteArray("abc", 3), 4242, false},
      {"frame marks the editor turns into line breaks", QByteArray("a\xEF\xB7\x90" "b", 5), 65001, false},
      {"a lone surrogate in UTF-16 comes back as it was", QByteArray("\xFF\xFE\x00\xD8" "a\0", 6), -1, true},
      {"the UTF-8 signature read in 1252 is text", QByteArray("\xEF\xBB\xBF" "a", 4), 1252, true},
  };
  for (const Case& c : cases) {
    OutputCapture output;
    ScriptedPrompt prompt;
    TextFileContext context{output, prompt, project_};
    WriteBytes(PathOf("odd.txt"), c.bytes);
    CTextFileExt file(context, PathOf("odd.txt"), c.codePage);
    // A load that loses something still succeeds; the loss shows in IsReadFaithfully and in the
    // warning.
    ASSERT_TRUE(file.Load()) << c.name;
    EXPECT_EQ(file.IsReadFaithfully(), c.faithful) << c.name;
    // Searches every output text for the start of the warning, so other output and its order do
    // not matter.
    const bool warned = std::any_of(output.texts.begin(), output.texts.end(), [&](const QString& text) {
      return text.startsWith("WARNING: The file \"" + PathOf("odd.txt") + "\" could not be read without changes");
    });
    EXPECT_EQ(warned, !c.faithful) << c.name;

    FakeChildFrame frame;
    file.AttachFrame(&frame);
    frame.Type(frame.text + "!");
    // Queued for every row, but a faithful row must save without using it, as the check for no
    // questions shows.
    prompt.AnswerMessageBox(IDNO);
    if (c.faithful) {
      EXPECT_TRUE(file.Save()) << c.name;
      EXPECT_TRUE(prompt.questions().empty()) << c.name;
      continue;
    }
    EXPECT_FALSE(file.Save()) << c.name;
    EXPECT_EQ(ReadBytes(PathOf("odd.txt")), c.bytes) << c.name;
    ASSERT_EQ(prompt.questions().size(), 1u) << c.name;
    EXPECT_EQ(prompt.questions()[0].caption, "Attention");
    EXPECT_EQ(prompt.questions()[0].type, MB_YESNO | MB_ICONEXCLAMATION);
    // After "No" the edit is still unsaved, so the frame must stay modified.
    EXPECT_TRUE(frame.modified) << c.name;
  }

  // "Yes" saves; the file then holds what was written and asks no more.
  ScriptedPrompt prompt;
  TextFileContext context{messages_, prompt, project_};
  WriteBytes(PathOf("odd.txt"), QByteArray("ab\0cd", 5));
  CTextFileExt file(context, PathOf("odd.txt"), 1252);
  ASSERT_TRUE(file.Load());
  // One answer is enough for the two saves below, because the second must not ask.
  prompt.AnswerMessageBox(IDYES);
  EXPECT_TRUE(file.Save());
  // With consent the bytes from the zero on are gone, and the file holds exactly the text that was
  // decoded. This makes it faithful from now on.
  EXPECT_EQ(ReadBytes(PathOf("odd.txt")), "ab");
  EXPECT_TRUE(file.IsReadFaithfully());
  EXPECT_TRUE(file.Save());
  EXPECT_EQ(prompt.questions().size(), 1u);

  // Choosing the right code page reads the bytes faithfully again; "save as" elsewhere
  // leaves the original alone and does not ask.
  WriteBytes(PathOf("page.txt"), QByteArray("caf\xE9", 4));
  // The byte E9 opens a longer UTF-8 sequence that never comes, so 65001 cannot read this file
  // faithfully.
  CTextFileExt wrongPage(context, PathOf("page.txt"), 65001);
  ASSERT_TRUE(wrongPage.Load());
  EXPECT_FALSE(wrongPage.IsReadFaithfully());
  // The loaded bytes are decoded again in the new page, so the state can turn from unfaithful to
  // faithful and, with 65001 below, back again.
  wrongPage.SetCodePage(1252);
  EXPECT_TRUE(wrongPage.IsReadFaithfully());
  wrongPage.SetCodePage(65001);
  EXPECT_FALSE(wrongPage.IsReadFaithfully());
  // The save now goes to a path that does not hold the original bytes, so nothing can be lost
  // there.
  wrongPage.SetPath(PathOf("copy.txt"));
  EXPECT_TRUE(wrongPage.Save());
  EXPECT_EQ(ReadBytes(PathOf("page.txt")), QByteArray("caf\xE9", 4));
  // This prompt already holds the one question from the earlier "Yes", so the count stays at 1 if
  // no new one was asked.
  EXPECT_EQ(prompt.questions().size(), 1u);
}

}  // namespace
}  // namespace tarvolex::ide
