/*
 * Converts between COLORREF words and QColor, and paints a centred label in colours kept as
 * COLORREF, which the setters store before redrawing.
 */
#include "ide/shell/ColorStatic.h"

#include <QPainter>
#include <QPalette>

namespace tarvolex::ide {

QColor ColorFromColorRef(COLORREF colour) {
  // The top byte is ignored: 0x00FF8000 gives red 0, green 128 and blue 255.
  return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

COLORREF ColorRefFromColor(const QColor& colour) {
  return COLORREF(colour.red()) | (COLORREF(colour.green()) << 8) | (COLORREF(colour.blue()) << 16);
}

CColorStatic::CColorStatic(QWidget* parent)
    : QLabel(parent), m_backgroundColor(ColorRefFromColor(palette().color(QPalette::Button))) {
  setAlignment(Qt::AlignCenter);
}

void CColorStatic::SetBackgroundColor(COLORREF colour) {
  m_backgroundColor = colour;
  RedrawNow();
}

void CColorStatic::SetTextColor(COLORREF colour) {
  m_textColor = colour;
  RedrawNow();
}

void CColorStatic::RedrawNow() {
  // repaint paints before it returns, which update does not; a hidden label has nothing to show
  // yet and gets its colours when it is next painted.
  if (isVisible())
    repaint();
  else
    update();
}

void CColorStatic::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), ColorFromColorRef(m_backgroundColor));
  painter.setPen(ColorFromColorRef(m_textColor));
  painter.setFont(font());
  painter.drawText(contentsRect(), int(alignment()), text());
}

}  // namespace tarvolex::ide
