// The prompt of the running environment: Qt dialogs over the main window.
#pragma once

#include <QPointer>
#include <QWidget>

#include "ide/text/Prompt.h"

namespace tarvolex::ide {

class QtPrompt : public IPrompt {
 public:
  // The dialogs are modal to the parent (which may be null); the prompt does not own it.
  explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}

  int MessageBox(const QString& text, const QString& caption, unsigned type) override;
  bool ChooseFiles(int mode, const QStringList& nameFilters, const QString& initialFolder, const QString& caption,
                   QStringList& paths) override;
  bool ChooseFolder(const QString& initialFolder, const QString& caption, QString& folder) override;
  bool ChooseEncoding(const CPINFOEXArray& list, int& codePage, const QString& caption) override;
  bool AskLineNumber(int lineCount, int& line) override;

 private:
  QPointer<QWidget> parent_;
};

// The row a code-page chooser preselects: the first record of the page, else the UTF-16
// entry, else the first row; -1 for an empty list.
int PreselectedCodePageRow(const CPINFOEXArray& list, int codePage);

}  // namespace tarvolex::ide
