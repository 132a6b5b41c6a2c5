// CColorStatic: a label that paints its own background and text colours, and COLORREF,
// the 0x00BBGGRR colour word the environment's colour settings are written in.
#pragma once

#include <QColor>
#include <QLabel>
#include <cstdint>

namespace tarvolex::ide {

using COLORREF = std::uint32_t;

// The one conversion between COLORREF (red in the low byte) and QColor.
QColor ColorFromColorRef(COLORREF colour);
COLORREF ColorRefFromColor(const QColor& colour);

class CColorStatic : public QLabel {
 public:
  explicit CColorStatic(QWidget* parent = nullptr);

  // Each takes effect at once: the label is repainted before the call returns.
  void SetBackgroundColor(COLORREF colour);
  void SetTextColor(COLORREF colour);
  COLORREF GetBackgroundColor() const { return m_backgroundColor; }
  COLORREF GetTextColor() const { return m_textColor; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void RedrawNow();

  COLORREF m_backgroundColor;
  COLORREF m_textColor = 0;
};

}  // namespace tarvolex::ide
