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

class TTZCurvesGroup;

class TDlgOptions : public TInputDialog {
  Q_OBJECT

 public:
  explicit TDlgOptions(QWidget* parent = nullptr);

  void FormActivate() override;

  // The main window's text editor command.
  std::function<QString()> GetWordProcessor;
  std::function<void(const QString&)> SetWordProcessor;

  QRadioButton* RadioLinear;   // IMOD = 1
  QRadioButton* RadioMaximum;  // IMOD = 0
  TDataEdit* DataEdit1;        // PINC
  QCheckBox* CheckBox2;        // UseElevation
  TDataEdit* DataEdit2;        // ValElevation
  QLineEdit* EditEditor;
  QPushButton* BtnBrowse;
  TTZCurvesGroup* Curves;
  QPushButton* Button1;  // "Close"

 protected:
  void WriteBack() override;

 private:
  void CheckBox2Click();
  void BtnBrowseClick();
};

}  // namespace kelda
