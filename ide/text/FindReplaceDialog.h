// CExFindReplaceDialog: the process's modeless find or replace dialog. It reports every
// button to its target view as the common find dialog does, by a flags value (FR_*), and
// reports its own closing with FR_DIALOGTERM. Deletes itself when closed.
#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvolex::ide {

// The flags of the find dialog, by their documented numbers.
inline constexpr unsigned FR_DOWN = 0x1;
inline constexpr unsigned FR_WHOLEWORD = 0x2;
inline constexpr unsigned FR_MATCHCASE = 0x4;
inline constexpr unsigned FR_FINDNEXT = 0x8;
inline constexpr unsigned FR_REPLACE = 0x10;
inline constexpr unsigned FR_REPLACEALL = 0x20;
inline constexpr unsigned FR_DIALOGTERM = 0x40;
// The option bits a dialog opens with.
inline constexpr unsigned kFindOptionMask = FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE;

// Whoever the dialog reports to (the view that opened it, or the active one).
class IFindReplaceTarget {
 public:
  virtual ~IFindReplaceTarget() = default;
  virtual void OnFindReplaceMessage(class CExFindReplaceDialog& dialog) = 0;
};

class CExFindReplaceDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CExFindReplaceDialog(QWidget* parent = nullptr);

  // Builds the dialog (find only, or find and replace) with its texts and option flags
  // and shows it; the target receives its notifications.
  bool Create(bool findOnly, const QString& findWhat, const QString& replaceWith, unsigned flags,
              IFindReplaceTarget* target);
  bool IsFindOnly() const { return m_findOnly; }
  void SetTarget(IFindReplaceTarget* target) { m_target = target; }
  IFindReplaceTarget* GetTarget() const { return m_target; }

  // What the last notification carries: the option bits plus the one action bit.
  unsigned GetFlags() const { return m_flags; }
  QString GetFindString() const;
  QString GetReplaceString() const;
  bool MatchCase() const { return m_flags & FR_MATCHCASE; }
  bool MatchWholeWord() const { return m_flags & FR_WHOLEWORD; }
  bool SearchDown() const { return m_flags & FR_DOWN; }
  bool FindNext() const { return m_flags & FR_FINDNEXT; }
  bool ReplaceCurrent() const { return m_flags & FR_REPLACE; }
  bool ReplaceAll() const { return m_flags & FR_REPLACEALL; }
  bool IsTerminating() const { return m_flags & FR_DIALOGTERM; }

  // The buttons as the user presses them.
  void PressFindNext() { Notify(FR_FINDNEXT); }
  void PressReplace() { Notify(FR_REPLACE); }
  void PressReplaceAll() { Notify(FR_REPLACEALL); }
  void SetFindString(const QString& text);
  void SetReplaceString(const QString& text);
  void SetOptions(unsigned options);

 protected:
  // Closing, Cancel and Escape all end the dialog: FR_DIALOGTERM, then deletion.
  void done(int result) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  unsigned Options() const;
  void Notify(unsigned action);
  void UpdateButtons();
  void Terminate();

  bool m_findOnly = false;
  bool m_terminated = false;
  unsigned m_flags = 0;
  IFindReplaceTarget* m_target = nullptr;
  QLineEdit* m_find = nullptr;
  QLineEdit* m_replace = nullptr;
  QLabel* m_replaceLabel = nullptr;
  QCheckBox* m_wholeWord = nullptr;
  QCheckBox* m_matchCase = nullptr;
  QRadioButton* m_up = nullptr;
  QRadioButton* m_down = nullptr;
  QPushButton* m_findNext = nullptr;
  QPushButton* m_replaceButton = nullptr;
  QPushButton* m_replaceAll = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace tarvolex::ide
