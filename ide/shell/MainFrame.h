// The environment's one top-level window, CMainFrame. So far it holds the installed code
// pages, the prompt, the window-message target and the engine; menus, bars and panels
// come with the frame's commands.
#pragma once

#include <QMainWindow>

#include "engine/base/CPINFOEXArray.h"
#include "ide/shell/GParserWrapper.h"
#include "ide/text/MessageTarget.h"
#include "ide/text/QtPrompt.h"

namespace tarvolex::ide {

class CMainFrame : public QMainWindow {
 public:
  CMainFrame();
  // Closes the message target first, so that no engine thread waits for a handler
  // while the engine ends its threads.
  ~CMainFrame() override;

  MainWindowMessageTarget& GetMessageTarget() { return messageTarget_; }
  GParserWrapper& GetEngine() { return engine_; }
  IPrompt& GetPrompt() { return prompt_; }
  const CPINFOEXArray& GetCodePages() const { return codePages_; }

 private:
  LRESULT OnWindowMessage(unsigned message, WPARAM wParam, LPARAM lParam);

  QtPrompt prompt_;
  MainWindowMessageTarget messageTarget_;
  CPINFOEXArray codePages_;
  GParserWrapper engine_;
};

}  // namespace tarvolex::ide
