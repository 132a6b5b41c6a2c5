/*
 * Writes generated parser sources and test project files to a temporary folder, reads sources
 * back, and checks bytes, results and messages. Each test fills a CSourceCodeInfo through AddFile,
 * sets its folders and flags, and only then hands it to the reader or writer. Both report lines to
 * the shared OutputLines, while the writer also shows error boxes through the scripted prompt.
 * Lines and boxes pile up across calls, so a test with several steps has to clear them in between.
 */
#include "ide/project/SourceCodeFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ide/text/WindowMessages.h"
#include "ide/text/testing/ScriptedPrompt.h"
#include "platform/testing/TempFolderTest.h"

namespace tarvolex::ide {
namespace {

namespace fs = std::filesystem;

// The main window as the Output pane sees it: the texts, copied while they are valid.
class OutputLines : public IMessageTarget {
 public:
  // The pointer is read as a QString only for WM_OUTPUT_TEXT, since another message may carry
  // something else in lParam.
  LRESULT SendMessage(unsigned message, WPARAM, LPARAM lParam) override {
    if (message == WM_OUTPUT_TEXT) lines.append(*reinterpret_cast<const QString*>(lParam));
    return 1;
  }
  // Posted messages are dropped, so a line counts only if it was sent and its text could be copied
  // during the call.
  void PostMessage(unsigned, WPARAM, LPARAM) override {}
  QStringList lines;
};

SourceFile* AddFile(CSourceCodeInfo& info, const char16_t* name, SourceFile::TYPE type,
                    SourceFile::CATHEGORY category, const char16_t* text, bool ready = true) {
  SourceFile* file = info.AddNewSourceFile();
  file->SetName(name);
  file->Type() = type;
  file->Cathegory() = category;
  file->SetText(text);
  file->ReadyToWrite() = ready ? 1 : 0;
  return file;
}

class SourceCodeFilesTest : public tarvolex::testing::TempFolderTest {
 protected:
  std::u16string Folder(const char* name) const { return QString::fromStdString(Path(name)).toStdU16String(); }
  // Caption and buttons are checked here for every box, so the tests need to compare only the
  // texts.
  QStringList Boxes() const {
    QStringList texts;
    for (const auto& question : prompt.questions()) {
      EXPECT_EQ(question.caption, "Error");
      EXPECT_EQ(question.type, MB_OK | MB_ICONERROR);
      texts.append(question.text);
    }
    return texts;
  }

  // The reader and writer are built from output and prompt, and members are constructed in the
  // order of declaration, so these two must stay first.
  OutputLines output;
  ide::testing::ScriptedPrompt prompt;
  CSourceCodeFileReader reader{output};
  CSourceCodeFileWriter writer{output, prompt};
};

// Each kind in its encoding, line feeds as CR LF (pairs kept), only ready files, each
// category in its folder, and both success lines.
TEST_F(SourceCodeFilesTest, WritesEachFileInItsEncodingAndFolder) {
  CSourceCodeInfo info;
  info.SetCodeFolder(Folder("code"));
  // The test folder lies inside the code folder, so a file put into the wrong one of the two would
  // be noticed.
  info.SetTestProjFolder(Folder("code/Test"));
  info.GenerateParserSource() = 1;
  info.GenerateTestProj() = 1;
  AddFile(info, u"Calc.h", SourceFile::CPP_PARSER_H, SourceFile::REQUIRED_SOURCE, u"a\nb\r\n\u00e9\n");
  AddFile(info, u"Calc.cs", SourceFile::CS_PARSER, SourceFile::REQUIRED_SOURCE, u"x\ny");
  AddFile(info, u"Stale.h", SourceFile::CPP_CONST_H, SourceFile::REQUIRED_SOURCE, u"old", false);
  AddFile(info, u"Test.sln", SourceFile::CS_TEST_SLN, SourceFile::TEST_PROJECT, u"s\n\u00e9");

  EXPECT_TRUE(writer.WriteParserSources(info));
  EXPECT_TRUE(writer.WriteTestProject(info));

  // The file starts with the UTF-8 signature EF BB BF. The single line feed after a gains a CR,
  // while the pair after b is not doubled. The literal is split because the a would otherwise be
  // read as part of the hex escape.
  EXPECT_EQ(Get(Path("code/Calc.h")), "\xEF\xBB\xBF" "a\r\nb\r\n\xC3\xA9\r\n");
  // C# sources are UTF-16 with the low byte first: the signature FF FE, then x, CR, LF and y at
  // two bytes each, 10 bytes in all. The length is given because the text contains zero bytes.
  EXPECT_EQ(Get(Path("code/Calc.cs")), std::string("\xFF\xFEx\0\r\0\n\0y\0", 10));
  EXPECT_FALSE(fs::exists(Path("code/Stale.h")));
  // WriteParserSources leaves out the TEST_PROJECT category, so the solution file appears only in
  // the test folder.
  EXPECT_FALSE(fs::exists(Path("code/Test.sln")));
  EXPECT_EQ(Get(Path("code/Test/Test.sln")), "s\r\n\xE9");
  // Each successful call sends one line, in the order of the calls, and no box.
  EXPECT_EQ(output.lines, QStringList({"Source files were generated/updated successfully. Target folder: \"" +
                                           QString::fromStdU16String(Folder("code")) + "\"",
                                       "Test project was successfully generated. Target folder: \"" +
                                           QString::fromStdU16String(Folder("code/Test")) + "\""}));
  EXPECT_TRUE(prompt.questions().empty());

  // Reading back detects both signatures.
  CSourceCodeInfo back;
  back.SetCodeFolder(Folder("code"));
  AddFile(back, u"Calc.h", SourceFile::CPP_PARSER_H, SourceFile::REQUIRED_SOURCE, u"");
  AddFile(back, u"Calc.cs", SourceFile::CS_PARSER, SourceFile::REQUIRED_SOURCE, u"");
  EXPECT_TRUE(reader.ReadExistingSources(back));
  // Reading does not undo the change of line ends, so the text now has CR LF where the writer was
  // given a single line feed.
  EXPECT_EQ(back.GetSourceFile(0)->GetText(), u"a\r\nb\r\n\u00e9\r\n");
  EXPECT_EQ(back.GetSourceFile(1)->GetText(), u"x\r\ny");

  // A C++ source whose signature an editor dropped keeps its characters.
  Put(Path("code/Calc.h"), "// Gr\xC3\xBC\xC3\x9F" "e\r\n");
  EXPECT_TRUE(reader.ReadExistingSources(back));
  EXPECT_EQ(back.GetSourceFile(0)->GetText(), u"// Gr\u00FC\u00DFe\r\n");
}

TEST_F(SourceCodeFilesTest, NothingToDoIsASuccess) {
  struct Case {
    const char* what;
    const char* codeFolder;
    // In the first row all three flags are on, so the missing code folder alone must stop the
    // work, for the test project as well.
    int generate, update, testProject;
  };
  const Case cases[] = {
      {"no code folder", "", 1, 1, 1},
      {"neither generate nor update", "code", 0, 0, 0},
  };
  for (const Case& row : cases) {
    CSourceCodeInfo info;
    // An empty name leaves the folder unset. Folder("") would give the path of the test's own
    // folder, not an empty one.
    if (*row.codeFolder) info.SetCodeFolder(Folder(row.codeFolder));
    info.SetTestProjFolder(Folder("test"));
    info.GenerateParserSource() = row.generate;
    info.UpdateParserSource() = row.update;
    info.GenerateTestProj() = row.testProject;
    AddFile(info, u"P.h", SourceFile::CPP_PARSER_H, SourceFile::REQUIRED_SOURCE, u"h");
    AddFile(info, u"Test.sln", SourceFile::CPP_TEST_SLN, SourceFile::TEST_PROJECT, u"s");
    // Reading is a success without a code folder. The other row names a folder that does not
    // exist, which reading reports as a failure, so it is not asked there.
    if (!*row.codeFolder) {
      EXPECT_TRUE(reader.ReadExistingSources(info)) << row.what;
    }
    EXPECT_TRUE(writer.WriteParserSources(info)) << row.what;
    EXPECT_TRUE(writer.WriteTestProject(info)) << row.what;
    EXPECT_FALSE(fs::exists(Path("code"))) << row.what;
    EXPECT_FALSE(fs::exists(Path("test"))) << row.what;
  }
  // Having nothing to do is also silent: no success line and no box.
  EXPECT_TRUE(output.lines.isEmpty()) << output.lines.join('\n').toStdString();
  EXPECT_TRUE(prompt.questions().empty());
}

TEST_F(SourceCodeFilesTest, AMissingCodeFolderIsReportedByReadingAndCreatedByWriting) {
  CSourceCodeInfo info;
  // Three levels are missing, so the writer has to create the parents too.
  info.SetCodeFolder(Folder("a/b/c"));
  info.GenerateParserSource() = 1;
  AddFile(info, u"P.h", SourceFile::CPP_PARSER_H, SourceFile::REQUIRED_SOURCE, u"h");
  EXPECT_FALSE(reader.ReadExistingSources(info));
  ASSERT_EQ(output.lines.size(), 1);
  EXPECT_EQ(output.lines[0], "The target folder: \"" + QString::fromStdU16String(Folder("a/b/c")) +
                                 "\" does not exist.\nSource files can not be read.");
  EXPECT_FALSE(info.GetSourceFile(0)->Exist());

  EXPECT_TRUE(writer.WriteParserSources(info));
  EXPECT_EQ(Get(Path("a/b/c/P.h")), "\xEF\xBB\xBF" "h");

  // The folder is there now, but none of the sources (a first generation): nothing read,
  // nothing reported as read.
  output.lines.clear();
  CSourceCodeInfo fresh;
  fresh.SetCodeFolder(Folder("a/b/c"));
  AddFile(fresh, u"Q.h", SourceFile::CPP_PARSER_H, SourceFile::REQUIRED_SOURCE, u"");
  AddFile(fresh, u"Q.cpp", SourceFile::CPP_PARSER_CPP, SourceFile::REQUIRED_SOURCE, u"");
  // FALSE here means that no source was found. Callers cannot tell it from a failure by the
  // result, only by the absence of a line.
  EXPECT_FALSE(reader.ReadExistingSources(fresh));
  EXPECT_TRUE(output.lines.isEmpty()) << output.lines.join('\n').toStdString();
}

// A file that is there but cannot be read (a dangling link here) fails the reading
// wherever it stands, and stays "existing"; a file that is not there is simply missing.
TEST_F(SourceCodeFilesTest, AnUnreadableSourceFailsTheReadingAndCountsAsExisting) {
  struct Case {
    const char* what;
    bool unreadableFirst;
  };
  for (const Case row : {Case{"unreadable last", false}, Case{"unreadable first", true}}) {
    // The previous row's folder must go first, because creating the link again would fail on the
    // existing one.
    fs::remove_all(Path("code"));
    fs::create_directories(Path("code"));
    Put(Path("code/Good.h"), "good");
    // The name exists but opening it fails, whatever rights the test runs with, which removed read
    // permissions would not ensure for root.
    fs::create_symlink(Path("nowhere"), Path("code/Bad.cpp"));
    CSourceCodeInfo info;
    info.SetCodeFolder(Folder("code"));
    auto addGood = [&] { AddFile(info, u"Good.h", SourceFile::CPP_PARSER_H, SourceFile::REQUIRED_SOURCE, u""); };
    // The text starts as "stale" to show that a failed read empties it and does not leave the old
    // content in place.
    auto addBad = [&] { AddFile(info, u"Bad.cpp", SourceFile::CPP_PARSER_CPP, SourceFile::REQUIRED_SOURCE, u"stale"); };
    if (row.unreadableFirst) addBad();
    addGood();
    if (!row.unreadableFirst) addBad();
    AddFile(info, u"Absent.h", SourceFile::CPP_CONST_H, SourceFile::REQUIRED_SOURCE, u"");
    output.lines.clear();

    EXPECT_FALSE(reader.ReadExistingSources(info)) << row.what;
    // There is one line for Bad.cpp and nothing else: no success line although Good.h was read,
    // and no word about Absent.h.
    ASSERT_EQ(output.lines.size(), 1) << row.what;
    EXPECT_TRUE(output.lines[0].startsWith("Unable to read file. Reason: ")) << row.what;
    // The files are looked up by type because their positions differ between the two rows.
    const SourceFile* good = info.GetSourceFile(SourceFile::CPP_PARSER_H);
    const SourceFile* bad = info.GetSourceFile(SourceFile::CPP_PARSER_CPP);
    EXPECT_EQ(good->GetText(), u"good");
    EXPECT_TRUE(good->Exist());
    // Exist tells a file that is there but unreadable from one that is absent, which its empty
    // text alone would not.
    EXPECT_TRUE(bad->Exist()) << row.what;
    EXPECT_EQ(bad->GetText(), u"") << row.what;
    EXPECT_FALSE(info.GetSourceFile(SourceFile::CPP_CONST_H)->Exist());
  }

  // Without the unreadable one: read, and the success line.
  CSourceCodeInfo info;
  // The folder still holds the last row's files, Bad.cpp included. It does no harm now because
  // only files listed in the info are read.
  info.SetCodeFolder(Folder("code"));
  AddFile(info, u"Good.h", SourceFile::CPP_PARSER_H, SourceFile::REQUIRED_SOURCE, u"");
  AddFile(info, u"Absent.h", SourceFile::CPP_CONST_H, SourceFile::REQUIRED_SOURCE, u"");
  output.lines.clear();
  // One source read is enough for success: the absent one neither fails the reading nor adds a
  // line.
  EXPECT_TRUE(reader.ReadExistingSources(info));
  EXPECT_EQ(output.lines, QStringList({"Source files from the target folder \"" +
                                       QString::fromStdU16String(Folder("code")) + "\" were read successfully."}));
}

TEST_F(SourceCodeFilesTest, FailuresAreReportedInBoxesAndLines) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& root)> prepare;
    bool testProject;  // which writer call
    const char* codeFolder;
    const char* testFolder;
    // A trailing "*" marks a text that goes on with the system's reason, which is matched only as
    // a prefix.
    QStringList boxes;  // with "<code>" and "<test>" standing for the folders
    QStringList lines;
    const char* written;  // a file the failed call still wrote, if any
  };
  // A file that fails does not stop the others: A.h or Test.sln fails first, and B.h or Test.cpp
  // is still written. That gives a box for the file and a summary as both box and line. A folder
  // that cannot be created ends the call with one box and no line.
  const Case cases[] = {
      {"a source whose name a folder takes",
       [](const fs::path& root) { fs::create_directories(root / "code/A.h"); },
       false, "code", "test",
       {"Unable to write file: \"<code>/A.h\".\nReason: \"*", "There were problems while generating source files."},
       {"There were problems while generating source files."}, "code/B.h"},
      {"a code folder below a file", [](const fs::path& root) { Put(root / "file", "x"); }, false, "file/code", "test",
       {"Unable to create target folder: \"<code>\".\nSource files will not be generated."}, {}, nullptr},
      {"a test file whose name a folder takes",
       [](const fs::path& root) { fs::create_directories(root / "test/Test.sln"); },
       true, "code", "test",
       {"Unable to write file: \"<test>/Test.sln\".\nReason: \"*",
        "There were problems while generating test project files."},
       {"There were problems while generating test project files."}, "test/Test.cpp"},
      {"a test folder below a file", [](const fs::path& root) { Put(root / "file", "x"); }, true, "code", "file/t",
       {"Unable to create target folder: \"<test>\".\nTest project source files will not be generated."}, {}, nullptr},
      // An empty test folder would put the files at the root of the file system.
      {"an empty test folder", [](const fs::path&) {}, true, "code", "",
       {"Unable to create target folder: \"\".\nTest project source files will not be generated."}, {}, nullptr},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    // Leftovers of the previous row would change the outcome, for example a plain file named
    // "file" or a folder in the place of A.h.
    for (const char* name : {"code", "test", "file"}) fs::remove_all(Path(name));
    row.prepare(fs::path(Path("")));
    output.lines.clear();
    // The prompt is emptied by assignment because the writer was built with this object and keeps
    // using it.
    prompt = {};
    CSourceCodeInfo info;
    info.SetCodeFolder(Folder(row.codeFolder));
    // As above, an empty name leaves the folder unset, since Folder("") is the path of the test's
    // folder.
    if (*row.testFolder) info.SetTestProjFolder(Folder(row.testFolder));
    // Both flags are on in every row, so the call chosen by testProject has work to do and the
    // failure comes from the prepared folder.
    info.GenerateParserSource() = 1;
    info.GenerateTestProj() = 1;
    AddFile(info, u"A.h", SourceFile::CPP_PARSER_H, SourceFile::REQUIRED_SOURCE, u"a");
    AddFile(info, u"B.h", SourceFile::CPP_CONST_H, SourceFile::REQUIRED_SOURCE, u"b");
    AddFile(info, u"Test.sln", SourceFile::CPP_TEST_SLN, SourceFile::TEST_PROJECT, u"s");
    AddFile(info, u"Test.cpp", SourceFile::CPP_TEST_CPP, SourceFile::TEST_PROJECT, u"t");

    EXPECT_FALSE(row.testProject ? writer.WriteTestProject(info) : writer.WriteParserSources(info));
    const QStringList boxes = Boxes();
    // The loop reads row.boxes at the same index, so the counts have to match before it starts.
    ASSERT_EQ(boxes.size(), row.boxes.size()) << boxes.join('\n').toStdString();
    for (qsizetype i = 0; i < boxes.size(); ++i) {
      QString expected = row.boxes[i];
      expected.replace("<code>", QString::fromStdU16String(Folder(row.codeFolder)));
      expected.replace("<test>", *row.testFolder ? QString::fromStdU16String(Folder(row.testFolder)) : QString());
      if (expected.endsWith('*')) {
        expected.chop(1);
        EXPECT_TRUE(boxes[i].startsWith(expected)) << boxes[i].toStdString();
        // The prefix ends with an opening quote. An empty reason would add just the closing quote,
        // one character, so more than one must follow.
        EXPECT_GT(boxes[i].size(), expected.size() + 1);  // the system's reason follows
      } else {
        EXPECT_EQ(boxes[i], expected);
      }
    }
    EXPECT_EQ(output.lines, row.lines);
    // A null pointer stands for the rows in which the folder itself fails, so there is no file to
    // look for.
    if (row.written) {
      EXPECT_TRUE(fs::is_regular_file(Path(row.written))) << row.written;
    }
  }
}

}  // namespace
}  // namespace tarvolex::ide
