// The project model and its data file: defaults, the exact layout written, round trips in
// both unit systems and for every soil type, the previous layouts and the reader's messages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "data/ColumnTypes.h"
#include "data/DataUnit.h"
#include "data/TableModel.h"

namespace {

// Records what the project asks of the main window.
class TRecordingHost : public TProjectHost {
 public:
  void HideAll() override { ++hidden; }
  void SetDataChanged(bool value) override { changed = value; }
  void ShowInformation(const QString& text) override { messages << text; }
  void RefreshInputDialogs() override { ++refreshed; }
  int hidden = 0;
  int refreshed = 0;
  bool changed = true;
  QStringList messages;
};

class ProjectFileTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir.filePath(name); }
  void WriteFile(const QString& name, const QByteArray& text) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  QByteArray ReadFile(const QString& name) {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  std::unique_ptr<TProgramData> Open(const QString& name, int filter) {
    return TProgramData::CreateFromFile(tables, &host, Path(name), filter);
  }

  QTemporaryDir dir;
  TProjectTables tables;
  TRecordingHost host;
};

// Line n (from 1) of a file text, without its CR LF.
std::string Line(const std::string& text, int n) {
  size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find("\r\n", start) + 2;
  return text.substr(start, text.find("\r\n", start) - start);
}

TEST_F(ProjectFileTest, NewProjectDefaultsAndItsFile) {
  TProgramData project(tables, &host);
  EXPECT_EQ(host.hidden, 1);
  EXPECT_FALSE(host.changed);
  EXPECT_EQ(project.Units(), 1);
  EXPECT_EQ(project.FileName, "NewKelda.kd8d");
  EXPECT_EQ(project.NPOINTPD, 5);
  ASSERT_EQ(project.SoilLayers.size(), 1u);
  EXPECT_EQ(project.SoilLayers[0].code, kelda::kSand);
  EXPECT_EQ(project.SoilLayers[0].sideFrictionMethod, (kelda::EndPair{1, 1}));  // Ko
  EXPECT_EQ(project.TzDepths, std::vector<double>{0.0});
  // The tables only define the columns.
  EXPECT_EQ(tables.D->RowCount(), 0);
  EXPECT_EQ(tables.TblTZDepth->RowCount(), 0);
  EXPECT_EQ(tables.tblDataSand->RowCount(), 0);
  EXPECT_EQ(project.FileText(),
            "New Pile\r\n"
            "1 \r\n"
            "1 1 1 1 1 2 0 0 0 0 0\r\n"
            "0 0 0 0 0 0 0\r\n"
            "1 0 0 2.5 3\r\n"
            "1 0 \r\n"
            "0.0 0 0 0 0 0 0 1 1 \r\n"
            "0.0 0 0 0 0 0 0 1 1 \r\n"
            "1 \r\n"
            "0 0 \r\n");
  EXPECT_EQ(project.METHOD, 1);  // no shaft length: a design load is given
}

// Gives the project nine layers, one of each soil model, with a distinct value in every column:
// parameter column c of row r (0 top, 1 bottom) of layer l is l * 100 + r * 10 + c + 0.5
// (whole numbers for integer columns, 2 or 3 for the choice column).
void FillLayers(TProgramData& project) {
  const TProjectTables& tables = project.Tables();
  project.SoilLayers.clear();
  for (int l = 0; l < 9; ++l) {
    TProjectLayer layer = project.NewLayer(l + 1);
    layer.bottom = 5.25 * (l + 1);
    for (const TLayerColumn& c : LayerColumns()) {
      if (c.column != kBottomDepth) layer.*c.value = l + c.column * 0.125;
    }
    const TGridTable* parameters = tables.ParameterTable(l + 1);
    ASSERT_NE(parameters, nullptr);
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < parameters->ColCount(); ++c) {
        double* value = ParameterValue(layer, c, r);
        ASSERT_NE(value, nullptr) << l << " " << c;
        const int type = parameters->GetColumn(c)->TypeCode();
        if (type == kRealColumn) {
          *value = l * 100 + r * 10 + c + 0.5;
        } else if (type == kChoiceColumn) {
          *value = r + 2;
        } else if (l == 0 && c == 5) {
          *value = 3;  // sand method: Kulhawy and Chen, same at top and bottom
        } else {
          *value = l * 100 + r * 10 + c;
        }
      }
    }
    project.SoilLayers.push_back(layer);
  }
}

// The values of every layer in column order: the soil code, the layer-wide values, then each
// parameter column at the top and at the bottom.
std::vector<std::vector<double>> LayerValues(const TProgramData& project) {
  std::vector<std::vector<double>> all;
  for (const TProjectLayer& layer : project.SoilLayers) {
    std::vector<double> values;
    values.push_back(layer.code);
    for (const TLayerColumn& c : LayerColumns()) values.push_back(layer.*c.value);
    const TGridTable* parameters = project.Tables().ParameterTable(layer.code);
    for (int r = 0; r < 2 && parameters; ++r) {
      for (int c = 0; c < parameters->ColCount(); ++c)
        values.push_back(*ParameterValue(layer, c, r));
    }
    all.push_back(values);
  }
  return all;
}

void ExpectSameLayers(const TProgramData& project,
                      const std::vector<std::vector<double>>& expected) {
  const std::vector<std::vector<double>> layers = LayerValues(project);
  ASSERT_EQ(layers.size(), expected.size());
  for (size_t l = 0; l < layers.size(); ++l) {
    const std::vector<double>& values = layers[l];
    ASSERT_EQ(values.size(), expected[l].size());
    for (size_t i = 0; i < values.size(); ++i) {
      EXPECT_NEAR(values[i], expected[l][i], 1e-7 * std::max(1.0, std::fabs(values[i])))
          << "layer " << l << " value " << i;
    }
  }
}

TEST_F(ProjectFileTest, LayerLinesOfEverySoilType) {
  TProgramData project(tables, &host);
  FillLayers(project);
  // Sand writes the values of its method only; the other sand parameters stay out of the file.
  const std::string text = project.FileText();
  const char* const expected[] = {
      // 1 sand: "0.0" M0 M1 M6 M2 D3..D6; method; M7 (method 3) top and bottom
      "1 5.25 ",
      "0.0 0.5 1.5 6.5 2 0.375 0.5 0.625 0.75 ",
      "0.0 10.5 11.5 16.5 12 0.375 0.5 0.625 0.75 ",
      "3 ",
      "7.5 17.5 ",
      // 2 clay: M4 M0 "0.0" M1 M2 D3..D6; M3 top and bottom
      "2 10.5 ",
      "104.5 100.5 0.0 101.5 102 1.375 1.5 1.625 1.75 ",
      "114.5 110.5 0.0 111.5 112 1.375 1.5 1.625 1.75 ",
      "103.5 113.5",
      // 3 shale
      "3 15.75 ",
      "204.5 200.5 0.0 201.5 202 2.375 2.5 2.625 2.75 ",
      "214.5 210.5 0.0 211.5 212 2.375 2.5 2.625 2.75 ",
      "203.5 213.5",
      // 4 strong rock: M0..M4 D3 M5 M6 D4 D5 D6
      "4 21 ",
      "300.5 301.5 302.5 303.5 304.5 3.375 305.5 306.5 3.5 3.625 3.75 ",
      "310.5 311.5 312.5 313.5 314.5 3.375 315.5 316.5 3.5 3.625 3.75 ",
      // 5 decomposed rock: M0 M1 M2 M3 M4 D3..D6
      "5 26.25 ",
      "400.5 401 402.5 403.5 404.5 4.375 4.5 4.625 4.75 ",
      "410.5 411 412.5 413.5 414.5 4.375 4.5 4.625 4.75 ",
      // 6 weak rock: M0 M1 (condition) M2 M3 M4 D3 M5 M6 D4 D5 D6
      "6 31.5 ",
      "500.5 2 502.5 503.5 504.5 5.375 505.5 506.5 5.5 5.625 5.75 ",
      "510.5 3 512.5 513.5 514.5 5.375 515.5 516.5 5.5 5.625 5.75 ",
      // 7 strong rock, side and end
      "7 36.75 ",
      "600.5 601.5 602.5 603.5 604.5 6.375 605.5 606.5 6.5 6.625 6.75 ",
      "610.5 611.5 612.5 613.5 614.5 6.375 615.5 616.5 6.5 6.625 6.75 ",
      // 8 gravelly sand, 9 gravel: M0 M1 M2 D3..D6
      "8 42 ",
      "700.5 701 702.5 7.375 7.5 7.625 7.75 ",
      "710.5 711 712.5 7.375 7.5 7.625 7.75 ",
      "9 47.25 ",
      "800.5 801 802.5 8.375 8.5 8.625 8.75 ",
      "810.5 811 812.5 8.375 8.5 8.625 8.75 ",
  };
  int n = 6;
  for (const char* line : expected) EXPECT_EQ(Line(text, n++), line) << n - 1;
  EXPECT_EQ(text.size(), text.find(std::string(expected[std::size(expected) - 1]) + "\r\n") +
                             std::strlen(expected[std::size(expected) - 1]) + 2);
  EXPECT_EQ(Line(text, 5), "9 0 0 2.5 3");
  EXPECT_EQ(project.ID2, 0);  // rock layers: no bound curves
}

TEST_F(ProjectFileTest, RoundTripBothUnitSystemsEverySoilType) {
  for (int units : {1, 2}) {
    SCOPED_TRACE(units);
    std::vector<std::vector<double>> layers;
    {
      TProgramData project(tables, &host);
      project.SetUnits(units);
      FillLayers(project);
      // Methods 1 and 2 of the sand layer are checked by the layouts test; keep 3 here.
      project.FileName = Path("round.kd8d");
      project.Title = "Bridge pier \u00E9 7, boring B-2";
      project.KCYCL = 2;
      project.RCYCL = 0.75;
      project.PINC = 0.5;
      project.IMOD = 0;
      project.NLRFD = 1;
      project.IPENT = 1;
      project.IChart = 1;
      project.UseElevation = 1;
      project.ValElevation = 102.25;
      project.PrintTZCurves = 1;
      project.DSTART = 3;
      project.DIALIM = 5;
      project.RATIO = 2.5;
      project.BELANGL = 30;
      project.TOPLENG = 1.25;
      project.BS = 0.00005;
      project.EPILE = 3604996.3;
      project.WTD = 12.5;
      project.PD = 60;
      project.PDMIN = 20;
      project.PDINCR = 5;
      project.DIAMINCR = 0.5;
      project.NPOINTPD = 3;
      project.PDSETT = {0.2, 0.4, 0.6, 9, 9, 9, 9, 9, 9, 9};
      project.FST = 2;
      project.FSB = 2.75;
      project.TzDepths = {15, 33.3};
      project.Save();
      layers = LayerValues(project);
    }
    const QByteArray written = ReadFile("round.kd8d");
    EXPECT_TRUE(written.startsWith("Bridge pier \xE9 7, boring B-2\r\n"));
    EXPECT_NE(written.indexOf("\r\n20 5\r\n20 5 0.5 3\r\n0.2 0.4 0.6 \r\n"), -1);

    std::unique_ptr<TProgramData> read = Open("round.kd8d", 1);
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join("|").toStdString();
    EXPECT_EQ(read->Units(), units);
    EXPECT_EQ(read->Title, QString("Bridge pier \u00E9 7, boring B-2"));
    EXPECT_EQ(read->METHOD, 2);
    EXPECT_EQ(read->KCYCL, 2);
    EXPECT_EQ(read->RCYCL, 0.75);
    EXPECT_EQ(read->PINC, 0.5);
    EXPECT_EQ(read->IMOD, 0);
    EXPECT_EQ(read->NLRFD, 1);
    EXPECT_EQ(read->IPENT, 1);
    EXPECT_EQ(read->IChart, 1);
    EXPECT_EQ(read->UseElevation, 1);
    EXPECT_EQ(read->ValElevation, 102.25);
    EXPECT_EQ(read->PrintTZCurves, 1);
    EXPECT_EQ(read->DSTART, 3);
    EXPECT_EQ(read->DIALIM, 3);  // varied length: the maximum diameter is the minimum
    EXPECT_EQ(read->RATIO, 2.5);
    EXPECT_EQ(read->BELANGL, 30);
    EXPECT_EQ(read->TOPLENG, 1.25);
    EXPECT_EQ(read->BS, 0.00005);
    EXPECT_EQ(read->EPILE, 3604996.3);
    EXPECT_EQ(read->WTD, 12.5);
    EXPECT_EQ(read->PD, 60);
    EXPECT_EQ(read->LPD, 0);
    EXPECT_EQ(read->PDMIN, 20);
    EXPECT_EQ(read->PDINCR, 5);
    EXPECT_EQ(read->DIAMINCR, 0.5);
    EXPECT_EQ(read->NPOINTPD, 3);
    EXPECT_EQ(read->PDSETT[2], 0.6);
    EXPECT_EQ(read->PDSETT[3], units == 1 ? 0.75 : 0.75 / 39.37007874);  // defaults after the 3
    EXPECT_EQ(read->FST, 2);
    EXPECT_EQ(read->FSB, 2.75);
    EXPECT_EQ(read->TzDepths, (std::vector<double>{15, 33.3}));
    EXPECT_EQ(tables.D->Units(), units);
    // A layer's parameter grid shows the project's units, numbered with the layer.
    const TLayerParameterModel parameters(*read, 3);
    EXPECT_EQ(parameters.Table().Units(), units);
    EXPECT_EQ(parameters.Table().ID(), 4);
    // Sand keeps only the values of its method in the file.
    std::vector<std::vector<double>> expected = layers;
    for (int index : {6 + 3, 6 + 4, 6 + 8 + 3, 6 + 8 + 4})
      expected[0][static_cast<size_t>(index)] = 0;
    ExpectSameLayers(*read, expected);
    EXPECT_FALSE(host.changed);
    // Writing what was read gives the same file.
    read->Save();
    EXPECT_EQ(ReadFile("round.kd8d"), written);
  }
}

TEST_F(ProjectFileTest, SandMethodSelectsTheValuesWritten) {
  for (int method : {1, 2, 3, 0}) {
    TProgramData project(tables, &host);
    TProjectLayer& sand = project.SoilLayers[0];
    sand.sideFrictionMethod = {double(method), double(method)};
    sand.koCoefficient = {0.4, 1.4};
    sand.betaCoefficient = {0.6, 1.6};
    sand.exponentM = {0.8, 1.8};
    const std::string text = project.FileText();
    const char* values = method == 1 ? "0.4 1.4 " : method == 2 ? "0.6 1.6 " : "0.8 1.8 ";
    EXPECT_EQ(Line(text, 9), method == 1 ? "1 " : method == 2 ? "2 " : "3 ");
    EXPECT_EQ(Line(text, 10), values);
  }
}

TEST_F(ProjectFileTest, PreviousLayouts) {
  // 2012 layout: IMOD and NLRFD on the PINC line; sand rows carry an ignored fourth word and
  // the method picks Ko (1) or beta (any other).
  WriteFile("old2012.kdd",
            "Old project\r\n2 \r\n2 1 1 1 0 1\r\n1 1 0 0 0 0 25000000\r\n3 2 15 2.5 3\r\n"
            "1 5 \r\n0.0 18 30 99 10 0 0 0.8 0.7 \r\n0.0 19 32 99 12 0 0 0.8 0.7 \r\n2 \r\n"
            "0.3 0.35 \r\n"
            "1 8 \r\n0.0 18 30 99 10 0 0 \r\n0.0 19 32 99 12 0 0 \r\n1 \r\n0.45 0.5 \r\n"
            "2 12 \r\n9 17 0.0 50 4 0 0 \r\n9 17 0.0 60 5 0 0 \r\n0.55 0.5\r\n");
  std::unique_ptr<TProgramData> p = Open("old2012.kdd", 2);
  EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join("|").toStdString();
  EXPECT_EQ(p->Units(), 2);
  EXPECT_EQ(p->Yesnewversion, 1);
  EXPECT_EQ(p->IMOD, 0);
  EXPECT_EQ(p->NLRFD, 1);
  EXPECT_EQ(p->PD, 15);
  EXPECT_EQ(p->EPILE, 25000000);
  EXPECT_EQ(p->IPENT, 0);
  EXPECT_EQ(p->PrintTZCurves, 0);
  EXPECT_NEAR(p->PDSETT[0], 0.00254, 1e-12);
  EXPECT_NEAR(p->PDSETT[4], 0.0254, 1e-12);
  ASSERT_EQ(p->SoilLayers.size(), 3u);
  const TProjectLayer& sand = p->SoilLayers[0];
  EXPECT_EQ(sand.shearStrength[0], 0);  // interface angle not taken
  EXPECT_EQ(sand.blowCount[1], 12);
  EXPECT_EQ(sand.sideFrictionMethod[1], 2);
  EXPECT_EQ(sand.betaCoefficient[0], 0.3);  // method 2: beta
  EXPECT_EQ(sand.koCoefficient[0], 0);
  EXPECT_EQ(sand.lrfdSideFactor, 0.8);
  EXPECT_EQ(p->SoilLayers[1].koCoefficient[1], 0.5);  // method 1: Ko
  EXPECT_EQ(p->SoilLayers[1].lrfdSideFactor, 1.0);    // short rows: defaults kept
  const TProjectLayer& clay = p->SoilLayers[2];
  EXPECT_EQ(clay.shearStrength[1], 60);
  EXPECT_EQ(clay.alpha[0], 0.55);
  EXPECT_EQ(clay.Nc[0], 9);

  // 6.0 layout with a 4-word PINC line: IMOD 1, NLRFD 0.
  WriteFile("old60.kdd",
            "Older\r\n1 \r\n1 1 1 1\r\n2 0 0 0 0 0 4000000\r\n1 5 100 2.5 3\r\n"
            "2 30 \r\n9 120 0.0 1000 0 0 0 \r\n9 120 0.0 1500 0 0 0 \r\n0.55 0.5\r\n");
  p = Open("old60.kdd", 3);
  EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join("|").toStdString();
  EXPECT_EQ(p->IMOD, 1);
  EXPECT_EQ(p->NLRFD, 0);
  EXPECT_EQ(p->Yesnewversion, 0);
  EXPECT_EQ(p->LPD, 100);
  EXPECT_EQ(p->PD, 0);
  EXPECT_EQ(p->PDSETT[1], 0.25);
  EXPECT_EQ(p->SoilLayers[0].shearStrength[1], 1500);
  WriteFile("old60imod.kdd",
            "Older\r\n1 \r\n1 1 1 1 0\r\n2 0 0 0 0 0 4000000\r\n0 5 100 2.5 3\r\n");
  EXPECT_EQ(Open("old60imod.kdd", 3)->IMOD, 0);
}

TEST_F(ProjectFileTest, CurrentLayoutVariants) {
  // Line 3 of 10 words (no PrintTZCurves), an empty line 8 (no settlements), short row lines.
  WriteFile("variants.kd8d",
            "Variants\r\n1 \r\n2 1 1 1 1 2 0 1 0 0\r\n3 3 0 0 0 0 4000000\r\n2 5 40 2.5 3\r\n"
            "20 2 0.5 0\r\n\r\n"
            "8 10 \r\n120 20 0.5 0 0 \r\n125 25 0.6 0 0 \r\n"
            "9 50 \r\n120 20 0.5 0 0 0.9 0.8 \r\n125 25 0.6 0 0 0.9 0.8 \r\n");
  std::unique_ptr<TProgramData> p = Open("variants.kd8d", 1);
  EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join("|").toStdString();
  EXPECT_EQ(p->PrintTZCurves, 0);
  EXPECT_EQ(p->NPOINTPD, 0);
  EXPECT_EQ(p->PDSETT[0], 0.1);
  ASSERT_EQ(p->SoilLayers.size(), 2u);
  EXPECT_EQ(p->SoilLayers[0].lrfdSideFactor, 1.0);
  EXPECT_EQ(p->SoilLayers[1].lrfdTipFactor, 0.8);
  EXPECT_EQ(p->SoilLayers[1].blowCount[1], 25);
  // An empty line 8 is written back for no settlements.
  const std::string text = p->FileText();
  EXPECT_EQ(Line(text, 7), "");
  EXPECT_EQ(Line(text, 8), "8 10 ");

  // More than 10 settlements: the surplus is read and dropped.
  WriteFile("many.kd8d",
            "Many\r\n1 \r\n2 1 1 1 1 2 0 1 0 0 0\r\n3 3 0 0 0 0 4000000\r\n1 5 40 2.5 3\r\n"
            "20 2 0.5 12\r\n1 2 3 4 5 6 7 8 9 10 11 12 \r\n"
            "2 10 \r\n9 120 0.0 1000 0 0 0 1 1 \r\n9 120 0.0 1500 0 0 0 1 1 \r\n0.5 0.6\r\n");
  p = Open("many.kd8d", 1);
  EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join("|").toStdString();
  EXPECT_EQ(p->NPOINTPD, 10);
  EXPECT_EQ(p->PDSETT[9], 10);
  EXPECT_EQ(p->SoilLayers[0].code, 2);
  EXPECT_EQ(p->SoilLayers[0].alpha[1], 0.6);

  // The all-files filter reads a current file with the 2012 rules: words shift.
  WriteFile("shift.kd8d", "Shift\r\n1 \r\n2 1 1 1 0 1 0 0 0 0 0\r\n3 3 0 0 0 0 4000000\r\n");
  p = Open("shift.kd8d", 4);
  EXPECT_EQ(p->IMOD, 0);
  EXPECT_EQ(p->NLRFD, 1);
  EXPECT_EQ(p->DSTART, 0);  // word 7 of line 3
  EXPECT_EQ(p->EPILE, 3);   // word 2 of line 4
  EXPECT_EQ(p->FSB, 4000000);
}

TEST_F(ProjectFileTest, ReaderMessagesKeepWhatWasRead) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"T\r\n1 \r\n1 1 1 1 1 2 0 0 0 0 0\r\n3 3 x 0 0 0 0\r\n",
       "Error on Line 4 Item 3\rA floating point number was expected but not found."},
      {"T\r\n1 \r\n1 1 1 1 1 2 0 0 0 0 0\r\n3 3 0 0 0 0 0\r\n",
       "This file either invalid or incomplete."},
      {"T\r\n1 \r\n1 1.5 1 1 1 2 0 0 0 0 0\r\n",
       "Error on Line 3 Item 2\rAn integer was expected but not found."},
      {"T\r\n1 \r\n1 1 1 1 1 2 0 0 0 0 0\r\n3 3 0 0 0 0 0\r\n1 0 0 2.5 3\r\n\r\n",
       "Error on Line 6 Item 1\rAn integer was expected but not found."},
      {"", "This file either invalid or incomplete."},
  };
  for (const auto& c : cases) {
    host.messages.clear();
    WriteFile("broken.kd8d", c.text);
    std::unique_ptr<TProgramData> p = Open("broken.kd8d", 1);
    ASSERT_EQ(host.messages.size(), 1) << c.text;
    EXPECT_EQ(host.messages[0], c.message);
    EXPECT_FALSE(host.changed);
    EXPECT_EQ(p->SoilLayers.size(), 1u);  // brought to its minimum
  }
  // The first case kept the title, unit system and line 3.
  WriteFile("broken.kd8d", cases[0].text);
  std::unique_ptr<TProgramData> p = Open("broken.kd8d", 1);
  EXPECT_EQ(p->Title, "T");
  EXPECT_EQ(p->NLRFD, 2);
  EXPECT_EQ(p->DSTART, 3);
  EXPECT_EQ(p->DIALIM, 3);
  host.messages.clear();
  p = Open("missing.kd8d", 1);
  ASSERT_EQ(host.messages.size(), 1);
  EXPECT_TRUE(host.messages[0].contains("missing.kd8d"));
}

// Counts the tables cannot hold refuse the file when it is read, with the reason: more
// than 40 layers (41 full sand layers follow), more than 50 t-z depths, a negative count.
TEST_F(ProjectFileTest, CountsBeyondWhatTheTablesHoldAreRefused) {
  const QByteArray header = "T\r\n1 \r\n1 1 1 1 1 2 0 0 0 0 1\r\n3 3 0 0 0 0 0\r\n";
  const QByteArray sand =
      "1 5 \r\n0.0 120 30 0 10 0 0 1 1 \r\n0.0 120 30 0 10 0 0 1 1 \r\n"
      "1 \r\n0.4 0.4 \r\n";
  QByteArray layers41;
  for (int i = 0; i < 41; ++i) layers41 += sand;
  QByteArray depths51 = "51\r\n";
  for (int i = 0; i < 51; ++i) depths51 += "10\r\n";
  const struct {
    QByteArray text;
    const char* message;
  } cases[] = {
      {header + "41 0 100 2 3\r\n" + layers41,
       "Error on Line 5 Item 1\rThe project has 41 soil layers; from 0 to 40 are allowed."},
      {header + "-1 0 100 2 3\r\n",
       "Error on Line 5 Item 1\rThe project has -1 soil layers; from 0 to 40 are allowed."},
      {header + "1 0 100 2 3\r\n" + sand + depths51,
       "Error on Line 11 Item 1\rThe project has 51 depths of additional t-z curves; from 0 to "
       "50 are allowed."},
  };
  for (const auto& c : cases) {
    host.messages.clear();
    WriteFile("big.kd8d", c.text);
    std::unique_ptr<TProgramData> p = Open("big.kd8d", 1);
    EXPECT_EQ(host.messages, QStringList{c.message});
    EXPECT_LE(p->SoilLayers.size(), 40u);
    EXPECT_LE(p->TzDepths.size(), 50u);
  }
  // The 2012 layout is held to the same count.
  host.messages.clear();
  WriteFile("big.kdd", "T\r\n1 \r\n1 1 1 1 1 2\r\n3 3 0 0 0 0 0\r\n41 0 100 2 3\r\n" + layers41);
  std::unique_ptr<TProgramData> p = Open("big.kdd", 2);
  EXPECT_EQ(host.messages,
            QStringList{"Error on Line 5 Item 1\rThe project has 41 soil layers; from 0 to 40 "
                        "are allowed."});
  // Forty layers are read.
  host.messages.clear();
  QByteArray layers40;
  for (int i = 0; i < 40; ++i) layers40 += sand;
  WriteFile("forty.kd8d", header + "40 0 100 2 3\r\n" + layers40 + "1\r\n10\r\n");
  p = Open("forty.kd8d", 1);
  EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join("\n").toStdString();
  EXPECT_EQ(p->SoilLayers.size(), 40u);
}

// Saving a project opened through a symbolic link replaces the file the link leads to;
// the link stays a link.
TEST_F(ProjectFileTest, SaveThroughASymbolicLinkWritesItsTarget) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("store"));
  TProgramData project(tables, &host);
  project.FileName = Path("store/pier.kd8d");
  project.Save();
  ASSERT_TRUE(QFile::link(Path("store/pier.kd8d"), Path("pier-link.kd8d")));
  // A link to a link, and a link whose file does not exist yet.
  ASSERT_TRUE(QFile::link(Path("pier-link.kd8d"), Path("second-link.kd8d")));
  ASSERT_TRUE(QFile::link(Path("store/new.kd8d"), Path("new-link.kd8d")));
  for (const char* link : {"pier-link.kd8d", "second-link.kd8d", "new-link.kd8d"}) {
    SCOPED_TRACE(link);
    project.FileName = Path(link);
    project.Title = link;
    project.Save();
    EXPECT_TRUE(QFileInfo(Path(link)).isSymLink());
    EXPECT_TRUE(ReadFile(link).startsWith(QByteArray(link) + "\r\n"));
  }
  EXPECT_TRUE(ReadFile("store/pier.kd8d").startsWith("second-link.kd8d\r\n"));
  EXPECT_TRUE(ReadFile("store/new.kd8d").startsWith("new-link.kd8d\r\n"));
  EXPECT_EQ(QDir(Path("store")).entryList(QDir::Files), (QStringList{"new.kd8d", "pier.kd8d"}));
}

TEST_F(ProjectFileTest, SaveFailureKeepsFileAndChangedState) {
  TProgramData project(tables, &host);
  project.FileName = Path("kept.kd8d");
  project.Save();
  const QByteArray before = ReadFile("kept.kd8d");
  tables.D->SetChanged(true);
  project.Title = "Changed";
  project.FileName = Path("no/such/folder/x.kd8d");
  EXPECT_THROW(project.Save(), EInOutError);
  EXPECT_TRUE(tables.AnyChanged());
  EXPECT_EQ(ReadFile("kept.kd8d"), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.kd8d"});
}

TEST_F(ProjectFileTest, UnitSwitchConvertsFieldsAndTables) {
  TProgramData project(tables, &host);
  project.DSTART = 3;
  project.EPILE = 4000000;  // lb/in2... stored as entered in the field's units
  project.LPD = 500;
  project.ValElevation = 100;
  project.RATIO = 2;
  project.SoilLayers[0].bottom = 50;
  project.SoilLayers[0].unitWeight = {120, 125};  // lb/ft3
  project.SoilLayers[0].blowCount = {10, 12};     // no units
  project.SetUnits(2);
  EXPECT_EQ(host.refreshed, 1);
  EXPECT_NEAR(project.DSTART, 0.9144, 1e-9);
  EXPECT_NEAR(project.EPILE, 4000000 * 6.8947579, 1);
  EXPECT_NEAR(project.LPD, 500 * 8.8964430, 1e-5);
  EXPECT_NEAR(project.PDSETT[4], 0.0254, 1e-12);
  EXPECT_EQ(project.PDSETT[5], 1);  // beyond NPOINTPD: not converted
  EXPECT_NEAR(project.PINC, 0.3048, 1e-9);
  EXPECT_EQ(project.ValElevation, 100);
  EXPECT_EQ(project.RATIO, 2);
  EXPECT_NEAR(project.SoilLayers[0].bottom, 15.24, 1e-9);
  EXPECT_NEAR(project.SoilLayers[0].unitWeight[1], 125 * 0.1570875, 1e-5);  // kN/m3
  EXPECT_EQ(project.SoilLayers[0].blowCount, (kelda::EndPair{10, 12}));
  project.SetUnits(5);  // clamped to 2: nothing changes
  EXPECT_EQ(host.refreshed, 1);
  project.SetUnits(1);
  EXPECT_NEAR(project.DSTART, 3, 1e-12);
  EXPECT_NEAR(project.EPILE, 4000000, 1e-6);
  EXPECT_NEAR(project.LPD, 500, 1e-9);
  EXPECT_NEAR(project.PDSETT[0], 0.1, 1e-12);
  EXPECT_NEAR(project.SoilLayers[0].bottom, 50, 1e-12);
  EXPECT_NEAR(project.SoilLayers[0].unitWeight[0], 120, 1e-9);
  project.SetUnits(2);
  project.InitPDSET();
  EXPECT_NEAR(project.PDSETT[9], 0.0254, 1e-12);
}

TEST_F(ProjectFileTest, NewProjectAfterSiProjectStartsTablesInEnglish) {
  TProgramData si(tables, &host);
  si.SetUnits(2);
  TProgramData fresh(tables, &host);
  EXPECT_EQ(tables.D->Units(), 1);
  fresh.SoilLayers[0].bottom = 10;
  fresh.SetUnits(2);
  EXPECT_EQ(tables.D->Units(), 2);
  EXPECT_NEAR(fresh.SoilLayers[0].bottom, 3.048, 1e-9);
}

TEST_F(ProjectFileTest, DesignMethodShowsResistanceFactors) {
  TProgramData project(tables, &host);
  project.SetDesignMethod(1);
  EXPECT_TRUE(tables.D->GetColumn(kSideResistanceFactor)->Visible);
  EXPECT_TRUE(tables.D->Comments.endsWith("for for tip resistance in each layer."));
  project.SetDesignMethod(0);  // a 6.0 project: visibility kept
  EXPECT_TRUE(tables.D->GetColumn(kEndResistanceFactor)->Visible);
  project.SetDesignMethod(2);
  EXPECT_FALSE(tables.D->GetColumn(kEndResistanceFactor)->Visible);
  EXPECT_EQ(
      tables.D->Comments,
      QString("Max. Side Friction and Max. End Bearing:\r\u00B7 If entries are left as zero, the "
              "program assumes no limits in side friction and end bearing computed by the "
              "program."));
}

}  // namespace
