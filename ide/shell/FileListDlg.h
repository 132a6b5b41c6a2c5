// The batch-parse dialog: the project's test files as a checkable list, with the rule
// for its column widths and the profile entries it keeps.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace tarvolex::ide {

class ITextFile;

// The two column widths of the list.
struct FileListColumnWidths {
  int first = 0;
  int second = 0;
  bool operator==(const FileListColumnWidths&) const = default;
};

// The stored "%d,%d" text fitted to a list of the client width: the first column at most
// width - 7 and at least 20, the second at least 7 and widened to fill the list. A text
// that does not give two numbers counts as 140 and 300.
FileListColumnWidths FitFileListColumnWidths(const QString& stored, int clientWidth);

// One row of the dialog. The file is not owned.
class CFileListCtrlItem {
 public:
  CFileListCtrlItem() = default;
  // Name, path and tick from the file (its batch flag).
  explicit CFileListCtrlItem(ITextFile* file);
  virtual ~CFileListCtrlItem() = default;
  CFileListCtrlItem(const CFileListCtrlItem&) = default;
  CFileListCtrlItem& operator=(const CFileListCtrlItem&) = default;

  QString m_name;
  QString m_fullPath;
  int m_ticked = 0;
  ITextFile* m_file = nullptr;
};

class CFileListCtrlArray : public std::vector<CFileListCtrlItem> {};

// The rows come from the item array, filled before the dialog is shown; OK copies each
// row's check mark back into its item. Closing it either way keeps the placement and the
// column widths in the profile section "Advanced Controls".
class CFileListDlg : public QDialog {
 public:
  static constexpr int IDD = 3034;
  static constexpr int IDC_FILE_LIST = 4066;
  static constexpr int IDC_SELECT_ALL = 4032;
  static constexpr int IDC_UNSELECT_ALL = 4067;

  explicit CFileListDlg(QWidget* parent = nullptr);

  CFileListCtrlArray& GetItems() { return m_items; }
  // Shows the dialog modally: IDOK or IDCANCEL.
  int DoModal();

  // Fills the list from the items and restores the placement; the column widths follow
  // when the list first has its size (on the first show).
  void OnInitDialog();
  void OnSelectAll();
  void OnUnSelectAll();
  void OnOK();
  void OnCancel();

  QTreeWidget* GetList() const { return m_list; }
  QPushButton* GetSelectAllButton() const { return m_selectAll; }
  QPushButton* GetUnSelectAllButton() const { return m_unselectAll; }
  QPushButton* GetOkButton() const { return m_ok; }
  QPushButton* GetCancelButton() const { return m_cancel; }

  // The profile key and its entries.
  static QString ProfileKeyPath();
  static constexpr char16_t kPlacementEntry[] = u"BatchFileDlg window position";
  static constexpr char16_t kWidthsEntry[] = u"FileListDlg column widths";

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void SetAllChecks(bool ticked);
  void UpdateButtons();
  void ApplyColumnWidths();
  void SaveState();

  CFileListCtrlArray m_items;
  QTreeWidget* m_list = nullptr;
  QPushButton* m_selectAll = nullptr;
  QPushButton* m_unselectAll = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
  bool m_initialised = false;
  bool m_widthsApplied = false;
};

}  // namespace tarvolex::ide
