// The desktop environment's entry point.
#include <QApplication>

#include "ide/shell/ProfStudioApp.h"

int main(int argc, char** argv) {
  QApplication qtApplication(argc, argv);
  tarvolex::ide::CProfStudioApp application;
  switch (application.InitInstance(QApplication::arguments())) {
    case tarvolex::ide::CProfStudioApp::StartResult::kExit: return application.GetExitCode();
    case tarvolex::ide::CProfStudioApp::StartResult::kFailed: return 1;
    case tarvolex::ide::CProfStudioApp::StartResult::kStarted: break;
  }
  // Reached only for kStarted. The other results return from the switch, so neither the event loop
  // nor ExitInstance runs after a start that exits or fails.
  const int result = QApplication::exec();
  application.ExitInstance();
  return result;
}
