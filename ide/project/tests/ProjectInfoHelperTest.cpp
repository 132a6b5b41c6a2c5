// The project file: a golden round trip, the write rules and odd inputs.
#include "ide/project/ProjectInfoHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/CPINFOEXArray.h"
#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/text/testing/QtPrinters.h"

namespace tarvolex::ide {
namespace {

// One target with a class, folders and the given files.
CSourceCodeInfo Target(const char16_t* className, std::initializer_list<std::pair<const char16_t*, SourceFile::TYPE>> files) {
  // The targets use REQUIRED_SOURCE because a file listed in a project file is read back with that
  // category, as the java case further down checks.
  CSourceCodeInfo target;
  target.SetClassName(className);
  target.SetCodeFolder(u"./Parser");
  target.SetTestProjFolder(u"./TestProject");
  for (const auto& [name, type] : files) {
    SourceFile* file = target.AddNewSourceFile();
    file->SetName(name);
    file->Type() = type;
    file->Cathegory() = SourceFile::REQUIRED_SOURCE;
  }
  return target;
}

// The base fixture moves HOME, XDG_CONFIG_HOME and the registry into the test's folder. Path and
// QPath give the same location there, one as std::string for the file helpers and one as QString
// for the helper under test.
class ProjectInfoHelperTest : public testing::RegistryTest {
 protected:
  // Three files inside and outside the project folder, both roles, four targets.
  ProjectInfo FullProject() const {
    ProjectInfo info;
    // The ampersand and angle brackets have to be escaped in XML, so this name checks the escaping
    // on writing and its reversal on reading.
    info.name = QStringLiteral("Calc & <Co>");
    info.codePage = 1252;
    TestFileInfo grammar;
    grammar.path = QPath("proj/Calc.grm");
    grammar.codePage = 65001;
    grammar.breakpoints = {4};
    TestFileInfo test;
    // This file sets no code page, so its default makes the round trip too, next to the explicit
    // 65001 above and the negative -2 below.
    test.path = QPath("proj/TestFiles/TestFile_1.txt");
    test.breakpoints = {3, 7, 12};
    test.batch = TRUE;
    TestFileInfo outside;
    outside.path = QStringLiteral("/srv/shared/Common.txt");
    outside.codePage = -2;
    outside.window = FALSE;
    info.files = {grammar, test, outside};
    // Both indexes count positions in info.files: 0 is Calc.grm and 1 is TestFile_1.txt.
    // Common.txt at position 2 has no role, so the order of the list above must not change without
    // them.
    info.grammarIndex = 0;
    info.activeTestIndex = 1;
    info.cppTarget = Target(u"CalcParser", {{u"CalcParser.h", SourceFile::CPP_PARSER_H}, {u"CalcParser.cpp", SourceFile::CPP_PARSER_CPP}});
    info.csTarget = Target(u"CalcCs", {{u"CalcCs.cs", SourceFile::CS_PARSER}});
    info.javaTarget = Target(u"CalcJava", {{u"CalcJava.java", SourceFile::JAVA_PARSER}});
    info.vbTarget = Target(u"CalcVb", {{u"CalcVb.vb", SourceFile::VB_PARSER}});
    return info;
  }

  // Parses a project file of the given text.
  BOOL Read(const std::string& text, ProjectInfo& info) {
    // The same file is overwritten on each call, so a test can feed many texts in a row without
    // one reaching the next.
    Put(Path("read.vproj"), text);
    return CProjectInfoHelper().ReadProjectFile(QPath("read.vproj"), info);
  }
};

TEST_F(ProjectInfoHelperTest, AFullProjectMatchesItsGoldenFileAndReadsBack) {
  // The project file goes into the same folder as two of its three files, so those two can be
  // stored relative to it while the third lies elsewhere.
  std::filesystem::create_directories(folder_ / "proj");
  const ProjectInfo info = FullProject();
  CProjectInfoHelper helper;
  ASSERT_TRUE(helper.WriteProjectFile(QPath("proj/Calc.vproj"), info));

  const std::string golden = std::string(TARVO_TEST_DATA_DIR) + "/golden/project-file/full.vproj";
  const std::string written = Get(Path("proj/Calc.vproj"));
  // Only the exact value "1" rewrites the golden file. That run skips the comparison, but the
  // reading checks below still apply to what was written.
  if (const char* update = std::getenv("TARVO_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    Put(golden, written);
  } else {
    EXPECT_EQ(written, Get(golden)) << "rewrite with the update-project-golden target after checking the change";
  }

  ProjectInfo read;
  ASSERT_TRUE(helper.ReadProjectFile(QPath("proj/Calc.vproj"), read));
  EXPECT_EQ(read.name, info.name);
  EXPECT_EQ(read.codePage, 1252);
  EXPECT_EQ(read.grammarIndex, 0);
  EXPECT_EQ(read.activeTestIndex, 1);
  // The loop below indexes read.files up to 2, so a wrong count has to end the test here.
  ASSERT_EQ(read.files.size(), 3u);
  // Paths do not come back as they were given. The absolute path of proj/Calc.grm is read as
  // "./Calc.grm", relative to the project file, while the one outside stays absolute. They are
  // therefore compared with literals and not with info.files.
  const QString paths[] = {"./Calc.grm", "./TestFiles/TestFile_1.txt", "/srv/shared/Common.txt"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read.files[i].path, paths[i]);
    EXPECT_EQ(read.files[i].breakpoints, info.files[i].breakpoints);
    EXPECT_EQ(read.files[i].codePage, info.files[i].codePage);
    EXPECT_EQ(read.files[i].batch, info.files[i].batch);
    EXPECT_EQ(read.files[i].window, info.files[i].window);
  }
  EXPECT_TRUE(read.cppTarget == info.cppTarget);
  EXPECT_TRUE(read.csTarget == info.csTarget);
  EXPECT_TRUE(read.javaTarget == info.javaTarget);
  EXPECT_TRUE(read.vbTarget == info.vbTarget);
}

TEST_F(ProjectInfoHelperTest, AnEmptyProjectWritesOnlyNameAndCodePage) {
  ProjectInfo info;
  info.name = QStringLiteral("Empty");
  info.codePage = 1251;
  // One target is explicitly NIL and the other three are left as constructed. Neither kind may
  // produce a code element.
  info.vbTarget = CSourceCodeInfo::NIL;
  ASSERT_TRUE(CProjectInfoHelper().WriteProjectFile(QPath("e.vproj"), info));
  // The whole file is compared byte for byte, which also pins the CR LF after the declaration and
  // at the end, and the separate closing tag for a project without children.
  EXPECT_EQ(Get(Path("e.vproj")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<project name=\"Empty\" cp=\"1251\"></project>\r\n");
}

TEST_F(ProjectInfoHelperTest, AFailedWriteLeavesTheOldFileWhole) {
  // A name so long that the temporary file beside it cannot be made, even by root.
  const std::string name = std::string(244, 'p') + ".vproj";
  // The name has 244 + 6 = 250 characters. That still fits the usual limit of 255 bytes for a file
  // name, so the old file can be made, but a temporary name has only five bytes to add.
  Put(Path(name.c_str()), "old");
  ProjectInfo info;
  info.name = QStringLiteral("new");
  EXPECT_FALSE(CProjectInfoHelper().WriteProjectFile(QPath(name.c_str()), info));
  EXPECT_EQ(Get(Path(name.c_str())), "old");
  int files = 0;  // and nothing else is left behind
  // The fixture has put its home and config folders here as well, so only regular files count. The
  // one expected is the old project file.
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST_F(ProjectInfoHelperTest, OddAndMalformedFilesReadAsTheyShould) {
  struct Case {
    const char* what;
    std::string body;  // inside <project name="n" cp="866"> unless it starts with "<?"
    BOOL result;
    // The check runs after a failed read too, because what is left in the ProjectInfo then is part
    // of the contract.
    std::function<void(const ProjectInfo&)> check;
  };
  // For example, file("cp=\"1250x\"", "./a/b.txt") gives a fileinfo element with that attribute
  // around a path element holding "./a/b.txt".
  const auto file = [](const std::string& attributes, const std::string& children) {
    return "<fileinfo " + attributes + "><path>" + children + "</path></fileinfo>";
  };
  const Case cases[] = {
      {"batch and wnd read exactly", file("batch=\"True\" wnd=\"FALSE\"", "a.txt") + file("batch=\"true\" wnd=\"false\"", "b.txt"),
       TRUE,
       [](const ProjectInfo& p) {
         ASSERT_EQ(p.files.size(), 2u);
         // Only the lower-case words count. "True" leaves batch off and "FALSE" leaves the window
         // on, which are the defaults, while the second entry changes both.
         EXPECT_FALSE(p.files[0].batch);
         EXPECT_TRUE(p.files[0].window);
         EXPECT_TRUE(p.files[1].batch);
         EXPECT_FALSE(p.files[1].window);
         EXPECT_EQ(p.files[0].codePage, -1);
         EXPECT_TRUE(p.files[0].breakpoints.IsEmpty());
       }},
      {"a code element first does not shift the roles",
       "<code type=\"cpp\"><class>P</class></code><code type=\"CPP\"><class>Q</class></code>" + file("", "t.txt") +
           file("type=\"grammar\"", "g.grm") + file("type=\"Test\"", "u.txt"),
       TRUE,
       [](const ProjectInfo& p) {
         // Roles count fileinfo elements only: the two code elements are passed over, t.txt is 0
         // and g.grm is 1. "Test" and "CPP" are not accepted in that letter case, so there is no
         // active test and the class stays P.
         EXPECT_EQ(p.grammarIndex, 1);
         EXPECT_EQ(p.activeTestIndex, -1);
         EXPECT_EQ(p.cppTarget.GetClassNameW(), u"P");
       }},
      {"only source extensions are target files",
       "<code type=\"java\"><files><file>x.h</file><other>x.CPP</other><file>x.txt</file><file>noext</file></files>"
       "<code_folder> ./out </code_folder></code>",
       TRUE,
       [](const ProjectInfo& p) {
         // The extension decides, not the element name: x.h and x.CPP count, the latter despite
         // its case and its "other" tag, while x.txt and noext are dropped. The type follows the
         // extension too, even within a java target.
         ASSERT_EQ(p.javaTarget.GetSourceFileCount(), 2);
         EXPECT_EQ(p.javaTarget.GetSourceFile(0)->Type(), SourceFile::CPP_PARSER_H);
         EXPECT_EQ(p.javaTarget.GetSourceFile(1)->Type(), SourceFile::CPP_PARSER_CPP);
         EXPECT_EQ(p.javaTarget.GetSourceFile(1)->Cathegory(), SourceFile::REQUIRED_SOURCE);
         EXPECT_EQ(p.javaTarget.GetCodeFolder(), u"./out");
       }},
      {"relative paths read with either separator",
       file("", ".\\TestFiles\\TestFile_1.txt") + file("cp=\"1250x\"", "./a/b.txt") + file("", "/abs/odd\\name.txt"),
       TRUE,
       [](const ProjectInfo& p) {
         ASSERT_EQ(p.files.size(), 3u);
         // Backslashes become slashes in relative paths only. In the absolute path below, the
         // backslash stays as part of the file name.
         EXPECT_EQ(p.files[0].path, QStringLiteral("./TestFiles/TestFile_1.txt"));
         EXPECT_EQ(p.files[1].path, QStringLiteral("./a/b.txt"));
         // The number is read up to the first character that is not a digit, so "1250x" gives
         // 1250.
         EXPECT_EQ(p.files[1].codePage, 1250);
         EXPECT_EQ(p.files[2].path, QStringLiteral("/abs/odd\\name.txt"));
       }},
      {"an entry without path is dropped, the rest still read",
       "<fileinfo type=\"grammar\"><breakpoints>1</breakpoints></fileinfo>" + file("type=\"test\"", "t.txt"), FALSE,
       [](const ProjectInfo& p) {
         ASSERT_EQ(p.files.size(), 1u);
         EXPECT_EQ(p.files[0].path, QStringLiteral("t.txt"));
         // The dropped entry had the grammar role, so no grammar remains, and t.txt moves up to
         // index 0. The result is FALSE although the rest was read.
         EXPECT_EQ(p.grammarIndex, -1);
         EXPECT_EQ(p.activeTestIndex, 0);
         EXPECT_EQ(p.name, QStringLiteral("n"));
       }},
      {"root of another case", "<?xml version=\"1.0\"?><Project name=\"x\">" + file("", "a.txt") + "</Project>", FALSE,
       [](const ProjectInfo& p) {
         // The root name must match in letter case. On this failure the file list is emptied, but
         // the name keeps its earlier value.
         EXPECT_TRUE(p.files.empty());
         EXPECT_EQ(p.name, QStringLiteral("kept"));
       }},
      {"not XML", "<?xml version=\"1.0\"?><project", FALSE, [](const ProjectInfo& p) { EXPECT_TRUE(p.files.empty()); }},
      {"no cp: the ANSI page", "<?xml version=\"1.0\"?><project name=\"x\"/>", TRUE,
       [](const ProjectInfo& p) { EXPECT_EQ(p.codePage, GetACP()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectInfo info;
    // The object starts with stale values so that the checks can tell what a read resets from what
    // it leaves alone.
    info.name = QStringLiteral("kept");
    info.files.resize(2);
    info.grammarIndex = 1;
    info.activeTestIndex = 0;
    // rfind with position 0 only matches at the start, so it tests for a prefix: bodies starting
    // with "<?" are whole files and the others get the usual root.
    const std::string text =
        c.body.rfind("<?", 0) == 0 ? c.body : "<?xml version=\"1.0\"?>\r\n<project name=\"n\" cp=\"866\">" + c.body + "</project>";
    EXPECT_EQ(Read(text, info), c.result);
    // A failing ASSERT in the check returns from that function only, so the remaining cases still
    // run.
    c.check(info);
  }
}

TEST(ProjectBreakpoints, TextInBothDirections) {
  // A repeated number and empty parts are dropped, but a part without leading digits counts as 0:
  // "x9" gives 0, while "8x" gives 8. The order of the text is kept.
  const std::pair<const char*, CIntArrayEx> cases[] = {
      {"3, 7,3,,12", {3, 7, 12}}, {"", {}}, {" , ,", {}}, {"-2,+5,x9,8x", {-2, 5, 0, 8}},
  };
  for (const auto& [text, expected] : cases) {
    // The 99 must be gone after every case, including the empty text: parsing replaces the list
    // and does not add to it.
    CIntArrayEx list{99};
    CProjectInfoHelper::ParseBreakpoints(QString::fromLatin1(text), list);
    EXPECT_EQ(list, expected) << text;
  }
  EXPECT_EQ(CProjectInfoHelper::FormatBreakpoints({3, 7, 12}), QStringLiteral("3,7,12"));
  EXPECT_EQ(CProjectInfoHelper::FormatBreakpoints({}), QString());
}

}  // namespace
}  // namespace tarvolex::ide
