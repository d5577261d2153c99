// "Data for Layer n": the parameters of one soil layer at the top and at the
// bottom of the layer, on the page of the layer's soil model.
#pragma once

#include <QDialog>
#include <QList>

#include "data/LayerColumns.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class TProgramData;

namespace kelda {

class NumberEdit;

class LayerParametersDialog : public QDialog {
  Q_OBJECT

 public:
  // One parameter: its fields at the top and the bottom of the layer and the
  // layer's value they show.
  struct TParameterRow {
    NumberEdit* top;
    NumberEdit* bottom;
    EndPair TProjectLayer::*value;
    bool whole;         // kept as a whole number, halves to even
    TInputField field;  // the range of the entries
  };

  // `project` holds the layers; it outlives the dialog.
  explicit LayerParametersDialog(TProgramData& project, QWidget* parent = nullptr);

  // Shows the page of `layerType` (1 to 9) for layer `layerNumber` (from 1)
  // and loads its values from the project.
  void SetLayer(int layerNumber, int layerType);

  int LayerNumber = 0;
  int LayerType = 0;

  QTabWidget* PageControl;
  QLabel* PageTitle;
  // The parameters of each page, in the order shown.
  QList<TParameterRow> Rows[6];
  // Sand page.
  QRadioButton* RadioKo;
  QRadioButton* RadioBeta;
  QRadioButton* RadioChenKulhawy;
  QLabel* NoteEstimateBeta;
  QLabel* NoteExponent;
  QLabel* NoteIgnoreFriction;
  QLabel* NoteEstimateFriction;
  // Weak rock page: the interface condition at top and bottom.
  QComboBox* ConditionTop;
  QComboBox* ConditionBottom;
  // "Copy Values From Top To Bottom" and "Close" of each page.
  QList<QPushButton*> CopyButtons;
  QList<QPushButton*> CloseButtons;

  // The page of a soil model (0 sand, 1 clay and shale, 2 strong rock,
  // 3 decomposed rock, 4 weak rock, 5 gravelly sand and gravel).
  static int PageOf(int layerType);

 public slots:
  void reject() override;

 private:
  QWidget* BuildPage(int page);
  void MethodClick();
  void CopyTopToBottom();
  void CloseClick();
  bool FocusedFieldValid();
  bool KoGiven();
  void FormActivate();
  void WriteBack();
  // The layer shown, or nullptr when the project has no such layer.
  TProjectLayer* Layer() const;
  int Method() const;

  TProgramData& fProject;
};

}  // namespace kelda
