// CEncodingDialog: the modal "Select Encoding" dialog (resource 3031) over
// CEncodingChoice: the list of code pages (4059), OK, Cancel and "Apply" (4032).
#pragma once

#include <QDialog>
#include <memory>

#include "ide/text/EncodingChoice.h"

class QListWidget;
class QPushButton;

namespace tarvolex::ide {

class CEncodingDialog : public QDialog {
 public:
  // Questions go through the prompt when one is given (not owned), else through a Qt
  // prompt over this dialog.
  explicit CEncodingDialog(QWidget* parent = nullptr, IPrompt* prompt = nullptr);
  ~CEncodingDialog() override;

  // The frame whose file's encoding is edited (may be null) and the pages to offer; the
  // list is shown when the dialog opens. Neither is owned.
  void Init(CChildFrame* frame, const CPINFOEXArray* list);
  // Shown instead of "Select Encoding" when not empty.
  void SetCaption(const QString& caption);
  // The page chosen (-2 when nothing was, -1 when OK found no selection).
  int GetCodePage() const { return choice_.GetCodePage(); }
  CEncodingChoice& Choice() { return choice_; }

  QListWidget* CodePageList() const { return list_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* ApplyButton() const { return apply_; }

  // OK: the apply step, then closes; stays open when the user declines it.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillList();
  void UpdateApplyState();
  void OnApply();

  std::unique_ptr<IPrompt> ownPrompt_;
  CEncodingChoice choice_;
  QString caption_;
  bool filled_ = false;
  QListWidget* list_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* apply_;
};

}  // namespace tarvolex::ide
