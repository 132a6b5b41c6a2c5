/*
 * Runs the life of the main frame from start to exit. InitInstance builds the frame and then
 * either removes the saved bar layout for "-Reg" and asks to exit, or creates and activates the
 * frame. The methods that open editor and diagram windows need that frame and return null while
 * there is none. ExitInstance closes and destroys it and hands back the exit code that the "-Reg"
 * path may have set.
 */
#include "ide/shell/ProfStudioApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPrinter>
#include <cstdio>

#include "ide/diagram/DfaNodesFrame.h"
#include "ide/diagram/DrawDoc.h"
#include "ide/shell/BarLayout.h"
#include "ide/shell/CommandIds.h"
#include "ide/text/CommandLineParser.h"

namespace tarvolex::ide {

int ResetBarLayout() {
  QString error;
  switch (DeleteBarLayout(&error)) {
    case BarLayoutDeletion::kDeleted:
    case BarLayoutDeletion::kAbsent: return 0;
    case BarLayoutDeletion::kFailed: break;
  }
  std::fprintf(stderr, "tarvo: the saved bar layout could not be removed: %s\n", error.toLocal8Bit().constData());
  return 1;
}

CProfStudioApp::CProfStudioApp() {
  QCoreApplication::setApplicationName(QString::fromLatin1(kProfileName));
  QCoreApplication::setOrganizationName(QString::fromLatin1(kRegistryKeyName));
}

// Members are destroyed in reverse order of declaration, so m_progress and the editor factory
// would otherwise go before the frame. The explicit reset lets the frame go while they and the
// object captured by its print setup handler still exist.
CProfStudioApp::~CProfStudioApp() { m_mainFrame.reset(); }

CProfStudioApp::StartResult CProfStudioApp::InitInstance(const QStringList& arguments, IPrompt* prompt) {
  // The profile lives under "Software\Brindlecote\Tarvolex"; the frame shows maximised
  // unless a saved placement says otherwise (ActivateFrame).
  m_mainFrame = std::make_unique<CMainFrame>(prompt);

  CCommandLineParser commandLine;
  if (commandLine.Parse(arguments) > 0 && commandLine.HasOption(QStringLiteral("-Reg"))) {
    m_exitCode = ResetBarLayout();
    // With the frame gone, ExitInstance skips its closing step and only returns m_exitCode.
    m_mainFrame.reset();
    return StartResult::kExit;
  }

  if (m_mainFrame->OnCreate(m_progress) == -1) {
    m_mainFrame.reset();
    return StartResult::kFailed;
  }
  m_mainFrame->SetCommandHandler(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
  m_mainFrame->ActivateFrame();
  m_helpFilePath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help.chm"));
  return StartResult::kStarted;
}

int CProfStudioApp::ExitInstance() {
  if (m_mainFrame) {
    // close() delivers a close event before the frame is destroyed, which a bare reset would not
    // do.
    if (m_mainFrame->isVisible()) m_mainFrame->close();
    m_mainFrame.reset();
  }
  return m_exitCode;
}

QWidget* CProfStudioApp::CreateEditorFrame() {
  if (!m_mainFrame || !m_editorFrameFactory) return nullptr;
  QWidget* frame = m_editorFrameFactory();
  if (frame) m_mainFrame->CreateNewChild(frame);
  return frame;
}

CDrawDoc* CProfStudioApp::NewDiagramDocument() {
  QMdiSubWindow* window = NewDiagramDocumentTitled(QString());
  // The downcast holds because NewDiagramDocumentTitled returns nothing but a CDfaNodesFrame or
  // null.
  return window ? &static_cast<CDfaNodesFrame*>(window)->GetDocument() : nullptr;
}

QMdiSubWindow* CProfStudioApp::NewDiagramDocumentTitled(const QString& title) {
  if (!m_mainFrame) return nullptr;
  // The "Dfa table" frame with its document and diagram view; tabbed, it fills the area
  // as every child does.
  CDfaNodesFrame* frame = NewDiagramFrame(*m_mainFrame->GetMdiArea(), title);
  if (!m_mainFrame->IsStandardMdi()) frame->showMaximized();
  return frame;
}

void CProfStudioApp::OnFilePrintSetup() {
  QPrinter printer;
  QPageSetupDialog dialog(&printer, m_mainFrame.get());
  dialog.exec();
}

}  // namespace tarvolex::ide
