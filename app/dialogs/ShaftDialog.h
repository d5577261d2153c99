// "Drilled-Shaft Properties": the range of stem diameters, the bell, the
// zones without side resistance and the modulus of the shaft, beside a
// sketch of a belled and a straight shaft.
#pragma once

#include "dialogs/InputDialog.h"

class QLabel;
class QPlainTextEdit;

namespace kelda {

// The sketch of a belled and a straight shaft marked B, Lue, Lle, Bb and Ang.
class ShaftSketch : public QWidget {
  Q_OBJECT

 public:
  explicit ShaftSketch(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(260, 300); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class ShaftDialog : public InputDialog {
  Q_OBJECT

 public:
  explicit ShaftDialog(TProgramData& project, QWidget* parent = nullptr);

  void FormActivate() override;

  NumberEdit* MinimumDiameter;  // DSTART
  NumberEdit* MaximumDiameter;  // DIALIM
  NumberEdit* BellRatio;        // RATIO
  NumberEdit* BellAngle;        // BELANGL
  NumberEdit* UpperExclusion;   // TOPLENG
  NumberEdit* LowerExclusion;   // BS
  NumberEdit* ShaftModulus;     // EPILE
  QLabel* RemarkMaximum;
  QPlainTextEdit* Note;

 protected:
  void WriteBack() override;
};

}  // namespace kelda
