// The shaft and analysis-control dialogs driven as a user would: typing,
// choosing, switching windows and closing, then reading the project.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "DialogTestSupport.h"
#include "dialogs/ControlOptionsDialog.h"
#include "dialogs/DesignChartsDialog.h"
#include "dialogs/DesignLoadDialog.h"
#include "dialogs/FactorOfSafetyDialog.h"
#include "dialogs/MultipleLengthsDialog.h"
#include "dialogs/NumberEdit.h"
#include "dialogs/ProjectTitleDialog.h"
#include "dialogs/ShaftDialog.h"
#include "dialogs/ShaftLengthDialog.h"
#include "dialogs/TzCurvesPrintDialog.h"
#include "dialogs/WaterTableDialog.h"

namespace kelda {
namespace {

using testing::MessageBoxAnswerer;
using testing::TypeInto;

// Clicks a check box or radio button on its caption, where a user clicks.
void Click(QAbstractButton* button) {
  // The click lands 8 pixels from the left edge at mid-height, on the indicator. The default click
  // point, the centre of a stretched check box or radio button, can fall outside the area the
  // button reacts to.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

class ShaftDialogs : public ::testing::Test {
 protected:
  // Open checks that the dialog shown for `kind` has the expected class. On a mismatch it records
  // a failure and returns nullptr.
  template <class T>
  T* Open(InputDialogs::Kind kind) {
    auto* dialog = dynamic_cast<T*>(w.dialogs->Show(kind));
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  // The user turns to another child window.
  void SwitchAway() { w.dialogs->Show(InputDialogs::kTitle); }

  // ProjectWindow supplies the dialog manager, the workspace area, the host whose Changed flag is
  // checked, and the project.
  testing::ProjectWindow w;
  // `p` is declared after `w`, so it binds to the project only after `w` has been built, following
  // member order.
  TProgramData& p = *w.project;
};

// Both dialogs edit LengthOrLoad, and METHOD says which one applies (1 design load, 2 shaft
// length). Typing 500 and then opening the shaft-length dialog closes the design-load dialog. That
// writes LPD 500, clears PD, and the length field starts at 0. After 60 is typed and the user
// switches away, PD is 60 and LPD is cleared. Each method zeroes the other's value.
TEST_F(ShaftDialogs, DesignLoadThenShaftLengthClearEachOther) {
  auto* load = Open<DesignLoadDialog>(InputDialogs::kDesignLoad);
  EXPECT_EQ(p.METHOD, 1);
  EXPECT_EQ(load->LengthOrLoad->EditLabel()->text(), "Enter the &design load (tons)");
  p.PD = 40;
  TypeInto(load->LengthOrLoad, "500");
  QTest::keyClick(load->LengthOrLoad, Qt::Key_Return);
  // Return on its own already marks the project changed, before any write-back on leaving.
  EXPECT_TRUE(w.host.Changed);

  // Choosing the shaft length closes the design-load dialog, which writes back.
  auto* length = Open<ShaftLengthDialog>(InputDialogs::kShaftLength);
  EXPECT_FALSE(w.dialogs->Exists(InputDialogs::kDesignLoad));
  EXPECT_EQ(p.METHOD, 2);
  EXPECT_EQ(p.LPD, 500);
  EXPECT_EQ(p.PD, 0);
  EXPECT_EQ(length->LengthOrLoad->text(), "0");
  TypeInto(length->LengthOrLoad, "60");
  SwitchAway();
  EXPECT_EQ(p.PD, 60);
  EXPECT_EQ(p.LPD, 0);
}

// The loop runs once for each of the two dialogs that share LoadingDialog. The uplift reduction is
// enabled only while the cyclic option is chosen. Choosing static again after typing 0.8 stores
// KCYCL 1 and RCYCL 1, so the typed factor is dropped.
TEST_F(ShaftDialogs, ReductionFactorOnlyWithUplift) {
  for (auto kind : {InputDialogs::kShaftLength, InputDialogs::kDesignLoad}) {
    SCOPED_TRACE(kind);
    // The pointer from this first Open is reused after the later Open calls. The test relies on
    // Show handing back the same dialog object while it exists.
    auto* dialog = Open<LoadingDialog>(kind);
    EXPECT_FALSE(dialog->UpliftReduction->isEnabled());
    Click(dialog->OptCyclic);
    EXPECT_TRUE(dialog->UpliftReduction->isEnabled());
    TypeInto(dialog->UpliftReduction, "0.8");
    Click(dialog->OptStatic);
    EXPECT_FALSE(dialog->UpliftReduction->isEnabled());
    SwitchAway();
    EXPECT_EQ(p.KCYCL, 1);
    EXPECT_EQ(p.RCYCL, 1);

    Open<LoadingDialog>(kind);
    Click(dialog->OptCyclic);
    TypeInto(dialog->UpliftReduction, "0.8");
    SwitchAway();
    EXPECT_EQ(p.KCYCL, 2);
    EXPECT_EQ(p.RCYCL, 0.8);
    // Shown again: uplift with its factor.
    Open<LoadingDialog>(kind);
    EXPECT_TRUE(dialog->OptCyclic->isChecked());
    EXPECT_EQ(dialog->UpliftReduction->text(), "0.8");
    MessageBoxAnswerer answerer;
    TypeInto(dialog->UpliftReduction, "1.5");
    QTest::keyClick(dialog->UpliftReduction, Qt::Key_Return);
    EXPECT_EQ(answerer.Texts(), QStringList{"Entry must be less than or equal to 1"});
    // A valid factor is typed first so that Close can succeed. KCYCL and RCYCL are then reset so
    // the second dialog kind starts from the same project state.
    TypeInto(dialog->UpliftReduction, "1");
    ASSERT_TRUE(w.dialogs->Close(kind));
    p.KCYCL = 1;
    p.RCYCL = 1;
  }
}

// With METHOD 2 the maximum diameter and its label are disabled and the remark is hidden. After
// METHOD is set back to 1 and the dialog is shown again, the maximum is enabled.
TEST_F(ShaftDialogs, ShaftPropertiesWriteBackAndSingleDiameterRule) {
  p.METHOD = 2;
  p.IPENT = 1;
  auto* dialog = Open<ShaftDialog>(InputDialogs::kShaftProperties);
  EXPECT_FALSE(dialog->MaximumDiameter->isEnabled());
  EXPECT_FALSE(dialog->MaximumDiameter->EditLabel()->isEnabled());
  EXPECT_FALSE(dialog->RemarkMaximum->isVisible());
  EXPECT_EQ(dialog->Note->toPlainText().split('\n').size(), 13);
  EXPECT_EQ(dialog->ShaftModulus->EditLabel()->text(),
            "&Modulus of Elasticity of Drilled Shaft  (lbs/in^2)");

  // Tab order follows the rows; the disabled maximum is skipped.
  TypeInto(dialog->MinimumDiameter, "3");
  const std::vector<std::pair<NumberEdit*, const char*>> entries = {
      {dialog->BellRatio, "3"},        {dialog->BellAngle, "45"},     {dialog->UpperExclusion, "5"},
      {dialog->LowerExclusion, "2*1"}, {dialog->ShaftModulus, "4e6"},
  };
  // Each Tab must land on the next entry in row order, skipping the disabled maximum. Tab selects
  // the whole value, so keyClicks replaces it. "2*1" is stored as BS 2.
  for (const auto& [field, text] : entries) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClicks(field, QString(text));  // the whole value is selected by Tab
  }
  MessageBoxAnswerer answerer;
  TypeInto(dialog->MinimumDiameter, "31");
  // "31" is refused for the bound. The field shows 30 and the shaft dialog stays the active
  // subwindow. Nothing is written until a valid entry lets the switch succeed.
  SwitchAway();  // refused: the focused field does not validate
  EXPECT_EQ(answerer.Texts(), QStringList{"Entry must be less than or equal to 30"});
  EXPECT_EQ(w.area->activeSubWindow(), dialog->SubWindow());
  EXPECT_EQ(dialog->MinimumDiameter->text(), "30");
  TypeInto(dialog->MinimumDiameter, "3");
  SwitchAway();
  EXPECT_EQ(p.DSTART, 3);
  EXPECT_EQ(p.RATIO, 3);
  EXPECT_EQ(p.BELANGL, 45);
  EXPECT_EQ(p.TOPLENG, 5);
  EXPECT_EQ(p.BS, 2);
  EXPECT_EQ(p.EPILE, 4e6);
  EXPECT_TRUE(w.host.Changed);

  p.METHOD = 1;
  Open<ShaftDialog>(InputDialogs::kShaftProperties);
  EXPECT_TRUE(dialog->MaximumDiameter->isEnabled());
}

// An entry that fails to evaluate ("2+") is shown with its message, leaves WTD at 7, and keeps the
// text and the active window. Closing and deactivating both fail until a valid value is typed.
// Then close succeeds, the dialog no longer exists and 12.5 is written.
TEST_F(ShaftDialogs, InvalidFocusedFieldKeepsTheDialogAndTheModel) {
  p.WTD = 7;
  auto* dialog = Open<WaterTableDialog>(InputDialogs::kWaterTable);
  EXPECT_EQ(dialog->WaterDepth->text(), "7");
  MessageBoxAnswerer answerer;
  TypeInto(dialog->WaterDepth, "2+");
  SwitchAway();
  ASSERT_EQ(answerer.Texts().size(), 1);
  EXPECT_EQ(p.WTD, 7);
  EXPECT_EQ(w.area->activeSubWindow(), dialog->SubWindow());
  EXPECT_EQ(dialog->WaterDepth->text(), "2+") << "the entry must not be reloaded over";

  EXPECT_FALSE(dialog->SubWindow()->close());
  EXPECT_TRUE(w.dialogs->Exists(InputDialogs::kWaterTable));
  EXPECT_FALSE(w.dialogs->DeactivateActive());

  TypeInto(dialog->WaterDepth, "12.5");
  EXPECT_TRUE(dialog->SubWindow()->close());
  EXPECT_FALSE(w.dialogs->Exists(InputDialogs::kWaterTable));
  EXPECT_EQ(p.WTD, 12.5);
}

// The numeric fields of a dialog in the order they are shown.
QList<NumberEdit*> NumericFields(InputDialog* dialog) {
  // The order of each list is what the `field` index in the refusal cases refers to. A dialog type
  // not listed gets an empty list, so the ASSERT_LT in that test fails.
  if (auto* d = dynamic_cast<ShaftDialog*>(dialog))
    return {d->MinimumDiameter, d->MaximumDiameter, d->BellRatio,   d->BellAngle,
            d->UpperExclusion,  d->LowerExclusion,  d->ShaftModulus};
  if (auto* d = dynamic_cast<WaterTableDialog*>(dialog)) return {d->WaterDepth};
  if (auto* d = dynamic_cast<LoadingDialog*>(dialog)) return {d->LengthOrLoad, d->UpliftReduction};
  if (auto* d = dynamic_cast<FactorOfSafetyDialog*>(dialog))
    return {d->SideFrictionFactor, d->BaseCapacityFactor};
  if (auto* d = dynamic_cast<MultipleLengthsDialog*>(dialog))
    return {d->MaximumLength, d->MinimumLength, d->LengthIncrement};
  if (auto* d = dynamic_cast<DesignChartsDialog*>(dialog))
    return {d->MaximumLength, d->MinimumLength, d->LengthIncrement, d->DiameterIncrement};
  if (auto* d = dynamic_cast<ControlOptionsDialog*>(dialog))
    return {d->OutputIncrement, d->TopElevation};
  return {};
}

// Entries an engineer cannot mean are refused as they are typed, with the
// field's message; the project keeps its value.
TEST_F(ShaftDialogs, ImpossibleEntriesAreRefusedWithTheirReason) {
  struct Case {
    InputDialogs::Kind kind;
    int field;  // index among the dialog's numeric fields, in creation order
    int units;
    const char* entry;
    const char* message;
    const char* shown;  // the bound passed, or the refused entry when the bound itself is refused
  };
  using D = InputDialogs;
  // The shown text is the bound when that bound is itself an accepted value, so "31" becomes "30".
  // It stays the entry when the rule is strict: "-3" against "greater than 0" has no bound value
  // to put in its place. The upper-exclusion limit depends on units: 1000 in system 1 and 300 in
  // system 2.
  const Case cases[] = {
      {D::kShaftProperties, 0, 1, "-3", "Entry must be greater than 0", "-3"},
      {D::kShaftProperties, 0, 1, "31", "Entry must be less than or equal to 30", "30"},
      {D::kShaftProperties, 2, 1, "0.5", "Entry must be 0 or greater than or equal to 1", "1"},
      {D::kShaftProperties, 3, 1, "95", "Entry must be less than or equal to 90", "90"},
      {D::kShaftProperties, 4, 1, "1500", "Entry must be less than or equal to 1000", "1000"},
      {D::kShaftProperties, 4, 2, "400", "Entry must be less than or equal to 300", "300"},
      {D::kShaftProperties, 6, 1, "-1", "Entry must be greater than or equal to 0", "0"},
      {D::kWaterTable, 0, 1, "-2", "Entry must be greater than or equal to 0", "0"},
      {D::kShaftLength, 0, 1, "0", "Entry must be greater than 0", "0"},
      {D::kShaftLength, 0, 1, "100000", "Entry must be less than or equal to 1000", "1000"},
      {D::kDesignLoad, 0, 1, "1E7", "Entry must be less than or equal to 100000", "100000"},
      {D::kDesignLoad, 0, 1, "-5", "Entry must be greater than 0", "-5"},
      {D::kSafetyFactor, 0, 1, "0", "Entry must be greater than or equal to 1", "1"},
      {D::kSafetyFactor, 1, 1, "0.5", "Entry must be greater than or equal to 1", "1"},
      {D::kVaryLength, 2, 1, "-1", "Entry must be greater than or equal to 0", "0"},
      {D::kDesignCharts, 3, 1, "-0.5", "Entry must be greater than or equal to 0", "0"},
      {D::kOptions, 0, 1, "0", "Entry must be greater than or equal to 0.1", "0.1"},
  };
  p.IPENT = 1;
  p.IChart = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    p.SetUnits(c.units);
    InputDialog* dialog = w.dialogs->Show(c.kind);
    const QList<NumberEdit*> fields = NumericFields(dialog);
    ASSERT_LT(c.field, fields.size());
    NumberEdit* field = fields[c.field];
    // The field is enabled by force, so a field that starts disabled in its dialog (the maximum
    // length of vary-length, for example) can still be typed into.
    field->setEnabled(true);
    MessageBoxAnswerer answerer;
    TypeInto(field, c.entry);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(answerer.Texts(), QStringList{c.message});
    EXPECT_FALSE(field->OK());
    EXPECT_EQ(field->text(), c.shown);
    // An entry that stays refused keeps the user in the dialog.
    if (QString(c.shown) == c.entry) {
      EXPECT_FALSE(w.dialogs->DeactivateActive());
      EXPECT_EQ(answerer.Texts().size(), 2);
    }
    // The dialogs are closed and the pending deferred deletions are run. The next Show then builds
    // a fresh dialog, so the case's unit system and field state are read anew.
    w.dialogs->CloseAll();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The maximum diameter is 0 (the minimum) or at least the minimum diameter.
TEST_F(ShaftDialogs, MaximumDiameterBelowTheMinimumIsRefused) {
  // The maximum-diameter rule depends on another field. The message names the current minimum, 3,
  // and the refused "2" stays as typed rather than being replaced. "0", "3" and "4.5" are all
  // accepted with no further message, and leaving writes DSTART 3 and DIALIM 4.5.
  auto* dialog = Open<ShaftDialog>(InputDialogs::kShaftProperties);
  TypeInto(dialog->MinimumDiameter, "3");
  MessageBoxAnswerer answerer;
  TypeInto(dialog->MaximumDiameter, "2");
  QTest::keyClick(dialog->MaximumDiameter, Qt::Key_Return);
  EXPECT_EQ(answerer.Texts(), QStringList{"Entry must be 0 (same as minimum) or greater than or "
                                          "equal to the minimum diameter 3"});
  EXPECT_EQ(dialog->MaximumDiameter->text(), "2");
  for (const char* accepted : {"0", "3", "4.5"}) {
    TypeInto(dialog->MaximumDiameter, accepted);
    QTest::keyClick(dialog->MaximumDiameter, Qt::Key_Return);
  }
  EXPECT_EQ(answerer.Texts().size(), 1);
  SwitchAway();
  EXPECT_EQ(p.DSTART, 3);
  EXPECT_EQ(p.DIALIM, 4.5);
}

// A stored value outside its range (from an older file) is shown as it is and
// is not changed by opening and leaving its dialog; the check before a run
// reports it.
TEST_F(ShaftDialogs, StoredImpossibleValuesAreShownAndKept) {
  // The values are set on the project directly, so no field checks them. Opening and leaving both
  // dialogs gives no message, and DSTART -3 and FST 0 stay as they were.
  p.DSTART = -3;
  p.FST = 0;
  auto* shaft = Open<ShaftDialog>(InputDialogs::kShaftProperties);
  EXPECT_EQ(shaft->MinimumDiameter->text(), "-3");
  auto* factors = Open<FactorOfSafetyDialog>(InputDialogs::kSafetyFactor);
  EXPECT_EQ(factors->SideFrictionFactor->text(), "0");
  MessageBoxAnswerer answerer;
  SwitchAway();
  EXPECT_TRUE(answerer.Texts().isEmpty());
  EXPECT_EQ(p.DSTART, -3);
  EXPECT_EQ(p.FST, 0);
}

// Opening the title dialog and leaving it unedited keeps Changed false. A typed title is written,
// and the project marked changed, when DeactivateActive leaves the dialog.
TEST_F(ShaftDialogs, TitleMarksChangedOnlyWhenDifferent) {
  auto* dialog = Open<ProjectTitleDialog>(InputDialogs::kTitle);
  EXPECT_EQ(dialog->TitleEdit->text(), "New Pile");
  EXPECT_EQ(dialog->TitleEdit->maxLength(), 80);
  w.dialogs->Show(InputDialogs::kWaterTable);
  EXPECT_FALSE(w.host.Changed);
  Open<ProjectTitleDialog>(InputDialogs::kTitle);
  TypeInto(dialog->TitleEdit, "Bridge pier 4");
  EXPECT_TRUE(w.dialogs->DeactivateActive());
  EXPECT_EQ(p.Title, "Bridge pier 4");
  EXPECT_TRUE(w.host.Changed);
}

// Opening the water-table dialog deactivates the safety factors dialog, which writes FSB 2.75.
// After the switch to unit system 2, Updater refreshes the open dialogs: the depth label turns to
// metres and 10 ft shows 3.048 (10 × 0.3048). The factor has no unit, so it stays 2.75.
TEST_F(ShaftDialogs, SafetyFactorsAndUnitSwitchRefresh) {
  auto* factors = Open<FactorOfSafetyDialog>(InputDialogs::kSafetyFactor);
  EXPECT_EQ(factors->SideFrictionFactor->text(), "2.5");
  EXPECT_EQ(factors->BaseCapacityFactor->text(), "3");
  TypeInto(factors->BaseCapacityFactor, "2.75");
  p.WTD = 10;
  auto* water = Open<WaterTableDialog>(InputDialogs::kWaterTable);
  EXPECT_EQ(p.FSB, 2.75);
  EXPECT_EQ(water->WaterDepth->EditLabel()->text(), "&Depth of water table (ft)");
  p.SetUnits(2);
  w.dialogs->Updater();
  EXPECT_EQ(water->WaterDepth->EditLabel()->text(), "&Depth of water table (m)");
  EXPECT_EQ(water->WaterDepth->text(), "3.048");
  EXPECT_EQ(factors->BaseCapacityFactor->text(), "2.75");
}

// The length fields stay disabled until VaryLengths is checked, and checking it marks the project
// changed at once. Closing writes IPENT 1, with the maximum length going to PD, the minimum to
// PDMIN and the increment to PDINCR.
TEST_F(ShaftDialogs, VaryLengthEnablesWithItsCheckBoxAndMarksChanged) {
  auto* dialog = Open<MultipleLengthsDialog>(InputDialogs::kVaryLength);
  // A child window of the workspace, with the title bar it draws.
  ASSERT_NE(dialog->SubWindow(), nullptr);
  EXPECT_TRUE(dialog->SubWindow()->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(dialog->MaximumLength->isEnabled());
  Click(dialog->VaryLengths);
  EXPECT_TRUE(dialog->MaximumLength->isEnabled());
  EXPECT_TRUE(w.host.Changed);
  TypeInto(dialog->MaximumLength, "80");
  TypeInto(dialog->MinimumLength, "50");
  TypeInto(dialog->LengthIncrement, "5");
  EXPECT_TRUE(dialog->close());
  EXPECT_EQ(p.IPENT, 1);
  EXPECT_EQ(p.PD, 80);
  EXPECT_EQ(p.PDMIN, 50);
  EXPECT_EQ(p.PDINCR, 5);
}

// The grid has one row per settlement point: five by default. Cutting the count to 3 drops rows,
// and the cell "0.3*2" is evaluated to 0.6 on close. Twelve Up clicks stop at 10 points and twelve
// Down clicks stop at 1. A cell that does not evaluate blocks closing, and NPOINTPD keeps the 3
// written by the earlier close.
TEST_F(ShaftDialogs, DesignChartPointsFromFiveToThree) {
  p.IChart = 1;
  auto* dialog = Open<DesignChartsDialog>(InputDialogs::kDesignCharts);
  EXPECT_EQ(dialog->SettlementCount->text(), "5");
  ASSERT_EQ(dialog->SettlementGrid->rowCount(), 5);
  EXPECT_EQ(dialog->SettlementGrid->horizontalHeaderItem(1)->text(), "Settlement (in)");
  EXPECT_EQ(dialog->SettlementGrid->item(1, 1)->text(), "0.25");
  EXPECT_EQ(dialog->SettlementGrid->item(4, 0)->text(), "5");

  TypeInto(dialog->SettlementCount, "3");
  EXPECT_EQ(dialog->SettlementGrid->rowCount(), 3);
  dialog->SettlementGrid->item(2, 1)->setText("0.3*2");
  EXPECT_TRUE(dialog->close());
  EXPECT_EQ(p.NPOINTPD, 3);
  EXPECT_EQ(p.PDSETT[0], 0.1);
  EXPECT_EQ(p.PDSETT[1], 0.25);
  EXPECT_EQ(p.PDSETT[2], 0.6);
  EXPECT_TRUE(w.host.Changed);

  dialog = Open<DesignChartsDialog>(InputDialogs::kDesignCharts);
  for (int i = 0; i < 12; ++i) QTest::mouseClick(dialog->UpButton, Qt::LeftButton);
  EXPECT_EQ(dialog->SettlementCount->text(), "10");
  EXPECT_EQ(dialog->SettlementGrid->rowCount(), 10);
  EXPECT_EQ(dialog->SettlementGrid->item(9, 1)->text(), "1");
  for (int i = 0; i < 12; ++i) QTest::mouseClick(dialog->DownButton, Qt::LeftButton);
  EXPECT_EQ(dialog->SettlementCount->text(), "1");

  // A settlement that does not evaluate keeps the window open.
  dialog->SettlementGrid->item(0, 1)->setText("abc");
  MessageBoxAnswerer answerer;
  EXPECT_FALSE(dialog->close());
  ASSERT_FALSE(answerer.Texts().isEmpty());
  EXPECT_EQ(answerer.Texts()[0],
            "Entry could not be evaluated:\ninvalid character(s) in expression");
  EXPECT_EQ(p.NPOINTPD, 3);
}

TEST_F(ShaftDialogs, ControlOptionsWriteBackAndMarkChanged) {
  QString editor = "xdg-open";
  // The editor setting goes through these two callbacks, which capture the local `editor` by
  // reference. The test can therefore read what the dialog writes back on close.
  w.dialogs->GetWordProcessor = [&] { return editor; };
  w.dialogs->SetWordProcessor = [&](const QString& e) { editor = e; };
  auto* dialog = Open<ControlOptionsDialog>(InputDialogs::kOptions);
  EXPECT_TRUE(dialog->RadioLinear->isChecked());
  EXPECT_EQ(dialog->EditEditor->text(), "xdg-open");
  EXPECT_FALSE(dialog->TopElevation->isEnabled());
  EXPECT_FALSE(dialog->Curves->EditDepths->isEnabled());
  Click(dialog->RadioMaximum);
  EXPECT_TRUE(w.host.Changed);
  Click(dialog->UseElevationBox);
  EXPECT_TRUE(dialog->TopElevation->isEnabled());
  TypeInto(dialog->TopElevation, "102.5");
  TypeInto(dialog->OutputIncrement, "0.5");
  Click(dialog->Curves->ChkPrint);
  EXPECT_TRUE(dialog->Curves->EditDepths->isEnabled());
  TypeInto(dialog->EditEditor, "kate");
  QTest::mouseClick(dialog->CloseButton, Qt::LeftButton);
  EXPECT_FALSE(w.dialogs->Exists(InputDialogs::kOptions));
  EXPECT_EQ(p.IMOD, 0);
  EXPECT_EQ(p.UseElevation, 1);
  EXPECT_EQ(p.ValElevation, 102.5);
  EXPECT_EQ(p.PINC, 0.5);
  EXPECT_EQ(p.PrintTZCurves, 1);
  EXPECT_EQ(editor, "kate");
}

TEST_F(ShaftDialogs, TZPrintingDialogMarksChanged) {
  // The T-z printing dialog is built directly rather than through the dialog manager. It is shown
  // so that mouse clicks reach its check box and close button.
  TzCurvesPrintDialog dialog(*w.project, &w.window);
  EXPECT_FALSE(dialog.Curves->EditDepths->isEnabled());
  dialog.show();
  Click(dialog.Curves->ChkPrint);
  EXPECT_TRUE(dialog.Curves->EditDepths->isEnabled());
  QTest::mouseClick(dialog.CloseButton, Qt::LeftButton);
  EXPECT_EQ(p.PrintTZCurves, 1);
  EXPECT_TRUE(w.host.Changed);
}

TEST_F(ShaftDialogs, EveryDialogFitsASmallScreen) {
  for (int kind = 0; kind < InputDialogs::kKindCount; ++kind) {
    SCOPED_TRACE(kind);
    InputDialog* dialog = w.dialogs->Show(static_cast<InputDialogs::Kind>(kind));
    ASSERT_NE(dialog, nullptr);
    // A dialog hosted in a workspace subwindow is measured with its frame. Otherwise the dialog
    // itself is measured, using the larger of its size hint and its current size.
    QWidget* frame = dialog->SubWindow() ? static_cast<QWidget*>(dialog->SubWindow()) : dialog;
    const QSize size = frame->sizeHint().expandedTo(frame->size());
    EXPECT_LE(size.width(), 1366);
    EXPECT_LE(size.height(), 768 - 120);  // below the menu, toolbar and task bar
  }
}

}  // namespace
}  // namespace kelda
