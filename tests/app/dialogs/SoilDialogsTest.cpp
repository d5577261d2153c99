// The soil layer table dialog and the soil parameter dialog driven as a user
// would, checked against the soil layer table of the project.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "DialogTestSupport.h"
#include "dialogs/LayerParametersDialog.h"
#include "dialogs/NumberEdit.h"
#include "dialogs/ProjectTitleDialog.h"
#include "dialogs/ShaftDialog.h"
#include "dialogs/ShaftLengthDialog.h"
#include "dialogs/SoilLayersDialog.h"
#include "dialogs/WaterTableDialog.h"

namespace kelda {
namespace {

using testing::MessageBoxAnswerer;
using testing::TypeInto;

void Click(QAbstractButton* button) {
  // The click lands near the left edge at mid-height, on the indicator, for the same reason as in
  // the shaft dialog tests.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Chooses an item of a drop-down list with the keyboard, as a user can.
void Choose(QComboBox* combo, int index) {
  // Arrow keys move one item at a time until the combo reaches `index`, which must lie within the
  // list. Each step is a real selection change, just as a user's would be.
  combo->setFocus();
  while (combo->currentIndex() < index) QTest::keyClick(combo, Qt::Key_Down);
  while (combo->currentIndex() > index) QTest::keyClick(combo, Qt::Key_Up);
}

class SoilDialogs : public ::testing::Test {
 protected:
  SoilLayersDialog* OpenLayers() {
    auto* dialog = dynamic_cast<SoilLayersDialog*>(w.dialogs->Show(InputDialogs::kSoilLayers));
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  // Rows are zero-based indexes into the project's layer vector. at() throws on a row past the
  // end.
  TProjectLayer& LayerAt(int row) { return p.SoilLayers.at(static_cast<size_t>(row)); }
  int LayerCount() const { return static_cast<int>(p.SoilLayers.size()); }
  // The project gets `count` layers; new ones are new sand layers.
  void SetLayerCount(int count) {
    // resize copies one new sand layer into every added slot, and a smaller count drops layers
    // from the bottom of the profile.
    p.SoilLayers.resize(static_cast<size_t>(count), p.NewLayer(kelda::kSand));
  }
  // Gives layer `row` another model with its default parameters; the depth, limits and factors
  // stay. The same model changes nothing.
  void SetModel(int row, int model) {
    // The fresh layer takes every field listed by LayerColumns from the old one, through member
    // pointers. The model's parameters are therefore the only thing reset.
    if (LayerAt(row).code == model) return;
    TProjectLayer fresh = p.NewLayer(model);
    for (const TLayerColumn& c : LayerColumns()) fresh.*c.value = LayerAt(row).*c.value;
    LayerAt(row) = fresh;
  }
  // Gives row `row` the model and the values top = base + column, bottom = base + 10 + column
  // in every column of the model's parameter grid.
  void FillLayer(int row, int model, double base) {
    SetModel(row, model);
    for (int c = 0; c < p.Tables().ParameterTable(model)->ColCount(); ++c) {
      // For example, base 100 puts 102 at the top and 112 at the bottom of column 2.
      for (int r = 0; r < 2; ++r) SetValue(row, c, r, base + 10 * r + c);
    }
  }
  // The value of a layer in a column of its parameter grid at the top (0) or bottom (1).
  double Value(int row, int column, int location) {
    const double* value = ParameterValue(LayerAt(row), column, location);
    EXPECT_NE(value, nullptr) << "column " << column;
    // A missing column records a failure and yields -1, so the rest of the test still runs.
    return value ? *value : -1;
  }
  void SetValue(int row, int column, int location, double value) {
    double* held = ParameterValue(LayerAt(row), column, location);
    ASSERT_NE(held, nullptr) << "column " << column;
    *held = value;
  }

  testing::ProjectWindow w;
  TProgramData& p = *w.project;
};

// Every heading line fits its column, so the units are readable.
void ExpectHeadingsShownWhole(const QTableWidget* grid) {
  // Each line of a multi-line heading is measured with the header font and must be strictly
  // narrower than its column.
  const QFontMetrics metrics(grid->horizontalHeader()->font());
  for (int c = 0; c < grid->columnCount(); ++c) {
    for (const QString& line : grid->horizontalHeaderItem(c)->text().split('\n'))
      EXPECT_LT(metrics.horizontalAdvance(line), grid->columnWidth(c)) << line.toStdString();
  }
}

// In English units with no LRFD the grid has five columns. The title dialog is shown first so that
// the layer dialog is left before the units and design method change. Reopening it then gives
// seven columns, metre headings and the LRFD factors. Each model combo lists nine models.
TEST_F(SoilDialogs, HeadingsFollowUnitsAndDesignMethod) {
  auto* dialog = OpenLayers();
  ExpectHeadingsShownWhole(dialog->LayerGrid);
  ASSERT_EQ(dialog->LayerGrid->columnCount(), 5);
  EXPECT_EQ(dialog->LayerGrid->horizontalHeaderItem(2)->text(),
            "Depth at Bottom * \n of each layer (ft) ");
  EXPECT_EQ(dialog->LayerGrid->horizontalHeaderItem(3)->text(),
            "Max. Side Friction ** \n       (lb/ft^2)    ");
  EXPECT_EQ(dialog->windowTitle(), "Soill Layers");
  w.dialogs->Show(InputDialogs::kTitle);
  p.SetUnits(2);
  p.SetDesignMethod(1);
  OpenLayers();
  ASSERT_EQ(dialog->LayerGrid->columnCount(), 7);
  EXPECT_EQ(dialog->LayerGrid->horizontalHeaderItem(2)->text(),
            "Depth at Bottom * \n of each layer (m) ");
  EXPECT_EQ(dialog->LayerGrid->horizontalHeaderItem(6)->text(),
            "LRFD Res. Factor\n (End Bearing) ");
  ExpectHeadingsShownWhole(dialog->LayerGrid);
  auto* combo = qobject_cast<QComboBox*>(dialog->LayerGrid->cellWidget(0, 1));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 9);
  EXPECT_EQ(combo->itemText(3), "strong rock (FHWA-side frict. or end bear.)");
}

// "12*2" goes into the bottom depth of row 0. Tab moves to column 3, which gets 1500. Two more
// Tabs reach column 5, which gets 0.6. Nothing is checked in the project until the water-table
// dialog is shown; then the bottom is 24 and the side friction limit and LRFD side factor are
// stored.
TEST_F(SoilDialogs, TypedValuesReachTheTableWhenTheUserTurnsAway) {
  p.SetDesignMethod(1);
  auto* dialog = OpenLayers();
  ASSERT_EQ(dialog->LayerGrid->rowCount(), 1);
  TypeInto(dialog->Edit(0, 2), "12*2");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClicks(QApplication::focusWidget(), "1500");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClicks(QApplication::focusWidget(), "0.6");
  EXPECT_EQ(QApplication::focusWidget(), dialog->Edit(0, 5));
  w.dialogs->Show(InputDialogs::kWaterTable);
  EXPECT_EQ(LayerAt(0).bottom, 24);
  EXPECT_EQ(LayerAt(0).maxSideResistance, 1500);
  EXPECT_EQ(LayerAt(0).lrfdSideFactor, 0.6);
  EXPECT_TRUE(w.host.Changed);
}

// Each layer is filled with distinct numbers so the values carried over can be traced. Strong rock
// takes decomposed rock's column 4 into its column 4 (204) and its column 3 into column 5 (203).
// Every other parameter falls back to the default 0.
TEST_F(SoilDialogs, ChangingTheModelCarriesLikeParameters) {
  SetLayerCount(3);
  FillLayer(0, 2, 100);  // clay
  FillLayer(1, 5, 200);  // decomposed rock/gravel
  FillLayer(2, 8, 300);  // gravelly sand
  auto* dialog = OpenLayers();
  Choose(dialog->fControlsCombos[0], 0);  // clay to sand
  Choose(dialog->fControlsCombos[1], 3);  // decomposed rock to strong rock
  Choose(dialog->fControlsCombos[2], 8);  // gravelly sand to gravel
  EXPECT_EQ(LayerAt(0).code, 1);
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(r);
    // sand: unit weight and blow counts kept, friction angle, Ko, beta, method 0
    EXPECT_EQ(Value(0, 0, r), 100 + 10 * r);
    EXPECT_EQ(Value(0, 2, r), 102 + 10 * r);
    for (int c : {1, 3, 4, 5, 6}) EXPECT_EQ(Value(0, c, r), 0) << c;
    // strong rock: socket diameter and modulus from Young's modulus
    EXPECT_EQ(Value(1, 4, r), 204 + 10 * r);
    EXPECT_EQ(Value(1, 5, r), 203 + 10 * r);
    for (int c : {0, 1, 2, 3, 6}) EXPECT_EQ(Value(1, c, r), 0) << c;
    // gravel: everything of gravelly sand
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Value(2, c, r), 300 + 10 * r + c);
  }
  EXPECT_TRUE(w.host.Changed);
}

// Insert puts a new sand layer with bottom 0 above the focused row 0. The old sand layer moves to
// row 1 with all eight columns, top 10 to 17 and bottom exponent 27. The delete question names the
// layer by its 1-based row. With CheckBoxDel checked, the two deletes run with no answerer, so no
// question is expected. Forty layers disable Add and Insert, and the last one is a sand layer with
// side factor 1 and the caption "Edit Layer 40".
TEST_F(SoilDialogs, AddInsertDeleteAndTheLimitOfFortyLayers) {
  SetLayerCount(2);
  FillLayer(0, 1, 10);  // sand with its pre-consolidation exponent 17 / 27
  FillLayer(1, 2, 50);
  LayerAt(0).bottom = 10;
  LayerAt(1).bottom = 20;
  auto* dialog = OpenLayers();

  // Insert above the sand layer: it moves down with every parameter.
  dialog->Edit(0, 2)->setFocus();
  Click(dialog->ButtonIns);
  ASSERT_EQ(LayerCount(), 3);
  EXPECT_EQ(LayerAt(0).code, 1);
  EXPECT_EQ(LayerAt(0).bottom, 0);
  EXPECT_EQ(LayerAt(1).bottom, 10);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(Value(1, c, 0), 10 + c) << c;
  EXPECT_EQ(Value(1, 7, 1), 27);
  EXPECT_EQ(dialog->LayerGrid->rowCount(), 3);

  // The question names the layer; No keeps it.
  dialog->Edit(1, 2)->setFocus();
  {
    MessageBoxAnswerer answerer(QMessageBox::No);
    Click(dialog->ButtonDel);
    EXPECT_EQ(answerer.Texts(), QStringList{"Do you want to delete soil layer in row 2"});
    EXPECT_EQ(LayerCount(), 3);
  }
  {
    MessageBoxAnswerer answerer(QMessageBox::Yes);
    Click(dialog->ButtonDel);
    ASSERT_EQ(LayerCount(), 2);
    EXPECT_EQ(LayerAt(1).code, 2);
    EXPECT_EQ(LayerAt(1).bottom, 20);
  }
  Click(dialog->CheckBoxDel);
  Click(dialog->ButtonDel);
  Click(dialog->ButtonDel);
  EXPECT_EQ(LayerCount(), 0);
  EXPECT_FALSE(dialog->ButtonDel->isEnabled());

  for (int i = 0; i < 40; ++i) Click(dialog->ButtonAdd);
  EXPECT_EQ(LayerCount(), 40);
  EXPECT_FALSE(dialog->ButtonAdd->isEnabled());
  EXPECT_FALSE(dialog->ButtonIns->isEnabled());
  EXPECT_EQ(LayerAt(39).code, 1);
  EXPECT_EQ(LayerAt(39).lrfdSideFactor, 1);
  EXPECT_EQ(dialog->fControlsButtons[39]->text(), "Edit Layer 40");
}

// Layer bottoms increase strictly down the profile; resistance factors lie in (0, 1].
TEST_F(SoilDialogs, ImpossibleLayerEntriesAreRefusedWithTheirReason) {
  // The bottoms start at 10, 20 and 30. Row 1 must lie strictly between its neighbours, so 5 and
  // 10 are refused against 10 and 35 against 30. The messages number layers from 1.
  p.SetDesignMethod(1);
  SetLayerCount(3);
  for (int r = 0; r < 3; ++r) LayerAt(r).bottom = 10.0 * (r + 1);
  auto* dialog = OpenLayers();
  struct Case {
    int layer, column;
    const char* entry;
    const char* message;
  };
  const Case cases[] = {
      {1, 2, "5", "Entry must be greater than the bottom of layer 1, 10"},
      {1, 2, "10", "Entry must be greater than the bottom of layer 1, 10"},
      {1, 2, "35", "Entry must be less than the bottom of layer 3, 30"},
      {0, 2, "-4", "Entry must be greater than 0"},
      {2, 2, "1200", "Entry must be less than or equal to 1000"},
      {0, 3, "-100", "Entry must be greater than or equal to 0"},
      {1, 5, "1.2", "Entry must be less than or equal to 1"},
      {1, 6, "0", "Entry must be greater than 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    MessageBoxAnswerer answerer;
    NumberEdit* field = dialog->Edit(c.layer, c.column);
    TypeInto(field, c.entry);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(answerer.Texts(), QStringList{c.message});
  }
  MessageBoxAnswerer answerer;
  // The original bottoms are typed back and a valid factor is entered. The fresh answerer must
  // then see no message, showing that valid entries pass without a box.
  for (int r = 0; r < 3; ++r) {
    TypeInto(dialog->Edit(r, 2), QString::number(10.0 * (r + 1)));
    QTest::keyClick(dialog->Edit(r, 2), Qt::Key_Return);
  }
  TypeInto(dialog->Edit(1, 6), "0.5");
  QTest::keyClick(dialog->Edit(1, 6), Qt::Key_Return);
  EXPECT_TRUE(answerer.Texts().isEmpty());
}

class SoilParameters : public SoilDialogs {
 protected:
  // Opens the parameter dialog of layer 1 as the soil layer dialog does.
  LayerParametersDialog* Open(int model) {
    // Layer 0 gets the model before the dialog is built, so the dialog reads that model's
    // parameters. Assigning `soils` destroys any dialog from an earlier Open, and SetLayer takes
    // the 1-based layer number.
    SetModel(0, model);
    soils = std::make_unique<LayerParametersDialog>(*w.project, &w.window);
    soils->SetLayer(1, model);
    soils->show();
    return soils.get();
  }
  void Close() {
    // The close button is picked by the page of the dialog's layer type, since several models
    // share one page.
    QTest::mouseClick(soils->CloseButtons[LayerParametersDialog::PageOf(soils->LayerType)],
                      Qt::LeftButton);
  }
  std::unique_ptr<LayerParametersDialog> soils;
};

// Choosing beta disables Ko (row 1) and enables the beta row. On close, Ko, the interface angle
// and the exponent are cleared and the method becomes 2. The top beta is the typed 0.45. The
// bottom keeps FillLayer's value for column 4: 10 + 10 + 4 = 24.
TEST_F(SoilParameters, BetaMethodClearsKoInterfaceAngleAndExponent) {
  SetLayerCount(1);
  FillLayer(0, 1, 10);
  auto* dialog = Open(1);
  EXPECT_EQ(dialog->windowTitle(), "Data for Layer 1");
  EXPECT_EQ(dialog->PageTitle->text(), "Sand (FHWA Spec.)");
  Click(dialog->RadioBeta);
  EXPECT_FALSE(dialog->Rows[0][1].top->isEnabled());
  EXPECT_TRUE(dialog->Rows[0][2].top->isEnabled());
  EXPECT_TRUE(dialog->NoteIgnoreFriction->isVisibleTo(dialog));
  EXPECT_FALSE(dialog->NoteEstimateFriction->isVisibleTo(dialog));
  TypeInto(dialog->Rows[0][2].top, "0.45");
  Close();
  EXPECT_FALSE(dialog->isVisible());
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(Value(0, 3, r), 0);  // Ko
    EXPECT_EQ(Value(0, 6, r), 0);  // interface angle
    EXPECT_EQ(Value(0, 7, r), 0);  // exponent
    EXPECT_EQ(Value(0, 5, r), 2);  // method
  }
  EXPECT_EQ(Value(0, 4, 0), 0.45);
  EXPECT_EQ(Value(0, 4, 1), 24);
  EXPECT_TRUE(w.host.Changed);
}

// Blow counts are stored as whole numbers, with halves rounded to the even neighbour: 12.5 becomes
// 12 and 13.5 becomes 14.
TEST_F(SoilParameters, BlowCountsRoundHalvesToEven) {
  SetLayerCount(1);
  auto* dialog = Open(2);
  EXPECT_EQ(dialog->Rows[1][1].top->EditLabel()->text(), "2. Cohesion (lbs/ft^2)");
  TypeInto(dialog->Rows[1][2].top, "12.5");
  TypeInto(dialog->Rows[1][2].bottom, "13.5");
  Close();
  EXPECT_EQ(Value(0, 2, 0), 12);
  EXPECT_EQ(Value(0, 2, 1), 14);
}

// A new sand layer has Ko 0, so closing shows the warning and the dialog stays open. After only
// the bottom Ko is set to 0.4, the second close passes with no new message and stores it.
TEST_F(SoilParameters, KoCheckOnClosingTheSandPage) {
  SetLayerCount(1);
  auto* dialog = Open(1);
  MessageBoxAnswerer answerer;
  Close();
  EXPECT_EQ(answerer.Texts(), QStringList{"Coefficient of Lateral Pressure, Ko,\nshould be "
                                          "greater than zero\nPlease check"});
  EXPECT_TRUE(dialog->isVisible());
  TypeInto(dialog->Rows[0][1].bottom, "0.4");
  Close();
  EXPECT_EQ(answerer.Texts().size(), 1);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Value(0, 3, 1), 0.4);
}

TEST_F(SoilParameters, ImpossibleParametersAreRefusedWithTheirReason) {
  struct Case {
    int model, row;
    bool top;
    const char* entry;
    const char* message;
  };
  const Case cases[] = {
      {1, 0, true, "0", "Entry must be greater than 0"},                // unit weight
      {1, 0, false, "250", "Entry must be less than or equal to 200"},  // unit weight
      {1, 4, true, "120", "Entry must be less than or equal to 100"},   // blow counts
      {1, 5, false, "70", "Entry must be less than or equal to 50"},    // friction angle
      {2, 1, true, "-5", "Entry must be greater than or equal to 0"},   // cohesion
      {4, 0, true, "0", "Entry must be greater than 0"},                // rock strength
      {4, 5, false, "0", "Entry must be greater than 0"},               // elastic modulus
      {4, 6, true, "150", "Entry must be less than or equal to 100"},   // RQD
      {5, 2, true, "0.7", "Entry must be less than or equal to 0.5"},   // Poisson ratio
      {6, 3, false, "-1", "Entry must be greater than or equal to 0"},  // socket diameter
      {6, 4, false, "-1", "Entry must be greater than 0"},              // rock core modulus
      {8, 1, true, "-2", "Entry must be greater than or equal to 0"},   // blow counts
  };
  SetLayerCount(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    auto* dialog = Open(c.model);
    const LayerParametersDialog::TParameterRow& row =
        dialog->Rows[LayerParametersDialog::PageOf(c.model)][c.row];
    NumberEdit* field = c.top ? row.top : row.bottom;
    MessageBoxAnswerer answerer;
    TypeInto(field, c.entry);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(answerer.Texts(), QStringList{c.message});
    // The dialog is destroyed after each case, so the next Open builds a fresh one for its model.
    soils.reset();
  }
}

// Model 3 opens on the page that PageOf gives for model 2. The weak rock condition starts empty,
// as index -1. The copy button copies the top entry to the bottom. On close, condition index 2 is
// stored as 3 and the cleared bottom condition is stored as 0.
TEST_F(SoilParameters, PagesTitlesCopyAndWeakRockCondition) {
  SetLayerCount(1);
  LayerParametersDialog* dialog = Open(3);
  EXPECT_EQ(dialog->PageTitle->text(), "Shale (Reese and Aurora)");
  EXPECT_EQ(dialog->PageControl->currentIndex(), LayerParametersDialog::PageOf(2));
  Close();

  SetModel(0, 6);
  SetValue(0, 1, 0, 0);
  dialog = Open(6);
  EXPECT_EQ(dialog->ConditionTop->currentIndex(), -1);
  TypeInto(dialog->Rows[4][0].top, "250");
  Choose(dialog->ConditionTop, 2);
  QTest::mouseClick(dialog->CopyButtons[4], Qt::LeftButton);
  EXPECT_EQ(dialog->Rows[4][0].bottom->text(), "250");
  dialog->ConditionBottom->setCurrentIndex(-1);
  Close();
  EXPECT_EQ(Value(0, 1, 0), 3);
  EXPECT_EQ(Value(0, 1, 1), 0);
  EXPECT_EQ(Value(0, 0, 1), 250);
}

TEST_F(SoilDialogs, EditLayerOpensTheParametersOfItsModel) {
  SetLayerCount(2);
  SetModel(1, 9);
  auto* dialog = OpenLayers();
  QString caption;
  QString title;
  // The click below opens the parameters dialog as a modal window and does not return until it
  // closes. This timer runs inside that modal loop, reads the dialog and closes it. If no modal
  // dialog is active, it does nothing.
  QTimer::singleShot(50, [&] {
    auto* soils = qobject_cast<LayerParametersDialog*>(QApplication::activeModalWidget());
    if (!soils) return;
    caption = soils->windowTitle();
    title = soils->PageTitle->text();
    TypeInto(soils->Rows[5][2].top, "0.7");
    QTest::mouseClick(soils->CloseButtons[5], Qt::LeftButton);
  });
  QTest::mouseClick(dialog->fControlsButtons[1], Qt::LeftButton);
  EXPECT_EQ(caption, "Data for Layer 2");
  EXPECT_EQ(title, "Gravel (Rollins et al)");
  EXPECT_EQ(dialog->LayerNumber, 2);
  EXPECT_EQ(Value(1, 2, 0), 0.7);
}

}  // namespace
}  // namespace kelda

namespace kelda {
namespace {

// A three-layer project entered only through the dialogs is saved as the
// project data file layout prescribes, word for word.
TEST_F(SoilParameters, ThreeLayerProjectEnteredThroughTheDialogs) {
  // Each dialog is filled and then left by showing the next one, which writes it back. Choosing
  // index 1 makes layer 2 clay (model 2) and index 3 makes layer 3 model 4, matching the parameter
  // pages entered below. DeactivateActive writes the layer table.
  auto* title = dynamic_cast<ProjectTitleDialog*>(w.dialogs->Show(InputDialogs::kTitle));
  TypeInto(title->TitleEdit, "Sand over clay");
  auto* length = dynamic_cast<ShaftLengthDialog*>(w.dialogs->Show(InputDialogs::kShaftLength));
  TypeInto(length->LengthOrLoad, "50");
  auto* shaft = dynamic_cast<ShaftDialog*>(w.dialogs->Show(InputDialogs::kShaftProperties));
  TypeInto(shaft->MinimumDiameter, "3");
  TypeInto(shaft->UpperExclusion, "5");
  TypeInto(shaft->ShaftModulus, "4e6");
  auto* water = dynamic_cast<WaterTableDialog*>(w.dialogs->Show(InputDialogs::kWaterTable));
  TypeInto(water->WaterDepth, "10");
  auto* layers = OpenLayers();
  Click(layers->ButtonAdd);
  Click(layers->ButtonAdd);
  TypeInto(layers->Edit(0, 2), "20");
  TypeInto(layers->Edit(1, 2), "40");
  TypeInto(layers->Edit(2, 2), "60");
  TypeInto(layers->Edit(1, 3), "2000");
  Choose(layers->fControlsCombos[1], 1);
  Choose(layers->fControlsCombos[2], 3);
  ASSERT_TRUE(w.dialogs->DeactivateActive());

  // `enter` opens a fresh parameters dialog for a layer, types the top values in row order and
  // copies them to the bottom. The rows it returns point into the dialog held by `soils`, so they
  // are used only before the next `enter` replaces that dialog.
  const auto enter = [&](int layer, int model, const std::vector<const char*>& top) {
    soils = std::make_unique<LayerParametersDialog>(*w.project, &w.window);
    soils->SetLayer(layer, model);
    soils->show();
    const auto& rows = soils->Rows[LayerParametersDialog::PageOf(model)];
    for (size_t i = 0; i < top.size(); ++i) TypeInto(rows[static_cast<int>(i)].top, top[i]);
    QTest::mouseClick(soils->CopyButtons[LayerParametersDialog::PageOf(model)], Qt::LeftButton);
    return rows;
  };
  auto sand = enter(1, 1, {"120", "0.5", "0", "0", "15", "32"});
  TypeInto(sand[1].bottom, "0.4");
  Close();
  auto clay = enter(2, 2, {"115", "1000"});
  TypeInto(clay[1].bottom, "1500");
  Close();
  enter(3, 4, {"20000", "4000", "1", "0.01", "3", "1000000", "80"});
  Close();

  // The saved text is compared whole, with CRLF line ends and trailing spaces, so any change in
  // field order, number format or spacing fails here.
  const std::string expected =
      "Sand over clay\r\n"
      "1 \r\n"
      "2 1 1 1 1 2 0 0 0 0 0\r\n"
      "3 0 0 0 5 0 4000000\r\n"
      "3 10 50 2.5 3\r\n"
      "1 20 \r\n"
      "0.0 120 32 0 15 0 0 1 1 \r\n"
      "0.0 120 32 0 15 0 0 1 1 \r\n"
      "1 \r\n"
      "0.5 0.4 \r\n"
      "2 40 \r\n"
      "0 115 0.0 1000 0 2000 0 1 1 \r\n"
      "0 115 0.0 1500 0 2000 0 1 1 \r\n"
      "0 0\r\n"
      "4 60 \r\n"
      "20000 4000 1 0.01 3 0 1000000 80 0 1 1 \r\n"
      "20000 4000 1 0.01 3 0 1000000 80 0 1 1 \r\n";
  EXPECT_EQ(p.FileText(), expected);
  EXPECT_TRUE(w.host.Changed);
}

}  // namespace
}  // namespace kelda
