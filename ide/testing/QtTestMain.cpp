// Entry point of the environment's test programs: one QApplication for every test,
// without a display unless the caller chose a platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  // CTest runs the tests of a program side by side, each in a process of its
  // own; a registry folder per process keeps their settings apart (a test
  // that needs a fresh store still makes its own).
  QTemporaryDir registry;
  if (registry.isValid()) qputenv("TARVOLEX_REGISTRY_DIR", QFile::encodeName(registry.path()));
  return RUN_ALL_TESTS();
}
