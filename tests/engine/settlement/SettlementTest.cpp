#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "run/Format.h"
#include "settlement/Settlement.h"

namespace kelda {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> readLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A run's files in a scratch folder that is the current directory.
class SettlementRun : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("kelda_settlement_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    previous_ = fs::current_path();
    fs::current_path(folder_);
    problem_.reset();
    problem_.EPILE = 3.6e6;
    openFiles();
  }
  void TearDown() override {
    fs::current_path(previous_);
    if (!std::getenv("KELDA_KEEP_TEST_FILES")) fs::remove_all(folder_);
  }
  void openFiles() {
    files_.report.create("run.kd8o");
    files_.plot.create("run.kd8p");
    files_.runtime.create("run.kd8r");
    files_.tzListing.create("run.kd8z");
    files_.qwListing.create("run.kd8w");
    files_.plotT.create("run.kd8t");
    files_.plotQ.create("run.kd8q");
    files_.plotL.create("run.kd8l");
    files_.chart.create("CHART.DAT");
  }
  void closeFiles() {
    for (TextOut* out :
         {&files_.report, &files_.plot, &files_.runtime, &files_.tzListing, &files_.qwListing,
          &files_.plotT, &files_.plotQ, &files_.plotL, &files_.chart}) {
      out->close();
    }
  }

  // A 3 ft shaft of 20 ft in one clay layer 0-40 ft with 0.5 tons/sq ft.
  static SettlementCase clayCase() {
    SettlementCase shaft;
    shaft.diameter = 3.0;
    shaft.baseDiameter = 3.0;
    shaft.length = 20.0;
    shaft.baseResistance = 50.0;
    shaft.sideResistance = 0.5 * 3.142 * 3.0 * 20.0;
    for (int l = 1; l <= 20; ++l) {
      shaft.rowLengths.push_back(l);
      shaft.rowUnitSide.push_back(0.5);
    }
    shaft.layers = {{kClay, 0.0, 40.0, 0.5, 0.5, 0.0}};
    return shaft;
  }

  fs::path folder_, previous_;
  Problem problem_;
  RunFiles files_;
};

TEST_F(SettlementRun, SoilBaseWritesEverySectionAndWorkFile) {
  const SettlementOutcome outcome = analyseSettlement(problem_, files_, clayCase());
  ASSERT_EQ(outcome.result, 0);
  EXPECT_FALSE(outcome.rockBase);
  EXPECT_EQ(problem_.currentLine, 3);
  writeSettlementPlotRecords(problem_, files_);
  finishSettlement(problem_, files_);
  closeFiles();

  const std::string report = readText("run.kd8o");
  EXPECT_NE(report.find("     AXIAL LOAD VS SETTLEMENT CURVES\n     " + std::string(31, '-')),
            std::string::npos);
  for (const char* heading :
       {"        RESULT FROM TREND (AVERAGED) LINE\n", "        RESULT FROM UPPER-BOUND LINE\n",
        "        RESULT FROM LOWER-BOUND LINE\n"}) {
    EXPECT_NE(report.find(heading), std::string::npos) << heading;
  }
  EXPECT_NE(report.find("           TON             IN.              TON            IN.\n"),
            std::string::npos);

  const auto plotT = readLines("run.kd8t");
  ASSERT_EQ(plotT.size(), 1u + 5u * 11u);
  EXPECT_EQ(plotT[0], " 5");
  EXPECT_EQ(plotT[1], "    1   10      0.00");
  EXPECT_EQ(readLines("run.kd8l").size(), 15u * 20u);
  const auto plotQ = readLines("run.kd8q");
  ASSERT_EQ(plotQ.size(), 11u);
  EXPECT_EQ(plotQ[0], "    1      3.00   10");
  EXPECT_EQ(readText("TZDIAM.DAT"), " 1\n");
  EXPECT_EQ(readLines("run.kd8p").size(), 45u);
  EXPECT_NE(readText("TZDATA.DAT").find("ASSUMED TIP MOVEMENT"), std::string::npos);
  const std::string tz = readText("run.kd8z");
  EXPECT_NE(tz.find("        TZ CURVE DATA\n"), std::string::npos);
  EXPECT_NE(tz.find("        SHAFT DIAMETER           =    3.0000  FT\n"), std::string::npos);
  EXPECT_NE(readText("run.kd8w").find("        VARIATION DIAMETER       =         1\n"),
            std::string::npos);
}

TEST_F(SettlementRun, LaterCasesWriteNoFirstCaseFiles) {
  // As after a first case in soil: its t-z counts and q-w block are written.
  problem_.tzCountsWritten = true;
  problem_.qwCurveBlocks = 1;
  SettlementCase shaft = clayCase();
  shaft.diameterIndex = 2;
  ASSERT_EQ(analyseSettlement(problem_, files_, shaft).result, 0);
  shaft.diameterIndex = 1;
  shaft.lengthIndex = 2;
  ASSERT_EQ(analyseSettlement(problem_, files_, shaft).result, 0);
  closeFiles();
  EXPECT_TRUE(readLines("run.kd8t").empty());
  EXPECT_TRUE(readLines("run.kd8l").empty());
  EXPECT_EQ(readLines("run.kd8q").size(), 11u);  // the second diameter of the first length
  EXPECT_EQ(readText("TZDIAM.DAT"), " 2\n");
}

TEST_F(SettlementRun, DefinedSettlementOnATrendPointRepeatsThatPoint) {
  problem_.IChart = 1;
  problem_.NPOINTPD = 1;
  // The second pass reads the trend head movements in report units; take the
  // head movement of the tenth tip movement from a first run.
  ASSERT_EQ(analyseSettlement(problem_, files_, clayCase()).result, 0);
  const settlement::TipStepResult tenth = problem_.settlementCurves[0][9];
  problem_.PDSETT = {tenth.topMovement};
  ASSERT_EQ(analyseSettlement(problem_, files_, clayCase()).result, 0);
  finishSettlement(problem_, files_);
  closeFiles();

  const std::string report = readText("run.kd8o");
  const size_t second = report.rfind("        RESULT FOR DEFINED SETTLEMENTS \n");
  ASSERT_NE(second, std::string::npos);
  const std::string row = scientificField(tenth.topLoad, 17, 4);
  EXPECT_NE(report.find(row, second), std::string::npos) << row;
  // The chart keeps the load at the middle of the top segment (lb).
  const double chart = problem_.chartLoad(0, 1, 1);
  EXPECT_LT(chart, tenth.topLoad * 2000.0);
  EXPECT_GT(chart, tenth.topLoad * 2000.0 * 0.9);
  EXPECT_NE(report.find("     DESIGN CHART CURVES"), std::string::npos);
  const auto plot = readLines("run.kd8p");
  ASSERT_EQ(plot.size(), 4u);
  EXPECT_EQ(plot[0], " 1 1 1");
  EXPECT_EQ(plot[2], "   36.0000");
  EXPECT_EQ(plot[3], " 240.0 " + freeValue(chart));
}

TEST_F(SettlementRun, ChartCountsCompletedCasesAndARockCaseCarriesNoLoad) {
  problem_.IChart = 1;
  problem_.NPOINTPD = 1;
  problem_.PDSETT = {0.1};
  ASSERT_EQ(analyseSettlement(problem_, files_, clayCase()).result, 0);
  // The second diameter (3.5 ft) ends in strong rock: its chart entry is 0.
  problem_.layers.resize(1);
  problem_.layers[0].code = kStrongRockSideAndEnd;
  problem_.layers[0].bottom = 40;
  problem_.layers[0].rockModulus = {1e5, 1e5};
  problem_.layers[0].RQD = {100, 100};
  problem_.layers[0].socketDiameter = {3, 3};
  SettlementCase rock = clayCase();
  rock.diameterIndex = 2;
  rock.diameter = 3.5;
  rock.layers = {{kStrongRockSideAndEnd, 0.0, 40.0, 0, 0, 300.0}};
  ASSERT_TRUE(analyseSettlement(problem_, files_, rock).rockBase);
  finishSettlement(problem_, files_);
  closeFiles();
  const auto plot = readLines("run.kd8p");
  ASSERT_EQ(plot.size(), 6u);
  EXPECT_EQ(plot[0], " 1 2 1");
  EXPECT_EQ(plot[2], "   36.0000");
  EXPECT_EQ(plot[3], " 240.0 " + freeValue(problem_.chartLoad(0, 1, 1)));
  EXPECT_GT(problem_.chartLoad(0, 1, 1), 0.0);
  EXPECT_EQ(plot[4], "   42.0000");
  EXPECT_EQ(plot[5], " 240.0 0.0");
}

TEST_F(SettlementRun, PlotSectionsStayReadableWhenRockAndSoilBasesAlternate) {
  // Diameters 1 and 3 of the first length end in strong rock, 2 and 4 in clay.
  problem_.PrintTZCurves = 1;
  problem_.tzDepths = {5.0};
  problem_.layers.resize(1);
  problem_.layers[0].code = kStrongRockSideAndEnd;
  problem_.layers[0].bottom = 40;
  problem_.layers[0].rockModulus = {1e5, 1e5};
  problem_.layers[0].RQD = {100, 100};
  problem_.layers[0].socketDiameter = {3, 3};
  for (int index = 1; index <= 4; ++index) {
    SettlementCase shaft = clayCase();
    shaft.diameterIndex = index;
    if (index % 2 == 1) shaft.layers = {{kStrongRockSideAndEnd, 0.0, 40.0, 0, 0, 300.0}};
    ASSERT_EQ(analyseSettlement(problem_, files_, shaft).result, 0);
  }
  closeFiles();
  // No t-z curves were listed: the additional and regular counts are 0.
  EXPECT_EQ(readLines("run.kd8t"), (std::vector<std::string>{" 0", " 0"}));
  // Two q-w blocks, and the diameter-count file says two.
  EXPECT_EQ(readText("TZDIAM.DAT"), " 2\n");
  const auto plotQ = readLines("run.kd8q");
  ASSERT_EQ(plotQ.size(), 22u);
  EXPECT_EQ(plotQ[0].substr(0, 5), "    2");
  EXPECT_EQ(plotQ[11].substr(0, 5), "    4");
}

TEST_F(SettlementRun, SiLoadDistributionKeepsMovementsInInches) {
  ASSERT_EQ(analyseSettlement(problem_, files_, clayCase()).result, 0);
  closeFiles();
  const auto english = readLines("run.kd8l");
  fs::remove("run.kd8l");
  problem_.reset();
  problem_.fUnits = 2;
  problem_.EPILE = 3.6e6 * 6.894;
  openFiles();
  ASSERT_EQ(analyseSettlement(problem_, files_, clayCase()).result, 0);
  closeFiles();
  const auto si = readLines("run.kd8l");
  ASSERT_EQ(si.size(), english.size());
  EXPECT_EQ(si[5].substr(26), english[5].substr(26));
  EXPECT_NE(si[5].substr(0, 13), english[5].substr(0, 13));
}

TEST_F(SettlementRun, AdditionalCurvesStandBeforeTheRegularOnes) {
  problem_.PrintTZCurves = 1;
  problem_.tzDepths = {5.0, 10.0, 15.0};
  ASSERT_EQ(analyseSettlement(problem_, files_, clayCase()).result, 0);
  closeFiles();
  const auto plotT = readLines("run.kd8t");
  ASSERT_EQ(plotT.size(), 1u + 3u * 11u + 1u + 5u * 11u);
  EXPECT_EQ(plotT[0], " 3");
  EXPECT_EQ(plotT[34], " 5");
  EXPECT_NE(readText("run.kd8o").find("     ADDITIONAL TZ CURVES"), std::string::npos);
}

TEST_F(SettlementRun, AdditionalCurveInALayerWithoutThicknessTakesItsCode) {
  // Gravel 10-10 ft between two clay layers extends to 0.1 inch below its top,
  // so a curve at 120.048 inches is a gravel curve: trend second point
  // t = 0.15 x fMax with fMax = 0.5 tons/sq ft = 0.5 x 2000 / 144 = 6.9444 psi,
  // t = 1.04167 psi at z = 0.001 x 36 = 0.036 inch (a clay curve would give
  // 0.51 x 6.9444 = 3.5417 psi).
  problem_.PrintTZCurves = 1;
  problem_.tzDepths = {10.004, 20.0};
  SettlementCase shaft = clayCase();
  shaft.layers = {{kClay, 0.0, 10.0, 0.5, 0.5, 0.0},
                  {kGravel, 10.0, 10.0, 0.0, 0.0, 0.0},
                  {kClay, 10.0, 40.0, 0.5, 0.5, 0.0}};
  ASSERT_EQ(analyseSettlement(problem_, files_, shaft).result, 0);
  closeFiles();
  const auto plotT = readLines("run.kd8t");
  ASSERT_GT(plotT.size(), 4u);
  std::istringstream point(plotT[3]);
  double t = 0.0, z = 0.0;
  point >> t >> z;
  EXPECT_NEAR(t, 0.15 * 0.5 * 2000.0 / 144.0, 1e-8);
  EXPECT_NEAR(z, 0.036, 1e-12);
}

TEST_F(SettlementRun, AdditionalCurveBelowTheProfileEndsAfterTheTrendCall) {
  problem_.PrintTZCurves = 1;
  problem_.tzDepths = {50.0};
  const SettlementOutcome outcome = analyseSettlement(problem_, files_, clayCase());
  EXPECT_EQ(outcome.result, 2);
  closeFiles();
  const std::string report = readText("run.kd8o");
  EXPECT_NE(report.find("THE VALUE OF X = 0.600E+03 IS BEYOND"), std::string::npos);
  EXPECT_NE(report.find("RESULT FROM TREND (AVERAGED) LINE"), std::string::npos);
  EXPECT_EQ(report.find("RESULT FROM UPPER-BOUND LINE"), std::string::npos);
  // The run ends here, so the scratch listing of the trend call is final.
  EXPECT_NE(readText("TZDATA.DAT").find("ASSUMED TIP MOVEMENT"), std::string::npos);
}

TEST_F(SettlementRun, StrongRockBaseGivesOneCurve) {
  problem_.layers.resize(1);
  SoilLayer& rock = problem_.layers[0];
  rock.code = kStrongRockSideAndEnd;
  rock.bottom = 40;
  rock.rockModulus = {1e5, 1e5};
  rock.RQD = {100, 100};
  rock.socketDiameter = {3, 3};
  SettlementCase shaft = clayCase();
  shaft.layers = {{kStrongRockSideAndEnd, 0.0, 40.0, 0, 0, 300.0}};
  shaft.baseResistance = 500;
  const SettlementOutcome outcome = analyseSettlement(problem_, files_, shaft);
  EXPECT_TRUE(outcome.rockBase);
  EXPECT_DOUBLE_EQ(outcome.baseDiameter, 3.0);
  EXPECT_EQ(problem_.currentLine, 1);
  writeSettlementPlotRecords(problem_, files_);
  closeFiles();
  EXPECT_EQ(readLines("run.kd8p").size(), 15u);
  const std::string report = readText("run.kd8o");
  EXPECT_NE(report.find("LOAD SETTLEMENT RELATIONSHIP"), std::string::npos);
  EXPECT_NE(report.find("                         TONS             IN.       \n"),
            std::string::npos);
}

}  // namespace
}  // namespace kelda
