// A whole analysis run from the main window, and the graphs it opens.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include "../export/WorkbookReadBack.h"
#include "TestApp.h"
#include "graphs/SpreadsheetExportDialog.h"
#include "graphs/GraphWindow.h"
#include "main/AnalysisRun.h"
#include "main/MainWindow.h"
#include "main/PlotResults.h"
#include "main/ResultsSummary.h"

using kelda_test::DialogScript;

namespace {

// Runs the analysis of the open project, answers the completion message and
// checks that the run's work files and names.dat have been removed.
void RunAndExpectTheWorkFilesGone(MainWindow& form, const QTemporaryDir& dir) {
  DialogScript dialogs;
  dialogs.answer(QMessageBox::Ok);
  form.CompRunClick();
  ASSERT_EQ(dialogs.texts.size(), 1);
  EXPECT_TRUE(dialogs.texts[0].startsWith("Computations are completed."));
  for (const char* gone :
       {"names.dat", "TZDIAM.DAT", "Pier.kd8w", "Pier.kd8t", "Pier.kd8q", "Pier.kd8l"})
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(gone))) << gone;
}

}  // namespace

TEST(MainRun, RunLoadsResultsEnablesTheResultViewsAndRemovesWorkFiles) {
  TestApp();
  QTemporaryDir dir;
  const QString before = QDir::currentPath();
  const QString project = dir.filePath("Pier.kd8d");
  QFile::copy(QString(KELDA_SOURCE_DIR) + "/tests/app/graphs/data/SandClay.kd8d", project);
  {
    MainWindow form;
    form.SetEngineLibrary(KELDA_FAKE_ENGINE);
    form.AnalysisRunner().SetProgram(KELDA_PROGRAM);
    form.OpenFileName(project, 1);
    EXPECT_FALSE(form.Actions().CombineUltButton->isEnabled());
    RunAndExpectTheWorkFilesGone(form, dir);
    EXPECT_TRUE(form.ResultsShown());
    EXPECT_TRUE(form.Actions().CombineUltButton->isEnabled());
    EXPECT_TRUE(form.Actions().LoadSettleButton->isEnabled());
    EXPECT_TRUE(form.Actions().ViewOutputButton->isEnabled());
    EXPECT_FALSE(form.Actions().TzButton->isEnabled());  // no t-z curves in this run
    form.GraphicsMenuShow();
    EXPECT_TRUE(form.Actions().GraphItems[pltTotalIndex]->isEnabled());
    EXPECT_FALSE(form.Actions().GraphItems[pltTzIndex]->isEnabled());

    // The graph opens in the workspace with the loaded curve; its pictures
    // are saved beside the project by default.
    EXPECT_EQ(double(form.Graphs().pltTotal.Data(0, 2).x), 70);
    ASSERT_TRUE(form.Graphs().pltTotal.SaveFolder);
    EXPECT_EQ(form.Graphs().pltTotal.SaveFolder(), dir.path());
    // The run has opened the results summary.
    ASSERT_NE(form.FindChild<TResultsSummaryWindow>(), nullptr);
    form.ShowGraph(pltTotalIndex);
    ASSERT_EQ(form.MdiArea()->subWindowList().size(), 2);
    auto* plot = form.FindChild<TGraphWindow>();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->LegendEntries().size(), 1u);

    // A second run closes the open graph window before replacing the curves;
    // the summary of the new results opens.
    DialogScript again;
    again.answer(QMessageBox::Ok);
    form.CompRunClick();
    ASSERT_EQ(form.MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(form.FindChild<TGraphWindow>(), nullptr);
    EXPECT_NE(form.FindChild<TResultsSummaryWindow>(), nullptr);
    EXPECT_TRUE(form.ResultsShown());
    form.SetDataChanged(false);
  }
  QDir::setCurrent(before);
}

TEST(MainRun, EngineRunFromTheWindowThenExportOfTheLoadedGraphs) {
  TestApp();
  QTemporaryDir dir;
  const QString before = QDir::currentPath();
  const QString project = dir.filePath("Pier.kd8d");
  QFile::copy(QString(KELDA_SOURCE_DIR) + "/examples/sand-over-clay.kd8d", project);
  QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
  {
    MainWindow form;
    form.SetEngineLibrary(QString(KELDA_BIN_DIR) + "/libKelda2017_DLL.so");
    form.AnalysisRunner().SetProgram(KELDA_PROGRAM);
    form.OpenFileName(project, 1);
    EXPECT_FALSE(form.Actions().TzButton->isEnabled());
    RunAndExpectTheWorkFilesGone(form, dir);
    for (const char* kept : {"Pier.kd8o", "Pier.kd8p", "Pier.kd8r", "Pier.kd8z"})
      EXPECT_TRUE(QFileInfo::exists(dir.filePath(kept))) << kept;

    // Results of a soil base: every result button and the curve graphs.
    for (QAction* button : {form.Actions().ViewOutputButton, form.Actions().CombineUltButton,
                            form.Actions().CombineDesignButton, form.Actions().LoadSettleButton,
                            form.Actions().TzButton, form.Actions().QwButton})
      EXPECT_TRUE(button->isEnabled()) << button->toolTip().toStdString();
    form.GraphicsMenuShow();
    for (int item : {pltTotalIndex, pltLowerIndex, pltCombinedSettleIndex, pltTzIndex, pltQwIndex,
                     pltLoadIndex})
      EXPECT_TRUE(form.Actions().GraphItems[item]->isEnabled()) << item;
    EXPECT_FALSE(form.Actions().GraphItems[pltTzAddIndex]->isEnabled());
    EXPECT_FALSE(form.Actions().GraphItems[PltChart1Index]->isEnabled());
    TResultGraphs& g = form.Graphs();
    ASSERT_EQ(g.pltTotal.LineCount(), 3);
    ASSERT_EQ(g.pltTz.LineCount(), 10);
    ASSERT_EQ(g.pltLoad.LineCount(), 15);

    // Graphics > Export Plots to Excel, every available graph.
    const QString target = dir.filePath("Pier-plots");
    QString proposed;
    DialogScript exporting;
    exporting
        .then([&](QWidget* w) {
          auto* dialog = qobject_cast<TSpreadsheetExportDialog*>(w);
          if (!dialog) return w->close(), void();
          dialog->OpenWhenWritten = false;
          dialog->AskPath = [&](const QString& path) {
            proposed = path;
            return target;
          };
          QTimer::singleShot(0, dialog, [dialog] {
            dialog->Button3Click();
            dialog->Button4Click();
          });
        })
        .answer(QMessageBox::Ok);
    form.ExportPlotsClick();
    ASSERT_EQ(exporting.remaining(), 0);
    EXPECT_EQ(proposed, dir.filePath("Pier.xlsx"));
    EXPECT_TRUE(exporting.texts.value(0).startsWith("Export to Excel Completed\r"));

    const QJsonObject book = ReadWorkbook(target + ".xlsx");
    // 15 graphs: all but the additional t-z curves and the design charts.
    const QJsonArray sheets = book.value("sheets").toArray();
    ASSERT_EQ(sheets.size(), 31);
    EXPECT_EQ(sheets[0].toString(), "Legend");
    EXPECT_EQ(sheets[29].toString(), "Page_15");
    EXPECT_EQ(Cell(book, "Legend", "C3").toString(), "Ultimate Skin Friction vs Depth");
    EXPECT_EQ(Cell(book, "Legend", "C17").toString(), "Load Distribution");
    EXPECT_EQ(Cell(book, "Legend", "F17").toString(), "Complete");
    // Graph 3 is the total capacity: curve 2 in columns C and D.
    EXPECT_EQ(Cell(book, "Page_3", "A1").toString(), g.pltTotal.Caption);
    EXPECT_EQ(Cell(book, "Page_3", "C4").toString(), "Dia=3.5 ft");
    for (int j : {2, 10}) {
      const QString row = QString::number(6 + j);
      EXPECT_DOUBLE_EQ(Cell(book, "Page_3", "C" + row).toDouble(), double(g.pltTotal.Data(1, j).x));
      EXPECT_DOUBLE_EQ(Cell(book, "Page_3", "D" + row).toDouble(), double(g.pltTotal.Data(1, j).y));
    }
    EXPECT_EQ(Cell(book, "Page_13", "B2").toString(), "Axial Displacement, z (in)");
    // Depth graphs grow downwards; the t-z curves (graph 13) do not.
    const QJsonArray charts = book.value("charts").toArray();
    ASSERT_EQ(charts.size(), 15);
    EXPECT_TRUE(charts[2].toObject()["axes"].toArray()[1].toObject()["reversed"].toBool());
    EXPECT_FALSE(charts[12].toObject()["axes"].toArray()[1].toObject()["reversed"].toBool());
    EXPECT_EQ(charts[2].toObject()["series"].toArray().size(), 3);
    form.SetDataChanged(false);
  }
  QDir::setCurrent(before);
}

namespace {

// A project file from the sand-over-clay example with some of its words replaced: each
// replacement gives a line number (from 1), a word number (from 1) and the new word.
QString ChangedExample(const QTemporaryDir& dir,
                       std::initializer_list<std::tuple<int, int, const char*>> changes) {
  QFile example(QString(KELDA_SOURCE_DIR) + "/examples/sand-over-clay.kd8d");
  EXPECT_TRUE(example.open(QIODevice::ReadOnly));
  QList<QByteArray> lines = example.readAll().split('\n');
  for (const auto& [line, word, text] : changes) {
    QList<QByteArray> words = lines[line - 1].split(' ');
    words[word - 1] = text;
    lines[line - 1] = words.join(' ');
  }
  const QString path = dir.filePath("Pier.kd8d");
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(lines.join('\n'));
  return path;
}

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// A diameter of -3 ft, a factor of safety of 0 and a layer bottom above the one
// before: the run does not start, and one message lists each value.
TEST(MainRun, ImpossibleValuesStopTheRunAndAreListedInOneMessage) {
  TestApp();
  QTemporaryDir dir;
  const QString before = QDir::currentPath();
  const QString project = ChangedExample(dir, {{4, 1, "-3"}, {5, 4, "0"}, {11, 2, "10"}});
  const QByteArray written = Bytes(project);
  {
    MainWindow form;
    form.SetEngineLibrary(KELDA_FAKE_ENGINE);
    form.AnalysisRunner().SetProgram(KELDA_PROGRAM);
    form.OpenFileName(project, 1);
    DialogScript dialogs;
    dialogs.answer(QMessageBox::Ok);
    form.CompRunClick();
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.unexpected.isEmpty()) << dialogs.unexpected.join("\n").toStdString();
    const QString& text = dialogs.texts[0];
    EXPECT_TRUE(text.startsWith("The analysis was not started: these values are not possible"));
    for (const char* line :
         {"Drilled-Shaft Properties - Minimum Shaft Diameter, B, to be Considered - -3 ft - "
          "greater than 0 ft and at most 30 ft",
          "Factor of Safety (F.S.) - The F.S. applied to the ultimate side friction - 0 - at "
          "least 1",
          "Soill Layers - Layer 2 Depth at Bottom - 10 ft - deeper than the bottom of layer 1, "
          "20 ft"})
      EXPECT_TRUE(text.contains(line)) << line;
    // Nothing ran and nothing was written.
    for (const char* absent : {"Pier.kd8o", "Pier.kd8p", "names.dat"})
      EXPECT_FALSE(QFileInfo::exists(dir.filePath(absent))) << absent;
    EXPECT_EQ(Bytes(project), written);
    EXPECT_FALSE(form.ResultsShown());
    form.SetDataChanged(false);
  }
  QDir::setCurrent(before);
}

// A factor of safety of 1.5 is possible but unusual: the run starts only when
// the user accepts it.
TEST(MainRun, UnusualValuesRunOnlyWhenAccepted) {
  TestApp();
  QTemporaryDir dir;
  const QString before = QDir::currentPath();
  const QString project = ChangedExample(dir, {{5, 5, "1.5"}});
  {
    MainWindow form;
    form.SetEngineLibrary(KELDA_FAKE_ENGINE);
    form.AnalysisRunner().SetProgram(KELDA_PROGRAM);
    form.OpenFileName(project, 1);
    {
      DialogScript refused;
      refused.answer(QMessageBox::No);
      form.CompRunClick();
      ASSERT_EQ(refused.texts.size(), 1);
      EXPECT_TRUE(refused.texts[0].contains(
          "Factor of Safety (F.S.) - The F.S. applied to the ultimate base capacity - 1.5 - a "
          "factor of safety below 2 is unusual"));
      EXPECT_FALSE(QFileInfo::exists(dir.filePath("Pier.kd8p")));
    }
    DialogScript accepted;
    accepted.answer(QMessageBox::Yes).answer(QMessageBox::Ok);
    form.CompRunClick();
    ASSERT_EQ(accepted.texts.size(), 2);
    EXPECT_TRUE(accepted.texts[1].startsWith("Computations are completed"));
    form.SetDataChanged(false);
  }
  QDir::setCurrent(before);
}

// A project whose profile ends before the shaft carries the design load:
// the engine's result 7 is explained in words.
TEST(MainRun, AProfileTooShortForTheDesignLoadIsExplained) {
  TestApp();
  QTemporaryDir dir;
  const QString before = QDir::currentPath();
  const QString project = dir.filePath("Short.kd8d");
  {
    QFile source(QString(KELDA_SOURCE_DIR) + "/examples/sand-over-clay.kd8d");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    // A design load of 2000 tons instead of 100.
    ASSERT_TRUE(text.contains("\n2 12 100 2 2.5"));
    text.replace("\n2 12 100 2 2.5", "\n2 12 2000 2 2.5");
    QFile target(project);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(text);
  }
  {
    MainWindow form;
    form.SetEngineLibrary(QString(KELDA_BIN_DIR) + "/libKelda2017_DLL.so");
    form.AnalysisRunner().SetProgram(KELDA_PROGRAM);
    ASSERT_TRUE(form.OpenFileName(project, 1));
    DialogScript dialogs;
    dialogs.answer(QMessageBox::Ok);
    form.CompRunClick();
    ASSERT_EQ(dialogs.texts.size(), 1);
    const QStringList lines = dialogs.texts[0].split('\n');
    EXPECT_EQ(lines.value(0),
              "The soil profile ends before the shaft carries the design load: add a deeper "
              "layer, or lower the design load");
    EXPECT_TRUE(lines.contains("- Case 1: NEED ANOTHER SOIL LAYER"))
        << dialogs.texts[0].toStdString();
  }
  QDir::setCurrent(before);
}

// Cancelling a long run from the window: the results shown before stay
// shown, the project stays as it was, and its file and results on disk too.
TEST(MainRun, ACancelledRunLeavesTheWindowAsItWas) {
  TestApp();
  QTemporaryDir dir;
  const QString project = dir.filePath("Pier.kd8d");
  QFile::copy(QString(KELDA_SOURCE_DIR) + "/tests/app/graphs/data/SandClay.kd8d", project);
  QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
  {
    MainWindow form;
    form.SetEngineLibrary(KELDA_FAKE_ENGINE);
    form.AnalysisRunner().SetProgram(KELDA_PROGRAM);
    ASSERT_TRUE(form.OpenFileName(project, 1));
    RunAndExpectTheWorkFilesGone(form, dir);
    form.ShowGraph(pltTotalIndex);
    ASSERT_EQ(form.MdiArea()->subWindowList().size(), 2);  // with the results summary
    QFile report(dir.filePath("Pier.kd8o"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray reportBefore = report.readAll();
    report.close();
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray projectBefore = file.readAll();
    file.close();

    qputenv("KELDA_FAKE_ENGINE_DELAY_MS", "60000");
    qputenv("KELDA_FAKE_ENGINE_REPORT", "CANCELLED");
    QTimer::singleShot(300, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == kRunProgressName && w->isVisible())
          w->findChild<QPushButton*>()->click();
    });
    DialogScript none;
    form.CompRunClick();
    qunsetenv("KELDA_FAKE_ENGINE_DELAY_MS");
    qunsetenv("KELDA_FAKE_ENGINE_REPORT");
    EXPECT_TRUE(none.texts.isEmpty());
    EXPECT_TRUE(form.statusBar()->currentMessage().startsWith("The analysis was cancelled"));
    EXPECT_TRUE(form.ResultsShown());
    EXPECT_TRUE(form.Actions().CombineUltButton->isEnabled());
    EXPECT_EQ(form.MdiArea()->subWindowList().size(), 2);  // the graph window stays
    EXPECT_NE(form.FindChild<TGraphWindow>(), nullptr);
    EXPECT_FALSE(form.isWindowModified());
    // Nothing of the run is left: no run folder, no file changed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"Pier.kd8d", "Pier.kd8o", "Pier.kd8p", "Pier.kd8r", "Pier.kd8z"}));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(report.readAll(), reportBefore);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), projectBefore);
  }
}
