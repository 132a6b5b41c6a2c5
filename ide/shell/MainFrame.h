// The environment's one top-level window, CMainFrame. So far it holds the installed code
// pages, the prompt and the window-message target; menus, bars, panels and the engine
// come with the frame's commands.
#pragma once

#include <QMainWindow>

#include "engine/base/CPINFOEXArray.h"
#include "ide/text/MessageTarget.h"
#include "ide/text/QtPrompt.h"

namespace tarvolex::ide {

class CMainFrame : public QMainWindow {
 public:
  CMainFrame();

  IMessageTarget& GetMessageTarget() { return messageTarget_; }
  IPrompt& GetPrompt() { return prompt_; }
  const CPINFOEXArray& GetCodePages() const { return codePages_; }

 private:
  LRESULT OnWindowMessage(unsigned message, WPARAM wParam, LPARAM lParam);

  QtPrompt prompt_;
  MainWindowMessageTarget messageTarget_;
  CPINFOEXArray codePages_;
};

}  // namespace tarvolex::ide
