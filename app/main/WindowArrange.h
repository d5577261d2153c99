// Where Cascade and Tile put the child windows of the workspace. Plain
// geometry, so the rules can be checked without windows: every window keeps
// a size at which it can be read (a fixed-size window keeps its own size),
// and the workspace scrolls when they do not all fit.
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace kelda {

// One window to arrange: the least size it can be read at, and whether its
// size is fixed (a dialog whose size never changes: `minimum` is that size).
struct TArrangedWindow {
  QSize minimum;
  bool fixedSize = false;
};

// The least size of a resizable child window after Cascade or Tile: a graph
// at this size still shows its axes, labels and legend apart.
inline constexpr QSize kReadableWindowSize{420, 320};

// Cascade: the windows in the given order (the last one ends on top), each
// one title bar (`step` pixels) right of and below the one before; a column
// that reaches the bottom starts again at the top, one column further
// right. Resizable windows share one size: the area less the cascade's
// offsets, but never less than their minimum nor less than three fifths of
// the area.
std::vector<QRect> CascadeLayout(const QRect& area, const std::vector<TArrangedWindow>& windows,
                                 int step);

// Tile: a grid of nearly square cells over the area, with no more columns or
// rows than leave each cell at least the resizable windows' minimum (the
// grid then reaches below the area, which scrolls). A resizable window fills
// its cell; a fixed-size one keeps its size at the cell's corner, moved back
// inside the area where it would reach beyond it.
std::vector<QRect> TileLayout(const QRect& area, const std::vector<TArrangedWindow>& windows);

}  // namespace kelda
