#include "dialogs/LayerParametersDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "data/DataUnit.h"
#include "data/ExpressionEvaluator.h"
#include "data/SoilParameters.h"
#include "dialogs/NumberEdit.h"

namespace kelda {
namespace {

// The page names and the notes under the fields; the fields themselves are the soil
// parameters of each page (SoilParameters.h).
constexpr const char* kClayNotes[] = {
    "Notes:", "(**)  Program will generate internally the value if it is left as zero ",
    "(*)  Program will ignore blow count value if cohesion is defined "};
constexpr const char* kWeakRockNotes[] = {
    "(*) Interface Condition Index", "1 - Rough Surface w/closed joints",
    "2- Smooth Surface w/closed joints", "3 - Rough Surface w/open joints",
    "4- Smooth Surface w/open joints"};

struct PageSpec {
  const char* name;
  std::span<const char* const> notes;
};

constexpr PageSpec kPages[6] = {
    {"Sand", {}},         {"Clay", kClayNotes},          {"Rock", {}},
    {"Decomp. Rock", {}}, {"Weak Rock", kWeakRockNotes}, {"Gravel", {}},
};

const char* PageTitleOf(int layerType) {
  switch (layerType) {
    case 1:
      return "Sand (FHWA Spec.)";
    case 2:
      return "Clay (FHWA Spec.)";
    case 3:
      return "Shale (Reese and Aurora)";
    case 4:
      return "Strong Rock (FHWA Spec. - use either side friction or end bearing)";
    case 5:
      return "Decomposed Rock/Gravel (FHWA Spec.)";
    case 6:
      return "Weak Rock (FHWA Spec.)";
    case 7:
      return "Strong Rock (FHWA Spec. - side friction plus end bearing)";
    case 8:
      return "Gravelly Sand (Rollins et al)";
    default:
      return "Gravel (Rollins et al)";
  }
}

// A soil model of each page, whose columns the page shows.
constexpr int kModelOfPage[6] = {kelda::kSand,           kelda::kClay,     kelda::kStrongRock,
                                 kelda::kDecomposedRock, kelda::kWeakRock, kelda::kGravellySand};

// Sand page rows by parameter.
constexpr int kKoRow = 1;
constexpr int kBetaRow = 2;
constexpr int kExponentRow = 3;
constexpr int kInterfaceRow = 6;

}  // namespace

int LayerParametersDialog::PageOf(int layerType) {
  return SoilPageOf(layerType);
}

LayerParametersDialog::LayerParametersDialog(TProgramData& project, QWidget* parent)
    : QDialog(parent), fProject(project) {
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  PageTitle = new QLabel(this);
  QFont titleFont = PageTitle->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
  PageTitle->setFont(titleFont);
  layout->addWidget(PageTitle);
  PageControl = new QTabWidget(this);
  for (int page = 0; page < 6; ++page) PageControl->addTab(BuildPage(page), kPages[page].name);
  layout->addWidget(PageControl);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* LayerParametersDialog::BuildPage(int page) {
  auto* widget = new QWidget;
  auto* layout = new QVBoxLayout(widget);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Values at\nTop of Layer", widget), 0, 1, Qt::AlignCenter);
  grid->addWidget(new QLabel("Values at\nBottom of Layer", widget), 0, 2, Qt::AlignCenter);
  int gridRow = 1;
  if (page == 4) {
    auto* label = new QLabel("1. Interface Condition Index (*)", widget);
    ConditionTop = new QComboBox(widget);
    ConditionBottom = new QComboBox(widget);
    for (QComboBox* combo : {ConditionTop, ConditionBottom}) {
      combo->addItems({"1", "2", "3", "4"});
      combo->setCurrentIndex(-1);
    }
    label->setBuddy(ConditionTop);
    grid->addWidget(label, gridRow, 0);
    grid->addWidget(ConditionTop, gridRow, 1);
    grid->addWidget(ConditionBottom, gridRow, 2);
    ++gridRow;
  }
  for (const TSoilParameter& parameter : SoilPageParameters(page)) {
    const TParameterColumn* column = ParameterColumnOf(kModelOfPage[page], parameter.field);
    auto* top = new NumberEdit(widget);
    auto* bottom = new NumberEdit(widget);
    QLabel* label = top->CreateLabel();
    top->SetCaption(parameter.caption);
    top->SetUnitsString(parameter.units);
    grid->addWidget(label, gridRow, 0);
    grid->addWidget(top, gridRow, 1);
    grid->addWidget(bottom, gridRow, 2);
    Rows[page] << TParameterRow{top, bottom, column->value, column->whole, parameter.field};
    ++gridRow;
  }
  layout->addLayout(grid);

  if (page == 0) {
    // The interface angle is kept but not shown.
    for (QWidget* w : {static_cast<QWidget*>(Rows[0][kInterfaceRow].top),
                       static_cast<QWidget*>(Rows[0][kInterfaceRow].bottom),
                       static_cast<QWidget*>(Rows[0][kInterfaceRow].top->EditLabel())}) {
      w->hide();
    }
    auto* group = new QGroupBox("Side Friction Procedure", widget);
    auto* radios = new QVBoxLayout(group);
    RadioKo = new QRadioButton("Ko Method", group);
    RadioBeta = new QRadioButton("Beta Method", group);
    RadioChenKulhawy = new QRadioButton("Chen and Kulhawy (2002) Method", group);
    RadioKo->setChecked(true);
    for (QRadioButton* radio : {RadioKo, RadioBeta, RadioChenKulhawy}) {
      radios->addWidget(radio);
      connect(radio, &QRadioButton::toggled, this, &LayerParametersDialog::MethodClick);
    }
    layout->addWidget(group);
    layout->addWidget(new QLabel("Notes:", widget));
    NoteEstimateBeta = new QLabel(
        "(*)  Program will estimate the value internally if it is left as zero ", widget);
    NoteExponent = new QLabel(
        "(**)  Recommended values for m: 0.6 for clean quartzitic sands and 0.8 for silty sands "
        "to sandy silts.",
        widget);
    NoteIgnoreFriction = new QLabel(
        "(***)  Program will ignore friction angle value if blow counts value is defined", widget);
    NoteEstimateFriction = new QLabel(
        "(***)  Program will estimate friction angle based on blow counts if it is left as zero.",
        widget);
    for (QLabel* note :
         {NoteEstimateBeta, NoteExponent, NoteIgnoreFriction, NoteEstimateFriction}) {
      layout->addWidget(note);
    }
    MethodClick();
  }
  for (const char* note : kPages[page].notes) layout->addWidget(new QLabel(note, widget));

  auto* buttons = new QHBoxLayout;
  auto* copy = new QPushButton("Copy Values From Top To Bottom", widget);
  auto* close = new QPushButton("Close", widget);
  copy->setAutoDefault(false);
  close->setAutoDefault(false);
  buttons->addWidget(copy);
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);
  CopyButtons << copy;
  CloseButtons << close;
  connect(copy, &QPushButton::clicked, this, &LayerParametersDialog::CopyTopToBottom);
  connect(close, &QPushButton::clicked, this, &LayerParametersDialog::CloseClick);
  return widget;
}

int LayerParametersDialog::Method() const {
  if (RadioBeta->isChecked()) return 2;
  if (RadioChenKulhawy->isChecked()) return 3;
  return 1;
}

void LayerParametersDialog::MethodClick() {
  const int method = Method();
  const auto enable = [this](int row, bool on) {
    Rows[0][row].top->setEnabled(on);
    Rows[0][row].bottom->setEnabled(on);
  };
  enable(kKoRow, method == 1);
  enable(kBetaRow, method == 2);
  enable(kExponentRow, method == 3);
  enable(kInterfaceRow, method != 2);
  NoteEstimateBeta->setVisible(method == 2);
  NoteExponent->setVisible(method == 3);
  NoteIgnoreFriction->setVisible(method == 2);
  NoteEstimateFriction->setVisible(method != 2);
}

TProjectLayer* LayerParametersDialog::Layer() const {
  if (LayerNumber < 1 || LayerNumber > static_cast<int>(fProject.SoilLayers.size())) return nullptr;
  return &fProject.SoilLayers[static_cast<size_t>(LayerNumber - 1)];
}

void LayerParametersDialog::SetLayer(int layerNumber, int layerType) {
  LayerNumber = layerNumber;
  LayerType = layerType;
  setWindowTitle("Data for Layer " + QString::number(layerNumber));
  PageTitle->setText(PageTitleOf(layerType));
  const int page = PageOf(layerType);
  for (int i = 0; i < PageControl->count(); ++i) PageControl->setTabVisible(i, i == page);
  PageControl->setCurrentIndex(page);
  FormActivate();
}

void LayerParametersDialog::FormActivate() {
  const TProjectLayer* layer = Layer();
  if (!layer) return;
  const int page = PageOf(LayerType);
  const int units = fProject.Units();
  for (const TParameterRow& row : Rows[page]) {
    row.top->SetUnits(units);
    row.bottom->SetUnits(units);
    for (int location = 0; location < 2; ++location) {
      NumberEdit* field = location == 0 ? row.top : row.bottom;
      field->SetRange(RangeOf(row.field, units));
      field->ShowValue((layer->*row.value)[static_cast<size_t>(location)]);
    }
  }
  if (page == 0) {
    const int method = static_cast<int>(layer->sideFrictionMethod[kelda::kTop]);
    if (method == 2) RadioBeta->setChecked(true);
    if (method == 3) RadioChenKulhawy->setChecked(true);
    if (method == 1) RadioKo->setChecked(true);
    MethodClick();
  }
  if (page == 4) {
    ConditionTop->setCurrentIndex(static_cast<int>(layer->interfaceCondition[kelda::kTop]) - 1);
    ConditionBottom->setCurrentIndex(static_cast<int>(layer->interfaceCondition[kelda::kBottom]) -
                                     1);
  }
}

void LayerParametersDialog::CopyTopToBottom() {
  const int page = PageOf(LayerType);
  for (const TParameterRow& row : Rows[page]) row.bottom->setText(row.top->text());
  if (page == 4) ConditionBottom->setCurrentIndex(ConditionTop->currentIndex());
}

bool LayerParametersDialog::FocusedFieldValid() {
  auto* field = qobject_cast<NumberEdit*>(focusWidget());
  if (!field || !field->isEnabled() || !field->isVisible()) return true;
  return field->CloseQuery();
}

bool LayerParametersDialog::KoGiven() {
  const auto value = [](NumberEdit* field) {
    try {
      return static_cast<double>(field->Number());
    } catch (const std::exception&) {
      return 0.0;
    }
  };
  return value(Rows[0][kKoRow].top) != 0 || value(Rows[0][kKoRow].bottom) != 0;
}

void LayerParametersDialog::CloseClick() {
  if (!FocusedFieldValid()) return;
  if (PageOf(LayerType) == 0 && Method() == 1 && !KoGiven()) {
    QMessageBox::information(
        this, "Information",
        "Coefficient of Lateral Pressure, Ko,\nshould be greater than zero\nPlease check");
    return;
  }
  WriteBack();
  QDialog::accept();
}

void LayerParametersDialog::reject() {
  if (!FocusedFieldValid()) return;
  WriteBack();
  QDialog::reject();
}

void LayerParametersDialog::WriteBack() {
  TProjectLayer* layer = Layer();
  if (!layer) return;
  const int page = PageOf(LayerType);
  const int method = Method();
  for (int index = 0; index < Rows[page].size(); ++index) {
    const TParameterRow& row = Rows[page][index];
    for (int location = 0; location < 2; ++location) {
      NumberEdit* field = location == 0 ? row.top : row.bottom;
      double& held = (layer->*row.value)[static_cast<size_t>(location)];
      double value = 0;
      try {
        value = static_cast<double>(field->Number());
      } catch (const std::exception&) {
        value = held;
      }
      if (page == 0) {
        // The parameters the chosen method does not use are cleared.
        const bool unused =
            (index == kBetaRow && method != 2) || (index == kKoRow && method != 1) ||
            (index == kExponentRow && method != 3) || (index == kInterfaceRow && method == 2);
        if (unused) value = 0;
      }
      held =
          row.whole
              ? static_cast<double>(std::clamp(RoundHalfEven(value), -2147483648.0L, 2147483647.0L))
              : value;
    }
  }
  if (page == 0) layer->sideFrictionMethod = {double(method), double(method)};
  if (page == 4) {
    layer->interfaceCondition = {double(ConditionTop->currentIndex() + 1),
                                 double(ConditionBottom->currentIndex() + 1)};
  }
  if (fProject.Host()) fProject.Host()->SetDataChanged(true);
}

}  // namespace kelda
