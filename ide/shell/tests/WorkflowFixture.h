// The main frame with a project made as the new-project dialog's defaults make it
// ("Calc", preset from the templates, code page 1252), a fixed clock and scripted
// prompts; commands run through the frame's routing and the tests wait for the frame's
// window messages, never for time.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDockWidget>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <map>
#include <memory>

#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/shell/ChildFrameWnd.h"
#include "ide/shell/CommandIds.h"
#include "ide/shell/MainFrame.h"
#include "ide/shell/OutputView.h"
#include "ide/text/RtEditCtrl.h"
#include "ide/text/TextFile.h"
#include "ide/text/WindowMessages.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide::testing {

// Counts the window messages delivered to the frame's message target, by number.
class MessageCounter : public QObject {
 public:
  int Count(unsigned message) const {
    auto found = m_counts.find(message);
    return found == m_counts.end() ? 0 : found->second;
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    ++m_counts[static_cast<unsigned>(event->type())];
    return false;
  }

 private:
  std::map<unsigned, int> m_counts;
};

class WorkflowTest : public RegistryTest {
 protected:
  static constexpr char kStamp[] = "12:00:00,  01 January 2027";

  void SetUp() override {
    RegistryTest::SetUp();
    frame_ = std::make_unique<CMainFrame>(&prompt_);
    ASSERT_EQ(frame_->OnCreate(), 0);
    frame_->resize(1200, 800);
    frame_->show();
    frame_->SetClock([] { return QDateTime(QDate(2027, 1, 1), QTime(12, 0, 0)); });
    frame_->GetMessageTarget().installEventFilter(&counter_);
    Project().SetTemplateFolder(QStringLiteral(TARVO_TEMPLATE_DIR));
    const QString folder = QPath("Work/Calc");
    ASSERT_TRUE(Project().CreateProject(folder, "Calc", folder + "/Calc.vproj", true, 1252));
    ASSERT_NE(Grammar(), nullptr);
    ASSERT_NE(TestFile(), nullptr);
  }

  void TearDown() override {
    if (frame_) {
      frame_->GetMessageTarget().removeEventFilter(&counter_);
      frame_.reset();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegistryTest::TearDown();
  }

  CProjectController& Project() { return frame_->GetProjectController(); }
  ITextFile* Grammar() { return Project().GetGrammarFile(); }
  ITextFile* TestFile() { return Project().GetActiveTestFile(); }

  // The command as a menu or toolbar runs it.
  void Command(int id) { frame_->OnCmdMsg(id); }

  // Delivers events until the frame has received `count` messages of the number in all.
  bool WaitFor(unsigned message, int count) {
    const QDeadlineTimer deadline(120000);
    while (counter_.Count(message) < count) {
      if (deadline.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // The rest of what was posted with it (parser messages, progress).
    QCoreApplication::processEvents();
    return true;
  }
  // Runs the command and waits for the next message of the number.
  bool CommandAndWait(int id, unsigned message) {
    const int before = counter_.Count(message);
    Command(id);
    return WaitFor(message, before + 1);
  }
  // Compiles the grammar text (as the grammar file's new text) and waits for the report.
  bool Compile(const QString& text) {
    Grammar()->SetText(text);
    return CommandAndWait(ID_BUILD_PROJECT, WM_GRAMMAR_PARSING_COMPLETED);
  }

  QStringList OutputLines() const { return frame_->GetOutputView()->GetText().split(QLatin1Char('\n')); }
  QString LastOutputLine() const {
    QStringList lines = OutputLines();
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines.isEmpty() ? QString() : lines.last();
  }
  static QString Stamped(const char* text) { return QString::fromLatin1(text) + QString::fromLatin1(kStamp); }

  // The title of the panel in front among "Output" and "Parser Task List".
  QString FrontBottomPanel() const {
    for (QTabBar* bar : frame_->findChildren<QTabBar*>()) {
      for (int index = 0; index < bar->count(); ++index)
        if (bar->tabText(index) == QLatin1String("Parser Task List")) return bar->tabText(bar->currentIndex());
    }
    return {};
  }

  CChildFrameWnd* EditorOf(ITextFile* file) {
    if (!file->GetFrame()) Project().ShowFileEditor(file);
    return dynamic_cast<CChildFrameWnd*>(file->GetFrame());
  }

  // The editor control inside an editor frame.
  static CRtEditCtrl& ViewOf(CChildFrameWnd* frame) { return *frame->findChild<CRtEditCtrl*>(); }

  int CountWindowsTitled(const QString& title) const {
    int count = 0;
    for (QMdiSubWindow* window : frame_->GetMdiArea()->subWindowList())
      if (window->windowTitle() == title) ++count;
    return count;
  }

  ScriptedPrompt prompt_;
  MessageCounter counter_;
  std::unique_ptr<CMainFrame> frame_;
};

}  // namespace tarvolex::ide::testing
