// CExtStatusBarLabel: the status-bar pane that shows the test parser's last action,
// drawn as embossed bold text (three passes in a light, a shadow and the blue colour).
#pragma once

#include <QLabel>

namespace tarvolex::ide {

class CExtStatusBarLabel : public QLabel {
 public:
  explicit CExtStatusBarLabel(QWidget* parent = nullptr);

  // The font every pass draws in: "Arial", 16 pixels, weight 600.
  static QFont ActionFont();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvolex::ide
