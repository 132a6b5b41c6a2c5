#include "ide/shell/StatusBarLabel.h"

#include <QPainter>

#include "ide/shell/ColorStatic.h"

namespace tarvolex::ide {
namespace {

// The three passes: which colour, how far the rectangle's top is raised and its left
// moved right.
struct Pass {
  int raise;
  int shift;
};
constexpr Pass kLightPass{3, 0};
constexpr Pass kShadowPass{1, 2};
constexpr Pass kTextPass{2, 1};
constexpr COLORREF kTextColour = 0xFF0000;  // blue in the 0x00BBGGRR word

}  // namespace

CExtStatusBarLabel::CExtStatusBarLabel(QWidget* parent) : QLabel(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
}

QFont CExtStatusBarLabel::ActionFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(16);
  font.setWeight(QFont::DemiBold);  // 600
  font.setStyleStrategy(QFont::PreferQuality);
  return font;
}

void CExtStatusBarLabel::paintEvent(QPaintEvent* /*event*/) {
  const QString label = text();
  if (label.isEmpty()) return;
  QPainter painter(this);
  painter.setFont(ActionFont());
  painter.setRenderHint(QPainter::TextAntialiasing);
  const auto draw = [&](const Pass& pass, const QColor& colour) {
    painter.setPen(colour);
    painter.drawText(rect().adjusted(pass.shift, -pass.raise, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     label);
  };
  // The theme's light colour, the button shadow, then the text itself.
  draw(kLightPass, palette().color(QPalette::Light));
  draw(kShadowPass, palette().color(QPalette::Dark));
  draw(kTextPass, ColorFromColorRef(kTextColour));
}

}  // namespace tarvolex::ide
