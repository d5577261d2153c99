// Drawing of a graph on any paint device: axis ranges and ticks, the layout of
// window, printer and picture, captions, grid, curves with markers, the printed
// legend box and the soil-layer column.
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "graphs/GraphDrawing.h"

namespace {

// q rounded to a whole number when it is one up to the noise of decimal
// fractions, so that a value on a step boundary is not pushed one step out.
long double SnapQuotient(long double q) {
  const long double r = std::nearbyint(static_cast<double>(q));
  if (std::fabs(static_cast<double>(q - r)) < 1e-9 * std::max(1.0, std::fabs(double(q)))) return r;
  return q;
}

long double FloorMultiple(long double v, long double step) {
  return step * std::floor(SnapQuotient(v / step));
}

long double CeilMultiple(long double v, long double step) {
  return step * std::ceil(SnapQuotient(v / step));
}

long double Pow10(int k) {
  // Exact for the integral powers a double holds; negative powers by division
  // so that 10^-3 is the nearest value to 0.001.
  return k >= 0 ? std::pow(10.0L, k) : 1.0L / std::pow(10.0L, -k);
}

QFont GraphFont(int height, bool bold) {
  QFont f("Times New Roman");
  f.setStyleHint(QFont::Serif);
  f.setPixelSize(std::max(height, 1));
  f.setWeight(bold ? QFont::Bold : QFont::Normal);
  return f;
}

// Text drawn reading upwards with the top of its cell at x and its middle
// (along the text) at y.
void DrawRotatedCentred(QPainter& p, int x, int y, const QString& text) {
  const QFontMetrics fm(p.font());
  const int w = fm.horizontalAdvance(text);
  p.save();
  p.translate(x, y);
  p.rotate(-90);
  p.drawText(-w / 2, fm.ascent(), text);
  p.restore();
}

QString AxisCaption(const QString& caption, const QString& units, int unitSystem) {
  if (units.isEmpty()) return caption;
  return caption + " (" + ExpandUnits(units, unitSystem) + ")";
}

// Minor tick layout of one axis: spacing m and the first and last multiples.
struct TTicks {
  long double spacing = 0;
  long long first = 0;
  long long last = 0;
  bool valid = false;
};

// The ticks of [lo, hi] for a major step: five minor ticks per step.
TTicks TicksOfStep(long double lo, long double hi, long double step) {
  TTicks t;
  if (!(step > 0) || !std::isfinite(static_cast<double>(step))) return t;
  t.spacing = step / 5;
  t.first = static_cast<long long>(std::ceil(SnapQuotient(lo / t.spacing)));
  t.last = static_cast<long long>(std::floor(SnapQuotient(hi / t.spacing)));
  t.valid = t.last > t.first;
  return t;
}

// The nice major step for `intervals` intervals over [lo, hi]: 1, 2, 5 or 10
// times a power of ten; 0 when there is none.
long double NiceStep(long double lo, long double hi, int intervals) {
  if (intervals <= 0) return 0;
  const long double raw = (hi - lo) / intervals;
  if (!(raw > 0) || !std::isfinite(static_cast<double>(raw))) return 0;
  const long double a = Pow10(static_cast<int>(std::floor(std::log10(static_cast<double>(raw)))));
  const long long b = static_cast<long long>(SnapQuotient(raw / a));
  if (b < 2) return a;
  if (b < 5) return 2 * a;
  if (b < 9) return 5 * a;
  return 10 * a;
}

// The nice step after `step`: 1 -> 2 -> 5 -> 10 times its power of ten.
long double NextNiceStep(long double step) {
  const long double a = Pow10(static_cast<int>(std::floor(std::log10(static_cast<double>(step)))));
  const long long b = static_cast<long long>(std::nearbyint(static_cast<double>(step / a)));
  if (b < 2) return 2 * a;
  if (b < 5) return 5 * a;
  return 10 * a;
}

// Parameters of an axis for ticks: the range ends in increasing order.
void AxisEnds(long double a, long double b, long double& lo, long double& hi) {
  lo = std::min(a, b);
  hi = std::max(a, b);
}

// One axis of the tick layout: its ticks, its major step and the labels of
// its major ticks (rectangles in pixels; y labels read upwards).
struct TAxisTicks {
  TTicks ticks;
  long double step = 0;
  std::vector<TTickLabel> labels;
};

struct TTickLayout {
  TAxisTicks x, y;
};

// The labels of the major ticks of one axis for a major step.
std::vector<TTickLabel> AxisLabels(const TGraphPlot& g, const TDrawArea& area, const TFloatRect& R,
                                   const TTicks& t, long double step, bool xAxis,
                                   const QFontMetrics& fm) {
  std::vector<TTickLabel> labels;
  if (!t.valid) return labels;
  const TPixelRect& G = area.GraphArea;
  const int PX = area.PixelsPerInchX, PY = area.PixelsPerInchY;
  const int th = fm.height();
  for (long long k = t.first; k <= t.last; ++k) {
    if (k % 5 != 0) continue;
    const long double v = k * t.spacing;
    TTickLabel label;
    label.text = TickLabel(v, step);
    const int w = fm.horizontalAdvance(label.text);
    if (xAxis) {
      const int px = ValueToPixel(g, R, G, v, R.Top).x();
      if (px < G.left || px > G.right) continue;
      const int top = g.XOnTop ? G.top - th - PY / 32 : G.bottom + PY / 16;
      label.rect = QRect(px - w / 2, top, w, th);
    } else {
      const int py = ValueToPixel(g, R, G, R.Left, v).y();
      if (py < G.top || py > G.bottom) continue;
      // Read upwards: the text runs from py + w/2 up to py - w/2, its top
      // towards the left.
      label.rect = QRect(G.left - th - PX / 32, py - w / 2, th, w);
    }
    label.value = v;
    labels.push_back(label);
  }
  return labels;
}

// True when neighbouring labels of one axis keep at least `gap` pixels apart.
bool LabelsKeepApart(const std::vector<TTickLabel>& labels, bool xAxis, int gap) {
  for (size_t i = 1; i < labels.size(); ++i) {
    const QRect a = labels[i - 1].rect, b = labels[i].rect;
    const int apart = xAxis ? std::max(b.left() - a.right(), a.left() - b.right())
                            : std::max(b.top() - a.bottom(), a.top() - b.bottom());
    if (apart <= gap) return false;
  }
  return true;
}

// Ticks of one axis whose labels never run together: the step grows to the
// next nice value until neighbouring labels keep a gap of three quarters of
// a text height.
TAxisTicks FitAxis(const TGraphPlot& g, const TDrawArea& area, const TFloatRect& R, long double lo,
                   long double hi, int intervals, bool xAxis, const QFontMetrics& fm, int H) {
  TAxisTicks axis;
  long double step = NiceStep(lo, hi, intervals);
  if (step <= 0) return axis;
  const int gap = std::max(3 * H / 4, 2);
  for (int attempt = 0; attempt < 12; ++attempt) {
    const TTicks t = TicksOfStep(lo, hi, step);
    if (!t.valid) break;  // the step outgrew the range: keep the last fit
    axis.ticks = t;
    axis.step = step;
    axis.labels = AxisLabels(g, area, R, t, step, xAxis, fm);
    if (LabelsKeepApart(axis.labels, xAxis, gap)) return axis;
    step = NextNiceStep(step);
  }
  // Too narrow for two labels apart: the end labels only, when they fit.
  if (axis.labels.size() > 1) {
    std::vector<TTickLabel> ends{axis.labels.front(), axis.labels.back()};
    axis.labels =
        LabelsKeepApart(ends, xAxis, gap) ? ends : std::vector<TTickLabel>{axis.labels.front()};
  }
  return axis;
}

TTickLayout ComputeTickLayout(const TGraphPlot& g, const TDrawArea& area, const TFloatRect& R,
                              int H) {
  TTickLayout layout;
  const TPixelRect& G = area.GraphArea;
  if (H <= 0) return layout;
  const int nx = G.Width() / (6 * H);
  const int ny = G.Height() / (6 * H);
  if (nx <= 0 || ny <= 0) return layout;
  long double xlo, xhi, ylo, yhi;
  AxisEnds(R.Left, R.Right, xlo, xhi);
  AxisEnds(R.Top, R.Bottom, ylo, yhi);
  const QFontMetrics fm(GraphFont(H, false));
  layout.x = FitAxis(g, area, R, xlo, xhi, nx, true, fm, H);
  layout.y = FitAxis(g, area, R, ylo, yhi, ny, false, fm, H);
  // In the corner where the axes meet, the x label wins: a y label that
  // would touch one is left out.
  auto& yl = layout.y.labels;
  yl.erase(std::remove_if(yl.begin(), yl.end(),
                          [&](const TTickLabel& y) {
                            for (const TTickLabel& x : layout.x.labels)
                              if (x.rect.intersects(y.rect)) return true;
                            return false;
                          }),
           yl.end());
  return layout;
}

void DrawCaptions(const TGraphPlot& g, TDrawArea& area, int H) {
  QPainter& p = *area.Canvas;
  const TPixelRect& B = area.Bounds;
  p.setFont(GraphFont(H, true));
  const QFontMetrics fm(p.font());
  const bool hasTitle = !g.UserCaption.isEmpty();
  const QString xc = AxisCaption(g.XCaption, g.XUnits, g.Units());
  const int xw = fm.horizontalAdvance(xc);
  const int xLeft = B.left + (B.Width() - xw) / 2;
  if (g.XOnTop) {
    int top = B.top;
    if (hasTitle && g.UserCaptionOnTop) top += H / 8 + H;
    p.drawText(xLeft, top + fm.ascent(), xc);
  } else {
    int bottom = B.bottom;
    if (hasTitle && !g.UserCaptionOnTop) bottom -= H / 8 + H;
    p.drawText(xLeft, bottom - fm.descent(), xc);
  }
  if (hasTitle) {
    const int tw = fm.horizontalAdvance(g.UserCaption);
    const int tl = B.left + (B.Width() - tw) / 2;
    if (g.UserCaptionOnTop)
      p.drawText(tl, B.top + fm.ascent(), g.UserCaption);
    else
      p.drawText(tl, B.bottom - fm.descent(), g.UserCaption);
  }
  const QString yc = AxisCaption(g.YCaption, g.YUnits, g.Units());
  DrawRotatedCentred(p, B.left, B.top + B.Height() / 2, yc);
}

void DrawTicks(const TGraphPlot& g, TDrawArea& area, const TFloatRect& R, int H,
               const QPen& curvePen) {
  QPainter& p = *area.Canvas;
  const TPixelRect& G = area.GraphArea;
  const int PX = area.PixelsPerInchX, PY = area.PixelsPerInchY;
  const TTickLayout layout = ComputeTickLayout(g, area, R, H);
  const TTicks& tx = layout.x.ticks;
  const TTicks& ty = layout.y.ticks;
  QPen solid(Qt::black, 1);
  QPen dotted(Qt::black, 1, Qt::DotLine);
  p.setFont(GraphFont(H, false));
  const QFontMetrics fm(p.font());

  if (tx.valid) {
    for (long long k = tx.first; k <= tx.last; ++k) {
      const long double v = k * tx.spacing;
      const int px = ValueToPixel(g, R, G, v, R.Top).x();
      if (px < G.left || px > G.right) continue;
      if (k % 5 == 0) {
        p.setPen(dotted);
        p.drawLine(px, G.top, px, G.bottom);
      }
      p.setPen(solid);
      if (g.XOnTop)
        p.drawLine(px, G.top, px, G.top + PY / 16);
      else
        p.drawLine(px, G.bottom, px, G.bottom - PY / 16);
    }
  }
  if (ty.valid) {
    for (long long k = ty.first; k <= ty.last; ++k) {
      const long double v = k * ty.spacing;
      const int py = ValueToPixel(g, R, G, R.Left, v).y();
      if (py < G.top || py > G.bottom) continue;
      if (k % 5 == 0) {
        p.setPen(dotted);
        p.drawLine(G.left, py, G.right, py);
      }
      p.setPen(solid);
      p.drawLine(G.left, py, G.left + PX / 16, py);
    }
  }
  p.setPen(solid);
  for (const TTickLabel& label : layout.x.labels)
    p.drawText(label.rect.left(), label.rect.top() + fm.ascent(), label.text);
  for (const TTickLabel& label : layout.y.labels)
    DrawRotatedCentred(p, label.rect.left(), label.rect.center().y(), label.text);
  p.setPen(curvePen);
}

void DrawCurves(const TGraphPlot& g, TDrawArea& area, const TFloatRect& R, QPen pen) {
  if (g.LineCount() <= 0 || g.Count() <= 1) return;
  QPainter& p = *area.Canvas;
  const TPixelRect& G = area.GraphArea;
  p.save();
  p.setClipRect(QRect(G.left, G.top, G.Width() + 1, G.Height() + 1));
  QPolygon poly;
  int c = 0;
  for (int i = 0; i < g.LineCount(); ++i) {
    const TLine& line = g.Lines(i);
    if (!line.Active) continue;
    const int colour = c++;
    if (!line.Visible || line.Count() == 0) continue;
    pen.setColor(CurveColor(colour));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    poly.resize(line.Count());
    for (int j = 0; j < line.Count(); ++j)
      poly[j] = ValueToPixel(g, R, G, line.Data(j).x, line.Data(j).y);
    p.drawPolyline(poly);
    if (g.Markers > 0) {
      for (int j = 0; j < line.Count(); j += g.Markers)
        DrawMarker(p, i, poly[j], area.PixelsPerInchX, area.PixelsPerInchY);
    }
  }
  p.restore();
}

void DrawLegendBox(const TGraphPlot& g, TDrawArea& area, int H, QPen pen) {
  QPainter& p = *area.Canvas;
  const TPixelRect& G = area.GraphArea;
  const int PX = area.PixelsPerInchX, PY = area.PixelsPerInchY;
  std::vector<int> shown;  // positions of the visible entries
  for (int e = 0; e < static_cast<int>(area.Legend.size()); ++e) {
    const int curve = area.Legend[e].curve;
    if (curve >= 0 && curve < g.LineCount() && g.Lines(curve).Visible) shown.push_back(e);
  }
  if (shown.empty()) return;
  p.setFont(GraphFont(H, false));
  const QFontMetrics fm(p.font());
  int W = 0;
  for (int e : shown) W = std::max(W, fm.horizontalAdvance(area.Legend[e].text));
  const int T = fm.height();
  const int winW = std::max(area.WindowSize.width(), 1);
  const int winH = std::max(area.WindowSize.height(), 1);
  // The box keeps the legend's relative place in the window, but stays inside
  // the frame: the window's legend sits at the frame's lower right corner,
  // and the same ratios would put the box partly beyond the picture.
  const int boxWidth = W + 3 * PX / 16;
  const int boxHeight = (PY / 32 + T) * static_cast<int>(shown.size()) + PY / 32;
  int left =
      G.left + static_cast<int>(static_cast<long long>(G.Width()) * area.LegendPos.x() / winW);
  int top =
      G.top + static_cast<int>(static_cast<long long>(G.Height()) * area.LegendPos.y() / winH);
  left = std::max(std::min(left, G.right - boxWidth), G.left);
  top = std::max(std::min(top, G.bottom - boxHeight), G.top);
  const int right = left + boxWidth;
  const int bottom = top + boxHeight;
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRect(left, top, right - left, bottom - top);
  int entryTop = top + PY / 32;
  for (int e : shown) {
    const QColor colour = CurveColor(e);
    pen.setColor(colour);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    DrawMarker(p, area.Legend[e].curve, QPoint(left + PX / 16, entryTop + T / 2), PX, PY);
    p.setPen(colour);
    p.drawText(left + PX / 16 + PX / 16, entryTop + fm.ascent(), area.Legend[e].text);
    entryTop += PY / 32 + T;
  }
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
}

void DrawLayers(const TGraphPlot& g, TDrawArea& area, const TFloatRect& R) {
  bool any = false;
  for (int i = 0; i < g.LayerLineCount(); ++i) any = any || g.LayerLines(i).Count() > 0;
  if (!any) return;
  QPainter& p = *area.Canvas;
  const TPixelRect& L = area.LayersArea;
  const TPixelRect& G = area.GraphArea;
  const bool printVersion = area.PrintLegend && !area.MessedUp;
  p.save();
  p.setClipRect(QRect(L.left, L.top, L.Width() + 1, L.Height() + 1));
  p.setFont(GraphFont(area.FontHeight, false));
  const QFontMetrics fm(p.font());
  TPixelRect yFrame = G;  // the y mapping of the frame
  int upper = ValueToPixel(g, R, yFrame, R.Left, g.LayersTop).y();
  const int n = g.LayerLineCount();
  for (int i = 0; i < n; ++i) {
    const TLine& layer = g.LayerLines(i);
    if (layer.Count() == 0) continue;
    const int lower = ValueToPixel(g, R, yFrame, R.Left, layer.Data(0).y).y();
    const int code = static_cast<int>(layer.Data(0).x);
    const int bandBottom = (i == n - 1) ? lower : lower + 1;
    const QRect band(QPoint(L.left, std::min(upper, bandBottom)),
                     QPoint(L.right - 1, std::max(upper, bandBottom)));
    QBrush fill(Qt::NoBrush);
    switch (code) {
      case 1:
        fill = QBrush(Qt::black, Qt::BDiagPattern);
        break;
      case 2:
        fill = QBrush(Qt::black, Qt::FDiagPattern);
        break;
      case 3:
        fill = QBrush(Qt::black, Qt::CrossPattern);
        break;
      case 4:
        fill = QBrush(Qt::black, Qt::DiagCrossPattern);
        break;
      case 5:
        fill = QBrush(Qt::black, Qt::HorPattern);
        break;
      case 6:
        fill = QBrush(Qt::black, Qt::VerPattern);
        break;
      case 7:
      case 8:
      case 9:
      case 10:
      case 11:
      case 12:
        fill = QBrush(LayerPatternPicture(code, printVersion));
        break;
      default:
        break;
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(band);
    if (fill.style() != Qt::NoBrush) {
      p.setBrushOrigin(L.left, 0);
      p.fillRect(band.adjusted(1, 1, 0, 0), fill);
      p.setBrush(Qt::NoBrush);
      p.drawRect(band);
    }
    const QString name = layer.LineName();
    const int tw = fm.horizontalAdvance(name);
    const int tx = L.left + (L.Width() - tw) / 2;
    const int ty = band.top() + (band.height() - fm.height()) / 2;
    p.fillRect(QRect(tx, ty, tw, fm.height()), Qt::white);
    p.setPen(Qt::black);
    p.drawText(tx, ty + fm.ascent(), name);
    upper = lower;
  }
  p.restore();
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
}

// Pattern pictures of the soil-layer column, drawn in black on white.
QImage MakePattern(int code, bool print) {
  QSize size;
  switch (code) {
    case 7:
      size = print ? QSize(96, 96) : QSize(80, 80);
      break;
    case 8:
    case 9:
    case 10:
      size = print ? QSize(96, 69) : QSize(30, 42);
      break;
    default:
      size = print ? QSize(96, 192) : QSize(80, 80);
      break;
  }
  QImage img(size, QImage::Format_RGB888);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::black);
  const int w = size.width(), h = size.height();
  // A fixed pseudo-random scatter, the same on every run.
  unsigned seed = 12345u + static_cast<unsigned>(code) * 7919u;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
  };
  auto dots = [&](int count) {
    for (int i = 0; i < count; ++i) p.drawPoint(next(w), next(h));
  };
  auto stones = [&](int count, int rmin, int rmax) {
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
      const int rx = rmin + next(rmax - rmin + 1), ry = rmin + next(rmax - rmin + 1);
      p.drawEllipse(QPoint(next(w), next(h)), rx, ry);
    }
  };
  auto bricks = [&]() {
    const int rows = 3, rowH = h / rows;
    for (int r = 0; r <= rows; ++r) p.drawLine(0, r * rowH, w, r * rowH);
    for (int r = 0; r < rows; ++r) {
      const int offset = (r % 2) ? w / 2 : 0;
      p.drawLine(offset, r * rowH, offset, (r + 1) * rowH);
      if (offset == 0) p.drawLine(w - 1, r * rowH, w - 1, (r + 1) * rowH);
    }
  };
  switch (code) {
    case 7:
      dots(w * h / 40);
      break;
    case 8: {
      const int rowH = h / 6;
      for (int r = 0; r < 6; ++r) {
        const int y = r * rowH + rowH / 2;
        const int offset = (r % 2) ? w / 4 : 0;
        for (int x = offset; x < w; x += w / 2) p.drawLine(x, y, x + w / 4, y);
      }
      break;
    }
    case 9:
      bricks();
      break;
    case 10:
      bricks();
      p.drawLine(0, 0, w, h);
      p.drawLine(0, h, w, 0);
      break;
    case 11:
      dots(w * h / 60);
      stones(w * h / 1600 + 2, w / 20 + 1, w / 10 + 1);
      break;
    default:
      stones(w * h / 500 + 3, w / 16 + 1, w / 8 + 1);
      break;
  }
  return img;
}

}  // namespace

int BaseFontHeight(int pixelsPerInchY) {
  return RoundEven(14.0L * pixelsPerInchY / 96);
}

int TextHeightUnit(const TGraphPlot& graph, const TDrawArea& area) {
  return std::abs(area.FontHeight) * graph.SizeFont / 10;
}

QString TickLabel(long double value, long double step) {
  const double v = static_cast<double>(value);
  if (!std::isfinite(v) || !(step > 0)) return FormatGeneral(value, 4);
  if (std::fabs(v) < 1e-9 * static_cast<double>(step)) return "0";
  // As many decimals as the step has; whole numbers up to a million are
  // written out ("12500", not "1.25E4").
  int decimals = 0;
  for (double scaled = static_cast<double>(step);
       decimals <= 6 && std::fabs(scaled - std::nearbyint(scaled)) > 1e-6 * scaled; scaled *= 10)
    ++decimals;
  if (std::fabs(v) >= 1e6 || decimals > 6) return FormatGeneral(value, 4);
  return QString::number(v, 'f', decimals);
}

std::vector<TTickLabel> TickLabels(const TGraphPlot& graph, const TDrawArea& area,
                                   const TFloatRect& range) {
  const TTickLayout layout = ComputeTickLayout(graph, area, range, TextHeightUnit(graph, area));
  std::vector<TTickLabel> labels = layout.x.labels;
  labels.insert(labels.end(), layout.y.labels.begin(), layout.y.labels.end());
  return labels;
}

long double AxisRoundingStep(long double extent) {
  if (!(extent > 0) || !std::isfinite(static_cast<double>(extent))) return 0;
  const double lg = std::log10(static_cast<double>(extent));
  const int k = static_cast<int>(std::floor(lg));
  long double s = Pow10(k);
  if (lg - k < std::log10(3.0)) s = Pow10(k - 1);
  return s;
}

bool ComputeAxisRange(const TGraphPlot& g, TFloatRect& range) {
  long double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  if (g.Yreversed && g.LineCount() > 0 && g.Lines(0).Count() > 0) ymin = ymax = g.Data(0, 0).y;
  for (int i = 0; i < g.LineCount(); ++i) {
    for (const TFloatPoint& pt : g.Lines(i).Points()) {
      if (pt.x < xmin)
        xmin = pt.x;
      else if (pt.x > xmax)
        xmax = pt.x;
      if (pt.y < ymin)
        ymin = pt.y;
      else if (pt.y > ymax)
        ymax = pt.y;
    }
  }
  if (ymax == ymin) {
    ymax += 0.01L;
    ymin -= 0.01L;
  }
  if (xmax == xmin) {
    xmax += 0.01L;
    xmin -= 0.01L;
  }
  const long double sx = AxisRoundingStep(xmax - xmin);
  const long double sy = AxisRoundingStep(ymax - ymin);
  if (sy == 0 || sx == 0) return false;
  xmin = FloorMultiple(xmin, sx);
  xmax = CeilMultiple(xmax, sx);
  ymin = FloorMultiple(ymin, sy);
  ymax = CeilMultiple(ymax, sy);
  range.Left = xmin;
  range.Right = xmax;
  range.Top = g.Yreversed ? ymax : ymin;
  range.Bottom = g.Yreversed ? ymin : ymax;
  return true;
}

QPoint ValueToPixel(const TGraphPlot& g, const TFloatRect& R, const TPixelRect& G, long double x,
                    long double y) {
  const long double dx = R.Right - R.Left;
  const long double dy = R.Bottom - R.Top;
  const int px = G.left + (dx != 0 ? RoundEven((x - R.Left) / dx * G.Width()) : 0);
  const int d = dy != 0 ? RoundEven((y - R.Top) / dy * G.Height()) : 0;
  return QPoint(px, g.XOnTop ? G.top + d : G.bottom - d);
}

TFloatPoint PixelToValue(const TGraphPlot& g, const TFloatRect& R, const TPixelRect& G,
                         QPoint pixel) {
  TFloatPoint v;
  if (pixel.x() < G.left || pixel.x() > G.right || G.Width() == 0 || G.Height() == 0) return v;
  v.x = R.Left + static_cast<long double>(pixel.x() - G.left) / G.Width() * (R.Right - R.Left);
  const long double f = g.XOnTop ? static_cast<long double>(pixel.y() - G.top) / G.Height()
                                 : static_cast<long double>(G.bottom - pixel.y()) / G.Height();
  v.y = R.Top + f * (R.Bottom - R.Top);
  return v;
}

void LayoutDrawArea(const TGraphPlot& g, TDrawArea& area, TDrawTarget target) {
  const int H = TextHeightUnit(g, area);
  const int PX = area.PixelsPerInchX, PY = area.PixelsPerInchY;
  const TPixelRect& B = area.Bounds;
  TPixelRect& G = area.GraphArea;
  const bool hasTitle = !g.UserCaption.isEmpty();
  if (target == TDrawTarget::Printer) {
    G.left = B.left + 2 * H + PX / 8 + H / 8;
    G.right = B.right;
    if (g.XOnTop) {
      G.top = B.top + 2 * H + PX / 8 + H / 8;
      G.bottom = B.bottom;
    } else {
      G.top = B.top;
      G.bottom = B.bottom - 2 * H - PX / 8 - H / 8;
    }
    if (hasTitle) {
      if (g.UserCaptionOnTop)
        G.top += PY / 4;
      else
        G.bottom -= PY / 2;
    }
  } else {
    G.left = 2 * H + PX / 8 + H / 8;
    G.right = B.Width() - PX / 4 - H / 2;
    if (g.XOnTop) {
      G.top = 2 * H + PY / 8 + H / 8;
      G.bottom = B.Height() - PY / 4 - H / 2;
    } else {
      G.top = H / 2 + PY / 4;
      G.bottom = B.Height() - 2 * H - PY / 8 - H / 8;
    }
    if (hasTitle) {
      if (g.UserCaptionOnTop)
        G.top += H / 8 + H;
      else
        G.bottom -= H;
    }
  }
  if (g.ShowLayers) {
    const int oldRight = G.right;
    G.right -= PX;
    area.LayersArea = TPixelRect{G.right + PX / 5, G.top, oldRight, G.bottom};
  } else {
    area.LayersArea = TPixelRect{};
  }
}

void PaintGraph(const TGraphPlot& g, TDrawArea& area, const TFloatRect& R) {
  QPainter& p = *area.Canvas;
  const TPixelRect& B = area.Bounds;
  const int PX = area.PixelsPerInchX, PY = area.PixelsPerInchY;
  const QPen curvePen(Qt::black, (RoundEven(PX / 300.0L) + 1) * std::max(g.WidthLine, 1),
                      Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(QRect(B.left, B.top, B.Width(), B.Height()), Qt::white);
  p.setPen(curvePen);
  p.setBrush(Qt::white);
  if (B.Width() < PX || B.Height() < PY) return;
  const int H = TextHeightUnit(g, area);
  DrawCaptions(g, area, H);
  DrawTicks(g, area, R, H, curvePen);
  DrawCurves(g, area, R, curvePen);
  if (area.PrintLegend) DrawLegendBox(g, area, H, curvePen);
  if (g.ShowLayers) DrawLayers(g, area, R);
  const TPixelRect& G = area.GraphArea;
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(G.left, G.top, G.Width(), G.Height());
  p.setBrush(Qt::white);
}

QPoint DefaultLegendPosition(const TGraphPlot& g, const TFloatRect& R, const TPixelRect& G,
                             QSize size, int pixelsPerInch) {
  const int w = size.width(), h = size.height();
  // The four corners of the frame, the lower right one first.
  const QPoint corners[4] = {QPoint(G.right - w, G.bottom - h), QPoint(G.right - w, G.top),
                             QPoint(G.left, G.bottom - h), QPoint(G.left, G.top)};
  const int reach = std::max(pixelsPerInch / 32, 1) + 2;  // a marker's radius and a little
  const int room = std::min(w, h) / 2;
  long long best = -1;
  QPoint chosen = corners[0];
  for (const QPoint& corner : corners) {
    const QRect box(corner, size);
    const QRect endBox = box.adjusted(-reach, -reach, reach, reach);
    const QRect nearBox = box.adjusted(-room, -room, room, room);
    // The ends of a curve are what a reader looks for: covering one costs
    // more than covering any length of curve, and covering curve more than
    // standing close to it.
    long long ends = 0, covered = 0, near = 0;
    for (int i = 0; i < g.LineCount(); ++i) {
      const TLine& line = g.Lines(i);
      if (!line.Active || !line.Visible || line.Count() == 0) continue;
      QPoint previous = ValueToPixel(g, R, G, line.Data(0).x, line.Data(0).y);
      const QPoint last =
          ValueToPixel(g, R, G, line.Data(line.Count() - 1).x, line.Data(line.Count() - 1).y);
      ends += endBox.contains(previous) + endBox.contains(last);
      for (int j = 1; j < line.Count(); ++j) {
        const QPoint next = ValueToPixel(g, R, G, line.Data(j).x, line.Data(j).y);
        const int steps = std::clamp(
            (std::abs(next.x() - previous.x()) + std::abs(next.y() - previous.y())) / 3, 1, 2000);
        for (int k = 1; k <= steps; ++k) {
          const QPoint at(previous.x() + (next.x() - previous.x()) * k / steps,
                          previous.y() + (next.y() - previous.y()) * k / steps);
          covered += box.contains(at);
          near += nearBox.contains(at);
        }
        previous = next;
      }
    }
    const long long cost = ends * 1'000'000'000'000LL + covered * 1'000'000LL + near;
    if (best < 0 || cost < best) {
      best = cost;
      chosen = corner;
    }
  }
  return chosen;
}

void DrawMarker(QPainter& p, int index, QPoint at, int ppiX, int ppiY) {
  const int kind = (((index % 10) + 10) % 10) + 1;
  const double pi = std::numbers::pi;
  std::array<QPoint, 12> vertices;
  int n = 0;
  auto vertex = [&](double theta) {
    vertices[static_cast<size_t>(n++)] = QPoint(at.x() + RoundEven(std::sin(theta) * ppiX / 32.0),
                                                at.y() - RoundEven(std::cos(theta) * ppiY / 32.0));
  };
  if (kind == 1) {
    for (int k = 0; k <= 3; ++k) vertex(k * 2 * pi / 3 + pi);
  } else if (kind == 2) {
    for (int k = 0; k <= 4; ++k) vertex(k * pi / 2 + pi / 4);
  } else {
    for (int k = 0; k <= kind; ++k) vertex(k * 2 * pi / kind);
  }
  p.drawPolyline(vertices.data(), n);
}

QImage LayerPatternPicture(int code, bool printVersion) {
  return MakePattern(std::clamp(code, 7, 12), printVersion);
}
