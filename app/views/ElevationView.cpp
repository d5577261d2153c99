#include "views/ElevationView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace kelda::views {

namespace {

struct ModelStyle {
  const char* name;
  Qt::BrushStyle hatch;
  QColor color;
};

const ModelStyle& modelStyle(int model) {
  static const ModelStyle styles[] = {
      {"", Qt::NoBrush, QColor(255, 255, 255)},
      {"Sand", Qt::VerPattern, QColor(192, 192, 192)},
      {"Clay", Qt::BDiagPattern, QColor(128, 128, 0)},
      {"Shale", Qt::DiagCrossPattern, QColor(128, 0, 128)},
      {"Strong Rock", Qt::CrossPattern, QColor(166, 202, 240)},
      {"Decomposed Rock/Gravel", Qt::CrossPattern, QColor(128, 0, 0)},
      {"Weak Rock", Qt::CrossPattern, QColor(0, 255, 255)},
      {"Strong Rock", Qt::CrossPattern, QColor(166, 202, 240)},
      {"Gravelly Sand", Qt::DiagCrossPattern, QColor(0, 0, 255)},
      {"Gravel", Qt::DiagCrossPattern, QColor(255, 0, 255)},
  };
  return styles[(model >= 1 && model <= 9) ? model : 0];
}

// Depth of the top of layer r (0 for the first).
double layerTop(const ShaftViewInput& input, std::size_t r) {
  return r == 0 ? 0.0 : input.layers[r - 1].bottomDepth;
}

QString depthText(double d) {
  return QString::number(d, 'f', 2);
}

// A soil band from x1 to x2 between the rows yT and yB: the boundary line,
// the hatched (or white) band with its outline, and the label below its top.
void drawBand(QPainter& painter, int x1, int x2, int yT, int yB, int model, bool omitHatches,
              const QColor& windowColor, int labelX, const QString& label) {
  painter.drawLine(x1, yB, x2, yB);
  const ModelStyle& style = modelStyle(model);
  if (omitHatches)
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
  else
    painter.setBrush(QBrush(style.color, style.hatch));
  painter.setBackgroundMode(Qt::TransparentMode);
  QPolygon band;
  band << QPoint(x1, yB) << QPoint(x1, yT) << QPoint(x2, yT) << QPoint(x2, yB);
  painter.drawPolygon(band);
  painter.setBrush(QBrush(windowColor, Qt::SolidPattern));
  const QFontMetrics metrics(painter.font(), painter.device());
  const int textTop = yT + metrics.height();
  painter.drawText(labelX, textTop + metrics.ascent(), label);
}

template <typename MapX, typename MapY>
void drawPieces(QPainter& painter, const ElevationLayout& layout, MapX mapX, MapY mapY) {
  const auto& pieces = layout.pieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const OutlinePiece& p = pieces[i];
    painter.setBrush(QBrush(elevationPieceColor(static_cast<int>(i)), Qt::SolidPattern));
    QPolygon polygon;
    polygon << QPoint(mapX(p.p0.x()), mapY(p.p0.y())) << QPoint(mapX(p.p1.x()), mapY(p.p1.y()))
            << QPoint(mapX(p.p3.x()), mapY(p.p3.y())) << QPoint(mapX(p.p2.x()), mapY(p.p2.y()));
    painter.drawPolygon(polygon);
  }
}

// Depth scale, water table and design length, drawn over the bands by the
// screen and the printed page alike. `mapY` maps a view y (depth + 2 B) to a
// pixel row; `scaleX` is the x of the scale's line (labels left of it),
// `drawRight` the right end of the water line, `shaftRight` the pixel x of
// the shaft's right edge; `tick` and `gap` are lengths in pixels.
template <typename MapY>
void drawAnnotations(QPainter& painter, const ShaftViewInput& input, MapY mapY, int scaleX,
                     int drawLeft, int drawRight, int shaftRight, int tick, int gap) {
  const double B = input.diameter;
  const QFontMetrics metrics(painter.font(), painter.device());
  const int textHeight = metrics.height();
  const QString unit = input.units == 1 ? "ft" : "m";
  const double bottom = input.lastLayerBottom();
  painter.save();
  painter.setBrush(Qt::NoBrush);

  // The depth scale: a line from the ground down with a labelled mark at
  // every step, steps at least three text heights apart.
  const int yGround = mapY(2 * B);
  const int yBottom = mapY(bottom + 2 * B);
  const double pixelsPerUnit = bottom > 0 ? double(yBottom - yGround) / bottom : 0;
  const double step = elevationScaleStep(pixelsPerUnit, 3 * textHeight);
  QPen pen = painter.pen();
  if (step > 0) {
    painter.drawLine(scaleX, yGround, scaleX, yBottom);
    for (int k = 0; k * step <= bottom * (1 + 1e-9); ++k) {
      const double depth = k * step;
      const int y = mapY(depth + 2 * B);
      painter.drawLine(scaleX - tick, y, scaleX, y);
      const QString text = QString::number(depth, 'g', 6);
      const int width = metrics.horizontalAdvance(text);
      // On a white ground over the hatches, and never cut by the bottom edge.
      const int top = std::min(y - textHeight / 2, yBottom - textHeight);
      const QRect box(scaleX - tick - gap / 2 - width - 1, top, width + 2, textHeight);
      painter.fillRect(box, Qt::white);
      painter.drawText(box.left() + 1, box.top() + metrics.ascent(), text);
    }
    const QString caption = "Depth (" + unit + ")";
    painter.drawText(std::max(scaleX - metrics.horizontalAdvance(caption) / 2, 0),
                     std::max(yGround - gap - metrics.descent(), metrics.ascent()), caption);
  }

  // The water table: a dashed blue line at its depth with the usual
  // triangle, and its depth beside it.
  if (input.waterDepth >= 0 && input.waterDepth <= bottom) {
    const int y = mapY(input.waterDepth + 2 * B);
    const QColor blue(0, 0, 255);
    QPen water(blue, pen.widthF(), Qt::DashLine);
    painter.setPen(water);
    if (input.waterDepth > 0) painter.drawLine(drawLeft, y, drawRight, y);
    const int x = drawLeft + (drawRight - drawLeft) * 3 / 4;
    const int half = std::max(textHeight / 2, 3);
    QPolygon triangle;
    triangle << QPoint(x - half, y - 2 * half) << QPoint(x + half, y - 2 * half) << QPoint(x, y);
    painter.setPen(QPen(blue, pen.widthF()));
    painter.setBrush(blue);
    painter.drawPolygon(triangle);
    painter.setBrush(Qt::NoBrush);
    const QString text = "Water table " + QString::number(input.waterDepth, 'f', 2) + " " + unit;
    const QRect box(x + half + gap, y - textHeight - 1, metrics.horizontalAdvance(text) + gap,
                    textHeight);
    painter.fillRect(box, Qt::white);
    painter.drawText(box.left() + gap / 2, box.top() + metrics.ascent(), text);
    painter.setPen(pen);
  }

  // The design length: a dimension line beside the shaft from the ground to
  // its tip, with the length written at its middle.
  const QString length = designLengthText(input);
  if (!length.isEmpty()) {
    const int x = shaftRight + 2 * gap;
    const int yTip = mapY(input.wallLength() + 2 * B);
    painter.drawLine(x, yGround, x, yTip);
    painter.drawLine(x - tick / 2, yGround, x + tick / 2, yGround);
    painter.drawLine(x - tick / 2, yTip, x + tick / 2, yTip);
    const QRect box(x + gap, (yGround + yTip) / 2 - textHeight / 2,
                    metrics.horizontalAdvance(length) + gap, textHeight);
    painter.fillRect(box, Qt::white);
    painter.drawText(box.left() + gap / 2, box.top() + metrics.ascent(), length);
  }
  painter.restore();
}

}  // namespace

double elevationScaleStep(double pixelsPerUnit, double minimumPixels) {
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit) || !(minimumPixels > 0)) return 0;
  const double least = minimumPixels / pixelsPerUnit;
  double power = std::pow(10.0, std::floor(std::log10(least)));
  for (int i = 0; i < 4; ++i, power *= 10)
    for (double m : {1.0, 2.0, 5.0})
      if (m * power >= least * (1 - 1e-12)) return m * power;
  return 0;
}

QString designLengthText(const ShaftViewInput& input) {
  double length = 0;
  if (input.method != 1 && input.shaftLength >= 0.0001)
    length = input.shaftLength;
  else if (input.resultLength > 0)
    length = input.resultLength;
  if (!(length > 0)) return QString();
  return "L = " + QString::number(length, 'f', 2) + (input.units == 1 ? " ft" : " m");
}

QFont elevationPrintFont() {
  QFont font("Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(10);
  return font;
}

double elevationBellHeight(double diameter, double ratio, double angleDegrees) {
  if (angleDegrees > 0 && ratio > 1)
    return diameter * ((ratio - 1) / 2) / std::tan(3.1416 * angleDegrees / 180);
  return 0.0;
}

QString elevationModelName(int model) {
  return QString::fromLatin1(modelStyle(model).name);
}
QColor elevationModelColor(int model) {
  return modelStyle(model).color;
}
Qt::BrushStyle elevationModelHatch(int model) {
  return modelStyle(model).hatch;
}

QColor elevationPieceColor(int index) {
  if (index == 0) return QColor(255, 0, 0);
  if (index == 2) return QColor(0, 0, 255);
  return QColor(128, 128, 128);
}

void ElevationLayout::build(const ShaftViewInput& input) {
  pieces_.clear();
  diameter_ = input.diameter;
  if (input.layers.empty()) {
    dLeft = -10, dRight = 10, dTop = 0, dBottom = 10;
    return;
  }
  const double B = input.diameter;
  const double bellHeight = elevationBellHeight(B, input.bellRatio, input.bellAngle);
  const double middle =
      input.wallLength() - input.bottomExclusion - input.topExclusion - bellHeight;

  double y = 2 * B;
  auto append = [&](double topWidth, double bottomWidth, double height) {
    OutlinePiece p;
    p.p0 = QPointF(-topWidth / 2, y);
    p.p1 = QPointF(topWidth / 2, y);
    p.p2 = QPointF(-bottomWidth / 2, y + height);
    p.p3 = QPointF(bottomWidth / 2, y + height);
    pieces_.push_back(p);
    y += height;
  };
  append(B, B, input.topExclusion);
  append(B, B, middle);
  append(B, B, input.bottomExclusion);
  append(B, input.bellRatio * B, bellHeight);

  dLeft = dRight = dTop = dBottom = 0;
  for (const OutlinePiece& p : pieces_) {
    dLeft = std::min({dLeft, p.p0.x(), p.p2.x()});
    dRight = std::max({dRight, p.p1.x(), p.p3.x()});
    dTop = std::min(dTop, p.p0.y());
    dBottom = std::max(dBottom, p.p2.y());
  }
  dBottom = std::max(dBottom, input.lastLayerBottom() + 2 * B);
}

bool ElevationLayout::fit(int cw, int ch) {
  valid_ = false;
  if (cw <= 0 || ch <= 0) return false;
  const double a = (double(cw) / ch) / ((dRight - dLeft) / (dBottom - dTop));
  if (!std::isfinite(a) || a <= 0) return false;
  double l = dLeft, r = dRight, t = dTop, b = dBottom;
  if (a >= 1) {
    l = a * dLeft;
    r = a * dRight;
  } else {
    t = dTop / a;
    b = dBottom / a;
  }
  if (!std::isfinite(l) || !std::isfinite(r) || !std::isfinite(t) || !std::isfinite(b) || r == l ||
      b == t)
    return false;
  left = l, right = r, top = t, bottom = b;
  valid_ = true;
  return true;
}

int ElevationLayout::px(double x, int cw) const {
  return static_cast<int>(std::lround(cw * (x - left) / (right - left)));
}

int ElevationLayout::py(double y, int ch) const {
  return static_cast<int>(std::lround(ch * (y - top) / (bottom - top)));
}

double ElevationLayout::depthAtPixel(int pixelY, int ch) const {
  const double y = (double(pixelY) / ch) * (bottom - top) + top;
  return y - 2 * diameter_;
}

void paintElevation(QPainter& painter, const ElevationLayout& layout, const ShaftViewInput& input,
                    int cw, int ch, bool omitHatches, const QColor& windowColor) {
  painter.fillRect(0, 0, cw, ch, windowColor);
  if (!layout.valid()) return;
  painter.save();
  painter.setPen(QPen(Qt::black, 1));
  const double B = input.diameter;
  const int yG = layout.py(2 * B, ch);
  // The depth scale stands at the left edge; the layer labels follow it.
  const QFontMetrics metrics(painter.font(), painter.device());
  const int scaleX =
      metrics.horizontalAdvance(QString::number(input.lastLayerBottom(), 'g', 6)) + 12;
  const int labelX = scaleX + 10;
  for (std::size_t r = 0; r < input.layers.size(); ++r) {
    const double dB = input.layers[r].bottomDepth;
    const double dT = layerTop(input, r);
    const int yB = layout.py(dB + 2 * B, ch);
    const int yT = layout.py(dT + 2 * B, ch);
    const int model = input.layers[r].model;
    drawBand(painter, 0, cw, yT, yB, model, omitHatches, windowColor, labelX,
             QString("Layer %1; depth= %2 - %3; %4")
                 .arg(r + 1)
                 .arg(depthText(dT), depthText(dB), elevationModelName(model)));
    if (r == 0) {
      painter.drawLine(0, yG, cw, yG);
      for (int x = 20; x < cw - 25; x += 20) painter.drawLine(x, yG, x + 5, yG + 5);
    }
  }
  drawPieces(
      painter, layout, [&](double x) { return layout.px(x, cw); },
      [&](double y) { return layout.py(y, ch); });
  if (!input.layers.empty())
    drawAnnotations(
        painter, input, [&](double y) { return layout.py(y, ch); }, scaleX, 0, cw,
        layout.px(std::max(B, input.bellRatio * B) / 2, cw), 5, 6);
  painter.setBrush(QBrush(windowColor, Qt::SolidPattern));
  painter.restore();
}

void printElevation(QPainter& painter, const ElevationLayout& layout, const ShaftViewInput& input,
                    int W, int H, bool omitHatches, const QFont& labelFont,
                    const QColor& windowColor) {
  painter.save();
  const QString unit = input.units == 1 ? " ft" : " m";
  painter.setPen(QPen(Qt::black, 12, Qt::SolidLine));
  painter.setFont(labelFont);
  const int x1 = static_cast<int>(std::lround(0.1 * W));
  const int x2 = static_cast<int>(std::lround(0.9 * W));
  const int y1 = static_cast<int>(std::lround(0.1 * H));
  const int y2 = static_cast<int>(std::lround(0.9 * H));
  painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), windowColor);

  const double B = input.diameter;
  const double Yb = input.lastLayerBottom() + 2 * B;
  if (input.layers.empty() || !(Yb > 0)) {
    painter.restore();
    return;
  }
  auto mapY = [&](double y) {
    return static_cast<int>(std::lround(y / Yb * 0.8 * H) + std::lround(0.1 * H));
  };
  auto mapX = [&](double x) {
    return static_cast<int>(std::lround(0.5 * W) + std::lround(x / Yb * 0.8 * H));
  };
  const int yG = mapY(2 * B);
  const int labelX = static_cast<int>(std::lround(0.15 * H));
  for (std::size_t r = 0; r < input.layers.size(); ++r) {
    const double dB = input.layers[r].bottomDepth;
    const double dT = layerTop(input, r);
    const int model = input.layers[r].model;
    const int yB = mapY(dB + 2 * B);
    const int yT = mapY(dT + 2 * B);
    drawBand(painter, x1, x2, yT, yB, model, omitHatches, windowColor, labelX,
             QString("Layer %1; depth= %2 - %3%4; %5")
                 .arg(r + 1)
                 .arg(depthText(dT), depthText(dB), unit, elevationModelName(model)));
    if (r == 0) {
      painter.drawLine(x1, yG, x2, yG);
      const int s = static_cast<int>(std::lround(0.02 * H));
      const int t = static_cast<int>(std::lround(0.01 * H));
      if (s > 0)
        for (int x = x1 + 2 * s; x < x2 - 3 * s; x += s) painter.drawLine(x, yG, x + t, yG + t);
    }
  }
  drawPieces(painter, layout, mapX, mapY);
  // The scale stands in the margin left of the bands; the lengths of its
  // marks and gaps follow the page.
  const int unitLength = std::max(static_cast<int>(std::lround(0.008 * H)), 1);
  painter.setPen(QPen(Qt::black, std::max(1, static_cast<int>(std::lround(0.0015 * H)))));
  drawAnnotations(painter, input, mapY, x1, x1, x2, mapX(std::max(B, input.bellRatio * B) / 2),
                  2 * unitLength, unitLength);
  painter.restore();
}

ElevationView::ElevationView(ShaftViewSource* source, QWidget* parent)
    : QWidget(parent), source_(source) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Elevation View");
  setMouseTracking(true);
  QFont formFont("Sans Serif");
  formFont.setPixelSize(10);
  setFont(formFont);
  GeometryLabel = new QLabel("Pile Geometry", this);
  GeometryLabel->setVisible(false);
  PrintButton = new QPushButton("Print", this);
  OmitHatchCheckBox = new QCheckBox("Omit Hatches", this);
  OmitHatchCheckBox->setToolTip("Click to omit hatches from printing");
  CloseButton = new QPushButton("Close", this);
  CloseButton->setToolTip("Press to Close");
  for (QWidget* w : {static_cast<QWidget*>(PrintButton), static_cast<QWidget*>(OmitHatchCheckBox),
                     static_cast<QWidget*>(CloseButton)})
    w->adjustSize();
  connect(PrintButton, &QPushButton::clicked, this, &ElevationView::PrintClick);
  connect(OmitHatchCheckBox, &QCheckBox::toggled, this, [this] { repaint(); });
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
  resize(754, 422);
}

ElevationView::~ElevationView() = default;

void ElevationView::FormActivate() {
  if (source_) input_ = source_->read();
  layout_.build(input_);
  FormResize();
}

void ElevationView::FormResize() {
  // A momentarily degenerate client area (minimized, height 0) skips the
  // fitting; the next valid size fits and paints again.
  layout_.fit(width(), height());
  placeButtons();
  update();
}

void ElevationView::placeButtons() {
  const int x = width() - 2 * PrintButton->width();
  PrintButton->move(x, 8);
  CloseButton->move(x, 8 + PrintButton->height() + 6);
  OmitHatchCheckBox->move(x, 8 + 2 * (PrintButton->height() + 6));
}

void ElevationView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintElevation(painter, layout_, input_, width(), height(), OmitHatchCheckBox->isChecked(),
                 palette().color(QPalette::Base));
}

void ElevationView::resizeEvent(QResizeEvent*) {
  FormResize();
}

void ElevationView::mouseMoveEvent(QMouseEvent* e) {
  if (!layout_.valid() || height() <= 0) return;
  const double depth = layout_.depthAtPixel(static_cast<int>(e->position().y()), height());
  setWindowTitle("  Depth: " + QString::number(depth, 'f', 1));
}

void ElevationView::closeEvent(QCloseEvent* e) {
  emit closed();
  QWidget::closeEvent(e);
}

bool ElevationView::printTo(QPrinter& printer) {
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName("Soil-Pile Profile");
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // The labels are printed at 10 points whatever the printer's resolution.
  printElevation(painter, layout_, input_, page.width(), page.height(),
                 OmitHatchCheckBox->isChecked(), elevationPrintFont());
  painter.end();
  return true;
}

void ElevationView::PrintClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  printTo(printer);
}

}  // namespace kelda::views
