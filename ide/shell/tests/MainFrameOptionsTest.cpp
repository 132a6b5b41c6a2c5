// The options command of the main frame: OK applies the dialog's values to the
// settings, the engine and the parser-stack panel; Cancel changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "ide/shell/CommandIds.h"
#include "ide/shell/MainFrame.h"
#include "ide/shell/ParserStackCtrl.h"
#include "ide/shell/PropDialog.h"
#include "ide/text/testing/QtPrinters.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

TEST(MainFrameOptions, OkAppliesTheValuesAndCancelChangesNothing) {
  // Both passes make the same edits on a new frame and differ in the button that closes the
  // dialog, so a leak of values through Cancel would show.
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "OK" : "Cancel");
    testing::ScriptedPrompt prompt;
    CMainFrame frame(&prompt);
    ASSERT_EQ(frame.OnCreate(), 0);
    CSystemController& settings = frame.GetSettings();
    settings.m_stopOnShift = TRUE;
    settings.m_projectsRootFolder = "/home/u/Projects";
    settings.m_parserStackFont = MakeLogFont(-11, 400, "Liberation Sans");
    // Passes the stored values on to the engine and the stack panel, so the Cancel pass has a
    // known state to find unchanged.
    frame.ApplyDebugOptions();
    const SystemProperties before = settings;

    bool driven = false;
    // The command opens a modal dialog and does not return until it closes. The timer fires inside
    // the dialog's own event loop, so it must be set before the command is sent.
    QTimer::singleShot(0, &frame, [&] {
      auto* dialog = dynamic_cast<CPropDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_TRUE(dialog->General().isVisible());
      // The box starts checked, so one click clears it.
      qobject_cast<QCheckBox*>(dialog->Debug().GetDlgItem(CPropPageDebug::IDC_STOP_ON_SHIFT))->click();
      dialog->SelectPage("Parser Stack Font");
      QListWidget* sizes = dialog->StackFontPage().SizeList()->List();
      sizes->setCurrentItem(sizes->findItems("12", Qt::MatchExactly).value(0));
      if (confirm) {
        dialog->SelectPage("Editor Font");
        dialog->grab().save(QDir(QStringLiteral(TARVO_SCREENSHOT_DIR)).filePath("options-installed-fonts.png"));
      }
      // Set before the click that closes the dialog; if the lambda returns early, the flag stays
      // false and the test fails below.
      driven = true;
      const int button = confirm ? CPropDialog::IDOK_BUTTON : CPropDialog::IDCANCEL_BUTTON;
      qobject_cast<QPushButton*>(dialog->GetDlgItem(button))->click();
    });
    frame.OnCmdMsg(ID_PROJECT_PROPERTIES);
    ASSERT_TRUE(driven);

    // Points to pixels: at 96 dots per inch, 12 * 96 / 72 = 16. A negative lfHeight means
    // character height, hence the minus sign below.
    const int stackHeight = MulDiv(12, QtFontSource().DpiY(), 72);
    if (confirm) {
      SystemProperties expected = before;
      expected.m_stopOnShift = FALSE;
      expected.m_parserStackFont.lfHeight = -stackHeight;
      EXPECT_EQ(settings, expected);
      EXPECT_FALSE(frame.GetEngine().GetWaitOnAction(GParser::kShift));
      EXPECT_EQ(frame.GetParserStack()->font().pixelSize(), stackHeight);
    } else {
      EXPECT_EQ(static_cast<const SystemProperties&>(settings), before);
      EXPECT_TRUE(frame.GetEngine().GetWaitOnAction(GParser::kShift));
      EXPECT_EQ(frame.GetParserStack()->font().pixelSize(), 11);
    }
  }
}

}  // namespace
}  // namespace tarvolex::ide
