// The workbook is read back with an independent reader (openpyxl and the chart
// XML inside the file), never with the writer's own code.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "WorkbookReadBack.h"
#include "graphs/ExportWorkbook.h"

using namespace kelda::xlsx;

namespace {

// Point i is (i * 0.1, i * slope), so five points at slope 1 run from (0, 0) to (0.4, 4). The
// values are built in long double, as the writer receives them.
ExportCurve Line(const std::string& name, int points, long double slope) {
  ExportCurve curve{name, {}};
  for (int i = 0; i < points; ++i) curve.points.push_back({i * 0.1L, i * slope});
  return curve;
}

// Three graphs; the third has curves of 20 and 10 points and draws x on top.
std::vector<ExportGraph> ThreeGraphs() {
  // Each graph gives its title, then the x title, then the y title, then a flag that is true for
  // the first and third graphs, then its curves. Page_3 and the third chart's axes check that
  // order.
  return {
      {"Side Resistance vs. Length",
       "Side Resistance (tons)",
       "Length (ft)",
       true,
       {Line("Diameter = 3 ft", 5, 1)}},
      {"Tip Resistance vs. Length",
       "Tip Resistance (tons)",
       "Length (ft)",
       false,
       {Line("Diameter = 3 ft", 4, 2)}},
      {"Load vs. Settlement",
       "Load (tons)",
       "Settlement (in)",
       true,
       {Line("Trend", 20, 3), Line("Upper Bound", 10, 4)}},
  };
}

// Every test gets a fresh temporary folder, which is removed with everything in it when the test
// ends.
class ExportWorkbook : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString Path(const char* name) const { return dir.filePath(name); }
};

}  // namespace

// Column numbers start at 1. Zero and anything past ZZ (703) give an empty string. SeriesRange
// turns sheet Page_3, column 3 and rows 6 to 25 into an absolute range.
TEST(ExportColumns, LettersFollowTheSpreadsheetScheme) {
  const std::pair<int, const char*> cases[] = {{0, ""},    {1, "A"},   {26, "Z"},   {27, "AA"},
                                               {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, ""}};
  for (const auto& [column, letters] : cases) EXPECT_EQ(ColumnLetters(column), letters) << column;
  EXPECT_EQ(SeriesRange("Page_3", 3, 25), "=Page_3!$C$6:$C$25");
}

// The writer must store the double that the shortest decimal form denotes, not the nearest double
// to the extended value.
TEST(ExportColumns, PointsAreTheValueOfTheirShortestDecimalForm) {
  // 12.345 read into an extended value is not the double 12.345; the cell must be.
  EXPECT_EQ(ShortestDecimalValue(12.345L), 12.345);
  EXPECT_EQ(ShortestDecimalValue(0.1L), 0.1);
  EXPECT_EQ(ShortestDecimalValue(-2.5e-7L), -2.5e-7);
}

TEST_F(ExportWorkbook, SheetsCellsAndLinksFollowTheLayout) {
  const ExportOutcome outcome =
      WriteExportWorkbook(Path("r.xlsx").toStdString(), ThreeGraphs(), true);
  // On failure, the writer's error text is printed next to the assertion.
  ASSERT_TRUE(outcome.written) << outcome.error;
  // All curves fit in the charts here, so the over-255 flag stays false.
  EXPECT_FALSE(outcome.more255);
  const QJsonObject book = ReadWorkbook(Path("r.xlsx"));

  // Legend comes first, then a Page_n / Plot_n pair for each graph in input order.
  const QStringList sheets = {"Legend", "Page_1", "Plot_1", "Page_2", "Plot_2", "Page_3", "Plot_3"};
  EXPECT_EQ(book["sheets"].toVariant().toStringList(), sheets);

  const QJsonObject legend = book["cells"].toObject()["Legend"].toObject();
  // The legend's header cells are padded with blanks to fixed widths.
  EXPECT_EQ(legend["B2"].toObject()["v"].toString(), "     N    ");
  EXPECT_EQ(legend["F2"].toObject()["v"].toString(), "          Status          ");
  EXPECT_TRUE(legend["C2"].toObject()["bold"].toBool());
  // Graph n sits on legend row n + 2, and its number is stored as a numeric cell ("n"), not as
  // text.
  EXPECT_EQ(legend["B5"].toObject()["v"].toInt(), 3);
  EXPECT_EQ(legend["B5"].toObject()["t"].toString(), "n");
  EXPECT_EQ(legend["C5"].toObject()["v"].toString(), "Load vs. Settlement");
  EXPECT_EQ(legend["D5"].toObject()["v"].toString(), "Page_3");
  EXPECT_EQ(legend["E5"].toObject()["v"].toString(), "Plot_3");
  EXPECT_EQ(legend["F5"].toObject()["v"].toString(), "Complete");
  // Hyperlinks go both ways: the legend's sheet cell opens Page_3 at A1, and Page_3's G1 leads
  // back to the legend.
  EXPECT_EQ(book["links"].toObject()["Legend"].toObject()["D5"].toString(), "Page_3!A1");
  EXPECT_EQ(book["links"].toObject()["Page_3"].toObject()["G1"].toString(), "Legend!A1");

  EXPECT_EQ(Cell(book, "Page_3", "A1").toString(), "Load vs. Settlement");
  EXPECT_EQ(Cell(book, "Page_3", "A2").toString(), "X");
  EXPECT_EQ(Cell(book, "Page_3", "B2").toString(), "Load (tons)");
  EXPECT_EQ(Cell(book, "Page_3", "B3").toString(), "Settlement (in)");
  // Curve n takes columns 2n-1 and 2n, with its name in row 4, its X/Y headers in row 5 and its
  // points from row 6 on. The second curve therefore uses C and D.
  EXPECT_EQ(Cell(book, "Page_3", "C4").toString(), "Upper Bound");
  EXPECT_EQ(Cell(book, "Page_3", "C5").toString(), "X");
  EXPECT_EQ(Cell(book, "Page_3", "D5").toString(), "Y");
  // Points are numbers (a chart plots text cells as zeros).
  const QJsonObject d15 = book["cells"].toObject()["Page_3"].toObject()["D15"].toObject();
  EXPECT_EQ(d15["t"].toString(), "n");
  // D15 is the second curve's point 9 (row 6 + 9), so y = 9 * slope 4 = 36.
  EXPECT_DOUBLE_EQ(d15["v"].toDouble(), 36.0);
  // A25 is the first curve's last point, index 19, so x = 19 * 0.1 = 1.9. Row 25 also ends every
  // series range of this chart.
  EXPECT_DOUBLE_EQ(Cell(book, "Page_3", "A25").toDouble(), 1.9);
  // The shorter curve's cells below its last point stay empty.
  EXPECT_TRUE(Cell(book, "Page_3", "C16").isUndefined());
}

// Every series of a chart spans rows 6 up to the longest curve's last row, even a shorter curve.
TEST_F(ExportWorkbook, ChartsRangeToTheLongestCurveAndFollowTheGraph) {
  ASSERT_TRUE(WriteExportWorkbook(Path("r.xlsx").toStdString(), ThreeGraphs(), true).written);
  const QJsonArray charts = ReadWorkbook(Path("r.xlsx"))["charts"].toArray();
  ASSERT_EQ(charts.size(), 3);

  const QJsonObject third = charts[2].toObject();
  EXPECT_TRUE(third["scatter"].toBool());
  EXPECT_EQ(third["style"].toString(), "lineMarker");
  // The chart carries no title of its own.
  EXPECT_TRUE(third["titleDeleted"].toBool());
  const QJsonArray series = third["series"].toArray();
  ASSERT_EQ(series.size(), 2);
  // The second series reads x from column C and y from column D, and takes its name from cell C4.
  EXPECT_EQ(series[1].toObject()["x"].toString(), "Page_3!$C$6:$C$25");
  EXPECT_EQ(series[1].toObject()["y"].toString(), "Page_3!$D$6:$D$25");
  EXPECT_EQ(series[1].toObject()["name"].toString(), "Page_3!$C$4");
  // Markers are on because the third argument of WriteExportWorkbook was true.
  EXPECT_FALSE(series[0].toObject()["noMarker"].toBool());

  const QJsonArray axes = third["axes"].toArray();
  ASSERT_EQ(axes.size(), 2);
  EXPECT_EQ(axes[0].toObject()["title"].toString(), "Load (tons)");
  EXPECT_EQ(axes[1].toObject()["title"].toString(), "Settlement (in)");
  EXPECT_TRUE(axes[0].toObject()["gridlines"].toBool());
  EXPECT_TRUE(axes[1].toObject()["gridlines"].toBool());
  // Only the second axis is reversed, following the third graph's true flag.
  EXPECT_FALSE(axes[0].toObject()["reversed"].toBool());
  EXPECT_TRUE(axes[1].toObject()["reversed"].toBool());
  // The second graph draws x along the bottom: nothing is reversed.
  EXPECT_FALSE(charts[1].toObject()["axes"].toArray()[1].toObject()["reversed"].toBool());
}

// Colours are 0xRRGGBB values, and the chart stores them as six hexadecimal digits.
TEST_F(ExportWorkbook, SeriesTakeTheCurveColours) {
  std::vector<ExportGraph> graphs = ThreeGraphs();
  graphs[2].curves[0].color = 0x000000;
  graphs[2].curves[1].color = 0xC05000;
  ASSERT_TRUE(WriteExportWorkbook(Path("r.xlsx").toStdString(), graphs, true).written);
  const QJsonArray charts = ReadWorkbook(Path("r.xlsx"))["charts"].toArray();
  ASSERT_EQ(charts.size(), 3);
  const QJsonArray series = charts[2].toObject()["series"].toArray();
  ASSERT_EQ(series.size(), 2);
  EXPECT_EQ(series[0].toObject()["color"].toString(), "000000");
  EXPECT_EQ(series[1].toObject()["color"].toString(), "C05000");
  // A curve without a colour keeps the spreadsheet's own.
  EXPECT_TRUE(charts[0].toObject()["series"].toArray()[0].toObject()["color"].isNull());
}

// With the last argument false, every series of every chart is written without markers.
TEST_F(ExportWorkbook, MarkersOffForEverySeries) {
  ASSERT_TRUE(WriteExportWorkbook(Path("r.xlsx").toStdString(), ThreeGraphs(), false).written);
  for (const QJsonValue chart : ReadWorkbook(Path("r.xlsx"))["charts"].toArray())
    for (const QJsonValue series : chart.toObject()["series"].toArray())
      EXPECT_TRUE(series.toObject()["noMarker"].toBool());
}

TEST_F(ExportWorkbook, MoreThan255CurvesWritesAllDataAndCharts255) {
  ExportGraph graph{"Many", "X (in)", "Y (ft)", false, {}};
  // Curve i has slope i and three points, so curve 300's last y is 2 * 300 = 600.
  for (int i = 1; i <= 300; ++i) graph.curves.push_back(Line("C" + std::to_string(i), 3, i));
  // More than 255 curves still writes all the data, but the flag is raised because a chart holds
  // only 255 series.
  const ExportOutcome outcome = WriteExportWorkbook(Path("m.xlsx").toStdString(), {graph}, true);
  ASSERT_TRUE(outcome.written) << outcome.error;
  EXPECT_TRUE(outcome.more255);
  const QJsonObject book = ReadWorkbook(Path("m.xlsx"));
  // Curve 300 sits in columns 599 and 600.
  EXPECT_EQ(Cell(book, "Page_1", QString::fromStdString(ColumnLetters(599)) + "4").toString(),
            "C300");
  // Row 8 is point index 2, the last of three, so the cell holds 600.
  EXPECT_DOUBLE_EQ(
      Cell(book, "Page_1", QString::fromStdString(ColumnLetters(600)) + "8").toDouble(), 600.0);
  EXPECT_EQ(book["charts"].toArray()[0].toObject()["series"].toArray().size(), 255);
}

// An older file at the target path must survive both a cancelled write and a failed one.
TEST_F(ExportWorkbook, CancelOrFailureLeavesNoFileAndKeepsTheOldOne) {
  const QString path = Path("keep.xlsx");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous");
  }
  // The progress callback returns false once its first argument reaches 2, and that stops the
  // write.
  const ExportOutcome cancelled = WriteExportWorkbook(
      path.toStdString(), ThreeGraphs(), true, [](int k, const std::string&) { return k < 2; });
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(cancelled.written);
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "previous");
  // The folder holds only the old file, hidden entries included, so the cancelled write left
  // nothing behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

  const ExportOutcome failed =
      WriteExportWorkbook(Path("missing/folder/r.xlsx").toStdString(), ThreeGraphs(), true);
  EXPECT_FALSE(failed.written);
  // The error text names the path that could not be written.
  EXPECT_NE(failed.error.find("missing"), std::string::npos) << failed.error;
}
