// The frame's small window classes: CProfStudioThinFrame, the 2-pixel border around a
// panel's content, and CExtStatusBarProgressCtrl, the status bar's progress pane.
#pragma once

#include <QFrame>
#include <QProgressBar>

namespace tarvolex::ide {

// Takes the content's place in its parent (and its object name), becomes its parent and
// keeps it filling the area inside the border; focus passes on to the content.
class CProfStudioThinFrame : public QFrame {
 public:
  // The content is reparented; the frame is owned by the content's former parent (or
  // by the caller when it had none).
  explicit CProfStudioThinFrame(QWidget* content);

  QWidget* GetContent() const { return m_content; }

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  QWidget* m_content;
};

// A flat progress pane without the text the default bar draws.
class CExtStatusBarProgressCtrl : public QProgressBar {
 public:
  explicit CExtStatusBarProgressCtrl(QWidget* parent = nullptr);
  // The step StepIt advances by.
  void SetStep(int step) { m_step = step; }
  void StepIt();

 private:
  int m_step = 10;
};

}  // namespace tarvolex::ide
