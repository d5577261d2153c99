// The results summary after a run of each example through the real engine:
// every figure must be the report's (read here from the report's text, not
// through the plot data reader), the most efficient shaft the report's, a
// double-click must open the case's own load-settlement graph, and the table
// must copy as tab-separated text and print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <optional>

#include "ExampleRun.h"
#include "data/DataUnit.h"
#include "graphs/GraphWindow.h"
#include "main/PlotResults.h"
#include "main/ResultsSummary.h"

namespace {

using namespace kelda_test;

// What the report says of one case.
struct ReportCase {
  double stem = 0, base = 0;
  std::vector<double> row;  // LENGTH VOLUME QS QB QU and three more, at the design length
  std::vector<std::vector<double>> trend, upper, lower;  // top load, top movement, ...
};

// The number at the end of a "LABEL = value UNIT" line of a section.
double ValueOf(const QStringList& section, const QString& label) {
  const int k = Find(section, label);
  if (k < 0) return NAN;
  return section[k].section('=', 1).trimmed().section(' ', 0, 0).toDouble();
}

// The cases of a report: the shaft lines, the results table up to the load-
// settlement curves, and those curves.
std::vector<ReportCase> ReportCases(const Report& report, bool designLoadMethod) {
  std::vector<ReportCase> cases;
  const QStringList& all = report.All();
  QList<int> starts;
  for (int k = 0; k < all.size(); ++k)
    if (all[k].contains("- CASE ANALYZED")) starts << k;
  starts << all.size();
  for (int c = 0; c + 1 < starts.size(); ++c) {
    const QStringList section = all.mid(starts[c], starts[c + 1] - starts[c]);
    ReportCase rc;
    rc.stem = ValueOf(section, "DIAMETER OF STEM          =");
    rc.base = ValueOf(section, "DIAMETER OF BASE          =");
    const int table = Find(section, "PREDICTED RESULTS");
    const int curves = Find(section, "AXIAL LOAD VS SETTLEMENT CURVES");
    // The design length: the last row under the design-load method, the
    // row at the shaft length under the shaft-length method.
    const double length = designLoadMethod ? NAN : ValueOf(section, "SHAFT LENGTH              =");
    for (int k = table; k >= 0 && k < curves; ++k) {
      const std::vector<double> v = Numbers(section[k]);
      if (v.size() == 8 && (designLoadMethod || std::abs(v[0] - length) < 0.01)) rc.row = v;
    }
    const QStringList settlement = section.mid(curves);
    rc.trend = RowsAfter(settlement, "RESULT FROM TREND (AVERAGED) LINE", 4);
    if (rc.trend.empty()) rc.trend = RowsAfter(settlement, "TOP  LOAD     TOP MOVEMENT", 2);
    rc.upper = RowsAfter(settlement, "RESULT FROM UPPER-BOUND LINE", 4);
    rc.lower = RowsAfter(settlement, "RESULT FROM LOWER-BOUND LINE", 4);
    cases.push_back(rc);
  }
  return cases;
}

// The movement at a load on report rows (top load, top movement), from (0, 0).
std::optional<double> ReportMovement(const std::vector<std::vector<double>>& rows, double load) {
  double load0 = 0, movement0 = 0;
  for (const auto& r : rows) {
    if (r[0] >= load && r[0] > load0)
      return movement0 + (load - load0) * (r[1] - movement0) / (r[0] - load0);
    if (r[0] > load0) load0 = r[0], movement0 = r[1];
  }
  return std::nullopt;
}

void ExpectFigure(double shown, double report, const char* what, int caseNumber) {
  EXPECT_NEAR(shown, report, 0.006 * std::abs(report) + 0.006) << what << " of case " << caseNumber;
}

void ExpectMovement(const TSummaryRow& row, int line, const std::vector<std::vector<double>>& rows,
                    int caseNumber) {
  const std::optional<double> expected = ReportMovement(rows, row.designLoad);
  ASSERT_EQ(row.movement[line].has_value(), expected.has_value())
      << "line " << line << " of case " << caseNumber;
  if (expected) {
    EXPECT_NEAR(*row.movement[line], *expected, 0.01 * *expected + 2e-5)
        << "line " << line << " of case " << caseNumber;
  }
}

struct Example {
  const char* file;
  int cases;
  bool designLoadMethod;
  bool lrfd;
  bool bounds;
};

void PrintTo(const Example& example, std::ostream* out) {
  *out << example.file;
}

class ResultsSummaryOfExample : public testing::TestWithParam<Example> {};

TEST_P(ResultsSummaryOfExample, ShowsTheFiguresOfTheReport) {
  const Example& example = GetParam();
  ExampleRun run(example.file);
  // The summary opens after the run.
  auto* window = run.form->FindChild<TResultsSummaryWindow>();
  ASSERT_NE(window, nullptr);
  const TResultsSummary& summary = window->Summary();
  const Report output = run.Output();
  const std::vector<ReportCase> report = ReportCases(output, example.designLoadMethod);
  ASSERT_EQ(int(report.size()), example.cases);
  ASSERT_EQ(summary.Rows().size(), report.size());
  EXPECT_EQ(summary.HasBounds(), example.bounds);
  const double designLoad = run.form->Project()->LPD;

  for (size_t k = 0; k < report.size(); ++k) {
    const TSummaryRow& row = summary.Rows()[k];
    const ReportCase& rc = report[k];
    const int n = int(k) + 1;
    ASSERT_EQ(row.caseNumber, n);
    ASSERT_EQ(rc.row.size(), 8u) << "no design row in case " << n;
    EXPECT_NEAR(row.stemDiameter, rc.stem, 0.0006) << "stem of case " << n;
    EXPECT_NEAR(row.baseDiameter, rc.base, 0.0006) << "base of case " << n;
    ExpectFigure(row.designLength, rc.row[0], "design length", n);
    ExpectFigure(row.QS, rc.row[2], "QS", n);
    ExpectFigure(row.QB, rc.row[3], "QB", n);
    ExpectFigure(row.QU, rc.row[4], "QU", n);
    // QDN (ASD) or LRFD QU.
    ExpectFigure(row.designCapacity, example.lrfd ? rc.row[7] : rc.row[6], "design capacity", n);
    EXPECT_NEAR(row.volume, rc.row[1], 0.01 * rc.row[1] + 0.06) << "volume of case " << n;
    // The movements are read at the design load, or at the case's own
    // design capacity under the shaft-length method.
    if (example.designLoadMethod)
      EXPECT_EQ(row.designLoad, designLoad);
    else
      EXPECT_EQ(row.designLoad, row.designCapacity);
    ExpectMovement(row, 0, rc.trend, n);
    if (example.bounds) {
      ExpectMovement(row, 1, rc.upper, n);
      ExpectMovement(row, 2, rc.lower, n);
    } else {
      EXPECT_FALSE(row.computed[1]);
    }
  }

  // The highlighted shaft is the report's last most efficient shaft.
  const QStringList& all = output.All();
  int at = -1;
  for (int k = Find(all, "THE MOST EFFICIENT SHAFT"); k >= 0;
       k = Find(all, "THE MOST EFFICIENT SHAFT", k + 1))
    at = k;
  ASSERT_GE(at, 0);
  const QStringList best = all.mid(at);
  ASSERT_GE(summary.MostEfficient(), 0);
  const TSummaryRow& chosen = summary.Rows()[size_t(summary.MostEfficient())];
  EXPECT_NEAR(chosen.stemDiameter, ValueOf(best, "DIAMETER OF STEM       ="), 0.051);
  EXPECT_NEAR(chosen.designLength, ValueOf(best, "ESTIMATED SHAFT LENGTH ="), 0.51);
  ExpectFigure(chosen.QU, ValueOf(best, "ULTIMATE LOAD CAPACITY ="), "QU", chosen.caseNumber);
  QTableWidgetItem* item = window->Table()->item(summary.MostEfficient(), 0);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->font().bold());
}

INSTANTIATE_TEST_SUITE_P(Examples, ResultsSummaryOfExample,
                         testing::Values(Example{"sand-over-clay.kd8d", 3, true, false, true},
                                         Example{"rock-socket.kd8d", 1, false, false, false},
                                         Example{"si-sand-lrfd.kd8d", 3, true, true, true},
                                         Example{"belled-clay.kd8d", 1, false, false, true},
                                         Example{"benchmark-design-charts.kd8d", 360, false, false,
                                                 true}),
                         [](const testing::TestParamInfo<Example>& info) {
                           QString name = QString(info.param.file).section('.', 0, 0);
                           return name.remove('-').toStdString();
                         });

TEST(ResultsSummary, DoubleClickOpensTheCaseGraphAndTheTableCopiesAndPrints) {
  ExampleRun run("sand-over-clay.kd8d");
  auto* window = run.form->FindChild<TResultsSummaryWindow>();
  ASSERT_NE(window, nullptr);
  QTableWidget* table = window->Table();
  table->parentWidget()->window()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(table->window()));

  // Double-click on the third case: its own load-settlement graph opens with
  // the report's trend and bound lines of that case.
  table->scrollToItem(table->item(2, 3));
  const QRect cell = table->visualItemRect(table->item(2, 3));
  // The widget form of a test double-click sends the second press alone.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  TGraphPlot* graph = run.Graphs().CaseSettlementGraph(2);
  ASSERT_NE(graph, nullptr);

  ASSERT_TRUE(graph->FormExists());
  EXPECT_TRUE(graph->Caption.startsWith("Axial Load vs Settlement, Case 3 (Dia=4 ft"));
  EXPECT_EQ(run.form->MdiArea()->activeSubWindow()->widget(), graph->Form());
  ASSERT_EQ(graph->LineCount(), 3);
  const QStringList case3 = run.Output().Case(3);
  const auto trend = RowsAfter(case3, "RESULT FROM TREND (AVERAGED) LINE", 4);
  const auto lower = RowsAfter(case3, "RESULT FROM LOWER-BOUND LINE", 4);
  ASSERT_EQ(trend.size(), 15u);
  for (int k : {1, 15}) {
    EXPECT_NEAR(double(graph->Data(0, k).x), trend[k - 1][0], 0.006 * trend[k - 1][0]);
    EXPECT_NEAR(double(graph->Data(2, k).y), lower[k - 1][1], 0.006 * lower[k - 1][1]);
  }

  // Copy: the header line and every row, tab-separated; with rows selected,
  // only those.
  const int columns = window->Summary().ColumnCount();
  table->clearSelection();
  window->CopyClick();
  QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0].split('\t').size(), columns);
  EXPECT_TRUE(
      lines[0].startsWith("Case\tStem diameter (ft)\tBase diameter (ft)\tDesign length "
                          "(ft)\tQS (tons)\tQB (tons)\tQU (tons)\tQDN (tons)\t"));
  const QStringList second = lines[2].split('\t');
  ASSERT_EQ(second.size(), columns);
  for (int c = 0; c < columns; ++c) EXPECT_EQ(second[c], table->item(1, c)->text());
  EXPECT_EQ(second[0], "2");
  EXPECT_EQ(second[1], "3.5");
  table->clearSelection();
  table->selectRow(0);
  table->setSelectionMode(QAbstractItemView::MultiSelection);
  table->selectRow(2);
  window->CopyClick();
  lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[1].startsWith("1\t"));
  EXPECT_TRUE(lines[2].startsWith("3\t"));

  // Print to a PDF file; File > Print prints the summary when it is the
  // active window.
  run.form->ShowResultsSummary();
  EXPECT_EQ(run.form->PrintableChild(), window);
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("summary.pdf"));
  window->PrintTo(printer);
  QFile pdf(dir.filePath("summary.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

  // The summary keeps the units the results were computed in when the
  // project's units change before the next run.
  const QString qs = window->Summary().HeaderLine(4);
  const double firstQS = window->Summary().Rows()[0].QS;
  run.form->Actions().UnitsSIItem->trigger();
  ASSERT_EQ(run.form->Project()->Units(), 2);
  run.form->ShowResultsSummary();
  EXPECT_EQ(qs, "QS (tons)");
  EXPECT_EQ(window->Summary().HeaderLine(4), qs);
  EXPECT_EQ(window->Summary().Rows()[0].QS, firstQS);

  // Opening the project again shows the summary of its results.
  run.form->HideAll();
  ASSERT_EQ(run.form->FindChild<TResultsSummaryWindow>(), nullptr);
  ASSERT_TRUE(run.form->OpenFileName(run.project, 1));
  auto* reopened = run.form->FindChild<TResultsSummaryWindow>();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->Summary().Rows().size(), 3u);
}

// The head movement read on a curve, and the concrete volume, by hand.
TEST(ResultsSummary, MovementAtLoadAndConcreteVolume) {
  const std::vector<TFloatPoint> curve = {{10, 0.1}, {20, 0.3}, {40, 1.0}};
  EXPECT_DOUBLE_EQ(*MovementAtLoad(curve, 5), 0.05);
  EXPECT_DOUBLE_EQ(*MovementAtLoad(curve, 15), 0.2);
  EXPECT_DOUBLE_EQ(*MovementAtLoad(curve, 40), 1.0);
  EXPECT_FALSE(MovementAtLoad(curve, 40.5).has_value());
  // A straight shaft of 3 ft and 30 ft: 30 x 3.142 / 4 x 9 / 27 cu yd.
  EXPECT_NEAR(ConcreteVolume(3, 30, 0, 0), 30 * 3.142 / 4 * 9 / 27, 1e-12);
  EXPECT_EQ(ConcreteVolume(3, 30, 1, 45), ConcreteVolume(3, 30, 0, 0));
  // Three significant digits, no exponent.
  EXPECT_EQ(SummaryFigure(4380), "4380");
  EXPECT_EQ(SummaryFigure(215), "215");
  EXPECT_EQ(SummaryFigure(0.0079), "0.00790");
  EXPECT_EQ(SummaryFigure(33), "33.0");
}

}  // namespace
