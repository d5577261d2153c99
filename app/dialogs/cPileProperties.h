// "Drilled-Shaft Properties": the range of stem diameters, the bell, the
// zones without side resistance and the modulus of the shaft, beside a
// sketch of a belled and a straight shaft.
#pragma once

#include "dialogs/InputDialog.h"

class QLabel;
class QPlainTextEdit;

namespace kelda {

// The sketch of a belled and a straight shaft marked B, Lue, Lle, Bb and Ang.
class TShaftSketch : public QWidget {
  Q_OBJECT

 public:
  explicit TShaftSketch(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(260, 300); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TfrmShaftpeneta : public TInputDialog {
  Q_OBJECT

 public:
  explicit TfrmShaftpeneta(QWidget* parent = nullptr);

  void FormActivate() override;

  TDataEdit* DataEdit1;  // DSTART
  TDataEdit* DataEdit2;  // DIALIM
  TDataEdit* DataEdit3;  // RATIO
  TDataEdit* DataEdit4;  // BELANGL
  TDataEdit* DataEdit5;  // TOPLENG
  TDataEdit* DataEdit6;  // BS
  TDataEdit* DataEdit7;  // EPILE
  QLabel* RemarkMaximum;
  QPlainTextEdit* Note;

 protected:
  void WriteBack() override;
};

}  // namespace kelda
