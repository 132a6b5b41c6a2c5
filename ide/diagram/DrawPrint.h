// Page arithmetic of a printed diagram: the page size in logical units and the
// grid of pages that covers the document's extent.
#pragma once

#include <QPoint>
#include <QSize>
#include <QSizeF>

namespace tarvolex::ide {

// Pages are numbered from 1, row by row.
struct CPrintPages {
  QSize page;
  int across = 0;
  int down = 0;

  int Count() const { return across * down; }
  // The logical point at the top left of page p.
  QPoint PageOrigin(int page) const;
};

// Page size = paper millimetres × zoom / 25.4; pages across and down = extent
// / page size, rounded up, at least one each so an empty diagram still prints
// a page.
CPrintPages ComputePrintPages(QSize extent, QSizeF paperMillimetres, QSize zoom);
CPrintPages ComputePrintPages(QSize extent, QSize page);

}  // namespace tarvolex::ide
