// CPropDialog: the modal "Properties" dialog (resource 3003) over a copy of the
// settings: a tree of pages on the left (General with Debug, Editor Font and
// Parser Stack Font below it), the selected page on the right. Nothing reaches
// the settings until the caller takes GetValues after OK.
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "ide/shell/FontPropertiesDialog.h"
#include "ide/shell/FontSource.h"
#include "ide/shell/PropPages.h"

class QGroupBox;
class QPushButton;
class QStackedWidget;
class QTreeWidgetItem;

namespace tarvolex::ide {

class CTreeCtrlExt;
class IPrompt;
struct SystemProperties;

class CPropDialog : public QDialog {
 public:
  enum { IDD = 3003 };
  enum { IDC_PAGE_TREE = 4008, IDC_PAGE_GROUP = 4011, IDOK_BUTTON = 1, IDCANCEL_BUTTON = 2 };

  // A tree node and the page it shows.
  struct DialogKey {
    QTreeWidgetItem* node;
    QWidget* page;
  };

  // Questions go through the prompt (not owned); the font pages list the fonts of
  // the source when one is given (not owned), else the installed ones.
  explicit CPropDialog(IPrompt& prompt, const IFontSource* fontSource = nullptr, QWidget* parent = nullptr);
  ~CPropDialog() override;

  // Copies the values the dialog edits into the pages, and back out of them.
  // GetValues leaves every other member of the settings as it is.
  void SetValues(const SystemProperties& settings);
  void GetValues(SystemProperties& settings) const;

  // Sets the pages up (once); the first show does it when the caller did not.
  bool OnInitDialog();
  // The modal run: IDOK or IDCANCEL.
  int DoModal();
  // The pages store their controls' values, then the dialog closes with OK.
  void OnOK();
  void OnCancel();
  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }

  CPropPageGeneral& General() const { return *general_; }
  CPropPageDebug& Debug() const { return *debug_; }
  CFontPropertiesDialog& EditorFontPage() const { return *editorFont_; }
  CFontPropertiesDialog& StackFontPage() const { return *stackFont_; }
  CTreeCtrlExt* PageTree() const { return tree_; }
  const std::vector<DialogKey>& PageKeys() const { return keys_; }
  // The page on show.
  QWidget* CurrentPage() const;
  // Selects the tree node with the text; false when none has it.
  bool SelectPage(const QString& nodeText);
  QWidget* GetDlgItem(int id) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnSelChanged(QTreeWidgetItem* node);

  std::unique_ptr<QtFontSource> ownFontSource_;
  CPropPageGeneral* general_;
  CPropPageDebug* debug_;
  CFontPropertiesDialog* editorFont_;
  CFontPropertiesDialog* stackFont_;
  CTreeCtrlExt* tree_;
  std::vector<DialogKey> keys_;
  QGroupBox* group_;
  QStackedWidget* pages_;
  QPushButton* ok_;
  QPushButton* cancel_;
  bool initialized_ = false;
};

}  // namespace tarvolex::ide
