// The desktop environment's entry point.
#include <QApplication>

#include "ide/shell/MainFrame.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tarvolex::ide::CMainFrame frame;
  frame.showMaximized();
  return application.exec();
}
