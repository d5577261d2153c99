// A whole analysis run from the main window, and the graphs it opens.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "TestApp.h"
#include "main/AnalysisRun.h"
#include "main/Main.h"
#include "main/PlotResults.h"

using kelda_test::DialogScript;

TEST(MainRun, RunLoadsResultsEnablesTheResultViewsAndRemovesWorkFiles) {
  TestApp();
  QTemporaryDir dir;
  const QString before = QDir::currentPath();
  const QString project = dir.filePath("Pier.kd8d");
  QFile::copy(QString(KELDA_SOURCE_DIR) + "/tests/app/graphs/data/SandClay.kd8d", project);
  SetEngineLibraryPath(KELDA_FAKE_ENGINE);
  {
    TMainForm form;
    form.OpenFileName(project, 1);
    EXPECT_FALSE(form.CombineUltButton->isEnabled());
    DialogScript dialogs;
    dialogs.answer(QMessageBox::Ok);
    form.CompRunClick();
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts[0].startsWith("Computations are completed."));
    for (const char* gone :
         {"names.dat", "TZDIAM.DAT", "Pier.kd8w", "Pier.kd8t", "Pier.kd8q", "Pier.kd8l"})
      EXPECT_FALSE(QFileInfo::exists(dir.filePath(gone))) << gone;
    EXPECT_TRUE(form.ShowOutput);
    EXPECT_TRUE(form.CombineUltButton->isEnabled());
    EXPECT_TRUE(form.LoadSettleButton->isEnabled());
    EXPECT_TRUE(form.ViewOutputButton->isEnabled());
    EXPECT_FALSE(form.TzButton->isEnabled());  // no t-z curves in this run
    form.GraphicsMenuShow();
    EXPECT_TRUE(form.GraphItems[pltTotalIndex]->isEnabled());
    EXPECT_FALSE(form.GraphItems[pltTzIndex]->isEnabled());

    // The graph opens in the workspace with the loaded curve.
    EXPECT_EQ(double(form.Graphs().pltTotal.Data(0, 2).x), 70);
    form.ShowGraph(pltTotalIndex);
    ASSERT_EQ(form.MdiArea()->subWindowList().size(), 1);
    auto* plot = qobject_cast<TPlotForm*>(form.MdiArea()->subWindowList()[0]->widget());
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->LegendEntries().size(), 1u);

    // A second run closes the open graph window before replacing the curves.
    DialogScript again;
    again.answer(QMessageBox::Ok);
    form.CompRunClick();
    EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(form.ShowOutput);
    form.SetDataChanged(false);
  }
  SetEngineLibraryPath(QString());
  QDir::setCurrent(before);
}
