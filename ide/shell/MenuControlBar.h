// CProfStudioMenuControlBar: the main frame's menu bar. With standard MDI windows a
// maximised child puts its system menu and its buttons into the menu bar's corners;
// with tabbed documents the tabs carry them, so the menu bar shows none.
#pragma once

#include <QMenuBar>
#include <QPointer>

class QMdiArea;

namespace tarvolex::ide {

class CProfStudioMenuControlBar : public QMenuBar {
 public:
  explicit CProfStudioMenuControlBar(QWidget* parent = nullptr);

  // The area whose children may lend their controls to the menu bar (not owned).
  void SetMdiArea(QMdiArea* area);
  // True in standard MDI mode: the application then behaves as a classic MDI program.
  bool IsMdiApplication() const;
  // The corner widgets that show a child's controls; none while the documents are tabbed.
  QList<QWidget*> GetChildControls() const;
  // Hides the child's controls while tabbed; called when the area or its mode changes.
  void SyncChildControls();

 protected:
  bool event(QEvent* event) override;

 private:
  QPointer<QMdiArea> m_area;
};

}  // namespace tarvolex::ide
