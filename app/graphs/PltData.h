// The graph model (curves of x/y points with captions, unit codes and display
// settings), its drawing on any paint device, and the window that shows one
// graph inside the main window's workspace.
#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;
class QPainter;
class QPrinter;
class TGraphPlot;
class TPlotForm;

// One point of a curve. A new point is (0, 0).
struct TFloatPoint {
  long double x = 0;
  long double y = 0;
};

// A value range: Left/Right is the x range (Left at the left edge), Top/Bottom
// the y range (Top at the edge where the x axis is when the x axis is on top).
struct TFloatRect {
  long double Left = 0;
  long double Right = 0;
  long double Top = 0;
  long double Bottom = 0;
};

// A pixel rectangle whose right and bottom edges are exclusive: Width() is
// right - left, and a frame from left to right spans Width() + 1 pixel columns
// when its outline is drawn.
struct TPixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(QPoint p) const {
    return p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom;
  }
};

// One curve of a graph: an ordered list of points, a name and two flags.
class TLine {
 public:
  explicit TLine(TGraphPlot* owner);

  int Count() const { return static_cast<int>(points_.size()); }
  // Negative counts count as 0; new points are (0, 0).
  void SetCount(int n);
  TFloatPoint& Data(int j) { return points_[static_cast<size_t>(j)]; }
  const TFloatPoint& Data(int j) const { return points_[static_cast<size_t>(j)]; }
  std::vector<TFloatPoint>& Points() { return points_; }
  const std::vector<TFloatPoint>& Points() const { return points_; }

  // The displayed name: the own name when set, else the graph's default name
  // for this position, else CurveName followed by Value ("Curve #1").
  QString LineName() const;
  TGraphPlot* Owner() const { return owner_; }

  long double Value = 0;  // number of curves held before this one + 1
  QString Name;           // own name text; empty uses the default name
  bool Visible = true;    // an invisible curve keeps its legend entry
  bool Active = true;     // an inactive curve has no legend entry and is not drawn

 private:
  TGraphPlot* owner_;
  std::vector<TFloatPoint> points_;
};

// One result graph: curves, soil-layer curves, captions and display settings.
// The main window owns one per result view; the loader fills the curves, the
// window (TPlotForm) and the spreadsheet export read them.
class TGraphPlot : public QObject {
  Q_OBJECT
 public:
  explicit TGraphPlot(QObject* owner = nullptr);
  ~TGraphPlot() override;

  // Captions and unit codes (see ExpandUnits).
  QString Caption;
  QString CurveName = "Curve #";
  QString XCaption, YCaption;
  QString XUnits, YUnits;
  // Display settings; they outlive the graph's window.
  bool XOnTop = true;      // x axis along the top edge, y growing downwards
  bool Yreversed = false;  // y range not forced to hold 0; largest value on top
  bool ShowLegend = true;
  bool ShowLayers = false;
  bool ShowFontWidth = true;
  int Markers = 1;    // 0: none; n: on point 0 and every n-th point
  int SizeFont = 10;  // text size factor in tenths
  int LegendFont = 11;
  int WidthLine = 1;
  bool LimitActive = true;  // a new window activates only the first 20 curves
  QString UserCaption;
  bool UserCaptionOnTop = false;
  long double LayersTop = 0;  // ordinate of the ground surface
  QStringList DefLineNames;   // default names by curve index
  // Called for each active curve when a window builds its legend.
  std::function<void(int index, QString& value)> onGetCaption;
  // The workspace in which Show opens the window; none: a top-level window.
  QMdiArea* Workspace = nullptr;
  // The folder in which "Save To Disk" starts (the project's); none: the
  // file dialog's own choice.
  std::function<QString()> SaveFolder;

  int Units() const { return units_; }
  void SetUnits(int u);  // clamps to 1..3

  // Curves.
  int LineCount() const { return static_cast<int>(lines_.size()); }
  void SetLineCount(int n);
  TLine& Lines(int i) { return *lines_[static_cast<size_t>(i)]; }
  const TLine& Lines(int i) const { return *lines_[static_cast<size_t>(i)]; }
  TFloatPoint& Data(int i, int j) { return Lines(i).Data(j); }
  const TFloatPoint& Data(int i, int j) const { return Lines(i).Data(j); }
  int Count() const { return lines_.empty() ? 0 : lines_.front()->Count(); }
  void SetCount(int n);  // every curve gets max(n, 0) points

  // Soil-layer curves: one point each, x = pattern code, y = lower boundary.
  int LayerLineCount() const { return static_cast<int>(layerLines_.size()); }
  void SetLayerLineCount(int n);
  TLine& LayerLines(int i) { return *layerLines_[static_cast<size_t>(i)]; }
  const TLine& LayerLines(int i) const { return *layerLines_[static_cast<size_t>(i)]; }
  TFloatPoint& LayerData(int i, int j) { return LayerLines(i).Data(j); }
  const TFloatPoint& LayerData(int i, int j) const { return LayerLines(i).Data(j); }
  int LayerCount() const { return layerLines_.empty() ? 0 : layerLines_.front()->Count(); }
  void SetLayerCount(int n);

  bool HasSomethingToDraw() const { return !lines_.empty(); }

  // Opens (or raises) the graph's window; a minimised window is restored.
  void Show();
  // Frees the window if one exists.
  void Hide();
  bool FormExists() const { return !form_.isNull(); }
  TPlotForm* Form() const { return form_.data(); }

 private:
  friend class TPlotForm;
  static void Resize(std::vector<std::unique_ptr<TLine>>& lines, int n, int points,
                     TGraphPlot* owner);

  int units_ = 1;
  std::vector<std::unique_ptr<TLine>> lines_;
  std::vector<std::unique_ptr<TLine>> layerLines_;
  QPointer<TPlotForm> form_;
};

// Unit codes of an axis replaced by the unit names of a unit system (1 English,
// 2 SI, 3 unchanged): "F/L^2" reads "lbs/in^2" or "kN/m^2".
QString ExpandUnits(const QString& codes, int units);

// Colour k (modulo 17) of the curve colour sequence shared by curves, legends
// and the export; every colour reads on white.
QColor CurveColor(int k);
constexpr int kCurveColorCount = 17;

// A number in general format with at most `digits` significant digits.
QString FormatGeneral(long double value, int digits);

// Round half to even.
int RoundEven(long double v);

// ----- Drawing ---------------------------------------------------------------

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
const QImage& LayerPatternPicture(int code, bool printVersion);

// ----- The graph window ------------------------------------------------------

class TLegendBox;
class TPlotCanvas;

// The window of one graph: the drawing, a draggable legend, the Plot menu,
// pointer read-out, zooming, printing and saving pictures.
class TPlotForm : public QWidget {
  Q_OBJECT
 public:
  explicit TPlotForm(TGraphPlot* data, QWidget* parent = nullptr);
  ~TPlotForm() override;

  // False when the graph's range gave no step: the window must not be shown.
  bool IsUsable() const { return usable_; }

  // The size the window opens at (and returns to from maximised), and the
  // least size at which axes, labels and legend can still be read.
  QSize sizeHint() const override { return QSize(800, 600); }
  QSize minimumSizeHint() const override { return QSize(320, 240); }

  TGraphPlot* Data() const { return data_; }
  const TFloatRect& LogicBounds() const { return logicBounds_; }
  const TFloatRect& MaxLogicBounds() const { return maxLogicBounds_; }
  void SetLogicBounds(const TFloatRect& r) { logicBounds_ = r; }
  const TDrawArea& DrawWindow() const { return drawWindow_; }
  QWidget* Canvas() const;
  QWidget* LegendWidget() const;
  QMenu* PlotMenu() const { return plotMenu_; }
  // Legend entries (the active curves in order).
  const std::vector<TLegendEntry>& LegendEntries() const { return legend_; }
  // Curve items of the Plot menu, one per legend entry.
  const std::vector<QAction*>& CurveItems() const { return curveItems_; }
  QAction* PrintItem() const { return plotPrint_; }
  QAction* PageItem() const { return plotPage_; }

  // Menu actions (the dialogs are modal).
  void PlotLegendClick();
  void PlotSoilLayerClick();
  void MarkClick(int markers);
  void SizeClick(int sizeFont);
  void WidthClick(int widthLine);
  void PlotCaptionClick();
  void mLineNameClick();
  void ActiveGraphsClick();
  void PlotPrintClick();
  void PlotPageClick();
  void PlotSaveClick();
  // Toggles the visibility of curve `index` and repaints.
  void ToggleCurve(int index);

  // The steps behind the dialogs, also used directly.
  void ApplyGraphCaption(const QString& text, bool onTop);
  void ApplyLineNames(const QStringList& names);
  void ApplyActiveFlags(const std::vector<bool>& active);
  // Prints on a printer that is already set up (a PDF file, for one).
  void PrintTo(QPrinter& printer);
  // Paints a picture of width x height inches at `ppi` into `image`; false
  // when the image cannot be allocated.
  bool RenderImage(QImage& image, double heightInches, double widthInches, int ppi);
  // The page margins of printing, in thousandths of an inch.
  QMarginsF PageMargins() const { return margins_; }
  void SetPageMargins(const QMarginsF& m) { margins_ = m; }

  // Lays out the drawing; with `replaceLegend` the legend goes to its
  // default corner of the frame (DefaultLegendPosition), otherwise it keeps
  // its place relative to the frame.
  void Relayout(bool replaceLegend);
  // Zoom by the rules of the window: in by a rectangle of pixels, out around
  // a pixel.
  void ZoomIn(QPoint origin, QPoint release);
  void ZoomOut(QPoint at);

 private:
  friend class TPlotCanvas;
  friend class TLegendBox;
  void BuildMenu();
  void BuildLegend();
  void SetupLegend(int fontSize);
  // The legend's font of `points` points, its entry height and size.
  void SetLegendPoints(int points);
  // Shrinks the legend's font where the legend would cover most of the frame.
  void FitLegendToFrame();
  void WidenLegend();
  void SyncLegendWithActive();
  void RepaintAll();
  void PlotMenuAboutToShow();
  QPrinter& Printer();
  void FillLegendInfo(TDrawArea& area) const;
  void MarkersAboutToShow();
  void UpdateReadout(QPoint pixel);
  void KeepLegendInside();
  // Notes where the legend stands within the frame, as fractions of the room
  // the frame leaves it (0 left or top, 1 right or bottom).
  void RememberLegendPlace();
  void PaintCanvas(QPainter& p);
  // Canvas mouse handling.
  void CanvasMouseDown(QMouseEvent* e);
  void CanvasMouseMove(QMouseEvent* e);
  void CanvasMouseUp(QMouseEvent* e);

  TGraphPlot* data_;
  bool usable_ = true;
  TFloatRect logicBounds_;
  TFloatRect maxLogicBounds_;
  TDrawArea drawWindow_;
  bool zooming_ = false;
  QPoint zoomOrigin_;
  QPoint movePoint_;
  std::vector<TLegendEntry> legend_;
  int legendItemHeight_ = 16;
  QMarginsF margins_{1000, 1000, 1000, 1000};
  std::unique_ptr<QPrinter> printer_;
  bool legendMoved_ = false;  // the user dragged the legend
  QPointF legendPlace_{1.0, 1.0};
  bool dragLegend_ = false;
  QPoint dragPoint_;

  QMenuBar* menuBar_ = nullptr;
  QMenu* plotMenu_ = nullptr;
  QMenu* markersMenu_ = nullptr;
  QMenu* fontMenu_ = nullptr;
  QMenu* widthMenu_ = nullptr;
  QAction* plotLegend_ = nullptr;
  QAction* plotSoilLayer_ = nullptr;
  QAction* fontSize_ = nullptr;
  QAction* lineWidth_ = nullptr;
  QAction* plotPrint_ = nullptr;
  QAction* plotPage_ = nullptr;
  QAction* curveSeparator_ = nullptr;
  std::vector<QAction*> curveItems_;
  TPlotCanvas* canvas_ = nullptr;
  TLegendBox* legendBox_ = nullptr;
};
