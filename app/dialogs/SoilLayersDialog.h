// "Soill Layers": the soil profile, one row per layer with its soil model,
// the depth of its bottom, the optional limits of unit side and end
// resistance and, with LRFD, its two resistance factors. Each row opens the
// layer's own parameters in the soil parameter dialog.
#pragma once

#include <QList>
#include <QStringList>

#include "dialogs/InputDialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

namespace kelda {

// The soil models in list order (model number = position + 1).
QStringList SoilModelNames();

class SoilLayersDialog : public InputDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxLayers = 40;

  explicit SoilLayersDialog(TProgramData& project, QWidget* parent = nullptr);

  void FormActivate() override;

  // The grid row of the layer last worked on (2 is the first layer).
  int FocusRow = 2;
  int LayerNumber = 0;

  QTableWidget* LayerGrid;
  QCheckBox* CheckBoxDel;
  QPushButton* ButtonAdd;
  QPushButton* ButtonIns;
  QPushButton* ButtonDel;
  QPushButton* ButtonClose;

  // The controls over the grid cells, one per row.
  QList<QPushButton*> fControlsButtons;
  QList<QComboBox*> fControlsCombos;
  QList<NumberEdit*> fControlsEdits;  // (column - 2) + columns * row

  // The numeric field of a layer (from 0) and a grid column (2 and beyond).
  NumberEdit* Edit(int layer, int column) const;

 protected:
  void WriteBack() override;

 private:
  // Writes the rows into the project's soil layers; true when anything changed.
  bool StoreRows();
  bool Lrfd() const;
  int Columns() const;
  void BuildHeadings();
  void LoadRows();
  void EnableButtons();
  // The bottom of a layer lies below the layer above and above the layer below
  // (as the grid shows them): the message for a depth that does not, or empty.
  QString DepthRule(int layer, long double depth) const;
  void ButtonAddClick();
  void ButtonInsClick();
  void ButtonDelClick();
  void ButtonClick(int layer);
  void ComboChange(int layer, int index);
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kelda
