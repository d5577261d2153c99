// "Elevation View": the shaft elevation view, soil bands and the drilled shaft
// drawn to scale.
//
// View coordinates: x across, 0 on the shaft axis; y downwards, y = depth + 2 B,
// so the ground surface lies at y = 2 B with a margin of two diameters above.
// `ElevationLayout` holds the outline and the fitting and is plain arithmetic;
// `paintElevation` and `printElevation` draw through any QPainter (window,
// printer, image); `ElevationView` is the child window around them.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QWidget>
#include <vector>

#include "views/ViewInput.h"

class QCheckBox;
class QPainter;
class QPushButton;
class QLabel;
class QPrinter;

namespace kelda::views {

// One filled piece of the shaft outline, drawn as the polygon P0, P1, P3, P2.
struct OutlinePiece {
  QPointF p0;  // upper left
  QPointF p1;  // upper right
  QPointF p2;  // lower left
  QPointF p3;  // lower right
};

// Height of the bell of the elevation view (3.1416 is the constant the view uses).
double elevationBellHeight(double diameter, double ratio, double angleDegrees);

class ElevationLayout {
 public:
  // Builds the outline of four pieces (upper exclusion zone, the shaft between
  // the zones, lower exclusion zone, bell) and the drawing extents, for the
  // shaft length of `input.wallLength()`. With no layers the outline is empty
  // and the initial extents are used.
  void build(const ShaftViewInput& input);

  // Widens the extents in one direction to the aspect ratio of a client area
  // of cw x ch pixels so that one view unit has equally many pixels across
  // and down. Returns false (and leaves the visible window unchanged) when
  // the client area or the extents are degenerate.
  bool fit(int cw, int ch);
  bool valid() const { return valid_; }

  int px(double x, int cw) const;
  int py(double y, int ch) const;
  // View y under a pixel row, and the depth read-out there.
  double depthAtPixel(int pixelY, int ch) const;

  const std::vector<OutlinePiece>& pieces() const { return pieces_; }
  double diameter() const { return diameter_; }

  // Drawing extents and the visible window, in view coordinates.
  double dLeft = -10, dRight = 10, dTop = 0, dBottom = 10;
  double left = -10, right = 10, top = 0, bottom = 10;

 private:
  std::vector<OutlinePiece> pieces_;
  double diameter_ = 0.0;
  bool valid_ = false;
};

// Soil model drawing table: label name, hatch and colour of models 1..9.
QString elevationModelName(int model);
QColor elevationModelColor(int model);
Qt::BrushStyle elevationModelHatch(int model);
// Fill colour of an outline piece by its position.
QColor elevationPieceColor(int index);

// The step of the depth scale: 1, 2 or 5 times a power of ten of the
// project's length unit, the least that keeps its marks `minimumPixels`
// apart at `pixelsPerUnit`; 0 when there is no scale.
double elevationScaleStep(double pixelsPerUnit, double minimumPixels);
// The design length written beside the shaft ("L = 45.00 ft"): the shaft
// length of the project when it gives one, else the design length of the
// last run; empty when neither is known (a design-load project before a run).
QString designLengthText(const ShaftViewInput& input);
// The font of the printed labels: 10 points on any printer.
QFont elevationPrintFont();

// Paints the view into a client area of cw x ch pixels: the bands, the
// shaft, a depth scale at the left edge, the water table and the design
// length.
void paintElevation(QPainter& painter, const ElevationLayout& layout, const ShaftViewInput& input,
                    int cw, int ch, bool omitHatches, const QColor& windowColor = Qt::white);

// Paints the printed page of W x H device pixels (same scale across and down,
// centred on the page, labels with the unit), with the depth scale in the
// left margin, the water table and the design length.
void printElevation(QPainter& painter, const ElevationLayout& layout, const ShaftViewInput& input,
                    int W, int H, bool omitHatches, const QFont& labelFont,
                    const QColor& windowColor = Qt::white);

// The child window "Elevation View".
class ElevationView : public QWidget {
  Q_OBJECT
 public:
  explicit ElevationView(ShaftViewSource* source, QWidget* parent = nullptr);
  ~ElevationView() override;

  QSize sizeHint() const override { return QSize(754, 422); }

 public slots:
  // Rebuilds the outline from the project (every activation).
  void FormActivate();

 public:
  // Prints through the print dialog.
  void PrintClick();
  // Prints onto an already configured printer (a PDF file works without a printer).
  bool printTo(QPrinter& printer);

  const ElevationLayout& layout() const { return layout_; }
  QCheckBox* omitHatchCheckBox() const { return OmitHatchCheckBox; }

 signals:
  void closed();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  void FormResize();
  void placeButtons();

  ShaftViewSource* source_;
  ShaftViewInput input_;
  ElevationLayout layout_;
  QLabel* GeometryLabel;
  QPushButton* PrintButton;
  QCheckBox* OmitHatchCheckBox;
  QPushButton* CloseButton;
};

}  // namespace kelda::views
