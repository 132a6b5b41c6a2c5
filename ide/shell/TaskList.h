// CProfStudioTaskList: the "Parser Task List" panel, one row per engine message of the
// last grammar build or test parse. The rows own their messages.
#pragma once

#include <QAbstractTableModel>
#include <QPoint>
#include <QTableView>
#include <vector>

#include "ide/text/widgets/ToolTipWnd.h"

namespace tarvolex {
class GPMessage;
}

namespace tarvolex::ide {

class CProfStudioThinFrame;
class IMessageTarget;

// The rows of the task list. Each row's message is freed with GPMessage::Delete when the
// rows are cleared or the model is destroyed, never earlier.
class CTaskListModel : public QAbstractTableModel {
 public:
  explicit CTaskListModel(QObject* parent = nullptr);
  ~CTaskListModel() override;
  CTaskListModel(const CTaskListModel&) = delete;
  CTaskListModel& operator=(const CTaskListModel&) = delete;

  // Appends a row; the model owns the message from here (a null message is ignored).
  void AddMessage(GPMessage* message);
  void Clear();
  GPMessage* GetMessage(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The severity word and the index of its image in the icon strip.
  static QString SeverityText(int type);
  static int SeverityImage(int type);
  // Every line feed becomes one blank.
  static QString FlattenLineBreaks(const QString& text);

 private:
  std::vector<GPMessage*> m_messages;
};

class CProfStudioTaskList : public QTableView {
 public:
  // Clicks send WM_GOTO_MESSAGE_LOCATION and WM_SHOW_CONFLICT to the target (none: nothing
  // is sent).
  explicit CProfStudioTaskList(IMessageTarget* target = nullptr, QWidget* parent = nullptr);
  ~CProfStudioTaskList() override;

  void SetMessageTarget(IMessageTarget* target) { m_target = target; }
  // Wraps the list in the thin border frame the panel shows; the caller owns the frame
  // (and through it the list).
  CProfStudioThinFrame* Create();
  void SetupColumns();

  void AddMessage(GPMessage* message) { m_model.AddMessage(message); }
  void Clear();
  int GetMessageCount() const { return m_model.rowCount(); }
  GPMessage* GetMessage(int row) const { return m_model.GetMessage(row); }
  CTaskListModel& GetModel() { return m_model; }

  // The row under the viewport point, with the cell's rectangle (its right edge cut at the
  // viewport's) and column; -1 when the point is on no cell.
  int HitTestCell(const QPoint& point, QRect* cell, int* column) const;
  // A click: the first selected row's message goes to its location, then its conflict
  // (when it has one) is shown; without a selected message a null location is sent.
  void OnClick();

  const CToolTipWnd& GetToolTip() const { return m_toolTip; }
  CToolTipWnd& GetToolTip() { return m_toolTip; }

 protected:
  bool viewportEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void OnMouseMove(const QPoint& point);

  CTaskListModel m_model;
  CToolTipWnd m_toolTip;
  IMessageTarget* m_target;
  QPoint m_lastMouse{0, 0};
};

}  // namespace tarvolex::ide
