// The options command of the main frame: the "Properties" dialog over a copy of
// the settings; on OK the settings take the values and the frame applies them.
#include "ide/shell/MainFrame.h"
#include "ide/shell/PropDialog.h"

namespace tarvolex::ide {

void CMainFrame::OnProjectProperties() {
  if (ShowOptionsDialog()) ApplyDebugOptions();
}

bool CMainFrame::ShowOptionsDialog() {
  CPropDialog dialog(GetPrompt(), nullptr, this);
  dialog.SetValues(m_settings);
  if (dialog.DoModal() != IDOK) return false;
  dialog.GetValues(m_settings);
  return true;
}

}  // namespace tarvolex::ide
