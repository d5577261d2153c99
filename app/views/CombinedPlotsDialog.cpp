#include "views/CombinedPlotsDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "views/View3dScene.h"

namespace kelda::views {

CombinedPlotsDialog::CombinedPlotsDialog(QWidget* view, SceneOptions& options,
                                         std::function<void()> redraw, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      view_(view),
      options_(options),
      redraw_(std::move(redraw)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Combined Plots");
  setFont(QFont("Arial"));
  auto* layout = new QVBoxLayout(this);
  ShowPlots = new QCheckBox("Show Plots", this);
  layout->addWidget(ShowPlots);

  PlotsGroup = new QGroupBox("Select Plots", this);
  auto* radios = new QVBoxLayout(PlotsGroup);
  ultimateButton = new QRadioButton("Ultimate Effects", PlotsGroup);
  asdButton = new QRadioButton("ASD/LRFD Effects", PlotsGroup);
  radios->addWidget(ultimateButton);
  radios->addWidget(asdButton);
  layout->addWidget(PlotsGroup);

  auto* results = new QGroupBox("Select Results", this);
  auto* resultsLayout = new QVBoxLayout(results);
  SkinFriction = new QCheckBox("Skin Friction", results);
  TipResistance = new QCheckBox("Tip Resistance", results);
  TotalCapacity = new QCheckBox("Total Capacity", results);
  for (QCheckBox* box : {SkinFriction, TipResistance, TotalCapacity}) resultsLayout->addWidget(box);
  layout->addWidget(results);

  auto* optionsBox = new QGroupBox("Options", this);
  auto* optionsLayout = new QGridLayout(optionsBox);
  CheckBoxDistValues = new QCheckBox("Show Maximum Values", optionsBox);
  optionsLayout->addWidget(CheckBoxDistValues, 0, 0, 1, 3);
  auto* factorLabel = new QLabel("Size Factor", optionsBox);
  EditDistFactor = new QLineEdit(optionsBox);
  upButton = new QToolButton(optionsBox);
  upButton->setArrowType(Qt::UpArrow);
  downButton = new QToolButton(optionsBox);
  downButton->setArrowType(Qt::DownArrow);
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  arrows->addWidget(upButton);
  arrows->addWidget(downButton);
  optionsLayout->addWidget(factorLabel, 1, 0);
  optionsLayout->addWidget(EditDistFactor, 1, 1);
  optionsLayout->addLayout(arrows, 1, 2);
  layout->addWidget(optionsBox);

  CloseButton = new QPushButton("Close", this);
  layout->addWidget(CloseButton, 0, Qt::AlignRight);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  dependents_ = {PlotsGroup, results, optionsBox};
  for (QCheckBox* box : {ShowPlots, SkinFriction, TipResistance, TotalCapacity, CheckBoxDistValues})
    connect(box, &QCheckBox::toggled, this, [this] { apply(); });
  connect(ultimateButton, &QRadioButton::toggled, this, [this] { apply(); });
  connect(EditDistFactor, &QLineEdit::textEdited, this, [this] { EditDistFactorChange(); });
  connect(upButton, &QToolButton::clicked, this, [this] { stepFactor(true); });
  connect(downButton, &QToolButton::clicked, this, [this] { stepFactor(false); });
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
  if (view) connect(view, &QObject::destroyed, this, &QWidget::close);
  FormActivate();
}

void CombinedPlotsDialog::placeOver(QWidget* mainWindow) {
  if (!mainWindow) return;
  adjustSize();
  const QRect frame = mainWindow->frameGeometry();
  QPoint topLeft(frame.left() + frame.width() * 3 / 4 - width() / 2,
                 frame.top() + frame.height() / 2 - height() / 2);
  if (topLeft.x() + width() > frame.right()) topLeft.setX(frame.right() - width());
  if (topLeft.y() + height() > frame.bottom()) topLeft.setY(frame.bottom() - height());
  move(topLeft);
}

SceneOptions* CombinedPlotsDialog::options() {
  return view_ ? &options_ : nullptr;
}

void CombinedPlotsDialog::FormActivate() {
  if (!options()) return;
  loading_ = true;
  const SceneOptions& o = *options();
  ShowPlots->setChecked(o.showUltimateEffects);
  (o.showUltimateResults == 1 ? asdButton : ultimateButton)->setChecked(true);
  SkinFriction->setChecked(o.showSkinFriction);
  TipResistance->setChecked(o.showTipResistance);
  TotalCapacity->setChecked(o.showTotalCapacity);
  CheckBoxDistValues->setChecked(o.showUltimateEffectsValues);
  EditDistFactor->setText(QString::number(o.ultimateEffectsFactor, 'g', 15));
  loading_ = false;
  updateEnabling();
}

bool CombinedPlotsDialog::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  return QDialog::event(e);
}

void CombinedPlotsDialog::updateEnabling() {
  for (QWidget* w : dependents_) w->setEnabled(ShowPlots->isChecked());
}

void CombinedPlotsDialog::apply() {
  updateEnabling();
  if (loading_ || !options()) return;
  SceneOptions& o = *options();
  o.showUltimateEffects = ShowPlots->isChecked();
  o.showUltimateResults = asdButton->isChecked() ? 1 : 0;
  o.showSkinFriction = SkinFriction->isChecked();
  o.showTipResistance = TipResistance->isChecked();
  o.showTotalCapacity = TotalCapacity->isChecked();
  o.showUltimateEffectsValues = CheckBoxDistValues->isChecked();
  redraw_();
}

void CombinedPlotsDialog::EditDistFactorChange() {
  const QString text = EditDistFactor->text().trimmed();
  if (text.isEmpty() || !options()) return;
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok) {
    QMessageBox::warning(this, "Combined Plots",
                         QString("'%1' is not a valid floating point value.").arg(text));
    return;
  }
  options()->ultimateEffectsFactor = v;
  redraw_();
}

void CombinedPlotsDialog::stepFactor(bool up) {
  bool ok = false;
  const double current = EditDistFactor->text().trimmed().toDouble(&ok);
  const double v = stepSizeFactor(ok ? current : 0.0, up);
  EditDistFactor->setText(QString::number(v, 'g', 15));
  EditDistFactorChange();
}

}  // namespace kelda::views
