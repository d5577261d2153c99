// The window that shows one graph inside the main window's workspace.
#pragma once

#include "graphs/GraphDrawing.h"

class TLegendBox;
class TPlotCanvas;

// The window of one graph: the drawing, a draggable legend, the Plot menu,
// pointer read-out, zooming, printing and saving pictures.
class TGraphWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TGraphWindow(TGraphPlot* data, QWidget* parent = nullptr);
  ~TGraphWindow() override;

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
