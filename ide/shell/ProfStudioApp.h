// CProfStudioApp: the environment's application object, over the process's
// QApplication. Start-up builds and shows the main frame; "-Reg" on the command line
// removes the saved bar layout and ends.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>
#include <memory>

#include "ide/shell/MainFrame.h"

class QMdiSubWindow;

namespace tarvolex::ide {

class CDrawDoc;

class CProfStudioApp {
 public:
  // The QApplication exists already; its name and organisation are set here.
  CProfStudioApp();
  CProfStudioApp(const CProfStudioApp&) = delete;
  CProfStudioApp& operator=(const CProfStudioApp&) = delete;
  ~CProfStudioApp();

  // What InitInstance decided.
  enum class StartResult { kStarted, kExit, kFailed };
  // Start-up in its order; kExit carries the exit code ("-Reg"), kFailed means the
  // frame could not be made. The prompt (not owned) goes to the frame; null: Qt's.
  // The arguments are those Qt left (the program first).
  StartResult InitInstance(const QStringList& arguments, IPrompt* prompt = nullptr);
  int GetExitCode() const { return m_exitCode; }
  // Closes and destroys the frame (its layout saved); the exit code.
  int ExitInstance();

  CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
  // The texts of the frame's creation go here (the splash window shows them).
  void SetProgressCallback(CMainFrame::ProgressCallback callback) { m_progress = std::move(callback); }
  // The editor frame the editor supplies (a QWidget that is a CChildFrame); without a
  // factory no editor frame is made.
  void SetEditorFrameFactory(std::function<QWidget*()> factory) { m_editorFrameFactory = std::move(factory); }

  // A new MDI child around a new editor frame; null without a factory.
  QWidget* CreateEditorFrame();
  // A new, visible, empty automaton diagram in its own MDI child; owned by that child.
  CDrawDoc* NewDiagramDocument();
  // The same, with the child's title; the child window.
  QMdiSubWindow* NewDiagramDocumentTitled(const QString& title);
  // Command 57606.
  void OnFilePrintSetup();

  QString GetHelpFilePath() const { return m_helpFilePath; }

 private:
  std::unique_ptr<CMainFrame> m_mainFrame;
  CMainFrame::ProgressCallback m_progress;
  std::function<QWidget*()> m_editorFrameFactory;
  QString m_helpFilePath;
  int m_exitCode = 0;
};

// "-Reg": removes the bar layout key. 0 when it was deleted or absent; otherwise the
// reason goes to standard error and the result is 1.
int ResetBarLayout();

}  // namespace tarvolex::ide
