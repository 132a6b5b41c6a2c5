// Text objects of a diagram: the shared text font, connector labels and the
// node boxes that list a state's LR items.
#pragma once

#include <QFont>
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "ide/diagram/DiagramInput.h"
#include "ide/diagram/DrawObj.h"

namespace tarvolex::ide {

// Row height h of every text object (the shared font's height); the item dot
// is h/3 across with a margin of h/6 on either side.
inline constexpr int kRowHeight = 16;
inline constexpr int kDotSize = kRowHeight / 3;
inline constexpr int kDotMargin = kRowHeight / 6;
// Background of a node box's header row (COLORREF 0xD2FAFA).
inline QColor HeaderColor() { return QColor(0xFA, 0xFA, 0xD2); }

// A rectangle that draws text. All text objects share one font ("Arial" with
// a 16-pixel cell, weight 400) that the first one creates and the last one deletes.
class CTextRect : public CDrawRect {
 public:
  CTextRect(const DrawRect& rect, int shape);
  ~CTextRect() override;

  int GetRowHeight() const override;

  virtual void DrawTextOnColor(QPainter& painter, QPoint topLeft, const QString& text, const QColor& background,
                               const QRect& clip);
  virtual void DrawText(QPainter& painter, QPoint topLeft, const QString& text, const QRect& clip);
  virtual void DrawItemRow(QPainter& painter, int row);
  virtual QSize GetContentSize() const;

  static const QFont& SharedFont();
  static int TextWidth(const QString& text);
  // How many text objects hold the shared font now.
  static int FontUsers();

 protected:
  QSize m_contentSize;
  QBrush m_dotBrush{Qt::black, Qt::SolidPattern};
};

// The label of a connector: the grammar symbol's alias, else its name, in a
// rounded rectangle of text width + 10 by h + 4.
class CLabelRect : public CTextRect {
 public:
  explicit CLabelRect(QPoint topLeft);
  ~CLabelRect() override;

  // The symbol's alias when it is not empty, else its name; "<unDefined>" without a symbol.
  void SetSymbol(const std::optional<DiagramSymbol>& symbol);
  const QString& GetText() const { return m_text; }
  void SetOwnerConnector(CDrawObj* connector) { m_connector = connector; }

  CDrawObj* GetOwnerConnector() const override;
  void FitToContent() override;
  void Draw(QPainter& painter, int state) override;
  QSize GetContentSize() const override;

 private:
  QString m_text = QStringLiteral("<unDefined>");
  int m_textWidth = 0;
  CDrawObj* m_connector = nullptr;
  std::optional<DiagramSymbol> m_symbol;
};

// A node box: a header row and one row per LR item, in three columns (before
// the dot, from the dot, lookaheads). The lookahead column is not counted in
// the content width, so it shows only when the user widens the box. The box
// knows its connectors so that moving it drags them along.
class CDrawRectEx : public CTextRect {
 public:
  using Row = std::array<QString, 3>;

  explicit CDrawRectEx(const DrawRect& rect);
  // Detaches every connector still attached (they stay, without this end).
  ~CDrawRectEx() override;

  // Row 0 " Node : <state> ", then the items (in reverse order for a path
  // element); measures the texts and sizes the box to its content.
  void SetContent(int state, const std::vector<DiagramItemRow>& items, bool reversed);
  const std::vector<Row>& GetRows() const { return m_rows; }

  std::vector<CDrawObj*>& Incoming() { return m_incoming; }
  std::vector<CDrawObj*>& Outgoing() { return m_outgoing; }
  std::vector<CDrawObj*>& SelfLoops() { return m_selfLoops; }
  // Takes a connector out of all three lists.
  void DetachConnector(CDrawObj* connector);

  void FitToContent() override;
  void Draw(QPainter& painter, int state) override;
  // Moving or resizing re-routes every connector and re-centres every self loop.
  void MoveTo(const DrawRect& rect) override;
  void DrawItemRow(QPainter& painter, int row) override;
  QSize GetContentSize() const override;

 private:
  QRect TextClip() const;

  std::vector<CDrawObj*> m_incoming;
  std::vector<CDrawObj*> m_outgoing;
  std::vector<CDrawObj*> m_selfLoops;
  std::vector<Row> m_rows;
  std::vector<std::array<int, 3>> m_widths;
};

}  // namespace tarvolex::ide
