#include "main/WindowArrange.h"

#include <algorithm>
#include <cmath>

namespace kelda {

std::vector<QRect> CascadeLayout(const QRect& area, const std::vector<TArrangedWindow>& windows,
                                 int step) {
  std::vector<QRect> out;
  const int n = static_cast<int>(windows.size());
  if (n == 0) return out;
  step = std::max(step, 1);
  QSize common(std::max(area.width() - (n - 1) * step, area.width() * 3 / 5),
               std::max(area.height() - (n - 1) * step, area.height() * 3 / 5));
  for (const TArrangedWindow& w : windows)
    if (!w.fixedSize) common = common.expandedTo(w.minimum);
  for (int i = 0, row = 0, column = 0; i < n; ++i) {
    const TArrangedWindow& w = windows[static_cast<size_t>(i)];
    const QSize size = w.fixedSize ? w.minimum : common;
    // A window whose bottom would pass the area's starts a new column at the
    // top (the first of a column always stays).
    if (row > 0 && area.top() + row * step + size.height() > area.bottom() + 1) {
      row = 0;
      ++column;
    }
    const QPoint at(area.left() + (row + column) * step, area.top() + row * step);
    out.emplace_back(at, size);
    ++row;
  }
  return out;
}

std::vector<QRect> TileLayout(const QRect& area, const std::vector<TArrangedWindow>& windows) {
  std::vector<QRect> out;
  const int n = static_cast<int>(windows.size());
  if (n == 0) return out;
  QSize least(1, 1);
  for (const TArrangedWindow& w : windows)
    if (!w.fixedSize) least = least.expandedTo(w.minimum);
  // Nearly square cells: as many columns as the area's proportions ask for,
  // then no more than leave each cell its least width.
  const double aspect = double(std::max(area.width(), 1)) / std::max(area.height(), 1);
  int columns = std::clamp(static_cast<int>(std::ceil(std::sqrt(n * aspect))), 1, n);
  columns = std::min(columns, std::max(area.width() / least.width(), 1));
  const int rows = (n + columns - 1) / columns;
  const int cellW = std::max(area.width() / columns, least.width());
  const int cellH = std::max(area.height() / rows, least.height());
  for (int i = 0; i < n; ++i) {
    const TArrangedWindow& w = windows[static_cast<size_t>(i)];
    QPoint at(area.left() + (i % columns) * cellW, area.top() + (i / columns) * cellH);
    if (w.fixedSize) {
      // Larger than its cell: moved back so that it stays within the area.
      at.setX(std::max(std::min(at.x(), area.right() + 1 - w.minimum.width()), area.left()));
      at.setY(std::max(std::min(at.y(), area.bottom() + 1 - w.minimum.height()), area.top()));
    }
    out.emplace_back(at, w.fixedSize ? w.minimum : QSize(cellW, cellH));
  }
  return out;
}

}  // namespace kelda
