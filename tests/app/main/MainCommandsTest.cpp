// The main window's commands on the project: New, Open, Save, unit and
// design-method switching, dropped files, and the enabling rules of the
// menus.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QUrl>

#include "MainTestSupport.h"
#include "main/MainWindow.h"

namespace {

using kelda_test::k2012Layout;
using kelda_test::kCurrentLayout;
using MainCommandsTest = kelda_test::MainWindowFixture;

// Each row sets METHOD, IPENT, IChart and NLRFD directly, then checks what DataMenuShow makes of
// them. In every row the FS item is enabled exactly when NLRFD is 2. For example, the fourth row
// (METHOD 2, IPENT 1) enables and ticks vary-length but disables design charts, and the fifth row
// (IChart 1) does the reverse.
TEST_F(MainCommandsTest, DataMenuEnablingRules) {
  struct Case {
    int method, ipent, ichart, nlrfd;
    // Expected results of one row: enabled and ticked state for the vary-length and design-charts
    // items, and enabled state for the FS item.
    bool varyEnabled, varyTicked, chartsEnabled, chartsTicked, fsEnabled;
  } cases[] = {
      // A design load disables both, whatever IPENT and IChart hold.
      {1, 1, 1, 2, false, false, false, false, true},
      {1, 0, 0, 1, false, false, false, false, false},
      {2, 0, 0, 2, true, false, true, false, true},
      {2, 1, 0, 2, true, true, false, false, true},
      {2, 0, 1, 1, false, false, true, true, false},
  };
  // The project's fields are written without going through any command, so the menu shows them
  // only after DataMenuShow refreshes it.
  TProgramData* p = form->Project();
  for (const Case& c : cases) {
    p->METHOD = c.method;
    p->IPENT = c.ipent;
    p->IChart = c.ichart;
    p->NLRFD = c.nlrfd;
    form->DataMenuShow();
    // A failure message carries the four inputs run together, so the fourth row reads as "2102".
    SCOPED_TRACE(testing::Message() << c.method << c.ipent << c.ichart << c.nlrfd);
    EXPECT_EQ(form->Actions().DataVaryLengthItem->isEnabled(), c.varyEnabled);
    EXPECT_EQ(form->Actions().DataVaryLengthItem->isChecked(), c.varyTicked);
    EXPECT_EQ(form->Actions().DataDesignChartsItem->isEnabled(), c.chartsEnabled);
    EXPECT_EQ(form->Actions().DataDesignChartsItem->isChecked(), c.chartsTicked);
    EXPECT_EQ(form->Actions().DataFSItem->isEnabled(), c.fsEnabled);
    // The ASD and LRFD ticks follow NLRFD alone: 2 ticks ASD, 1 ticks LRFD, and neither depends on
    // METHOD.
    EXPECT_EQ(form->Actions().ASDItem->isChecked(), c.nlrfd == 2);
    EXPECT_EQ(form->Actions().LRFDItem->isChecked(), c.nlrfd == 1);
  }
}

TEST_F(MainCommandsTest, UnitAndDesignMethodItemsSwitchTheProject) {
  TProgramData* p = form->Project();
  p->DSTART = 3;
  // The fixture starts in English units, so nothing is converted and the project is not marked
  // changed.
  form->Actions().UnitsEnglishItem->trigger();  // already English: nothing changes
  EXPECT_FALSE(form->GetDataChanged());
  EXPECT_EQ(p->DSTART, 3);

  form->Actions().UnitsSIItem->trigger();
  EXPECT_EQ(p->Units(), 2);
  // Switching to SI converts stored lengths in place: 3 × 0.3048 = 0.9144. The tolerance allows
  // for the product not being exact in floating point.
  EXPECT_NEAR(p->DSTART, 3 * 0.3048, 1e-9);
  EXPECT_TRUE(form->GetDataChanged());
  // The unit ticks are read only after DataMenuShow, which refreshes them from the project.
  form->DataMenuShow();
  EXPECT_TRUE(form->Actions().UnitsSIItem->isChecked());
  EXPECT_FALSE(form->Actions().UnitsEnglishItem->isChecked());

  form->Actions().LRFDItem->trigger();
  EXPECT_EQ(p->NLRFD, 1);
  // The side-resistance-factor column of table D is shown under LRFD (NLRFD 1) and hidden under
  // ASD (NLRFD 2).
  EXPECT_TRUE(form->Tables().D->GetColumn(kSideResistanceFactor)->Visible);
  form->Actions().ASDItem->trigger();
  EXPECT_EQ(p->NLRFD, 2);
  EXPECT_FALSE(form->Tables().D->GetColumn(kSideResistanceFactor)->Visible);

  form->Actions().MethodLoadItem->trigger();
  EXPECT_EQ(p->METHOD, 1);
  form->Actions().MethodLengthItem->trigger();
  EXPECT_EQ(p->METHOD, 2);
}

TEST_F(MainCommandsTest, ComputationMenuEnablesEditorItemsForExistingFiles) {
  writeFile("pier.kd8d", kCurrentLayout);
  form->OpenFileName(path("pier.kd8d"), 1);
  form->CompMenuShow();
  EXPECT_TRUE(form->Actions().EditInputItem->isEnabled());
  EXPECT_FALSE(form->Actions().EditRunNotesItem->isEnabled());
  EXPECT_FALSE(form->Actions().EditOutputItem->isEnabled());
  // Only the existence of the .kd8r and .kd8o files beside the project matters. CompMenuShow is
  // called again because enabling is decided when the menu is shown.
  writeFile("pier.kd8r");
  writeFile("pier.kd8o");
  form->CompMenuShow();
  EXPECT_TRUE(form->Actions().EditRunNotesItem->isEnabled());
  EXPECT_TRUE(form->Actions().EditOutputItem->isEnabled());
}

TEST_F(MainCommandsTest, GraphicsMenuEnablingRules) {
  TProgramData* p = form->Project();
  form->GraphicsMenuShow();
  // With no results loaded, every graph item starts disabled.
  for (QAction* item : form->Actions().GraphItems) EXPECT_FALSE(item->isEnabled());

  // Results loaded and the plot data file present.
  writeFile("pier.kd8d", kCurrentLayout);
  form->OpenFileName(path("pier.kd8d"), 1);
  p = form->Project();
  writeFile("pier.kd8p");
  // Only the results flag is turned on; the t-z and load-curve flags are passed through unchanged.
  form->SetResultState(true, form->TzCurvesShown(), form->LoadCurvesShown());
  p->ID2 = 0;
  p->IPENT = 1;
  p->IChart = 1;
  // Two settlements, 0.25 and 1, give two design-chart items labelled in inches; the third chart
  // slot stays hidden.
  p->NPOINTPD = 2;
  p->PDSETT[0] = 0.25;
  p->PDSETT[1] = 1;
  form->GraphicsMenuShow();
  EXPECT_TRUE(form->Actions().GraphItems[pltSkinIndex]->isEnabled());
  EXPECT_TRUE(form->Actions().GraphItems[pltAxialIndex]->isEnabled());
  EXPECT_FALSE(form->Actions().GraphItems[pltUpperIndex]->isEnabled());
  EXPECT_FALSE(form->Actions().GraphItems[pltCombinedSettleIndex]->isEnabled());
  EXPECT_FALSE(form->Actions().GraphItems[pltTzIndex]->isEnabled());
  EXPECT_FALSE(form->Actions().GraphItems[pltLoadIndex]->isEnabled());
  EXPECT_EQ(form->Actions().GraphItems[pltCombineIndex]->text(),
            "Combined Plots vs Depth (Initial Length)");
  EXPECT_EQ(form->Actions().GraphItems[pltCombinedSettleIndex]->text(),
            "Combined Plots of Load vs Settlement (Initial Length)");
  EXPECT_EQ(form->Actions().GraphItems[PltChart1Index]->text(), "Design Chart (0.25-in movement)");
  EXPECT_EQ(form->Actions().GraphItems[PltChart1Index + 1]->text(), "Design Chart (1-in movement)");
  EXPECT_TRUE(form->Actions().GraphItems[PltChart1Index + 1]->isVisible());
  EXPECT_FALSE(form->Actions().GraphItems[PltChart1Index + 2]->isVisible());
  EXPECT_TRUE(form->Actions().ChartSeparator->isVisible());

  // ID2 3 enables the upper plot and the "Initial Diameter" wording. IPENT and IChart 0 hide the
  // chart items together with their separator.
  p->ID2 = 3;
  p->IPENT = 0;
  p->IChart = 0;
  // The second and third flags turn on t-z and load-curve results, which enables pltTzIndex and
  // pltLoadIndex.
  form->SetResultState(form->ResultsShown(), true, true);
  form->GraphicsMenuShow();
  EXPECT_TRUE(form->Actions().GraphItems[pltUpperIndex]->isEnabled());
  EXPECT_TRUE(form->Actions().GraphItems[pltTzIndex]->isEnabled());
  EXPECT_TRUE(form->Actions().GraphItems[pltLoadIndex]->isEnabled());
  // No additional t-z curves were asked for.
  EXPECT_FALSE(form->Actions().GraphItems[pltTzAddIndex]->isEnabled());
  EXPECT_EQ(form->Actions().GraphItems[pltCombineDIndex]->text(),
            "Combined Plots vs Depth (Initial Diameter)");
  EXPECT_FALSE(form->Actions().GraphItems[PltChart1Index]->isVisible());
  EXPECT_FALSE(form->Actions().ChartSeparator->isVisible());
}

TEST_F(MainCommandsTest, NewSaveAndReopenThroughTheMenus) {
  form->Project()->Title = "Pier 7";
  form->SetDataChanged(true);
  // New asks first; answering Yes saves under a chosen name.
  dialogs.answer(QMessageBox::Yes).choose(path("pier7.kd8d"));
  form->FileNewClick();
  EXPECT_EQ(dialogs.remaining(), 0);
  // After New the project is fresh: default title, default file name in the caption, and no
  // unsaved mark.
  EXPECT_EQ(form->Project()->Title, "New Pile");
  EXPECT_EQ(kelda_test::ShownTitle(*form), "KELDA 2017.8.6 - NewKelda.kd8d");
  EXPECT_FALSE(form->GetDataChanged());

  // Open through the dialog, reading the current layout.
  dialogs.choose(path("pier7.kd8d"));
  form->FileOpenClick();
  EXPECT_EQ(form->Project()->Title, "Pier 7");
  EXPECT_EQ(form->ProjectFileName(), path("pier7.kd8d"));
  EXPECT_EQ(form->RecentFiles()[0], path("pier7.kd8d"));
  // The caption shows the file name capitalised, so pier7.kd8d appears as Pier7.kd8d.
  EXPECT_EQ(kelda_test::ShownTitle(*form), "KELDA 2017.8.6 - Pier7.kd8d");

  // Save on a named project writes without a dialog.
  form->Project()->Title = "Pier 7b";
  form->FileSaveClick();
  // The save cleared the changed mark, so this New asks nothing. Any box that did appear would be
  // recorded as unexpected and fail in TearDown.
  form->FileNewClick();
  // Reopening recent file 0 proves the silent save wrote the new title.
  form->RecentFileClick(0);
  EXPECT_EQ(form->Project()->Title, "Pier 7b");
}

TEST_F(MainCommandsTest, OpenDialogFilterChoosesTheLayout) {
  // A 6.0-layout file has no design method: neither item is ticked.
  writeFile("old.kdd", k2012Layout);
  // The step gets the open dialog itself, checks its four filters in order, and picks the 6.0
  // filter before accepting.
  dialogs.then([this](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"KELDA 2017(*.kd8d)", "KELDA 2012(*.kdd)",
                                                  "KELDA 6.0(*.kdd)", "All Files(*)"}));
    dialog->selectNameFilter("KELDA 6.0(*.kdd)");
    dialog->selectFile(path("old.kdd"));
    static_cast<QDialog*>(dialog)->accept();
  });
  form->FileOpenClick();
  // Read with the 6.0 filter, the file leaves Yesnewversion and NLRFD at 0, so neither ASD nor
  // LRFD is ticked.
  EXPECT_EQ(form->Project()->Yesnewversion, 0);
  EXPECT_EQ(form->Project()->NLRFD, 0);
  form->DataMenuShow();
  EXPECT_FALSE(form->Actions().ASDItem->isChecked());
  EXPECT_FALSE(form->Actions().LRFDItem->isChecked());

  // The 2012 filter reads the design method.
  dialogs.then([this](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    dialog->selectNameFilter("KELDA 2012(*.kdd)");
    dialog->selectFile(path("old.kdd"));
    static_cast<QDialog*>(dialog)->accept();
  });
  form->FileOpenClick();
  EXPECT_EQ(form->Project()->NLRFD, 1);
}

TEST_F(MainCommandsTest, AFailedSaveKeepsTheProjectChangedAndStopsTheCommand) {
  // The folder is never created, so saving to this name fails.
  form->Project()->FileName = path("no-such-folder/pier.kd8d");
  form->Project()->Title = "Unsaved entries";
  form->SetDataChanged(true);
  // Yes answers the save question and Ok closes the failure message. New then stops and leaves the
  // project as it was.
  dialogs.answer(QMessageBox::Yes).answer(QMessageBox::Ok);
  form->FileNewClick();
  EXPECT_EQ(dialogs.texts.size(), 2);  // the question, then the failure
  EXPECT_EQ(form->Project()->Title, "Unsaved entries");
  EXPECT_TRUE(form->GetDataChanged());
}

TEST_F(MainCommandsTest, DroppedFilesOpenByExtension) {
  writeFile("dropped.kd8d", kCurrentLayout);
  writeFile("notes.txt", kCurrentLayout);
  // Each drop also carries a URL for "x", a file never written. The checks below show it opens
  // nothing either way.
  auto drop = [this](const QString& file) {
    form->OpenDroppedFiles({QUrl::fromLocalFile(path(file)), QUrl::fromLocalFile(path("x"))});
  };
  form->SetDataChanged(true);
  // No discards the changes, yet the .txt file is still not opened, so the default project stays.
  dialogs.answer(QMessageBox::No);
  drop("notes.txt");  // asked, then nothing is opened
  EXPECT_EQ(dialogs.texts.size(), 1);
  EXPECT_EQ(form->ProjectFileName(), "NewKelda.kd8d");

  dialogs.answer(QMessageBox::No);
  drop("dropped.kd8d");  // changed still: asked again
  EXPECT_EQ(form->ProjectFileName(), path("dropped.kd8d"));
  // The title "Job" is the first line written into dropped.kd8d.
  EXPECT_EQ(form->Project()->Title, "Job");
}

}  // namespace
