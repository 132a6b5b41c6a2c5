#include "ide/shell/MainFrame.h"

#include "ide/text/WindowMessages.h"

namespace tarvolex::ide {

CMainFrame::CMainFrame()
    : prompt_(this), messageTarget_([this](unsigned message, WPARAM wParam, LPARAM lParam) {
        return OnWindowMessage(message, wParam, lParam);
      }) {
  setWindowTitle(QStringLiteral("Tarvolex"));
  CPINFOEXArray::FillSystemCodePages(codePages_, true, true);
  engine_.BindMainWindow(messageTarget_);
}

CMainFrame::~CMainFrame() { messageTarget_.Close(); }

LRESULT CMainFrame::OnWindowMessage(unsigned message, WPARAM /*wParam*/, LPARAM lParam) {
  // The message is the receiver's; until the task list takes it over, it ends here.
  if (message == WM_PARSER_MESSAGE) reinterpret_cast<GPMessage*>(lParam)->Delete();
  return 1;
}

}  // namespace tarvolex::ide
