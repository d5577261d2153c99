/*
 * Tests the spreadsheet export dialog against 26 generated graph plots, each with two curves, of
 * which only the numbers listed in `available` are offered. The dialog pulls its sources through a
 * function that is read when FormActivate runs, lists the offered graphs in export order, and
 * keeps Generate enabled only while some graph is checked. GraphForExport turns one plot into an
 * export graph with unit-expanded axis titles and the window's curve colours. Generate asks for a
 * path through AskPath, writes the checked graphs to it with ".xlsx" added, and reports the result
 * in a message box, which AnswerNextMessage accepts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "graphs/SpreadsheetExportDialog.h"
#include "graphs/GraphModel.h"

namespace {

// One QApplication is made on first use and never destroyed. Its argc and argv are static because
// QApplication keeps references to them.
QApplication& App() {
  static int argc = 1;
  static char name[] = "kelda-export-tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The 26 graphs of the export order; `available` lists the numbers (from 1)
// whose menu items are enabled.
struct Graphs {
  std::vector<std::unique_ptr<TGraphPlot>> plots;
  std::vector<int> available;
  // The application must exist before any plot or widget is built.
  Graphs() {
    App();
    for (int n = 1; n <= 26; ++n) {
      auto plot = std::make_unique<TGraphPlot>();
      plot->Caption = QString("Graph %1").arg(n);
      plot->XCaption = "Load";
      plot->XUnits = "F2";
      plot->YCaption = "Settlement";
      plot->YUnits = "L";
      // With unit set 1, the X units "F2" and Y units "L" expand to "(tons)" and "(in)", as the
      // axis-title test shows.
      plot->SetUnits(1);
      plot->SetLineCount(2);
      // Curve i holds 3(i + 1) + 1 points: 4 for the first and 7 for the second. Point j is (1.5j,
      // -0.25j).
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j <= 3 * (i + 1); ++j)
          plot->Lines(i).Points().push_back({j * 1.5L, -j * 0.25L});
      plots.push_back(std::move(plot));
    }
  }
  // Sources come in graph order 1 to 26, whatever order `available` is given in.
  std::vector<TExportSource> Sources() const {
    std::vector<TExportSource> out;
    for (int n = 1; n <= 26; ++n)
      out.push_back({plots[n - 1].get(),
                     std::find(available.begin(), available.end(), n) != available.end()});
    return out;
  }
};

// Accepts the next message box that appears and keeps its text.
void AnswerNextMessage(QString* text) {
  // A zero timer fires once the modal box's own event loop is running. Until a visible box is
  // found, the lambda schedules itself again.
  QTimer::singleShot(0, [text] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        *text = box->text();
        box->accept();
        return;
      }
    AnswerNextMessage(text);
  });
}

}  // namespace

TEST(ExportDialog, NoResultGraphsLeavesGenerateDisabled) {
  Graphs graphs;
  TSpreadsheetExportDialog dialog([&] { return graphs.Sources(); });
  dialog.FormActivate();
  EXPECT_EQ(dialog.CheckListBoxPlots()->count(), 0);
  EXPECT_FALSE(dialog.GenerateButton()->isEnabled());
  EXPECT_EQ(dialog.windowTitle(), "Export to Excel");
}

TEST(ExportDialog, ListsAvailableGraphsInExportOrderAndFollowsTheChecks) {
  Graphs graphs;
  graphs.available = {3, 1, 17};
  TSpreadsheetExportDialog dialog([&] { return graphs.Sources(); });
  dialog.FormActivate();
  ASSERT_EQ(dialog.CheckListBoxPlots()->count(), 3);
  // Indices follow export order, so {3, 1, 17} lists as 1, 3, 17.
  EXPECT_EQ(dialog.Indices(), (std::vector<int>{1, 3, 17}));
  EXPECT_EQ(dialog.CheckListBoxPlots()->item(2)->text(), "Graph 17");
  EXPECT_TRUE(dialog.GenerateButton()->isEnabled());

  // Button2Click clears every check, which disables Generate. Button1Click checks all items again.
  dialog.Button2Click();
  EXPECT_FALSE(dialog.GenerateButton()->isEnabled());
  dialog.CheckListBoxPlots()->item(1)->setCheckState(Qt::Checked);
  EXPECT_TRUE(dialog.GenerateButton()->isEnabled());
  dialog.Button1Click();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(dialog.CheckListBoxPlots()->item(i)->checkState(), Qt::Checked);
}

TEST(ExportDialog, AxisTitlesCarryTheExpandedUnits) {
  Graphs graphs;
  const kelda::xlsx::ExportGraph english = GraphForExport(*graphs.plots[0]);
  EXPECT_EQ(english.xTitle, "Load (tons)");
  EXPECT_EQ(english.yTitle, "Settlement (in)");
  // Unit set 2 turns the same X units into "(kN)". An empty Y unit leaves its title bare.
  graphs.plots[0]->SetUnits(2);
  graphs.plots[0]->YUnits.clear();
  const kelda::xlsx::ExportGraph si = GraphForExport(*graphs.plots[0]);
  EXPECT_EQ(si.xTitle, "Load (kN)");
  EXPECT_EQ(si.yTitle, "Settlement");
  ASSERT_EQ(si.curves.size(), 2u);
  EXPECT_EQ(si.curves[1].points.size(), 7u);
  // The series take the colours the graph window gives its curves.
  EXPECT_EQ(si.curves[0].color, 0x000000);
  // The expected colour keeps only the low 24 bits of the window's RGB value.
  EXPECT_EQ(si.curves[1].color, static_cast<long>(CurveColor(1).rgb() & 0xFFFFFF));
}

TEST(ExportDialog, GenerateWritesTheCheckedGraphsAndSaysWhere) {
  Graphs graphs;
  graphs.available = {1, 2, 13};
  QTemporaryDir dir;
  const QString target = dir.filePath("project");
  TSpreadsheetExportDialog dialog([&] { return graphs.Sources(); });
  // AskPath stands in for the file chooser, and OpenWhenWritten false keeps the workbook from
  // being opened after writing.
  dialog.OpenWhenWritten = false;
  dialog.AskPath = [&](const QString&) { return target; };
  dialog.FormActivate();
  // Unchecking graph 2 leaves graphs 1 and 13 to be written.
  dialog.CheckListBoxPlots()->item(1)->setCheckState(Qt::Unchecked);
  QString message;
  AnswerNextMessage(&message);
  dialog.Button3Click();
  EXPECT_EQ(dialog.LastWritten(), target + ".xlsx");
  EXPECT_TRUE(QFileInfo::exists(target + ".xlsx"));
  EXPECT_TRUE(message.startsWith("Export to Excel Completed\r")) << message.toStdString();
  EXPECT_TRUE(message.contains(target + ".xlsx"));
  // Each graph has only two curves, so the message carries no 255-series note.
  EXPECT_FALSE(message.contains("255"));
}
