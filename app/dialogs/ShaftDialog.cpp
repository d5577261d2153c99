#include "dialogs/ShaftDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "data/DataUnit.h"
#include "dialogs/NumberEdit.h"

namespace kelda {
namespace {

const char* const kNoteLines[] = {
    "Shaft diameter, B, is automatically incremented in 6-inch or 0.15 m increments between the "
    "specified minimum ",
    "and maximum diameters.",
    "* This default increment can be changed while using Design Charts.",
    "",
    "For shafts in cohesive soils, the upper exclusion zone, Lue, is used to eliminate side "
    "resistance lost due to ",
    "desiccation cracking and the lower exclusion zone, Lle, is used to account for side "
    "resistance lost due to horizontal ",
    "stress loss under loading.  ",
    "",
    "For shafts in cohesive soils, a lower exclusion zone for side resistance is usually not "
    "reccomended for uplift loading. ",
    "",
    "No exclusion zones are recommended for shafts in cohesionless soils.",
    "",
    "Bells should not be specified for shafts in cohesionless soils or rock.",
};

// A vertical dimension line from y0 to y1 at x with a label to its left.
void VerticalDimension(QPainter& painter, double x, double y0, double y1, const QString& label) {
  painter.drawLine(QPointF(x, y0), QPointF(x, y1));
  painter.drawLine(QPointF(x - 3, y0), QPointF(x + 3, y0));
  painter.drawLine(QPointF(x - 3, y1), QPointF(x + 3, y1));
  const QRectF box(x - 34, (y0 + y1) / 2 - 8, 30, 16);
  painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, label);
}

// A horizontal dimension line from x0 to x1 at y with a label above it.
void HorizontalDimension(QPainter& painter, double x0, double x1, double y, const QString& label) {
  painter.drawLine(QPointF(x0, y), QPointF(x1, y));
  painter.drawLine(QPointF(x0, y - 3), QPointF(x0, y + 3));
  painter.drawLine(QPointF(x1, y - 3), QPointF(x1, y + 3));
  painter.drawText(QRectF(x0, y - 18, x1 - x0, 16), Qt::AlignCenter, label);
}

}  // namespace

ShaftSketch::ShaftSketch(QWidget* parent) : QWidget(parent) {
  setMinimumSize(240, 280);
  setAccessibleName("Sketch of a belled and a straight shaft");
}

void ShaftSketch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = width();
  const double h = height();
  const double ground = 30;
  const double bottom = h - 40;
  const QColor concrete(200, 200, 200);
  const QColor excluded(235, 235, 235);
  painter.setPen(QPen(Qt::darkGreen, 2));
  painter.drawLine(QPointF(0, ground), QPointF(w, ground));

  // Belled shaft on the left.
  const double bx = w * 0.30;  // axis
  const double stem = w * 0.09;
  const double bell = w * 0.20;
  const double bellTop = bottom - (bell - stem) * 1.1 - 12;
  const double lue = ground + 40;
  const double lle = bellTop - 40;
  painter.setPen(QPen(Qt::black, 1));
  QPainterPath belled;
  belled.moveTo(bx - stem, ground);
  belled.lineTo(bx + stem, ground);
  belled.lineTo(bx + stem, bellTop);
  belled.lineTo(bx + bell, bottom - 12);
  belled.lineTo(bx + bell, bottom);
  belled.lineTo(bx - bell, bottom);
  belled.lineTo(bx - bell, bottom - 12);
  belled.lineTo(bx - stem, bellTop);
  belled.closeSubpath();
  painter.setBrush(concrete);
  painter.drawPath(belled);
  painter.setBrush(excluded);
  painter.drawRect(QRectF(bx - stem, ground, 2 * stem, lue - ground));
  painter.drawRect(QRectF(bx - stem, lle, 2 * stem, bellTop - lle));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::blue, 1));
  HorizontalDimension(painter, bx - stem, bx + stem, (lue + lle) / 2, "B");
  VerticalDimension(painter, bx - stem - 6, ground, lue, "Lue");
  VerticalDimension(painter, bx - stem - 6, lle, bellTop, "Lle");
  HorizontalDimension(painter, bx - bell, bx + bell, bottom + 22, "Bb");
  // The bell angle against the vertical.
  painter.setPen(QPen(Qt::blue, 1, Qt::DashLine));
  painter.drawLine(QPointF(bx + stem, bellTop), QPointF(bx + stem, bottom - 12));
  painter.drawText(QRectF(bx + stem + 2, bellTop + 2, 40, 16), Qt::AlignLeft, "Ang");

  // Straight shaft on the right.
  const double sx = w * 0.78;
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(concrete);
  painter.drawRect(QRectF(sx - stem, ground, 2 * stem, bottom - ground));
  painter.setBrush(excluded);
  const double slle = bottom - 40;
  painter.drawRect(QRectF(sx - stem, ground, 2 * stem, lue - ground));
  painter.drawRect(QRectF(sx - stem, slle, 2 * stem, bottom - slle));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::blue, 1));
  HorizontalDimension(painter, sx - stem, sx + stem, (lue + slle) / 2, "B");
  VerticalDimension(painter, sx - stem - 6, ground, lue, "Lue");
  VerticalDimension(painter, sx - stem - 6, slle, bottom, "Lle");
}

ShaftDialog::ShaftDialog(TProgramData& project, QWidget* parent) : InputDialog(project, parent) {
  setWindowTitle("Drilled-Shaft Properties");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* grid = new QGridLayout;
  MinimumDiameter = AddNumberRow(grid, 0, "Minimum Shaft Diameter, B, to be Considered", "L2");
  SetFieldRange(MinimumDiameter, TInputField::MinimumDiameter);
  MinimumDiameter->setToolTip("Practical minimum value is 2 ft or 0.6 m");
  MaximumDiameter = AddNumberRow(grid, 1, "Maximum Shaft Diameter, B, to be Considered", "L2");
  SetFieldRange(MaximumDiameter, TInputField::MaximumDiameter);
  // A maximum below the minimum diameter would analyse no diameter at all.
  MaximumDiameter->SetRule([this](long double value) {
    const double minimum = ValueOf(MinimumDiameter, 0);
    if (value == 0 || value >= minimum) return QString();
    return "Entry must be 0 (same as minimum) or greater than or equal to the minimum diameter " +
           MinimumDiameter->DisplayText(minimum);
  });
  MaximumDiameter->setToolTip("Practical maximum is 12 ft or 3.6 m");
  RemarkMaximum = new QLabel("(Enter 0 if same as minimum)", this);
  grid->addWidget(RemarkMaximum, 1, 2);
  BellRatio = AddNumberRow(grid, 2, "&Ratio of Base Diameter to Shaft Diameter,  Bb/B", "");
  SetFieldRange(BellRatio, TInputField::BellRatio);
  BellRatio->setToolTip("Usual value for belled shafts is 3");
  grid->addWidget(new QLabel("(Enter 0 for straight shaft)", this), 2, 2);
  BellAngle = AddNumberRow(grid, 3, "&Angle of Bell with Respect to Vertical,  Ang ", "deg");
  SetFieldRange(BellAngle, TInputField::BellAngle);
  BellAngle->setToolTip("Usual value for belled shafts is 45 degrees");
  grid->addWidget(new QLabel("(Enter 0 for straight shaft)", this), 3, 2);
  UpperExclusion =
      AddNumberRow(grid, 4, "Length of &Upper Exclusion Zone without Skin Friction, Lue", "L2");
  SetFieldRange(UpperExclusion, TInputField::TopExclusion);
  LowerExclusion =
      AddNumberRow(grid, 5, "Lenght of Bottom Portion of Shaft without Skin Friction, Lle", "L2");
  SetFieldRange(LowerExclusion, TInputField::BottomExclusion);
  LowerExclusion->setToolTip("From top of bell for belled shafts or from base for straight shafts");
  ShaftModulus = AddNumberRow(grid, 6, "&Modulus of Elasticity of Drilled Shaft ", "F/L^2");
  SetFieldRange(ShaftModulus, TInputField::ShaftModulus);
  grid->setRowStretch(7, 1);
  top->addLayout(grid);
  top->addWidget(new ShaftSketch(this));
  layout->addLayout(top);

  Note = new QPlainTextEdit(this);
  Note->setReadOnly(true);
  Note->setFocusPolicy(Qt::NoFocus);
  Note->setLineWrapMode(QPlainTextEdit::NoWrap);
  QStringList lines;
  for (const char* line : kNoteLines) lines << line;
  Note->setPlainText(lines.join('\n'));
  Note->setFixedHeight(Note->fontMetrics().lineSpacing() * 14);
  layout->addWidget(Note);
  MarkChangedOnEdits();
}

void ShaftDialog::FormActivate() {
  const TProgramData& p = Project();
  ApplyFieldRanges();
  for (NumberEdit* field : {MinimumDiameter, MaximumDiameter, BellRatio, BellAngle, UpperExclusion,
                            LowerExclusion, ShaftModulus}) {
    field->SetUnits(ProjectUnits());
  }
  MinimumDiameter->ShowValue(p.DSTART);
  MaximumDiameter->ShowValue(p.DIALIM);
  BellRatio->ShowValue(p.RATIO);
  BellAngle->ShowValue(p.BELANGL);
  UpperExclusion->ShowValue(p.TOPLENG);
  LowerExclusion->ShowValue(p.BS);
  ShaftModulus->ShowValue(p.EPILE);
  // With several lengths of one given diameter, only the minimum diameter is used.
  const bool singleDiameter = p.METHOD == 2 && p.IPENT == 1;
  MaximumDiameter->setEnabled(!singleDiameter);
  RemarkMaximum->setVisible(!singleDiameter);
}

void ShaftDialog::WriteBack() {
  TProgramData& p = Project();
  p.DSTART = ValueOf(MinimumDiameter, p.DSTART);
  p.DIALIM = ValueOf(MaximumDiameter, p.DIALIM);
  p.RATIO = ValueOf(BellRatio, p.RATIO);
  p.BELANGL = ValueOf(BellAngle, p.BELANGL);
  p.TOPLENG = ValueOf(UpperExclusion, p.TOPLENG);
  p.BS = ValueOf(LowerExclusion, p.BS);
  p.EPILE = ValueOf(ShaftModulus, p.EPILE);
}

}  // namespace kelda
