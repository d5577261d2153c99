// The input dialogs seen from the main window: a unit switch converts what
// every open dialog shows, and New / Open never let a dialog of the old
// project survive or lose what the user typed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "MainTestSupport.h"
#include "data/DataUnit.h"
#include "data/TableModel.h"
#include "dialogs/ControlOptionsDialog.h"
#include "dialogs/DesignChartsDialog.h"
#include "dialogs/InputDialogs.h"
#include "dialogs/MultipleLengthsDialog.h"
#include "dialogs/NumberEdit.h"
#include "dialogs/ShaftDialog.h"
#include "dialogs/ShaftLengthDialog.h"
#include "dialogs/TableEditingWindow.h"
#include "dialogs/TzCurvesPrintDialog.h"
#include "main/MainWindow.h"

namespace {

using kelda::InputDialogs;
using kelda::NumberEdit;
using kelda_test::kCurrentLayout;
using MainDialogsTest = kelda_test::MainWindowFixture;

// Types an entry over the whole text of a field, which keeps the focus.
void TypeInto(QWidget* field, const QString& entry) {
  // Selecting everything and deleting it first means the field holds exactly the typed entry
  // instead of appending to its old text.
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, entry);
}

// Returns at the first dialog kind, from 0 up to kKindCount, that currently exists.
bool AnyInputDialog(MainWindow& form) {
  for (int kind = 0; kind < InputDialogs::kKindCount; ++kind) {
    if (form.InputDialogs()->Exists(InputDialogs::Kind(kind))) return true;
  }
  return false;
}

// The depths of additional t-z curves are edited in a modal window of the main window,
// opened from the options dialog.
TEST_F(MainDialogsTest, TzDepthsWindowBelongsToTheMainWindow) {
  form->show();
  form->InputDialogs()->Show(InputDialogs::kOptions);
  auto* options = dynamic_cast<kelda::ControlOptionsDialog*>(
      form->InputDialogs()->Dialog(InputDialogs::kOptions));
  ASSERT_NE(options, nullptr);
  options->Curves->ChkPrint->setChecked(true);
  TGridTable* depths = form->Tables().TblTZDepth;
  // The changed flag is cleared here, so the true checked at the end can only come from the grid
  // edit.
  form->SetDataChanged(false);
  bool shown = false;
  // The EditDepths click blocks until the modal window closes. This zero-delay timer therefore
  // runs inside that window's event loop, where it can find the window through its table and edit
  // it.
  QTimer::singleShot(0, [&] {
    TTableEditingWindow* window = TTableEditingWindow::Of(*depths);
    ASSERT_NE(window, nullptr);
    shown = true;
    EXPECT_EQ(window->parentWidget(), form.get());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(window->windowTitle(), "Generated t-z curves ");
    const QModelIndex cell = window->Model()->index(0, 0);
    window->Grid()->setCurrentIndex(cell);
    // edit() opens the cell editor only if none is already there, so indexWidget then yields the
    // line edit.
    if (!window->Grid()->indexWidget(cell)) window->Grid()->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(window->Grid()->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    // The expression is evaluated when the window closes: 2*6.25 becomes 12.5 in the first depth.
    editor->setText("2*6.25");
    window->close();
  });
  options->Curves->EditDepths->click();  // returns when the window is closed
  EXPECT_TRUE(shown);
  // Once closed, the table no longer points at an editing window.
  EXPECT_EQ(depths->Form(), nullptr);
  EXPECT_EQ(form->Project()->TzDepths.at(0), 12.5);
  EXPECT_TRUE(form->GetDataChanged());
}

TEST_F(MainDialogsTest, UnitSwitchConvertsEveryOpenDialogAtOnce) {
  form->show();
  TProgramData* p = form->Project();
  // METHOD 2 with PD 100, PDMIN 50, DSTART 4 and settlements 0.5 and 1 gives the four dialogs
  // known English values to convert.
  p->METHOD = 2;
  p->PD = 100;
  p->PDMIN = 50;
  p->DSTART = 4;
  p->NPOINTPD = 2;
  p->PDSETT[0] = 0.5;
  p->PDSETT[1] = 1;
  form->DataShaftClick();
  form->ShowShaftLengthDialog();
  form->DataVaryLengthClick();
  form->DataDesignChartsClick();
  auto& d = *form->InputDialogs();
  auto* shaft = dynamic_cast<kelda::ShaftDialog*>(d.Dialog(InputDialogs::kShaftProperties));
  auto* length = dynamic_cast<kelda::ShaftLengthDialog*>(d.Dialog(InputDialogs::kShaftLength));
  auto* vary = dynamic_cast<kelda::MultipleLengthsDialog*>(d.Dialog(InputDialogs::kVaryLength));
  auto* charts = dynamic_cast<kelda::DesignChartsDialog*>(d.Dialog(InputDialogs::kDesignCharts));
  ASSERT_TRUE(shaft && length && vary && charts);
  // Every dialog is a child window of the workspace, with its title bar.
  EXPECT_NE(vary->SubWindow(), nullptr);
  EXPECT_NE(charts->SubWindow(), nullptr);
  // Before the switch, the maximum length shows PD in feet.
  EXPECT_EQ(vary->MaximumLength->text(), "100");

  form->Actions().UnitsSIItem->trigger();

  // 1 ft = 0.3048 m, 1 in = 0.0254 m.
  EXPECT_EQ(shaft->MinimumDiameter->text(), "1.2192");
  EXPECT_TRUE(shaft->MinimumDiameter->EditLabel()->text().endsWith("(m)"))
      << shaft->MinimumDiameter->EditLabel()->text().toStdString();
  EXPECT_EQ(length->LengthOrLoad->text(), "30.48");
  EXPECT_EQ(vary->MaximumLength->text(), "30.48");
  EXPECT_EQ(vary->MinimumLength->text(), "15.24");
  EXPECT_TRUE(vary->MaximumLength->EditLabel()->text().endsWith("(m)"));
  EXPECT_EQ(charts->MaximumLength->text(), "30.48");
  // The row count is asserted first, so a missing row stops the test instead of dereferencing a
  // null item.
  ASSERT_GE(charts->SettlementGrid->rowCount(), 2);
  EXPECT_EQ(charts->SettlementGrid->item(0, 1)->text(), "0.0127");
  EXPECT_EQ(charts->SettlementGrid->item(1, 1)->text(), "0.0254");
  EXPECT_TRUE(charts->SettlementGrid->horizontalHeaderItem(1)->text().contains("(m)"))
      << charts->SettlementGrid->horizontalHeaderItem(1)->text().toStdString();
}

// A field the user left unfinished: "1/0" typed into the shaft diameter,
// which keeps the focus.
class UnfinishedEntry : public MainDialogsTest {
 protected:
  void SetUp() override {
    MainDialogsTest::SetUp();
    writeFile("pier.kd8d", kCurrentLayout);
    writeFile("other.kd8d", kCurrentLayout);
    form->OpenFileName(path("pier.kd8d"), 1);
    form->show();
    // The window must be active for the simulated keys to reach the focused field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->DataTitleClick();
    form->DataShaftClick();
    dialog = dynamic_cast<kelda::ShaftDialog*>(
        form->InputDialogs()->Dialog(InputDialogs::kShaftProperties));
    ASSERT_NE(dialog, nullptr);
    // "1/0" cannot be evaluated, so every command that needs the entry first shows an evaluation
    // message.
    TypeInto(dialog->MaximumDiameter, "1/0");
  }
  // The QPointer turns null once the dialog is deleted, which lets the tests check that it closed.
  QPointer<kelda::ShaftDialog> dialog;
};

TEST_F(UnfinishedEntry, NewAnsweredNoClosesEveryDialogWithoutWritingIntoTheNewProject) {
  // The answers go in order: Ok to the evaluation message, then No to the save question.
  dialogs.answer(QMessageBox::Ok).answer(QMessageBox::No);
  form->Actions().NewButton->trigger();
  // Dialogs closed with deferred deletion are destroyed here, so the QPointer and Exists checks
  // see them gone.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(dialogs.texts.size(), 2);
  EXPECT_TRUE(dialogs.texts[0].startsWith("Entry could not be evaluated"));
  EXPECT_EQ(dialogs.texts[1], "Do you want to save any changes?");
  EXPECT_TRUE(dialog.isNull());
  EXPECT_FALSE(AnyInputDialog(*form));
  EXPECT_FALSE(form->InputDialogs()->Exists(InputDialogs::kShaftProperties));
  EXPECT_TRUE(form->MdiArea()->subWindowList().isEmpty());
  EXPECT_EQ(form->ProjectFileName(), MainWindow::DefaultFileName);
  EXPECT_FALSE(form->GetDataChanged());
}

TEST_F(UnfinishedEntry, OpenAnsweredNoReplacesTheProjectAndClosesTheDialogs) {
  // Ok to the evaluation message, No to the save question, then the open dialog picks other.kd8d.
  dialogs.answer(QMessageBox::Ok).answer(QMessageBox::No).choose(path("other.kd8d"));
  form->Actions().OpenButton->trigger();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(dialogs.remaining(), 0);
  EXPECT_TRUE(dialog.isNull());
  EXPECT_FALSE(AnyInputDialog(*form));
  EXPECT_EQ(QFileInfo(form->ProjectFileName()).fileName(), "other.kd8d");
  EXPECT_FALSE(form->GetDataChanged());
}

TEST_F(UnfinishedEntry, NewAnsweredYesKeepsTheDialogAndWhatWasTyped) {
  // The entry cannot be saved: its message comes again and nothing is replaced.
  dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Yes).answer(QMessageBox::Ok);
  form->Actions().NewButton->trigger();
  EXPECT_EQ(dialogs.remaining(), 0);
  ASSERT_FALSE(dialog.isNull());
  EXPECT_EQ(dialog->MaximumDiameter->text(), "1/0");
  EXPECT_EQ(QFileInfo(form->ProjectFileName()).fileName(), "pier.kd8d");
  EXPECT_TRUE(form->GetDataChanged());
}

TEST_F(UnfinishedEntry, RunStopsAtTheFieldInsteadOfAnalysingOlderValues) {
  dialogs.answer(QMessageBox::Ok);
  form->Actions().RunButton->trigger();
  // Only the field's message: no save, no run (TearDown reports any other box).
  EXPECT_EQ(dialogs.remaining(), 0);
  ASSERT_EQ(dialogs.texts.size(), 1);
  EXPECT_TRUE(dialogs.texts[0].startsWith("Entry could not be evaluated"));
  ASSERT_FALSE(dialog.isNull());
  EXPECT_EQ(dialog->MaximumDiameter->text(), "1/0");
  // No .kd8r file beside the project means the analysis never ran.
  EXPECT_FALSE(QFileInfo::exists(path("pier.kd8r")));
}

TEST_F(MainDialogsTest, DroppedFileSavesWhatWasTypedBeforeReplacingTheProject) {
  writeFile("pier.kd8d", kCurrentLayout);
  writeFile("other.kd8d", kCurrentLayout);
  form->OpenFileName(path("pier.kd8d"), 1);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->DataShaftClick();
  auto* dialog = dynamic_cast<kelda::ShaftDialog*>(
      form->InputDialogs()->Dialog(InputDialogs::kShaftProperties));
  ASSERT_NE(dialog, nullptr);
  // "2*2.5" evaluates to 5, the DSTART value read back after reopening pier.kd8d.
  TypeInto(dialog->MinimumDiameter, "2*2.5");

  // A file dropped on the window goes through no menu: the prompt must still
  // save the entry that is only in the dialog.
  dialogs.answer(QMessageBox::Yes);
  form->OpenDroppedFiles({QUrl::fromLocalFile(path("other.kd8d"))});
  EXPECT_EQ(dialogs.remaining(), 0);
  EXPECT_EQ(QFileInfo(form->ProjectFileName()).fileName(), "other.kd8d");
  EXPECT_FALSE(AnyInputDialog(*form));

  // Reopening pier.kd8d shows what the save before the drop wrote.
  form->OpenFileName(path("pier.kd8d"), 1);
  EXPECT_DOUBLE_EQ(form->Project()->DSTART, 5);
}

}  // namespace
