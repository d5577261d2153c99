// "Control Options": end bearing in sands, the output increment, the
// elevation labels of the graphs, the text editor and the additional t-z
// curves.
#pragma once

#include <QString>
#include <functional>

#include "dialogs/InputDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kelda {

class TzCurvesGroup;

class ControlOptionsDialog : public InputDialog {
  Q_OBJECT

 public:
  explicit ControlOptionsDialog(TProgramData& project, QWidget* parent = nullptr);

  void FormActivate() override;

  // The main window's text editor command.
  std::function<QString()> GetWordProcessor;
  std::function<void(const QString&)> SetWordProcessor;

  QRadioButton* RadioLinear;    // IMOD = 1
  QRadioButton* RadioMaximum;   // IMOD = 0
  NumberEdit* OutputIncrement;  // PINC
  QCheckBox* UseElevationBox;   // UseElevation
  NumberEdit* TopElevation;     // ValElevation
  QLineEdit* EditEditor;
  QPushButton* BtnBrowse;
  TzCurvesGroup* Curves;
  QPushButton* CloseButton;  // "Close"

 protected:
  void WriteBack() override;

 private:
  void UseElevationClick();
  void BtnBrowseClick();
};

}  // namespace kelda
