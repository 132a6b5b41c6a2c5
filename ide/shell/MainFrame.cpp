#include "ide/shell/MainFrame.h"

namespace tarvolex::ide {

CMainFrame::CMainFrame()
    : prompt_(this), messageTarget_([this](unsigned message, WPARAM wParam, LPARAM lParam) {
        return OnWindowMessage(message, wParam, lParam);
      }) {
  setWindowTitle(QStringLiteral("Tarvolex"));
  CPINFOEXArray::FillSystemCodePages(codePages_, true, true);
}

LRESULT CMainFrame::OnWindowMessage(unsigned /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return 1; }

}  // namespace tarvolex::ide
