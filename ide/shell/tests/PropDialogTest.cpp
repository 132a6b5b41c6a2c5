// The options dialog and its font page, driven offscreen over a fixed font list.
#include "ide/shell/PropDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <set>
#include <tuple>

#include "ide/project/SystemController.h"
#include "ide/text/testing/QtPrinters.h"
#include "ide/text/testing/ScriptedPrompt.h"
#include "ide/text/widgets/TreeCtrlExt.h"

namespace tarvolex::ide {
namespace {

// Two scalable families, a raster one with a few sizes, listed out of order and twice.
class FakeFontSource : public IFontSource {
 public:
  // The order and the repeats matter: the exact double "Courier New" has to collapse into one
  // entry, while "arial" and "Arial" are different strings and both have to survive, so five
  // families become four list entries.
  QList<FontFamily> Families() const override {
    return {{"Courier New", TRUETYPE_FONTTYPE},
            {"Terminal", RASTER_FONTTYPE},
            {"arial", TRUETYPE_FONTTYPE},
            {"Arial", TRUETYPE_FONTTYPE},
            {"Courier New", TRUETYPE_FONTTYPE}};
  }
  // The comparison is case-sensitive, so "arial" and "Arial" are looked up separately. An unknown
  // family such as "Nowhere Sans" gives 0, which Scripts and RendersStyle below take as not
  // installed.
  int FontType(const QString& family) const override {
    for (const FontFamily& known : Families())
      if (known.name == family) return known.fontType;
    return 0;
  }
  // Terminal's sizes are unsorted and hold 9 and 12 twice, so a page has to sort and merge them
  // into 6, 9, 12, 15. The empty list for the other families leaves the page to supply sizes
  // itself.
  QList<int> PointSizes(const QString& family) const override {
    return family == "Terminal" ? QList<int>{12, 9, 12, 15, 6, 9} : QList<int>{};
  }
  QList<FontStyle> Styles(const QString& family) const override {
    if (family == "Courier New") return {{"Regular", 400, false}, {"Bold", 700, false}, {"Italic", 400, true}};
    // The bold face has no name of its own; the style list is expected to show it as "Bold", going
    // by its weight.
    if (family == "Terminal") return {{"Regular", 400, false}, {"", 700, false}};
    // As fontconfig lists a family: its condensed faces first, with the same weights.
    if (family == "arial") return {{"Condensed Bold", 700, false}, {"Condensed", 400, false}};
    return {};
  }
  // "Western" comes twice here as well. A family of type 0 has no scripts at all.
  QList<FontScript> Scripts(const QString& family) const override {
    if (FontType(family) == 0) return {};
    return {{"Western", ANSI_CHARSET}, {"Cyrillic", 204}, {"Western", ANSI_CHARSET}};
  }
  bool RendersStyle(const QString& family, int /*weight*/, bool italic) const override {
    // The raster font can be made bold but not slanted; the others render every style.
    if (FontType(family) == RASTER_FONTTYPE) return !italic;
    return FontType(family) != 0;
  }
  int DpiY() const override { return dpi; }

  // Pages work out heights from this value, so a test that changes it does so before it builds the
  // page. At 96 a height of -16 stands for 16 * 72 / 96 = 12 points.
  int dpi = 96;
};

QStringList Entries(const CSimpleComboBox& list) {
  QStringList entries;
  for (int i = 0; i < list.GetCount(); ++i) entries << list.GetLBText(i);
  return entries;
}

// The user picks an entry of a list, as with a click.
void Choose(CSimpleComboBox& list, const QString& text) {
  const auto found = list.List()->findItems(text, Qt::MatchExactly);
  // A failed ASSERT leaves only this helper, not the test that called it: the failure is recorded,
  // no entry is chosen, and the test runs on.
  ASSERT_EQ(found.size(), 1) << text.toStdString();
  list.List()->setCurrentItem(found.front());
}

// The user replaces the text of the list's field in one edit, as a paste does.
void Type(CSimpleComboBox& list, const QString& text) {
  list.Edit()->selectAll();
  // An input method event with an empty commit string and no preedit text would leave the selected
  // text in place, so clearing the field goes through the Delete key.
  if (text.isEmpty()) {
    QTest::keyClick(list.Edit(), Qt::Key_Delete);
    return;
  }
  // The whole text arrives as one commit. Typed key by key, "13" would first pass through "1", and
  // the page would react to that as well.
  QInputMethodEvent paste;
  paste.setCommitString(text);
  QCoreApplication::sendEvent(list.Edit(), &paste);
}

// fromUtf16 without a length reads up to the terminating zero, so the face name has to be
// terminated within its array.
QString Face(const LOGFONTW& font) { return QString::fromUtf16(font.lfFaceName); }

SystemProperties SampleSettings() {
  SystemProperties settings;
  settings.m_projectsRootFolder = "/home/u/Projects";
  settings.m_msvsVersion = kMsvs2008;
  settings.m_stopOnShift = FALSE;
  settings.m_grammarWndAnimation = TRUE;
  settings.m_availableAppVer = "3.1";
  settings.m_guiType = 7;
  // At 96 dpi -16 shows as 12 points, and the -11 below as 8, since 11 * 72 / 96 = 8.25 is
  // rounded. The tests of the dialog look for these sizes and for the weight 700 as "Bold".
  settings.m_editorFont = MakeLogFont(-16, 400, "Courier New");
  settings.m_parserStackFont = MakeLogFont(-11, 700, "Arial");
  return settings;
}

// The result of save is dropped, so a picture that can't be written does not fail a test.
// TARVO_SCREENSHOT_DIR has to be a string literal, because QStringLiteral takes nothing else.
void SaveScreenshot(QWidget& widget, const char* name) {
  widget.grab().save(QDir(QStringLiteral(TARVO_SCREENSHOT_DIR)).filePath(QString::fromLatin1(name)));
}

// The dialog is handed both members from outside, and each test creates it as a local, so they
// outlive it. GoogleTest builds a new fixture for each test, which keeps prompt answers and dpi
// from leaking into the next one.
class PropDialogTest : public ::testing::Test {
 protected:
  testing::ScriptedPrompt prompt;
  FakeFontSource fonts;
};

TEST_F(PropDialogTest, OpensOnGeneralAndEachNodeShowsItsPage) {
  CPropDialog dialog(prompt, &fonts);
  dialog.SetValues(SampleSettings());
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Properties");

  // topLevelItem gives null for an empty tree; the ASSERT on the count below ends the test before
  // root is dereferenced.
  QTreeWidgetItem* root = dialog.PageTree()->topLevelItem(0);
  ASSERT_EQ(dialog.PageTree()->topLevelItemCount(), 1);
  EXPECT_EQ(root->text(0), "General");
  EXPECT_TRUE(root->isExpanded());
  QStringList children;
  for (int i = 0; i < root->childCount(); ++i) children << root->child(i)->text(0);
  EXPECT_EQ(children, QStringList({"Debug", "Editor Font", "Parser Stack Font"}));
  EXPECT_EQ(dialog.PageTree()->currentItem(), root);
  EXPECT_TRUE(dialog.General().isVisible());
  SaveScreenshot(dialog, "options-general.png");

  const struct {
    const char* node;
    QWidget* page;
    const char* screenshot;
  } pages[] = {{"Debug", &dialog.Debug(), "options-debug.png"},
               {"Editor Font", &dialog.EditorFontPage(), "options-editor-font.png"},
               {"Parser Stack Font", &dialog.StackFontPage(), "options-stack-font.png"}};
  // General was visible before the loop, so checking that it is hidden shows that selecting a node
  // swaps the pages and does not merely add one.
  for (const auto& page : pages) {
    ASSERT_TRUE(dialog.SelectPage(page.node));
    EXPECT_TRUE(page.page->isVisible()) << page.node;
    EXPECT_FALSE(dialog.General().isVisible()) << page.node;
    SaveScreenshot(dialog, page.screenshot);
  }
  CFontPropertiesDialog& stack = dialog.StackFontPage();
  EXPECT_EQ(stack.FontList()->GetWindowText(), "Arial");
  EXPECT_EQ(stack.SizeList()->GetWindowText(), "8");
  EXPECT_EQ(stack.StyleList()->GetWindowText(), "Bold");

  // Opening again starts on General whatever was shown last.
  dialog.hide();
  dialog.show();
  EXPECT_TRUE(dialog.General().isVisible());
}

TEST_F(PropDialogTest, OkStoresWhatThePagesShowAndLeavesTheRestAlone) {
  CPropDialog dialog(prompt, &fonts);
  const SystemProperties before = SampleSettings();
  dialog.SetValues(before);
  dialog.show();

  CPropPageGeneral& general = dialog.General();
  auto* folder = qobject_cast<QLineEdit*>(general.GetDlgItem(CPropPageGeneral::IDC_ROOT_FOLDER));
  auto* version = qobject_cast<QComboBox*>(general.GetDlgItem(CPropPageGeneral::IDC_MSVS_VERSION));
  ASSERT_TRUE(folder && version);
  EXPECT_EQ(folder->text(), "/home/u/Projects");
  EXPECT_EQ(version->currentText(), "MSVS 2008");
  EXPECT_EQ(version->count(), 2);
  // The spaces around the path are deliberate: they have to come back unchanged in the stored
  // folder, which shows that the page does not trim it.
  folder->setText("  /home/u/Work  ");
  version->setCurrentIndex(0);
  qobject_cast<QCheckBox*>(general.GetDlgItem(CPropPageGeneral::IDC_CONFIRM_ENCODING))->click();
  auto* shift = qobject_cast<QCheckBox*>(dialog.Debug().GetDlgItem(CPropPageDebug::IDC_STOP_ON_SHIFT));
  auto* error = qobject_cast<QCheckBox*>(dialog.Debug().GetDlgItem(CPropPageDebug::IDC_STOP_ON_ERROR));
  ASSERT_TRUE(shift && error);
  EXPECT_FALSE(shift->isChecked());
  EXPECT_TRUE(error->isChecked());
  // click() toggles, so the two boxes have to start in opposite states for the expected result:
  // stop on shift goes from off to on, stop on error from on to off.
  shift->click();
  error->click();
  qobject_cast<QPushButton*>(dialog.GetDlgItem(CPropDialog::IDOK_BUTTON))->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  SystemProperties after = before;
  // Changed only after the dialog got its settings with 7. If GetValues wrote back the whole
  // structure it had been given, the 9 would be lost and the comparison below would fail.
  after.m_guiType = 9;  // the dialog does not touch it
  dialog.GetValues(after);
  SystemProperties expected = before;
  expected.m_projectsRootFolder = "  /home/u/Work  ";
  expected.m_msvsVersion = kMsvs2005;
  expected.m_confirmCodePageAtFileOpen = TRUE;
  expected.m_stopOnShift = TRUE;
  expected.m_stopOnError = FALSE;
  expected.m_guiType = 9;
  EXPECT_EQ(after, expected);
}

TEST_F(PropDialogTest, EnterInAPageIsOkAndEscapeIsCancel) {
  for (const bool enter : {true, false}) {
    CPropDialog dialog(prompt, &fonts);
    dialog.SetValues(SampleSettings());
    dialog.show();
    auto* folder = qobject_cast<QLineEdit*>(dialog.General().GetDlgItem(CPropPageGeneral::IDC_ROOT_FOLDER));
    // The edit is made on General and the key is then sent to another page, so Enter has to store
    // the pages that are hidden too, not just the one in view.
    folder->setText("/elsewhere");
    dialog.SelectPage("Editor Font");
    // The key goes to the edit field inside the size list, so it has to get from there to the
    // dialog and must not be swallowed on the way.
    QTest::keyClick(dialog.EditorFontPage().SizeList()->Edit(), enter ? Qt::Key_Return : Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), enter ? QDialog::Accepted : QDialog::Rejected);
    // This reads the page's stored member, not the text of its field. After Escape the field was
    // still edited, but the member has to keep the old folder.
    EXPECT_EQ(dialog.General().m_projectsRootFolder, enter ? "/elsewhere" : "/home/u/Projects");
  }
}

TEST_F(PropDialogTest, BrowseReplacesTheFolderOnlyWhenConfirmed) {
  CPropDialog dialog(prompt, &fonts);
  dialog.SetValues(SampleSettings());
  dialog.show();
  auto* folder = qobject_cast<QLineEdit*>(dialog.General().GetDlgItem(CPropPageGeneral::IDC_ROOT_FOLDER));
  auto* browse = qobject_cast<QPushButton*>(dialog.General().GetDlgItem(CPropPageGeneral::IDC_BROWSE));
  ASSERT_TRUE(browse);
  // The answer is scripted before the click, because the question is asked and answered while
  // click() runs.
  prompt.Cancel();
  browse->click();
  EXPECT_EQ(folder->text(), "/home/u/Projects");
  prompt.AnswerFolder("/srv/grammars");
  browse->click();
  EXPECT_EQ(folder->text(), "/srv/grammars");
  ASSERT_EQ(prompt.questions().size(), 2u);
  EXPECT_EQ(prompt.questions()[0].kind, testing::ScriptedPrompt::Kind::kFolder);
}

// ---- the font page ----

class FontPageTest : public ::testing::Test {
 protected:
  // A page set up with the font, as the options dialog shows it.
  std::unique_ptr<CFontPropertiesDialog> Page(const LOGFONTW& font) {
    auto page = std::make_unique<CFontPropertiesDialog>(fonts);
    // The font is set before OnInitDialog, so the lists are filled around a known font. A page
    // that was given none takes its own widget font instead, as a later test shows.
    page->SetLogFont(&font);
    page->OnInitDialog();
    return page;
  }
  FakeFontSource fonts;
};

TEST_F(FontPageTest, ListsEachFamilyOnceSortedWithItsType) {
  auto page = Page(MakeLogFont(-16, 400, "Courier New"));
  CSimpleComboBox& list = *page->FontList();
  // Sorting ignores case: both spellings of Arial come before "Courier New", whereas a plain
  // comparison would put "arial" after "Terminal".
  EXPECT_EQ(Entries(list), QStringList({"arial", "Arial", "Courier New", "Terminal"}));
  // The item data of a family entry is its font type.
  EXPECT_EQ(list.GetItemData(list.FindStringExact("Terminal")), RASTER_FONTTYPE);
  EXPECT_EQ(list.GetItemData(list.FindStringExact("Courier New")), TRUETYPE_FONTTYPE);
  EXPECT_FALSE(page->FontList()->Images().isNull());
}

TEST_F(FontPageTest, SizesOfScalableAndRasterFonts) {
  auto page = Page(MakeLogFont(-16, 400, "Courier New"));
  // FakeFontSource has no sizes for this family, so the page falls back on its 16 standard ones.
  EXPECT_EQ(Entries(*page->SizeList()), QStringList({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                                                      "26", "28", "36", "48", "72"}));
  EXPECT_EQ(page->SizeList()->GetWindowText(), "12");
  Choose(*page->FontList(), "Terminal");
  EXPECT_EQ(Entries(*page->SizeList()), QStringList({"6", "9", "12", "15"}));
  EXPECT_EQ(page->SizeList()->GetItemData(3), 15);
  // The size shown before stays chosen when the new font has it.
  EXPECT_EQ(page->SizeList()->GetWindowText(), "12");
  // Index 2 in 6, 9, 12, 15 is the entry 12, so the size is really selected in the new list and
  // not just left as text in the field.
  EXPECT_EQ(page->SizeList()->GetCurSel(), 2);
}

TEST_F(FontPageTest, StylesAreTheFontsOwnPlusTheOnesItRenders) {
  auto page = Page(MakeLogFont(-16, 700, "Courier New"));
  CSimpleComboBox& styles = *page->StyleList();
  // The first three are the family's own styles. "Bold Italic" is added because RendersStyle
  // accepts weight 700 with italic.
  EXPECT_EQ(Entries(styles), QStringList({"Regular", "Bold", "Italic", "Bold Italic"}));
  // The item data packs both properties into one number: the weight, plus 0x10000000 when the
  // style is italic.
  EXPECT_EQ(styles.GetItemData(styles.FindStringExact("Bold Italic")), 700 + 0x10000000);
  EXPECT_EQ(styles.GetItemData(styles.FindStringExact("Italic")), 400 + 0x10000000);
  EXPECT_EQ(styles.GetWindowText(), "Bold");

  Choose(styles, "Bold Italic");
  EXPECT_EQ(page->GetLogFont().lfWeight, 700);
  EXPECT_EQ(page->GetLogFont().lfItalic, 1);
  EXPECT_TRUE(page->GetCurrentFont().italic());

  Choose(*page->FontList(), "Terminal");
  // Terminal refuses italic in RendersStyle, so neither italic style is added here.
  EXPECT_EQ(Entries(styles), QStringList({"Regular", "Bold"}));
  // A style the new font lacks stays in the field without a selection.
  EXPECT_EQ(styles.GetWindowText(), "Bold Italic");
  EXPECT_EQ(styles.GetCurSel(), -1);

  // Typed text is matched without regard to case and selects "Bold" at index 1. That also has to
  // clear the italic flag left from "Bold Italic".
  Type(styles, "bold");
  EXPECT_EQ(styles.GetCurSel(), 1);
  EXPECT_EQ(page->GetLogFont().lfWeight, 700);
  EXPECT_EQ(page->GetLogFont().lfItalic, 0);
}

TEST_F(FontPageTest, SetLogFontShowsTheFontItWasGiven) {
  // The height is picked to survive rounding both ways: 13 * 72 / 96 = 9.75 shows as 10 points,
  // and 10 * 96 / 72 = 13.33 gives 13 pixels again. The comparison of whole fonts below relies on
  // it.
  LOGFONTW font = MakeLogFont(-13, 700, "Courier New");
  font.lfItalic = 1;
  font.lfCharSet = 204;
  font.lfUnderline = 1;  // kept through the hidden effect boxes
  auto page = Page(MakeLogFont(-16, 400, "Arial"));
  page->SetLogFont(&font);
  EXPECT_EQ(page->FontList()->GetWindowText(), "Courier New");
  EXPECT_EQ(page->SizeList()->GetWindowText(), "10");
  EXPECT_EQ(page->StyleList()->GetWindowText(), "Bold Italic");
  font.lfWeight = 400;
  page->SetLogFont(&font);
  EXPECT_EQ(page->StyleList()->GetWindowText(), "Italic");
  EXPECT_EQ(page->ScriptList()->GetWindowText(), "Cyrillic");
  EXPECT_EQ(page->GetLogFont(), font);
  EXPECT_EQ(page->Preview()->text(), "AaBbAaAa");
  EXPECT_EQ(page->Preview()->font().pixelSize(), 13);
  EXPECT_TRUE(page->Preview()->font().underline());
}

// Several faces of one weight and slant: the font given is shown with its plain style name,
// not with the first face that happens to share the numbers.
TEST_F(FontPageTest, SetLogFontPrefersThePlainStyleOfTheWeight) {
  auto page = Page(MakeLogFont(-16, 700, "arial"));
  CSimpleComboBox& styles = *page->StyleList();
  // The family brings only the two condensed faces, which stay in front; the four plain styles are
  // added because the source renders them. Weight 700 without italic now fits both "Condensed
  // Bold" and "Bold".
  EXPECT_EQ(Entries(styles), QStringList({"Condensed Bold", "Condensed", "Regular", "Bold", "Italic", "Bold Italic"}));
  EXPECT_EQ(styles.GetWindowText(), "Bold");
  const LOGFONTW regular = MakeLogFont(-16, 400, "arial");
  page->SetLogFont(&regular);
  EXPECT_EQ(styles.GetWindowText(), "Regular");
  // A face chosen by name stays chosen.
  Choose(styles, "Condensed Bold");
  EXPECT_EQ(styles.GetWindowText(), "Condensed Bold");
  // "Bold" has the same weight, so the number alone can't tell the two faces apart; the choice has
  // to be kept by name.
  EXPECT_EQ(page->GetLogFont().lfWeight, 700);
}

TEST_F(FontPageTest, HeightIsMinusMulDivOfSizeAndDpi) {
  const struct {
    int dpi;
    const char* size;
    int height;
  } cases[] = {{96, "10", -13}, {96, "72", -96}, {120, "10", -17}, {72, "9", -9}, {96, "11", -15}};
  for (const auto& c : cases) {
    fonts.dpi = c.dpi;
    // At 120 dpi the starting height -16 already rounds to 10 points (9.6), the size chosen below.
    // The expected -17 therefore has to come from the size, not from the height the page was
    // given.
    auto page = Page(MakeLogFont(-16, 400, "Arial"));
    Choose(*page->FontList(), "Courier New");
    Choose(*page->SizeList(), c.size);
    EXPECT_EQ(page->GetLogFont().lfHeight, c.height) << c.dpi << " " << c.size;
    EXPECT_EQ(Face(page->GetLogFont()), "Courier New");
  }
}

TEST_F(FontPageTest, ClearedOrBadSizeTakesTheFirstListedOne) {
  const struct {
    const char* face;
    const char* typed;
    const char* shown;
    int height;
  } cases[] = {
      {"Courier New", "", "8", -11},  // scalable: the first standard size
      {"Terminal", "", "6", -8},      // raster: its smallest size
      {"Nowhere Sans", "", "10", -13},  // not installed: no sizes, so 10
      {"Courier New", "abc", "8", -11},
      {"Courier New", "-4", "8", -11},
      {"Courier New", "13", "13", -17},  // a size not listed is taken as typed
      {"Courier New", "99999999999", "99999999999", -2184},  // cut to the largest size
  };
  for (const auto& c : cases) {
    auto page = Page(MakeLogFont(-16, 400, c.face));
    Type(*page->SizeList(), c.typed);
    // Unusable text is replaced in the field by the size taken instead. The huge number is not: it
    // stays as typed, while the height is that of 1638 points, 1638 * 96 / 72 = 2184.
    EXPECT_EQ(page->SizeList()->GetWindowText(), c.shown) << c.face << " '" << c.typed << "'";
    EXPECT_EQ(page->GetLogFont().lfHeight, c.height) << c.face << " '" << c.typed << "'";
  }
}

TEST_F(FontPageTest, TypingAFamilyNameChoosesIt) {
  auto page = Page(MakeLogFont(-16, 400, "Courier New"));
  Type(*page->FontList(), "TERMINAL");
  EXPECT_EQ(page->FontList()->GetCurSel(), page->FontList()->FindStringExact("Terminal"));
  EXPECT_EQ(Entries(*page->SizeList()).size(), 4);
  // The font gets the spelling of the list entry, not the capitals that were typed.
  EXPECT_EQ(Face(page->GetLogFont()), "Terminal");
  // A prefix is only text: the lists stay those of the font chosen.
  Type(*page->FontList(), "Cour");
  // Four sizes are still Terminal's; Courier New would list 16.
  EXPECT_EQ(Entries(*page->SizeList()).size(), 4);
}

TEST_F(FontPageTest, WithoutAFontThePageTakesItsOwn) {
  CFontPropertiesDialog page(fonts);
  QFont own("Arial");
  own.setPixelSize(15);
  // The widget font has to be set before OnInitDialog, which is where a page without a given font
  // picks it up. Its 15 pixels are 11.25 points, shown as 11, and 11 points give 14.67, so -15
  // again.
  page.setFont(own);
  page.OnInitDialog();
  EXPECT_EQ(Face(page.GetLogFont()), "Arial");
  EXPECT_EQ(page.SizeList()->GetWindowText(), "11");
  EXPECT_EQ(page.GetLogFont().lfHeight, -15);
}

TEST(FontSourceTest, MulDivRoundsHalfAwayFromZero) {
  // 3 * 1 / 2 = 1.5 goes to 2, and -1.5 to -2. A zero divisor and a result too large for an int
  // both give -1, so a caller can't tell such a failure from a true result of -1.
  const std::tuple<int, int, int, int> cases[] = {
      {10, 96, 72, 13}, {-10, 96, 72, -13}, {3, 1, 2, 2}, {-3, 1, 2, -2}, {1, 1, 3, 0}, {5, 5, 0, -1},
      {0x7FFFFFFF, 2, 1, -1}, {12, 72, 96, 9},
  };
  for (const auto& [a, b, c, result] : cases) EXPECT_EQ(MulDiv(a, b, c), result) << a << "*" << b << "/" << c;
}

// The installed fonts: the scalable ones list the standard sizes, and a page over
// them shows the settings' default editor font whatever the system substitutes.
TEST(FontSourceTest, InstalledFontsFillThePage) {
  QtFontSource fonts;
  const QList<FontFamily> families = fonts.Families();
  ASSERT_FALSE(families.isEmpty());
  // This needs Liberation Mono installed on the machine that runs the test, and the part below
  // needs "Courier" to be absent.
  EXPECT_EQ(fonts.FontType("Liberation Mono"), TRUETYPE_FONTTYPE);
  EXPECT_TRUE(fonts.RendersStyle("Liberation Mono", 700, true));
  // The settings' default "Courier" is not installed here: it keeps its name and
  // gets the sizes of the scalable font drawn in its place.
  CFontPropertiesDialog page(fonts);
  const LOGFONTW courier = MakeLogFont(-16, 400, "Courier");
  page.SetLogFont(&courier);
  page.OnInitDialog();
  EXPECT_EQ(Face(page.GetLogFont()), "Courier");
  // The real screen's dpi is not fixed, so the expected height is worked out as the page does it:
  // pixels to whole points and back. At 96 dpi that is 16 to 12 to 16.
  EXPECT_EQ(page.GetLogFont().lfHeight, -MulDiv(MulDiv(16, 72, fonts.DpiY()), fonts.DpiY(), 72));
  EXPECT_EQ(page.SizeList()->GetCount(), 16);
  EXPECT_EQ(page.StyleList()->GetWindowText(), "Regular");
  Choose(*page.FontList(), "Liberation Mono");
  EXPECT_EQ(page.SizeList()->GetCount(), 16);
  EXPECT_GE(page.StyleList()->FindStringExact("Bold Italic"), 0);
}

}  // namespace
}  // namespace tarvolex::ide
