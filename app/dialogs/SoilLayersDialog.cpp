#include "dialogs/SoilLayersDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <vector>

#include "data/DataUnit.h"
#include "dialogs/LayerParametersDialog.h"
#include "dialogs/NumberEdit.h"

namespace kelda {
namespace {

// Column headings (two lines) and widths of the grid.
struct Heading {
  const char* line0;
  const char* english;
  const char* si;
  int width;
};
const Heading kHeadings[] = {
    {"  Layer ", "        ", "        ", 90},
    {" Soil Type ", "           ", "           ", 207},
    {"Depth at Bottom * ", " of each layer (ft) ", " of each layer (m) ", 94},
    {"Max. Side Friction ** ", "       (lb/ft^2)    ", "       (kN/m^2)    ", 106},
    {"Max. End Bearing ** ", "       (lb/ft^2)    ", "       (kN/m^2)    ", 106},
    {"LRFD Res. Factor", " (Side Friction) ", " (Side Friction) ", 100},
    {"LRFD Res. Factor", " (End Bearing) ", " (End Bearing) ", 100},
};

// The range of the entries of a grid column from 2 on.
TInputField FieldOf(int gridColumn) {
  switch (gridColumn) {
    case 2:
      return TInputField::LayerBottom;
    case 3:
      return TInputField::MaxSideFriction;
    case 4:
      return TInputField::MaxEndBearing;
    default:
      return TInputField::ResistanceFactor;
  }
}

// The layer value shown in a grid column from 2 on: the grid shows the layer-wide values in
// the order of the layer columns.
double TProjectLayer::*LayerValueOf(int gridColumn) {
  return LayerColumns()[static_cast<size_t>(gridColumn - 2)].value;
}

}  // namespace

QStringList SoilModelNames() {
  static constexpr const char* kNames[] = {"sand (FHWA Spec.)",
                                           "clay (FHWA Spec.)",
                                           "shale (Reese &Aurora)",
                                           "strong rock (FHWA-side frict. or end bear.)",
                                           "decomposed rock/gravel (FHWA Spec.)",
                                           "weak rock (FHWA Spec.)",
                                           "strong rock (side friction + end bearing)",
                                           "gravelly sand (Rollins et al)",
                                           "gravel (Rollins et al)"};
  QStringList names;
  for (const char* name : kNames) names << name;
  return names;
}

SoilLayersDialog::SoilLayersDialog(TProgramData& project, QWidget* parent)
    : InputDialog(project, parent) {
  setWindowTitle("Soill Layers");
  auto* layout = new QVBoxLayout(this);
  LayerGrid = new QTableWidget(0, 5, this);
  LayerGrid->verticalHeader()->hide();
  LayerGrid->verticalHeader()->setDefaultSectionSize(25);
  LayerGrid->setSelectionMode(QAbstractItemView::NoSelection);
  LayerGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LayerGrid->setFocusPolicy(Qt::NoFocus);
  LayerGrid->setMinimumHeight(186 + 4 * 25);
  layout->addWidget(LayerGrid);

  auto* bottom = new QHBoxLayout;
  auto* group = new QGroupBox("Layers Definition", this);
  auto* buttons = new QHBoxLayout(group);
  ButtonAdd = new QPushButton("Add Layer", group);
  ButtonIns = new QPushButton("Insert Layer", group);
  ButtonDel = new QPushButton("Delete Layer", group);
  CheckBoxDel = new QCheckBox("Confirm Deletion", group);
  CheckBoxDel->setChecked(true);
  for (QWidget* w : {static_cast<QWidget*>(ButtonAdd), static_cast<QWidget*>(ButtonIns),
                     static_cast<QWidget*>(ButtonDel), static_cast<QWidget*>(CheckBoxDel)}) {
    buttons->addWidget(w);
  }
  bottom->addWidget(group);
  bottom->addStretch();
  ButtonClose = new QPushButton("Close", this);
  bottom->addWidget(ButtonClose, 0, Qt::AlignBottom);
  layout->addLayout(bottom);

  auto* notes = new QLabel(
      "Notes:\n"
      "* Bottom of last layer must be deeper than the shaft bottom plus two pile diameters.\n"
      "** If entries are left as zero, the program assumes no limits in side friction and end "
      "bearing computed by the program\n"
      "** Use a very small number (e.g. 0.001) for layers where load transfer should be ignored.",
      this);
  notes->setWordWrap(true);
  layout->addWidget(notes);

  for (QPushButton* button : {ButtonAdd, ButtonIns, ButtonDel, ButtonClose}) {
    button->setAutoDefault(false);
  }
  connect(ButtonAdd, &QPushButton::clicked, this, &SoilLayersDialog::ButtonAddClick);
  connect(ButtonIns, &QPushButton::clicked, this, &SoilLayersDialog::ButtonInsClick);
  connect(ButtonDel, &QPushButton::clicked, this, &SoilLayersDialog::ButtonDelClick);
  connect(ButtonClose, &QPushButton::clicked, this, [this] {
    QWidget* window = SubWindow() ? static_cast<QWidget*>(SubWindow()) : this;
    window->close();
  });
}

bool SoilLayersDialog::Lrfd() const {
  return Project().NLRFD == 1;
}

int SoilLayersDialog::Columns() const {
  return Lrfd() ? 7 : 5;
}

NumberEdit* SoilLayersDialog::Edit(int layer, int column) const {
  const int index = (column - 2) + (Columns() - 2) * layer;
  return index >= 0 && index < fControlsEdits.size() ? fControlsEdits[index] : nullptr;
}

void SoilLayersDialog::BuildHeadings() {
  const int columns = Columns();
  const bool si = ProjectUnits() == 2;
  LayerGrid->setColumnCount(columns);
  QStringList labels;
  int width = 0;
  // A column is never narrower than its heading, so that the unit stays
  // readable whatever the font.
  const QFontMetrics metrics(LayerGrid->horizontalHeader()->font());
  for (int c = 0; c < columns; ++c) {
    const Heading& h = kHeadings[c];
    const QString line1 = si ? h.si : h.english;
    labels << QString(h.line0) + "\n" + line1;
    const int text = std::max(metrics.horizontalAdvance(h.line0), metrics.horizontalAdvance(line1));
    const int column = std::max(h.width, text + 12);
    LayerGrid->setColumnWidth(c, column);
    width += column;
  }
  LayerGrid->setHorizontalHeaderLabels(labels);
  LayerGrid->setMinimumWidth(width + 24);
}

void SoilLayersDialog::LoadRows() {
  const std::vector<TProjectLayer>& soilLayers = Project().SoilLayers;
  const int layers = static_cast<int>(soilLayers.size());
  const int columns = Columns();
  for (QWidget* w : fControlsButtons) w->deleteLater();
  for (QWidget* w : fControlsCombos) w->deleteLater();
  for (QWidget* w : fControlsEdits) w->deleteLater();
  fControlsButtons.clear();
  fControlsCombos.clear();
  fControlsEdits.clear();
  LayerGrid->clearContents();
  LayerGrid->setRowCount(layers);
  for (int layer = 0; layer < layers; ++layer) {
    auto* button = new QPushButton("Edit Layer " + QString::number(layer + 1));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, layer] { ButtonClick(layer + 1); });
    LayerGrid->setCellWidget(layer, 0, button);
    fControlsButtons << button;

    auto* combo = new QComboBox;
    combo->addItems(SoilModelNames());
    combo->setMaxVisibleItems(SoilModelNames().size());
    combo->setCurrentIndex(soilLayers[static_cast<size_t>(layer)].code - 1);
    connect(combo, &QComboBox::activated, this,
            [this, layer](int index) { ComboChange(layer, index); });
    combo->installEventFilter(this);
    LayerGrid->setCellWidget(layer, 1, combo);
    fControlsCombos << combo;

    for (int column = 2; column < columns; ++column) {
      auto* edit = new NumberEdit;
      edit->SetUnits(ProjectUnits());
      edit->SetRange(RangeOf(FieldOf(column), ProjectUnits()));
      if (column == 2)
        edit->SetRule([this, layer](long double depth) { return DepthRule(layer, depth); });
      edit->ShowValue(soilLayers[static_cast<size_t>(layer)].*LayerValueOf(column));
      edit->setProperty("kelda_cell", (column - 2) + 100 * layer);
      edit->installEventFilter(this);
      connect(edit, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
      LayerGrid->setCellWidget(layer, column, edit);
      fControlsEdits << edit;
    }
  }
  // Tab order follows the rows from left to right.
  QWidget* previous = nullptr;
  for (int layer = 0; layer < layers; ++layer) {
    for (int column = 0; column < columns; ++column) {
      QWidget* current = LayerGrid->cellWidget(layer, column);
      if (previous) setTabOrder(previous, current);
      previous = current;
    }
  }
  if (previous) setTabOrder(previous, ButtonAdd);
  EnableButtons();
}

QString SoilLayersDialog::DepthRule(int layer, long double depth) const {
  // The neighbours as the grid shows them; one that cannot be read, and a
  // deeper one not yet given (0), set no bound.
  const auto bottomOf = [this](int row) -> std::optional<double> {
    const NumberEdit* edit = Edit(row, 2);
    if (!edit) return std::nullopt;
    try {
      return static_cast<double>(edit->Number());
    } catch (const std::exception&) {
      return std::nullopt;
    }
  };
  if (layer > 0) {
    const std::optional<double> above = bottomOf(layer - 1);
    if (above && depth <= *above)
      return "Entry must be greater than the bottom of layer " + QString::number(layer) + ", " +
             Edit(layer - 1, 2)->DisplayText(*above);
  }
  if (layer + 1 < LayerGrid->rowCount()) {
    const std::optional<double> below = bottomOf(layer + 1);
    if (below && *below > 0 && depth >= *below)
      return "Entry must be less than the bottom of layer " + QString::number(layer + 2) + ", " +
             Edit(layer + 1, 2)->DisplayText(*below);
  }
  return QString();
}

void SoilLayersDialog::EnableButtons() {
  const int layers = LayerGrid->rowCount();
  ButtonAdd->setEnabled(layers < kMaxLayers);
  ButtonIns->setEnabled(layers < kMaxLayers);
  ButtonDel->setEnabled(layers >= 1);
}

bool SoilLayersDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    const int index = fControlsCombos.indexOf(qobject_cast<QComboBox*>(watched));
    if (index >= 0) {
      FocusRow = index + 2;
    } else if (watched->property("kelda_cell").isValid()) {
      FocusRow = watched->property("kelda_cell").toInt() / 100 + 2;
    }
  }
  return InputDialog::eventFilter(watched, event);
}

void SoilLayersDialog::FormActivate() {
  BuildHeadings();
  LoadRows();
  FocusRow = 2;
}

void SoilLayersDialog::WriteBack() {
  if (StoreRows()) MarkChanged();
  FocusRow = 2;
}

bool SoilLayersDialog::StoreRows() {
  TProgramData& project = Project();
  const int layers = LayerGrid->rowCount();
  const int columns = Columns();
  bool changed = static_cast<int>(project.SoilLayers.size()) != layers;
  if (changed) project.SoilLayers.resize(static_cast<size_t>(layers), project.NewLayer(1));
  for (int layer = 0; layer < layers; ++layer) {
    TProjectLayer& soil = project.SoilLayers[static_cast<size_t>(layer)];
    const int model = fControlsCombos[layer]->currentIndex() + 1;
    if (soil.code != model) {
      project.ChangeSoilModel(layer, model);
      changed = true;
    }
    for (int column = 2; column < columns; ++column) {
      double& held = soil.*LayerValueOf(column);
      const double value = ValueOf(Edit(layer, column), held);
      if (value != held) {
        held = value;
        changed = true;
      }
    }
  }
  return changed;
}

void SoilLayersDialog::ButtonAddClick() {
  if (LayerGrid->rowCount() >= kMaxLayers) return;
  StoreRows();
  // A new layer is sand with no depth, no limits and resistance factors of 1.
  TProgramData& project = Project();
  project.SoilLayers.push_back(project.NewLayer(1));
  LoadRows();
  LayerGrid->scrollToBottom();
  MarkChanged();
}

void SoilLayersDialog::ButtonInsClick() {
  if (LayerGrid->rowCount() >= kMaxLayers) return;
  StoreRows();
  TProgramData& project = Project();
  const int row = std::clamp(FocusRow - 2, 0, static_cast<int>(project.SoilLayers.size()));
  project.SoilLayers.insert(project.SoilLayers.begin() + row, project.NewLayer(1));
  LoadRows();
  FocusRow = row + 2;
  MarkChanged();
}

void SoilLayersDialog::ButtonDelClick() {
  if (LayerGrid->rowCount() < 1) return;
  const int row = std::clamp(FocusRow - 2, 0, LayerGrid->rowCount() - 1);
  if (CheckBoxDel->isChecked()) {
    const auto answer = QMessageBox::question(
        this, "Confirm", "Do you want to delete soil layer in row " + QString::number(row + 1),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
  }
  StoreRows();
  std::vector<TProjectLayer>& layers = Project().SoilLayers;
  layers.erase(layers.begin() + row);
  LoadRows();
  if (FocusRow - 2 >= LayerGrid->rowCount()) FocusRow = std::max(LayerGrid->rowCount() + 1, 2);
  MarkChanged();
}

void SoilLayersDialog::ComboChange(int layer, int index) {
  FocusRow = layer + 2;
  Project().ChangeSoilModel(layer, index + 1);
  MarkChanged();
}

void SoilLayersDialog::ButtonClick(int layer) {
  StoreRows();
  LayerNumber = layer;
  FocusRow = layer + 1;
  LayerParametersDialog dialog(Project(), this);
  dialog.SetLayer(LayerNumber, fControlsCombos[layer - 1]->currentIndex() + 1);
  dialog.exec();
}

}  // namespace kelda
