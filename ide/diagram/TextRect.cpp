/*
 * Draws the text-bearing shapes of a diagram: labels that belong to a connector, and node boxes
 * that list a state's items. They share one font, created with the first text object and released
 * with the last, so text can be measured only while such an object exists. New content is measured
 * first, then FitToContent resizes the shape from its top-left corner. When a node box moves, it
 * reroutes its connectors and then places their labels.
 */
#include "ide/diagram/TextRect.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <memory>

#include "ide/diagram/Connectors.h"

namespace tarvolex::ide {
namespace {

// The shared text font and how many text objects use it.
struct SharedTextFont {
  // The font and its metrics exist exactly while users is above 0.
  std::unique_ptr<QFont> font;
  std::unique_ptr<QFontMetrics> metrics;
  int users = 0;
};

SharedTextFont& TextFont() {
  // Built on first use, so it is ready even for a text object created during static
  // initialization.
  static SharedTextFont shared;
  return shared;
}

void AcquireFont() {
  SharedTextFont& shared = TextFont();
  if (shared.users++ == 0) {
    // A font of height 16 means a 16-pixel cell (ascent and descent), not a
    // 16-pixel em: take the largest size whose cell fits the row.
    shared.font = std::make_unique<QFont>(QStringLiteral("Arial"));
    shared.font->setWeight(QFont::Normal);
    // Steps down from the row height: if size 16 gives a cell 18 high, it tries 15, then 14, until
    // the cell fits. Size 2 is the smallest tried and stays if nothing fits.
    for (int pixels = kRowHeight; pixels > 1; --pixels) {
      shared.font->setPixelSize(pixels);
      if (QFontMetrics(*shared.font).height() <= kRowHeight) break;
    }
    shared.metrics = std::make_unique<QFontMetrics>(*shared.font);
  }
}

void ReleaseFont() {
  SharedTextFont& shared = TextFont();
  // Each release must match one acquire. After the last one, the next text object builds the font
  // anew.
  if (--shared.users == 0) {
    shared.metrics.reset();
    shared.font.reset();
  }
}

// Texts keep to the box inset by 5 across and 2 down.
constexpr int kTextInsetX = 5;
constexpr int kTextInsetY = 2;

}  // namespace

// ---- CTextRect

CTextRect::CTextRect(const DrawRect& rect, int shape) : CDrawRect(rect, shape) { AcquireFont(); }

CTextRect::~CTextRect() { ReleaseFont(); }

int CTextRect::GetRowHeight() const { return kRowHeight; }

// Needs at least one living text object, as the pointer is null otherwise; the reference must not
// be kept beyond the last one. TextWidth has the same precondition.
const QFont& CTextRect::SharedFont() { return *TextFont().font; }

int CTextRect::TextWidth(const QString& text) { return TextFont().metrics->horizontalAdvance(text); }

int CTextRect::FontUsers() { return TextFont().users; }

void CTextRect::DrawTextOnColor(QPainter& painter, QPoint topLeft, const QString& text, const QColor& background,
                                const QRect& clip) {
  painter.save();
  // Intersecting keeps a clip set by the caller in force, such as the page area while printing.
  painter.setClipRect(clip, Qt::IntersectClip);
  painter.fillRect(QRect(topLeft, QSize(TextWidth(text), kRowHeight)), background);
  // Restored first because DrawText sets its own clip and pen.
  painter.restore();
  DrawText(painter, topLeft, text, clip);
}

void CTextRect::DrawText(QPainter& painter, QPoint topLeft, const QString& text, const QRect& clip) {
  if (text.isEmpty() || clip.isEmpty()) return;
  painter.save();
  painter.setClipRect(clip, Qt::IntersectClip);
  painter.setFont(SharedFont());
  painter.setPen(Qt::black);
  // Qt takes the baseline here, not the top: with the top at 20 and an ascent of 12, the text is
  // drawn at y 32.
  painter.drawText(QPoint(topLeft.x(), topLeft.y() + TextFont().metrics->ascent()), text);
  painter.restore();
}

// Draws nothing by default; shapes with item rows override it.
void CTextRect::DrawItemRow(QPainter&, int) {}

QSize CTextRect::GetContentSize() const { return m_contentSize; }

// ---- CLabelRect

CLabelRect::CLabelRect(QPoint topLeft) : CTextRect(DrawRect::FromTopLeft(topLeft, 0, 0), kShapeLabel) {
  m_roundness = QSize(12, 12);
  // The label starts without a size and gets one here, measured from its initial text.
  FitToContent();
}

CLabelRect::~CLabelRect() {
  if (m_connector != nullptr) {
    CDrawObj* connector = m_connector;
    // Cleared before SetLabel, so that GetOwnerConnector already answers null if the connector
    // asks during the call. The link is undone only if the connector still points to this label.
    m_connector = nullptr;
    if (connector->GetLabel() == this) connector->SetLabel(nullptr);
  }
}

void CLabelRect::SetSymbol(const std::optional<DiagramSymbol>& symbol) {
  m_symbol = symbol;
  if (!symbol) {
    m_text = QStringLiteral("<unDefined>");
  } else {
    // The alias wins over the name when there is one.
    m_text = symbol->alias.isEmpty() ? symbol->name : symbol->alias;
  }
  FitToContent();
}

CDrawObj* CLabelRect::GetOwnerConnector() const { return m_connector; }

// Leaves 5 on either side and 2 above and below, matching the offset at which Draw places the
// text. A text 40 wide gives a label 50 wide.
QSize CLabelRect::GetContentSize() const { return {m_textWidth + 10, kRowHeight + 4}; }

void CLabelRect::FitToContent() {
  // The width must be measured first, since GetContentSize reads it.
  m_textWidth = TextWidth(m_text);
  m_contentSize = GetContentSize();
  const DrawRect n = m_position.Normalized();
  MoveTo(DrawRect::FromTopLeft({n.x1, n.y1}, m_contentSize.width(), m_contentSize.height()));
  // Asked for even if the size stays the same, as the text may have changed.
  update();
}

void CLabelRect::Draw(QPainter& painter, int state) {
  painter.save();
  const bool attached = (state & kDrawAttached) != 0;
  const QPen& pen = attached ? m_selectedPen : m_pen;
  painter.setPen(m_penOn ? pen : QPen(Qt::NoPen));
  painter.setBrush(m_fillOn ? m_brush : QBrush(Qt::NoBrush));
  // Half the pen width keeps the outline inside the rectangle: a pen 1 wide moves each edge in by
  // 0.5.
  const double inset = pen.widthF() / 2;
  // The roundness is the full corner diameter, while Qt wants radii: 12 becomes 6.
  painter.drawRoundedRect(m_position.ToQRectF().adjusted(inset, inset, -inset, -inset), m_roundness.width() / 2.0,
                          m_roundness.height() / 2.0);
  painter.restore();
  const DrawRect n = m_position.Normalized();
  DrawText(painter, {n.x1 + 5, n.y1 + 2}, m_text, QRect(n.x1, n.y1, n.Width(), n.Height()));
}

// ---- CDrawRectEx

CDrawRectEx::CDrawRectEx(const DrawRect& rect) : CTextRect(rect, kShapeNodeBox) {}

CDrawRectEx::~CDrawRectEx() {
  // Copies: detaching edits the lists.
  for (CDrawObj* connector : std::vector<CDrawObj*>(m_outgoing)) {
    // DetachBox belongs to the concrete connector classes, hence the casts; it leaves the
    // connector without a pointer to the dying box.
    if (auto* poly = dynamic_cast<CPolyConnector*>(connector)) poly->DetachBox(this);
  }
  for (CDrawObj* connector : std::vector<CDrawObj*>(m_incoming)) {
    if (auto* poly = dynamic_cast<CPolyConnector*>(connector)) poly->DetachBox(this);
  }
  for (CDrawObj* connector : std::vector<CDrawObj*>(m_selfLoops)) {
    if (auto* loop = dynamic_cast<CCircConnector*>(connector)) loop->DetachBox(this);
  }
}

void CDrawRectEx::SetContent(int state, const std::vector<DiagramItemRow>& items, bool reversed) {
  m_rows.clear();
  m_rows.reserve(items.size() + 1);
  // Row 0 is the header and the items follow from row 1, so two items make three rows.
  m_rows.push_back({QStringLiteral(" Node : %1 ").arg(state), QString(), QString()});
  auto add = [this](const DiagramItemRow& item) { m_rows.push_back({item.image0, item.image1, item.lookaheads}); };
  if (reversed) {
    // Reversing changes the order of the items alone; the header stays on top.
    std::for_each(items.rbegin(), items.rend(), add);
  } else {
    std::for_each(items.begin(), items.end(), add);
  }
  m_widths.clear();
  m_widths.reserve(m_rows.size());
  // Widths are kept index for index with the rows, and must be complete before FitToContent reads
  // them.
  for (const Row& row : m_rows) m_widths.push_back({TextWidth(row[0]), TextWidth(row[1]), TextWidth(row[2])});
  FitToContent();
}

void CDrawRectEx::DetachConnector(CDrawObj* connector) {
  for (auto* list : {&m_incoming, &m_outgoing, &m_selfLoops}) {
    // Safe to call for a connector that is in none of the lists, or in several.
    list->erase(std::remove(list->begin(), list->end(), connector), list->end());
  }
}

QSize CDrawRectEx::GetContentSize() const {
  int width = 0;
  // The third column, the lookaheads, is measured but left out, so a fitted box has no room for it
  // and shows it only once it is made wider.
  for (const auto& w : m_widths) width = std::max(width, w[0] + w[1] + kDotSize + 2 * kDotMargin + 10);
  return {width, static_cast<int>(m_rows.size()) * kRowHeight + 4};
}

void CDrawRectEx::FitToContent() {
  m_contentSize = GetContentSize();
  const DrawRect n = m_position.Normalized();
  // Handle 5 goes to the top-left corner plus the content size, so the box grows or shrinks from a
  // fixed top left.
  MoveHandleTo(5, {n.x1 + m_contentSize.width(), n.y1 + m_contentSize.height()});
  update();
}

QRect CDrawRectEx::TextClip() const {
  const DrawRect n = m_position.Normalized();
  // A QRect made from two points includes both, hence the -1. A box from 0 to 100 across gives 5
  // to 94, which is 90 wide.
  return QRect(QPoint(n.x1 + kTextInsetX, n.y1 + kTextInsetY), QPoint(n.x2 - kTextInsetX - 1, n.y2 - kTextInsetY - 1));
}

void CDrawRectEx::Draw(QPainter& painter, int state) {
  CDrawObj::Draw(painter, state);
  const DrawRect n = m_position.Normalized();
  if (n.Width() > m_contentSize.width()) {
    painter.save();
    painter.setPen(m_pen);
    // The divider takes the last pixel column of the content width: for content 120 wide in a box
    // at x 10, that is 129.
    const int x = n.x1 + m_contentSize.width() - 1;
    painter.drawLine(x, n.y1, x, n.y2 - 1);
    painter.restore();
  }
  if (m_rows.empty()) return;
  DrawTextOnColor(painter, {n.x1 + kTextInsetX, n.y1 + kTextInsetY}, m_rows[0][0], HeaderColor(), TextClip());
  for (int row = 1; row < static_cast<int>(m_rows.size()); ++row) DrawItemRow(painter, row);
}

void CDrawRectEx::DrawItemRow(QPainter& painter, int row) {
  // Row 0 is refused because Draw paints the header itself, on its own background.
  if (row < 1 || row >= static_cast<int>(m_rows.size())) return;
  const DrawRect n = m_position.Normalized();
  const Row& texts = m_rows[static_cast<size_t>(row)];
  const int width0 = m_widths[static_cast<size_t>(row)][0];
  const int top = n.y1 + kTextInsetY + row * kRowHeight;
  const int left = n.x1 + kTextInsetX;
  const QRect clip = TextClip();
  const bool widened = n.Width() > m_contentSize.width();
  const int divider = n.x1 + m_contentSize.width() - 1;
  // The first two columns end at the divider when the box shows lookaheads.
  QRect itemClip = clip;
  // In a box barely wider than its content, the box inset is the tighter limit: with content 120
  // and a box 122 wide at 0, the clip ends at 116, not at 118.
  if (widened) itemClip.setRight(std::min(clip.right(), divider - 1));

  DrawText(painter, {left, top}, texts[0], itemClip);
  painter.save();
  painter.setClipRect(itemClip, Qt::IntersectClip);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(m_dotBrush);
  // Placed after the first text and measured up from the row's lower edge, so the dot sits near
  // the baseline and not in the middle.
  painter.drawEllipse(QRect(left + width0 + kDotMargin, top + kRowHeight - kDotSize - kDotMargin - 1, kDotSize, kDotSize));
  painter.restore();
  DrawText(painter, {left + width0 + kDotSize + 2 * kDotMargin, top}, texts[1], itemClip);
  if (widened) {
    QRect lookaheadClip = clip;
    // setLeft keeps the right edge. In that same box the left becomes 120 and the right stays 116,
    // so the clip is empty and DrawText returns at once.
    lookaheadClip.setLeft(divider + 1);
    DrawText(painter, {divider + 5, top}, texts[2], lookaheadClip);
  }
}

void CDrawRectEx::MoveTo(const DrawRect& rect) {
  if (rect == m_position) return;
  SetRect(rect);
  update();
  // Rerouting must not attach or detach connectors, since that would change a list while it is
  // being walked.
  for (CDrawObj* connector : m_outgoing) connector->Reroute();
  for (CDrawObj* connector : m_incoming) connector->Reroute();
  for (CDrawObj* loop : m_selfLoops) loop->Reroute();
  // A second pass, so that labels are placed only after all the connectors of this box have been
  // rerouted.
  for (auto* list : {&m_outgoing, &m_incoming, &m_selfLoops}) {
    for (CDrawObj* connector : *list) connector->PlaceLabel();
  }
}

}  // namespace tarvolex::ide
