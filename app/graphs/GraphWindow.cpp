// The window of one graph: drawing, legend, Plot menu, read-out, zoom,
// printing and saving pictures.
#include <QActionGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

#include "graphs/GraphCaptionDialog.h"
#include "graphs/ActiveCurvesDialog.h"
#include "graphs/LegendNamesDialog.h"
#include "graphs/GraphWindow.h"
#include "graphs/SaveAttributesDialog.h"

namespace {

// Used only when the graph's LimitActive is set: curves from index 20 on start inactive, so a new
// window over 30 curves shows 20 legend entries and 20 curve items.
constexpr int kMaxActiveCurves = 20;
// Pictures larger than this many pixels are refused as out of memory.
constexpr long long kMaxPicturePixels = 200'000'000;

// Callers pass sizes from integer division that can reach zero, so the font is kept at one point
// at least.
QFont LegendFontOfSize(int points) {
  QFont f("Times New Roman");
  f.setStyleHint(QFont::Serif);
  f.setPointSize(std::max(points, 1));
  return f;
}

// The range of one axis in increasing order.
void Ends(long double a, long double b, long double& lo, long double& hi) {
  lo = std::min(a, b);
  hi = std::max(a, b);
}

// The new extent of one axis for a zoom-in selection [lo, hi], kept at one
// twentieth of the full extent at least and shifted inside the full range.
void LimitZoomIn(long double& lo, long double& hi, long double fullLo, long double fullHi) {
  const long double full = fullHi - fullLo;
  // Example: full range 0..100 and selection 10..12 (width 2): 100 > 40, so the selection becomes
  // centre 11 ± 2.5, that is 8.5..13.5, width 5. A selection 5 or wider passes unchanged.
  if (full > 20 * (hi - lo)) {
    const long double centre = (lo + hi) / 2;
    lo = centre - full / 40;
    hi = centre + full / 40;
    // Only one side can overflow, because the new width full/20 is smaller than the full range;
    // shifting keeps the width. Example: selection 0..1 gives -2..3, then moves to 0..5.
    if (lo < fullLo) {
      hi += fullLo - lo;
      lo = fullLo;
    } else if (hi > fullHi) {
      lo -= hi - fullHi;
      hi = fullHi;
    }
  }
}

void ZoomOutAxis(long double v, long double curLo, long double curHi, long double fullLo,
                 long double fullHi, long double& lo, long double& hi) {
  // q is half the new extent, so the new extent is twice the current one, capped at the full
  // range. Example: full 0..100, current 40..50, v = 45: q = 10, giving 35..55; v = 5 gives centre
  // 10 and 0..20.
  const long double q = std::min(curHi - curLo, (fullHi - fullLo) / 2);
  // std::max keeps the clamp's upper bound from falling below its lower bound. When q is full/2
  // both bounds equal fullLo + q, so the result is exactly the full range.
  const long double c = std::clamp(v, fullLo + q, std::max(fullLo + q, fullHi - q));
  lo = c - q;
  hi = c + q;
}

}  // namespace

// The drawing surface of the window.
class TPlotCanvas : public QWidget {
 public:
  explicit TPlotCanvas(TGraphWindow* form) : QWidget(form), form_(form) {
    // Move events then arrive without a pressed button, so the read-out in the title follows the
    // pointer.
    setMouseTracking(true);
    // Qt does not clear the canvas before paintEvent, so each PaintCanvas call has to paint the
    // whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    form_->PaintCanvas(p);
  }
  // Until the user moves the legend, it takes its default corner again at
  // every size: a corner free of curves in a large window may not be free in
  // a small one.
  void resizeEvent(QResizeEvent*) override { form_->Relayout(!form_->legendMoved_); }
  // The zoom and read-out state lives in the window; the canvas only forwards its mouse events.
  void mousePressEvent(QMouseEvent* e) override { form_->CanvasMouseDown(e); }
  void mouseMoveEvent(QMouseEvent* e) override { form_->CanvasMouseMove(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { form_->CanvasMouseUp(e); }

 private:
  TGraphWindow* form_;
};

// The on-screen legend: one entry per active curve, coloured by position,
// marked " *" while the curve is visible; it can be dragged.
class TLegendBox : public QWidget {
 public:
  // The legend is a child of the canvas, so its position is in canvas pixels, like GraphArea;
  // canvas_ must exist before this constructor runs.
  explicit TLegendBox(TGraphWindow* form) : QWidget(form->canvas_), form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  int EntryAt(QPoint p) const {
    // Rows are legendItemHeight_ pixels tall; std::max avoids a division by zero. With height 16,
    // y = 40 gives entry 2; a point below the last entry gives -1.
    const int k = p.y() / std::max(form_->legendItemHeight_, 1);
    return k >= 0 && k < static_cast<int>(form_->legend_.size()) ? k : -1;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(font());
    const int h = form_->legendItemHeight_;
    const QFontMetrics fm(font());
    // The colour follows the entry's position in the legend, not the curve index; each text is
    // centred vertically in its row.
    for (int k = 0; k < static_cast<int>(form_->legend_.size()); ++k) {
      const TLegendEntry& e = form_->legend_[static_cast<size_t>(k)];
      QString text = e.text;
      const TGraphPlot* g = form_->data_;
      // The index check keeps a stale entry from reading past the graph's curves.
      if (e.curve < g->LineCount() && g->Lines(e.curve).Visible) text += " *";
      p.setPen(CurveColor(k));
      p.drawText(4, k * h + (h - fm.height()) / 2 + fm.ascent(), text);
    }
    p.setPen(Qt::gray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    form_->dragLegend_ = true;
    // dragPoint_ is in legend coordinates; since the legend moves with the pointer, the pointer
    // keeps this offset within it during the drag.
    form_->dragPoint_ = e->position().toPoint();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!form_->dragLegend_) return;
    move(pos() + e->position().toPoint() - form_->dragPoint_);
    form_->KeepLegendInside();
    // Recording the place and legendMoved_ makes later resizes keep the legend where it was
    // dropped instead of returning it to the default corner.
    form_->RememberLegendPlace();
    form_->legendMoved_ = true;
  }
  void mouseReleaseEvent(QMouseEvent*) override { form_->dragLegend_ = false; }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    const int k = EntryAt(e->position().toPoint());
    // A double-click on an entry toggles its curve, the same as the curve's Plot menu item.
    if (k >= 0) form_->ToggleCurve(form_->legend_[static_cast<size_t>(k)].curve);
  }

 private:
  TGraphWindow* form_;
};

TGraphWindow::TGraphWindow(TGraphPlot* data, QWidget* parent) : QWidget(parent), data_(data) {
  setWindowTitle(data_->Caption);
  setAttribute(Qt::WA_DeleteOnClose);
  // ComputeAxisRange fills maxLogicBounds_ with the full range; a false result makes Show delete
  // the window unshown. The view starts unzoomed.
  usable_ = ComputeAxisRange(*data_, maxLogicBounds_);
  logicBounds_ = maxLogicBounds_;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  layout->setMenuBar(menuBar_);
  // The canvas must come before the legend box, which parents itself to canvas_.
  canvas_ = new TPlotCanvas(this);
  canvas_->setMinimumSize(10, 10);
  layout->addWidget(canvas_);
  legendBox_ = new TLegendBox(this);
  legendBox_->hide();
  // 21 pixels is the narrowest legend; SetLegendPoints returns to it and WidenLegend widens from
  // there.
  legendBox_->resize(21, 3);

  // Only the first curves are active in a new window.
  for (int i = 0; i < data_->LineCount(); ++i)
    data_->Lines(i).Active = !(data_->LimitActive && i >= kMaxActiveCurves);

  // The legend is filled before BuildMenu, because SyncLegendWithActive keeps the text of entries
  // whose curve matches, so names from onGetCaption survive it.
  for (int i = 0; i < data_->LineCount(); ++i) {
    if (!data_->Lines(i).Active) continue;
    QString name = data_->Lines(i).LineName();
    if (data_->onGetCaption) data_->onGetCaption(i, name);
    legend_.push_back(TLegendEntry{name, i});
  }
  BuildMenu();
  // The legend font is 15 pixels high at 96 pixels per inch: 11 points.
  data_->LegendFont = 15 * 72 / 96;
  // SizeFont is in tenths of the default: 11 * SizeFont / 10, so 15 gives 16 points.
  SetupLegend(data_->SizeFont);
  legendBox_->setVisible(data_->LineCount() > 0 && data_->ShowLegend);
  // isVisibleTo(canvas_) is used because the window itself is not shown yet, where isVisible would
  // be false.
  plotLegend_->setVisible(legendBox_->isVisibleTo(canvas_));
  // Places the legend in its default corner for the first layout.
  Relayout(true);
  resize(800, 600);
}

TGraphWindow::~TGraphWindow() {
  // Hide clears form_ before deleting the window, so then this check finds another value and
  // leaves it alone.
  if (data_ && data_->form_.data() == this) data_->form_.clear();
}

QWidget* TGraphWindow::Canvas() const {
  return canvas_;
}
QWidget* TGraphWindow::LegendWidget() const {
  return legendBox_;
}

void TGraphWindow::BuildMenu() {
  plotMenu_ = menuBar_->addMenu("&Plot");
  // Ctrl+Z opens the Plot menu from the keyboard by making its menu action the active one.
  auto* shortcut = new QShortcut(QKeySequence("Ctrl+Z"), this);
  connect(shortcut, &QShortcut::activated, this,
          [this] { menuBar_->setActiveAction(plotMenu_->menuAction()); });
  plotLegend_ = plotMenu_->addAction("Show &Legend", this, &TGraphWindow::PlotLegendClick);
  plotLegend_->setCheckable(true);
  plotSoilLayer_ = plotMenu_->addAction("Show &Soil Layer", this, &TGraphWindow::PlotSoilLayerClick);
  plotSoilLayer_->setCheckable(true);

  markersMenu_ = plotMenu_->addMenu("Show &Markers");
  // A QActionGroup is exclusive by default, so one marker choice is checked at a time; each
  // action's data holds its value, compared with Markers in MarkersAboutToShow.
  auto* markGroup = new QActionGroup(this);
  // The lambda captures markGroup by reference; it is called only within BuildMenu, while the
  // local lives.
  auto addMark = [&](const QString& caption, int n) {
    QAction* a = markersMenu_->addAction(caption, this, [this, n] { MarkClick(n); });
    a->setCheckable(true);
    a->setData(n);
    markGroup->addAction(a);
  };
  addMark("&Never", 0);
  markersMenu_->addSeparator();
  addMark("Every &Increment", 1);
  addMark("Every &2 Increments", 2);
  addMark("Every &3 Incrments", 3);
  addMark("Every &5 Increments", 5);
  addMark("Every &10 Incements", 10);
  connect(markersMenu_, &QMenu::aboutToShow, this, &TGraphWindow::MarkersAboutToShow);

  fontMenu_ = plotMenu_->addMenu("&Font Size");
  fontSize_ = fontMenu_->menuAction();
  // Sizes are in tenths of the default, divided by 10 in SetupLegend: 25 gives 2.5 times.
  const std::pair<const char*, int> sizes[] = {{"&Default", 10},    {"1.5 * Default", 15},
                                               {"2 * Default", 20}, {"2.5 * Default", 25},
                                               {"3 * Default", 30}, {"4 * Default", 40}};
  for (const auto& [caption, n] : sizes) {
    // Structured bindings cannot be captured by lambdas before C++20, so the value is first copied
    // into a plain int.
    const int size = n;
    fontMenu_->addAction(caption, this, [this, size] { SizeClick(size); });
  }
  widthMenu_ = plotMenu_->addMenu("&Line Width");
  lineWidth_ = widthMenu_->menuAction();
  const std::pair<const char*, int> widths[] = {{"&Default", 1},
                                                {"2 * Default", 2},
                                                {"4 * Default", 4},
                                                {"6 * Default", 6},
                                                {"10 * Default", 10}};
  for (const auto& [caption, n] : widths) {
    const int width = n;
    widthMenu_->addAction(caption, this, [this, width] { WidthClick(width); });
  }
  plotMenu_->addAction("&Graph Title", this, &TGraphWindow::PlotCaptionClick);
  plotMenu_->addAction("&Edit Legend", this, &TGraphWindow::mLineNameClick);
  plotMenu_->addAction("&Active Curves", this, &TGraphWindow::ActiveGraphsClick);
  plotMenu_->addSeparator();
  // Printing also writes PDF files, so it stays available without a printer.
  plotPrint_ = plotMenu_->addAction("&Print...", this, &TGraphWindow::PlotPrintClick);
  plotPage_ = plotMenu_->addAction("P&age Setup", this, &TGraphWindow::PlotPageClick);
  plotMenu_->addAction("&Save To Disk...", this, &TGraphWindow::PlotSaveClick);
  // Curve items are appended after this separator by SyncLegendWithActive, so they stay at the end
  // of the menu.
  curveSeparator_ = plotMenu_->addSeparator();
  connect(plotMenu_, &QMenu::aboutToShow, this, &TGraphWindow::PlotMenuAboutToShow);
  // Creates one checkable curve item per legend entry.
  SyncLegendWithActive();
}

void TGraphWindow::SyncLegendWithActive() {
  // Legend entry k and curve item k belong to the k-th active curve.
  std::vector<TLegendEntry> entries;
  for (int i = 0; i < data_->LineCount(); ++i) {
    if (!data_->Lines(i).Active) continue;
    // k is the position the entry will take; an entry keeps its old text only if the old legend
    // had the same curve at k. Example: old entries for curves 0 and 2, now 0, 1, 2 active: curve
    // 0 keeps its text, curves 1 and 2 take their names.
    const size_t k = entries.size();
    // Entries that keep their curve keep their text (it may come from the
    // graph's caption hook); others take the curve's name.
    QString text = data_->Lines(i).LineName();
    if (k < legend_.size() && legend_[k].curve == i) text = legend_[k].text;
    entries.push_back(TLegendEntry{text, i});
  }
  legend_ = std::move(entries);
  // Surplus items go from the back; deleting a QAction removes it from the menu.
  while (curveItems_.size() > legend_.size()) {
    delete curveItems_.back();
    curveItems_.pop_back();
  }
  for (size_t k = 0; k < legend_.size(); ++k) {
    if (k == curveItems_.size()) {
      QAction* a = plotMenu_->addAction(QString());
      a->setCheckable(true);
      // The curve index is read from the action's data at click time, so a reused item toggles the
      // curve it now shows.
      connect(a, &QAction::triggered, this, [this, a] { ToggleCurve(a->data().toInt()); });
      curveItems_.push_back(a);
    }
    QAction* a = curveItems_[k];
    a->setText(legend_[k].text);
    a->setData(legend_[k].curve);
    a->setChecked(data_->Lines(legend_[k].curve).Visible);
  }
}

void TGraphWindow::SetupLegend(int fontSize) {
  SetLegendPoints(data_->LegendFont * fontSize / 10);
}

void TGraphWindow::SetLegendPoints(int size) {
  legendBox_->setFont(LegendFontOfSize(size));
  // The entry height is 1.5 times the point size, 11 giving 16; the box is one row per entry plus
  // 3 pixels.
  legendItemHeight_ = 3 * size / 2;
  // Resetting the width to 21 lets the legend shrink as well; WidenLegend then grows it to fit the
  // text.
  legendBox_->resize(21, static_cast<int>(legend_.size()) * legendItemHeight_ + 3);
  WidenLegend();
}

void TGraphWindow::WidenLegend() {
  const QFontMetrics fm(legendBox_->font());
  int width = legendBox_->width();
  // A quarter inch of room, 24 pixels at 96 per inch.
  const int extra = canvas_->logicalDpiX() / 4;
  for (const TLegendEntry& e : legend_)
    width = std::max(width, fm.horizontalAdvance(e.text + " *") + extra);
  legendBox_->resize(width, static_cast<int>(legend_.size()) * legendItemHeight_ + 3);
}

void TGraphWindow::KeepLegendInside() {
  QPoint p = legendBox_->pos();
  // Right and bottom are pulled in first, then left and top; a legend larger than the canvas ends
  // at 0,0 and overhangs right and bottom.
  if (p.x() + legendBox_->width() > canvas_->width())
    p.setX(canvas_->width() - legendBox_->width());
  if (p.y() + legendBox_->height() > canvas_->height())
    p.setY(canvas_->height() - legendBox_->height());
  p.setX(std::max(p.x(), 0));
  p.setY(std::max(p.y(), 0));
  legendBox_->move(p);
}

void TGraphWindow::Relayout(bool replaceLegend) {
  // drawWindow_ is rebuilt from the canvas's size and resolution on every layout, and GraphArea is
  // read back once LayoutDrawArea has run.
  drawWindow_.Bounds = TPixelRect{0, 0, canvas_->width(), canvas_->height()};
  drawWindow_.PixelsPerInchX = canvas_->logicalDpiX();
  drawWindow_.PixelsPerInchY = canvas_->logicalDpiY();
  drawWindow_.FontHeight = BaseFontHeight(drawWindow_.PixelsPerInchY);
  drawWindow_.MessedUp = false;
  drawWindow_.PrintLegend = false;
  LayoutDrawArea(*data_, drawWindow_, TDrawTarget::Window);
  const TPixelRect& G = drawWindow_.GraphArea;
  // The legend's size is fitted after the layout, since it depends on the new GraphArea.
  FitLegendToFrame();
  if (replaceLegend) {
    legendMoved_ = false;
    // The default place is also recorded, so a later Relayout(false) keeps it.
    legendBox_->move(DefaultLegendPosition(*data_, logicBounds_, G, legendBox_->size(),
                                           drawWindow_.PixelsPerInchX));
    RememberLegendPlace();
  } else {
    // The legend keeps its place relative to the frame, inside it: a smaller
    // window does not leave it over the axes.
    const int freeW = std::max(G.Width() - legendBox_->width(), 0);
    const int freeH = std::max(G.Height() - legendBox_->height(), 0);
    legendBox_->move(G.left + RoundEven(std::clamp(legendPlace_.x(), 0.0, 1.0) * freeW),
                     G.top + RoundEven(std::clamp(legendPlace_.y(), 0.0, 1.0) * freeH));
  }
  // Whichever place was chosen, the whole legend is kept on the canvas.
  KeepLegendInside();
  RepaintAll();
}

void TGraphWindow::FitLegendToFrame() {
  // The legend at its own size; in a frame too small for it, smaller (down
  // to 6 points), so that it covers no more than most of the frame.
  const int natural = data_->LegendFont * data_->SizeFont / 10;
  SetLegendPoints(natural);
  const TPixelRect& G = drawWindow_.GraphArea;
  // An empty frame gives no scale to fit to, so the legend stays at its natural size.
  if (G.Width() <= 0 || G.Height() <= 0) return;
  // The legend may take 90% of the frame's height and 60% of its width; fit drops below 1 when
  // either is exceeded.
  const double fit = std::min(0.9 * G.Height() / std::max(legendBox_->height(), 1),
                              0.6 * G.Width() / std::max(legendBox_->width(), 1));
  if (fit < 1) SetLegendPoints(std::max(6, static_cast<int>(natural * fit)));
}

void TGraphWindow::RememberLegendPlace() {
  const TPixelRect& G = drawWindow_.GraphArea;
  // When the frame leaves no room on an axis, 1.0 is stored, the right or bottom end.
  const int freeW = G.Width() - legendBox_->width();
  const int freeH = G.Height() - legendBox_->height();
  legendPlace_ = QPointF(freeW > 0 ? double(legendBox_->x() - G.left) / freeW : 1.0,
                         freeH > 0 ? double(legendBox_->y() - G.top) / freeH : 1.0);
}

void TGraphWindow::RepaintAll() {
  canvas_->update();
  legendBox_->update();
}

void TGraphWindow::PaintCanvas(QPainter& p) {
  // A copy, so the painter pointer never stays in drawWindow_, which outlives the paint event.
  TDrawArea area = drawWindow_;
  area.Canvas = &p;
  PaintGraph(*data_, area, logicBounds_);
  // The dashed rubber band of a zoom drag, between the press point and the clamped pointer.
  if (zooming_) {
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(zoomOrigin_, movePoint_).normalized());
  }
}

void TGraphWindow::PlotMenuAboutToShow() {
  // The checks are read from the graph each time the menu opens, as the Apply methods and
  // ToggleCurve change state without it.
  plotLegend_->setChecked(data_->ShowLegend);
  plotSoilLayer_->setChecked(data_->ShowLayers);
  // The soil layer item appears only when the graph has layer lines.
  plotSoilLayer_->setVisible(data_->LayerLineCount() > 0);
  fontSize_->setVisible(data_->ShowFontWidth);
  lineWidth_->setVisible(data_->ShowFontWidth);
  for (QAction* a : curveItems_) a->setChecked(data_->Lines(a->data().toInt()).Visible);
}

void TGraphWindow::MarkersAboutToShow() {
  for (QAction* a : markersMenu_->actions())
    if (a->isCheckable()) a->setChecked(a->data().toInt() == data_->Markers);
}

void TGraphWindow::PlotLegendClick() {
  data_->ShowLegend = !data_->ShowLegend;
  // With no curves the legend stays hidden even when ShowLegend turns on.
  legendBox_->setVisible(data_->ShowLegend && data_->LineCount() > 0);
  RepaintAll();
}

void TGraphWindow::PlotSoilLayerClick() {
  data_->ShowLayers = !data_->ShowLayers;
  // Layers change the layout, so the legend returns to its default corner.
  Relayout(true);
}

void TGraphWindow::MarkClick(int markers) {
  data_->Markers = markers;
  RepaintAll();
}

void TGraphWindow::SizeClick(int sizeFont) {
  data_->SizeFont = sizeFont;
  SetupLegend(sizeFont);
  // Relayout(true) refits the legend at the new size and drops the user's place.
  Relayout(true);
}

void TGraphWindow::WidthClick(int widthLine) {
  data_->WidthLine = widthLine;
  RepaintAll();
}

void TGraphWindow::ToggleCurve(int index) {
  if (index < 0 || index >= data_->LineCount()) return;
  // Out-of-range indices are ignored above; the matching curve item's check follows the flip.
  data_->Lines(index).Visible = !data_->Lines(index).Visible;
  for (QAction* a : curveItems_)
    if (a->data().toInt() == index) a->setChecked(data_->Lines(index).Visible);
  RepaintAll();
}

void TGraphWindow::PlotCaptionClick() {
  TGraphCaptionDialog dlg(this);
  dlg.SetCaptionText(data_->UserCaption);
  dlg.SetOnTop(data_->UserCaptionOnTop);
  dlg.exec();
  ApplyGraphCaption(dlg.CaptionText(), dlg.OnTop());
}

void TGraphWindow::ApplyGraphCaption(const QString& text, bool onTop) {
  data_->UserCaption = text;
  data_->UserCaptionOnTop = onTop;
  // A caption can change the frame; Relayout(false) keeps the legend's place relative to it.
  Relayout(false);
}

void TGraphWindow::mLineNameClick() {
  QStringList names;
  // All curves, active or not, in index order; the dialog returns the names in the same order.
  for (int i = 0; i < data_->LineCount(); ++i) names << data_->Lines(i).LineName();
  TLegendNamesDialog dlg(names, this);
  if (dlg.exec() == QDialog::Accepted) ApplyLineNames(dlg.Names());
}

void TGraphWindow::ApplyLineNames(const QStringList& names) {
  // A shorter list leaves the remaining curves unchanged; extra names are ignored.
  for (int i = 0; i < data_->LineCount() && i < names.size(); ++i) data_->Lines(i).Name = names[i];
  // The entries are refreshed first: SyncLegendWithActive keeps the text of matched entries, so
  // without this the old names would stay.
  for (TLegendEntry& e : legend_) e.text = data_->Lines(e.curve).LineName();
  SyncLegendWithActive();
  WidenLegend();
  RepaintAll();
}

void TGraphWindow::ActiveGraphsClick() {
  QStringList names;
  std::vector<bool> active;
  for (int i = 0; i < data_->LineCount(); ++i) {
    names << data_->Lines(i).LineName();
    active.push_back(data_->Lines(i).Active);
  }
  TActiveCurvesDialog dlg(names, active, this);
  if (dlg.exec() == QDialog::Accepted) ApplyActiveFlags(dlg.Active());
}

void TGraphWindow::ApplyActiveFlags(const std::vector<bool>& active) {
  // A shorter list leaves the remaining curves' flags as they were.
  for (int i = 0; i < data_->LineCount() && i < static_cast<int>(active.size()); ++i)
    data_->Lines(i).Active = active[static_cast<size_t>(i)];
  SyncLegendWithActive();
  WidenLegend();
  RepaintAll();
}

QPrinter& TGraphWindow::Printer() {
  if (!printer_) {
    // Made on first use and kept, so printing and page setup share settings and margins while the
    // window lives.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageSize(QPageSize(QPageSize::Letter));
  }
  return *printer_;
}

void TGraphWindow::FillLegendInfo(TDrawArea& area) const {
  // The printed legend uses the on-screen entries, their place and the window size it was placed
  // in.
  area.Legend = legend_;
  area.LegendPos = legendBox_->pos();
  area.WindowSize = canvas_->size();
}

void TGraphWindow::PlotPrintClick() {
  QPrinter& printer = Printer();
  QPrintDialog dlg(&printer, this);
  if (dlg.exec() == QDialog::Accepted) PrintTo(printer);
  RepaintAll();
}

void TGraphWindow::PrintTo(QPrinter& printer) {
  printer.setDocName(data_->Caption);
  // Full page puts coordinates at the paper's corner, so the margins are applied by the code
  // below.
  printer.setFullPage(true);
  QPainter p;
  // If painting on the printer cannot start, nothing is printed.
  if (!p.begin(&printer)) return;
  TDrawArea area;
  area.Canvas = &p;
  area.PixelsPerInchX = printer.logicalDpiX();
  area.PixelsPerInchY = printer.logicalDpiY();
  area.FontHeight = BaseFontHeight(area.PixelsPerInchY);
  const int PX = area.PixelsPerInchX, PY = area.PixelsPerInchY;
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  // The printer's unprintable edges, in device pixels.
  const QMarginsF minimum = printer.pageLayout().minimumMargins();
  // The minimum margins are taken as points, 1/72 inch, and turned into device pixels.
  const double toPx = PX / 72.0;
  const int ox = RoundEven(minimum.left() * toPx), oy = RoundEven(minimum.top() * toPx);
  const int oxr = RoundEven(minimum.right() * toPx), oyb = RoundEven(minimum.bottom() * toPx);
  // margins_ is in thousandths of an inch: 1000 at 600 pixels per inch gives 600 pixels.
  const int mL = RoundEven(margins_.left() * PX / 1000),
            mR = RoundEven(margins_.right() * PX / 1000);
  const int mT = RoundEven(margins_.top() * PY / 1000),
            mB = RoundEven(margins_.bottom() * PY / 1000);
  // Each side uses the larger of the user's margin and the unprintable edge; right and bottom are
  // measured back from the paper's width and height.
  area.Bounds = TPixelRect{std::max(mL, ox), std::max(mT, oy), paper.width() - std::max(mR, oxr),
                           paper.height() - std::max(mB, oyb)};
  area.MessedUp = false;
  area.PrintLegend = true;
  FillLegendInfo(area);
  LayoutDrawArea(*data_, area, TDrawTarget::Printer);
  PaintGraph(*data_, area, logicBounds_);
  p.end();
}

void TGraphWindow::PlotPageClick() {
  QPrinter& printer = Printer();
  printer.setFullPage(false);
  // Thousandths become inches for the dialog: 1000 gives 1.0.
  printer.setPageMargins(QMarginsF(margins_.left() / 1000, margins_.top() / 1000,
                                   margins_.right() / 1000, margins_.bottom() / 1000),
                         QPageLayout::Inch);
  QPageSetupDialog dlg(&printer, this);
  if (dlg.exec() == QDialog::Accepted) {
    const QMarginsF m = printer.pageLayout().margins(QPageLayout::Inch);
    // The accepted margins go back to thousandths; a cancelled dialog leaves margins_ as it was.
    margins_ = QMarginsF(m.left() * 1000, m.top() * 1000, m.right() * 1000, m.bottom() * 1000);
  }
}

bool TGraphWindow::RenderImage(QImage& image, double heightInches, double widthInches, int ppi) {
  // Example: 10 by 8 inches at 600 ppi gives 6000 by 4800 pixels, 28.8 million, accepted; at 2000
  // ppi 320 million is refused.
  const long double w = std::nearbyint(static_cast<double>(ppi) * widthInches);
  const long double h = std::nearbyint(static_cast<double>(ppi) * heightInches);
  // Written negated so that NaN sizes fail the test as well.
  if (!(w >= 1 && h >= 1) || w * h > kMaxPicturePixels) return false;
  image = QImage(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
  // A null image means it could not be allocated.
  if (image.isNull()) return false;
  // Pixels per inch to dots per metre: 96 gives about 3780.
  const int dpm = RoundEven(ppi / 0.0254L);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  QPainter p(&image);
  TDrawArea area;
  area.Canvas = &p;
  // The picture is laid out at its own resolution, so that it looks the same
  // at every size.
  area.PixelsPerInchX = area.PixelsPerInchY = ppi;
  area.FontHeight = BaseFontHeight(ppi);
  area.Bounds = TPixelRect{0, 0, image.width(), image.height()};
  // Bitmaps set MessedUp, unlike the window and the printer.
  area.MessedUp = true;
  area.PrintLegend = true;
  FillLegendInfo(area);
  LayoutDrawArea(*data_, area, TDrawTarget::Bitmap);
  PaintGraph(*data_, area, logicBounds_);
  return true;
}

void TGraphWindow::PlotSaveClick() {
  SavePictureToDisk(this, data_->SaveFolder ? data_->SaveFolder() : QString(),
                    [this](double height, double width, int ppi) {
                      QImage image;
                      // A failed render gives a null QImage to the saver.
                      return RenderImage(image, height, width, ppi) ? image : QImage();
                    });
}

void TGraphWindow::UpdateReadout(QPoint pixel) {
  const TPixelRect& G = drawWindow_.GraphArea;
  // A pointer outside the frame reads as the nearest edge; std::max keeps clamp's bounds ordered
  // when the frame is empty.
  const QPoint c(std::clamp(pixel.x(), G.left, std::max(G.left, G.right)),
                 std::clamp(pixel.y(), G.top, std::max(G.top, G.bottom)));
  const TFloatPoint v = PixelToValue(*data_, logicBounds_, G, c);
  setWindowTitle(data_->Caption + " X: " + FormatGeneral(v.x, 5) + " Y: " + FormatGeneral(v.y, 5));
}

void TGraphWindow::CanvasMouseDown(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  // Presses outside GraphArea are ignored, so the rubber band always starts inside it and ZoomIn
  // needs no clamp for its origin.
  if (!drawWindow_.GraphArea.Contains(p)) return;
  if (e->button() == Qt::LeftButton) {
    zooming_ = true;
    zoomOrigin_ = movePoint_ = p;
  } else if (e->button() == Qt::RightButton) {
    ZoomOut(p);
  }
}

void TGraphWindow::CanvasMouseMove(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  UpdateReadout(p);
  if (zooming_) {
    const TPixelRect& G = drawWindow_.GraphArea;
    // The band's free corner stays inside the frame.
    movePoint_ = QPoint(std::clamp(p.x(), G.left, std::max(G.left, G.right)),
                        std::clamp(p.y(), G.top, std::max(G.top, G.bottom)));
    canvas_->update();
  }
}

void TGraphWindow::CanvasMouseUp(QMouseEvent* e) {
  // A release of another button leaves the drag going.
  if (!zooming_ || e->button() != Qt::LeftButton) return;
  ZoomIn(zoomOrigin_, e->position().toPoint());
}

void TGraphWindow::ZoomIn(QPoint origin, QPoint release) {
  zooming_ = false;
  // A drag with no width or height counts as a click: the band is erased and the view kept.
  if (release.x() == origin.x() || release.y() == origin.y()) {
    canvas_->update();
    return;
  }
  const TPixelRect& G = drawWindow_.GraphArea;
  release = QPoint(std::clamp(release.x(), G.left, std::max(G.left, G.right)),
                   std::clamp(release.y(), G.top, std::max(G.top, G.bottom)));
  const TFloatPoint a = PixelToValue(*data_, logicBounds_, G, origin);
  const TFloatPoint b = PixelToValue(*data_, logicBounds_, G, release);
  long double xlo, xhi, ylo, yhi, fxlo, fxhi, fylo, fyhi;
  Ends(a.x, b.x, xlo, xhi);
  Ends(a.y, b.y, ylo, yhi);
  // The full range is put in order too, since Top and Bottom swap with Yreversed.
  Ends(maxLogicBounds_.Left, maxLogicBounds_.Right, fxlo, fxhi);
  Ends(maxLogicBounds_.Top, maxLogicBounds_.Bottom, fylo, fyhi);
  LimitZoomIn(xlo, xhi, fxlo, fxhi);
  LimitZoomIn(ylo, yhi, fylo, fyhi);
  logicBounds_.Left = xlo;
  logicBounds_.Right = xhi;
  // With Yreversed the larger y value goes into Top.
  logicBounds_.Top = data_->Yreversed ? yhi : ylo;
  logicBounds_.Bottom = data_->Yreversed ? ylo : yhi;
  canvas_->update();
}

void TGraphWindow::ZoomOut(QPoint at) {
  const TPixelRect& G = drawWindow_.GraphArea;
  if (!G.Contains(at)) return;
  const TFloatPoint v = PixelToValue(*data_, logicBounds_, G, at);
  long double clo, chi, flo, fhi, lo, hi;
  Ends(logicBounds_.Left, logicBounds_.Right, clo, chi);
  Ends(maxLogicBounds_.Left, maxLogicBounds_.Right, flo, fhi);
  // Each axis is widened around the pointer's value, inside the full range.
  ZoomOutAxis(v.x, clo, chi, flo, fhi, lo, hi);
  logicBounds_.Left = lo;
  logicBounds_.Right = hi;
  Ends(logicBounds_.Top, logicBounds_.Bottom, clo, chi);
  Ends(maxLogicBounds_.Top, maxLogicBounds_.Bottom, flo, fhi);
  ZoomOutAxis(v.y, clo, chi, flo, fhi, lo, hi);
  logicBounds_.Top = data_->Yreversed ? hi : lo;
  logicBounds_.Bottom = data_->Yreversed ? lo : hi;
  canvas_->update();
}

// ---- TGraphPlot: its window ------------------------------------------------

void TGraphPlot::Show() {
  // form_ is null when the window was never opened or has since been closed.
  if (form_.isNull()) {
    auto* form = new TGraphWindow(this);
    if (!form->IsUsable()) {
      delete form;
      return;
    }
    form_ = form;
    // In the workspace the window sits in a maximised MDI subwindow, deleted with it on close.
    if (Workspace) {
      QMdiSubWindow* sub = Workspace->addSubWindow(form);
      sub->setAttribute(Qt::WA_DeleteOnClose);
      sub->showMaximized();
    } else {
      form->setAttribute(Qt::WA_DeleteOnClose);
      form->show();
    }
  }
  // Inside the workspace the parent is the subwindow, so showing and raising act on it.
  QWidget* window = form_->parentWidget() ? form_->parentWidget() : form_.data();
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  if (Workspace) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form_->parentWidget()))
      Workspace->setActiveSubWindow(sub);
  }
}

void TGraphPlot::Hide() {
  if (form_.isNull()) return;
  TGraphWindow* form = form_.data();
  // Cleared before deleting, so the destructor finds form_ no longer pointing to this window.
  form_.clear();
  // The subwindow is the window's parent, so deleting it deletes the window as well.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
    delete sub;
  else
    delete form;
}

TGraphWindow* TGraphPlot::Form() const {
  // Null when no window is open.
  return form_.data();
}
