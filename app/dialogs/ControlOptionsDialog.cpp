#include "dialogs/ControlOptionsDialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/DataUnit.h"
#include "dialogs/NumberEdit.h"
#include "dialogs/TzCurvesPrintDialog.h"

namespace kelda {

ControlOptionsDialog::ControlOptionsDialog(TProgramData& project, QWidget* parent)
    : InputDialog(project, parent) {
  setWindowTitle("Control Options");
  auto* layout = new QVBoxLayout(this);

  auto* bearing = new QGroupBox("End Bearing in Sands", this);
  auto* bearingLayout = new QVBoxLayout(bearing);
  RadioLinear = new QRadioButton(
      "Use linear interpolation from zero at ground to \nmaximum values at 10 pile diameters.",
      bearing);
  RadioMaximum = new QRadioButton("Use maximum values at any depth", bearing);
  bearingLayout->addWidget(RadioLinear);
  bearingLayout->addWidget(RadioMaximum);
  layout->addWidget(bearing);

  auto* printing = new QGroupBox("Printing Options", this);
  auto* printingGrid = new QGridLayout(printing);
  OutputIncrement = AddNumberRow(printingGrid, 0, "Output Increment", "L2");
  SetFieldRange(OutputIncrement, TInputField::OutputIncrement);
  layout->addWidget(printing);

  auto* plot = new QGroupBox("Plot Options", this);
  auto* plotGrid = new QGridLayout(plot);
  UseElevationBox =
      new QCheckBox("Use Elevation instead of Depth for Label of Vertical Axis", plot);
  plotGrid->addWidget(UseElevationBox, 0, 0, 1, 2);
  TopElevation = AddNumberRow(plotGrid, 1, "Elevation for Top of Shaft", "L2");
  SetFieldRange(TopElevation, TInputField::ShaftHeadElevation);
  plotGrid->addWidget(new QLabel("Note: Labels will be updated after analysis is completed.", plot),
                      2, 0, 1, 2);
  layout->addWidget(plot);

  auto* editor = new QGroupBox("Text Editor Options", this);
  auto* editorRow = new QHBoxLayout(editor);
  auto* editorLabel = new QLabel("&Text Editor:", editor);
  EditEditor = new QLineEdit(editor);
  EditEditor->setMinimumWidth(260);
  editorLabel->setBuddy(EditEditor);
  BtnBrowse = new QPushButton("&Browse...", editor);
  BtnBrowse->setAutoDefault(false);
  editorRow->addWidget(editorLabel);
  editorRow->addWidget(EditEditor, 1);
  editorRow->addWidget(BtnBrowse);
  layout->addWidget(editor);

  Curves = new TzCurvesGroup(project, "Printing Additional t-z Curves", this);
  layout->addWidget(Curves);

  CloseButton = new QPushButton("Close", this);
  CloseButton->setAutoDefault(false);
  layout->addWidget(CloseButton, 0, Qt::AlignRight);

  connect(UseElevationBox, &QCheckBox::toggled, this, &ControlOptionsDialog::UseElevationClick);
  connect(BtnBrowse, &QPushButton::clicked, this, &ControlOptionsDialog::BtnBrowseClick);
  connect(CloseButton, &QPushButton::clicked, this, [this] {
    QWidget* window = SubWindow() ? static_cast<QWidget*>(SubWindow()) : this;
    window->close();
  });
  UseElevationClick();
  MarkChangedOnEdits();
}

void ControlOptionsDialog::UseElevationClick() {
  TopElevation->setEnabled(UseElevationBox->isChecked());
}

void ControlOptionsDialog::BtnBrowseClick() {
  // Programs here seldom have an extension: all files are offered first.
  const QString programs = QStringLiteral("Programs (*.exe *.com)");
  const QString all = QStringLiteral("All Files (*)");
  QString selected = all;
  const QString file = QFileDialog::getOpenFileName(this, QString(), EditEditor->text(),
                                                    all + ";;" + programs, &selected);
  if (file.isEmpty()) return;
  EditEditor->setText(file);
  MarkChanged();
}

void ControlOptionsDialog::FormActivate() {
  const TProgramData& p = Project();
  ApplyFieldRanges();
  OutputIncrement->SetUnits(ProjectUnits());
  TopElevation->SetUnits(ProjectUnits());
  (p.IMOD == 1 ? RadioLinear : RadioMaximum)->setChecked(true);
  OutputIncrement->ShowValue(p.PINC);
  UseElevationBox->setChecked(p.UseElevation == 1);
  TopElevation->ShowValue(p.ValElevation);
  if (GetWordProcessor) EditEditor->setText(GetWordProcessor());
  Curves->Load();
  UseElevationClick();
}

void ControlOptionsDialog::WriteBack() {
  TProgramData& p = Project();
  p.IMOD = RadioLinear->isChecked() ? 1 : 0;
  p.UseElevation = UseElevationBox->isChecked() ? 1 : 0;
  p.ValElevation = ValueOf(TopElevation, p.ValElevation);
  p.PINC = ValueOf(OutputIncrement, p.PINC);
  Curves->WriteBack();
  if (SetWordProcessor) SetWordProcessor(EditEditor->text());
}

}  // namespace kelda
