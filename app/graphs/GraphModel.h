// The graph model: curves of x/y points with captions, unit codes and display
// settings. Its drawing is in GraphDrawing.h, its window in GraphWindow.h.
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
class TGraphWindow;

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
// window (TGraphWindow) and the spreadsheet export read them.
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
  TGraphWindow* Form() const;  // null when no window exists (GraphWindow.h)

 private:
  friend class TGraphWindow;
  static void Resize(std::vector<std::unique_ptr<TLine>>& lines, int n, int points,
                     TGraphPlot* owner);

  int units_ = 1;
  std::vector<std::unique_ptr<TLine>> lines_;
  std::vector<std::unique_ptr<TLine>> layerLines_;
  QPointer<TGraphWindow> form_;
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
