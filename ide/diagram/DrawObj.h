// The drawing objects of a diagram document: the base object, plain
// rectangles, rounded rectangles, ellipses and lines, and polygons.
#pragma once

#include <QBrush>
#include <QGraphicsItem>
#include <QPen>
#include <QPoint>

#include <vector>

#include "ide/diagram/DiagramGeometry.h"

class QPainter;

namespace tarvolex::ide {

class CDrawDoc;
class CDrawObj;
class CLabelRect;

// Shape codes of the objects.
enum DrawShape : int {
  kShapeNone = 0,
  kShapeRectangle = 1,
  kShapeRoundRectangle = 2,
  kShapeEllipse = 3,
  kShapeLine = 4,
  kShapePolyConnector = 5,
  kShapeCircConnector = 6,
  kShapeNodeBox = 7,
  kShapeLabel = 8,
};

// Draw states: bit 1 the object is selected, bit 2 it is attached to a
// selected object (a label of a selected connector, the connector of a
// selected label).
enum DrawState : int { kDrawNormal = 0, kDrawSelected = 1, kDrawAttached = 2, kDrawSelectedAttached = 3 };

// Handles are 7 by 7 squares centred on their points, hit within 3 pixels.
inline constexpr int kHandleSize = 7;
inline constexpr int kHandleHitDistance = 3;

// Colours as the diagrams use them.
inline QColor DefaultFillColor() { return QColor(0xDC, 0xDC, 0xDC); }

// Where an object being painted learns its draw state: the view that paints
// it (each view has its own selection) or a printout. Objects painted outside
// any source use the state set with SetDrawState.
class IDrawStateSource {
 public:
  virtual ~IDrawStateSource() = default;
  virtual int DrawStateOf(const CDrawObj* object) const = 0;
  // Handles show only in the active view, never on paper.
  virtual bool ShowsHandles() const = 0;
};

// Base of every diagram object. An object lives in one document, which owns
// it; its rectangle is in scene coordinates (y downward) and the item itself
// stays at the scene origin, so the rectangle is all there is to its place.
// Handles are numbered from 1; 0 means no handle. Nothing is ever serialised.
class CDrawObj : public QGraphicsItem {
 public:
  explicit CDrawObj(const DrawRect& rect, int shape = kShapeNone);
  CDrawObj(const CDrawObj&) = delete;
  CDrawObj& operator=(const CDrawObj&) = delete;
  // Leaves the document's list when it is still in one.
  ~CDrawObj() override;

  virtual int GetHandleCount() const;
  virtual QPoint GetHandle(int handle) const;
  virtual Qt::CursorShape GetHandleCursor(int handle) const;
  // A usable handle is drawn and hit; others exist only by number.
  virtual bool IsHandleUsable(int handle) const;
  virtual void SetLineColor(const QColor& color);
  virtual void SetFillColor(const QColor& color);
  virtual QColor GetLineColor() const;
  virtual QColor GetFillColor() const;
  virtual bool IsNoFill() const;
  virtual bool IsNoPen() const;
  // Both return the old state; a pen switched off has width 0, switched on
  // again width 1 if it was 0.
  virtual bool SetNoFill(bool off);
  virtual bool SetNoPen(bool off);
  virtual CLabelRect* GetLabel() const;
  virtual void SetLabel(CLabelRect* label);
  virtual CDrawObj* GetOwnerConnector() const;
  virtual void FitToContent();
  virtual QPoint GetLabelPoint() const;
  virtual void InsertBendPoint(QPoint point);
  virtual void RemoveBendPoint(int handle);
  virtual void Draw(QPainter& painter, int state);
  virtual void DrawTracker(QPainter& painter, int state);
  virtual void MoveTo(const DrawRect& rect);
  virtual void Reroute();
  // The usable handle whose square lies within 3 pixels of the point; 0 if none.
  virtual int HitTestHandle(QPoint point) const;
  virtual bool Intersects(const DrawRect& rect) const;
  virtual void MoveHandleTo(int handle, QPoint point);
  virtual void OnOpen();
  // A plain rectangle copy (rectangle, pens, brush, shape code), added to the
  // document when one is given.
  virtual CDrawObj* Clone(CDrawDoc* document) const;
  // Leaves the document and deletes the object.
  virtual void Remove();
  // A filled triangle whose tip is `tip`, 15 long and 10 wide.
  virtual void DrawArrowHead(QPainter& painter, QPoint from, QPoint tip);
  virtual QPoint PointBeforeEnd(QPoint from, QPoint to, int distance) const;
  virtual QPoint GetCenter() const;
  virtual void MoveCenterTo(QPoint center);
  virtual void PlaceLabel();
  virtual int GetRowHeight() const;

  // QGraphicsItem: the rectangle with room for pens, handles and arrow heads.
  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  // Draws the object in the source's state, with its handles when the source shows them.
  void PaintFor(QPainter& painter, const IDrawStateSource& source);

  const DrawRect& GetRect() const { return m_position; }
  int GetShape() const { return m_shape; }
  CDrawDoc* GetDocument() const { return m_document; }
  void SetDocument(CDrawDoc* document) { m_document = document; }
  int GetDrawState() const { return m_drawState; }
  void SetDrawState(int state);
  const QPen& GetPen() const { return m_pen; }
  const QPen& GetSelectedPen() const { return m_selectedPen; }
  const QBrush& GetBrush() const { return m_brush; }

 protected:
  // Changes the rectangle and tells the scene.
  void SetRect(const DrawRect& rect);
  // How far drawing reaches beyond the rectangle.
  virtual int PaintMargin() const;
  void CopyLookTo(CDrawObj& copy) const;
  static void DrawHandleSquare(QPainter& painter, QPoint point, bool black);

  DrawRect m_position;
  CDrawDoc* m_document = nullptr;
  int m_shape;
  bool m_penOn = true;
  QPen m_pen;
  QPen m_selectedPen;
  bool m_fillOn = true;
  QBrush m_brush;
  int m_drawState = kDrawNormal;
};

// Rectangle, rounded rectangle (corner size 16 by 16), ellipse or line.
class CDrawRect : public CDrawObj {
 public:
  explicit CDrawRect(const DrawRect& rect, int shape = kShapeRectangle);

  int GetHandleCount() const override;
  QPoint GetHandle(int handle) const override;
  Qt::CursorShape GetHandleCursor(int handle) const override;
  bool IsHandleUsable(int handle) const override;
  void Draw(QPainter& painter, int state) override;
  bool Intersects(const DrawRect& rect) const override;
  void MoveHandleTo(int handle, QPoint point) override;

  QSize GetRoundness() const { return m_roundness; }

 protected:
  QSize m_roundness{16, 16};
};

// An open polygon of points; pen on, fill off.
class CDrawPoly : public CDrawObj {
 public:
  explicit CDrawPoly(const DrawRect& rect);

  void AddPoint(QPoint point);
  // Drops the last point; nothing when there is none.
  void RemoveLastPoint();
  const std::vector<QPoint>& GetPoints() const { return m_points; }

  int GetHandleCount() const override;
  QPoint GetHandle(int handle) const override;
  void Draw(QPainter& painter, int state) override;
  void MoveTo(const DrawRect& rect) override;
  bool Intersects(const DrawRect& rect) const override;
  void MoveHandleTo(int handle, QPoint point) override;
  CDrawObj* Clone(CDrawDoc* document) const override;

 private:
  void RecalcBounds();

  std::vector<QPoint> m_points;
};

}  // namespace tarvolex::ide
