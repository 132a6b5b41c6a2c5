/*
 * Works out how many pages cover a diagram and where each begins; the paper overload cuts the page
 * size to whole units and passes it on.
 */
#include "ide/diagram/DrawPrint.h"

#include <algorithm>

namespace tarvolex::ide {
namespace {

int PagesToCover(int length, int page) {
  if (page <= 0) return 1;
  // Rounds up: 2100 over pages of 1000 gives 3099 / 1000 = 3, while length 0 is raised to 1.
  return std::max(1, (length + page - 1) / page);
}

}  // namespace

QPoint CPrintPages::PageOrigin(int number) const {
  if (across <= 0) return {0, 0};
  const int index = number - 1;
  // With 3 pages across, page 5 has index 4: column 1, row 1.
  return {index % across * page.width(), index / across * page.height()};
}

CPrintPages ComputePrintPages(QSize extent, QSize page) {
  CPrintPages pages;
  pages.page = page;
  pages.across = PagesToCover(extent.width(), page.width());
  pages.down = PagesToCover(extent.height(), page.height());
  return pages;
}

CPrintPages ComputePrintPages(QSize extent, QSizeF paperMillimetres, QSize zoom) {
  const QSize page(static_cast<int>(paperMillimetres.width() * zoom.width() / 25.4),
                   static_cast<int>(paperMillimetres.height() * zoom.height() / 25.4));
  return ComputePrintPages(extent, page);
}

}  // namespace tarvolex::ide
