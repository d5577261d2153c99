// Drawing a graph on any paint device (window, printer, picture): the layout
// of the drawing area, the axis ranges and labels, the curves, markers and
// soil-layer patterns.
#pragma once

#include <QImage>
#include <QPoint>
#include <vector>

#include "graphs/GraphModel.h"

class QPainter;

enum class TDrawTarget { Window, Printer, Bitmap };

// An entry of the on-screen legend: its text and the index of its curve.
struct TLegendEntry {
  QString text;
  int curve = 0;
};

// One drawing target: the whole picture, the plotting frame, the soil-layer
// column, the resolution and the surface.
struct TDrawArea {
  TPixelRect Bounds;
  TPixelRect GraphArea;
  TPixelRect LayersArea;
  int PixelsPerInchX = 96;
  int PixelsPerInchY = 96;
  QPainter* Canvas = nullptr;
  int FontHeight = 14;       // height of the canvas's base font in pixels
  bool MessedUp = false;     // drawing into a bitmap
  bool PrintLegend = false;  // the legend box is drawn into the picture
  // The on-screen legend, for the legend box of printed and saved pictures:
  // its entries and its place within the window of the given size.
  std::vector<TLegendEntry> Legend;
  QPoint LegendPos;
  QSize WindowSize;
};

// Base font height of a target with the given vertical resolution: the
// graph windows draw in a font 14 pixels high at 96 pixels per inch.
int BaseFontHeight(int pixelsPerInchY);

// Text height unit H of a target: its base font height scaled by SizeFont.
int TextHeightUnit(const TGraphPlot& graph, const TDrawArea& area);

// Full axis range of the graph, rounded outwards to whole steps. Returns false
// when the y range cannot give a step (the window then does not open).
bool ComputeAxisRange(const TGraphPlot& graph, TFloatRect& range);

// Rounding step of an axis of the given extent (the tenth of the power of ten
// below the extent when its leading digits are below 3).
long double AxisRoundingStep(long double extent);

// Pixel of a value pair in the frame for the range shown.
QPoint ValueToPixel(const TGraphPlot& graph, const TFloatRect& range, const TPixelRect& frame,
                    long double x, long double y);
// Values under a pixel; a pixel left or right of the frame gives (0, 0).
TFloatPoint PixelToValue(const TGraphPlot& graph, const TFloatRect& range, const TPixelRect& frame,
                         QPoint pixel);

// A label of a major tick: its text, its value and the rectangle it covers
// in pixels (y labels read upwards: the rectangle is a text height wide).
struct TTickLabel {
  QString text;
  long double value = 0;
  QRect rect;
};

// The text of a tick label at `value` for a major step of `step`: as many
// decimals as the step has, whole numbers below a million written out
// ("12500"), others in general format with 4 significant digits ("2E6").
QString TickLabel(long double value, long double step);

// The labels the painting writes at the major ticks of both axes for the
// area's frame: the major step of each axis is the nice step of one interval
// per six text heights, grown until neighbouring labels keep apart; a y label
// that would touch an x label in the corner is left out. So no two labels
// ever overlap.
std::vector<TTickLabel> TickLabels(const TGraphPlot& graph, const TDrawArea& area,
                                   const TFloatRect& range);

// Sets GraphArea and LayersArea of the area from its Bounds for the target.
void LayoutDrawArea(const TGraphPlot& graph, TDrawArea& area, TDrawTarget target);

// Paints the graph into the area for the range shown.
void PaintGraph(const TGraphPlot& graph, TDrawArea& area, const TFloatRect& range);

// Where the legend of `size` pixels stands by default: at the corner of the
// frame where it covers the fewest curves, never covering the end of a curve
// where another corner is free of ends (the lower right corner on a tie).
QPoint DefaultLegendPosition(const TGraphPlot& graph, const TFloatRect& range,
                             const TPixelRect& frame, QSize size, int pixelsPerInch);

// The marker of curve `index` at a pixel (kind (index mod 10) + 1, radius 1/32
// inch), drawn with the painter's current pen.
void DrawMarker(QPainter& p, int index, QPoint at, int ppiX, int ppiY);

// The pattern picture of a soil-layer code 7..12 (screen or print version).
QImage LayerPatternPicture(int code, bool printVersion);
