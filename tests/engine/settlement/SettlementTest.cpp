#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "run/Format.h"
#include "run/Outputs.h"
#include "settlement/Settlement.h"
#include "settlement/SettlementReport.h"

namespace kelda {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Cases analysed one after the other as a run analyses them, each written as
// the run writes it.
class SettlementCases : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void reset() {
    results_ = Results{};
    results_.problem.EPILE = 3.6e6;
    out_ = RunOutputs{};
    run_.emplace(results_.cases, false);
  }

  // The load-settlement analysis of one more case, and its sections.
  SettlementOutcome analyseSettlement(const SettlementCase& shaft) {
    CaseResult& c = results_.cases.emplace_back();
    c.number = static_cast<int>(results_.cases.size());
    c.diameterCase = shaft.diameterIndex;
    c.lengthCase = shaft.lengthIndex;
    c.shaft.stemDiameter = shaft.diameter;
    c.shaft.baseDiameter = shaft.baseDiameter;
    CapacityRow row;
    row.length = shaft.length;
    c.rows = {row};
    c.tipLayer = static_cast<int>(shaft.layers.size()) - 1;
    const SettlementOutcome outcome = run_->analyse(problem(), shaft);
    writeCaseSettlement(results_, c, out_);
    return outcome;
  }
  // As the run ends: the design charts and the listing of the last call.
  void finishSettlement() {
    results_.completed = true;
    if (problem().IChart > 0) results_.designChart = run_->designChart(problem());
    results_.lastLoadTransfer = run_->lastCall();
    writeDesignCharts(results_, out_);
    writeLoadTransferListing(results_, out_);
  }

  Problem& problem() { return results_.problem; }
  const CaseResult& lastCase() const { return results_.cases.back(); }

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

  Results results_;
  std::optional<SettlementRun> run_;
  RunOutputs out_;
};

TEST_F(SettlementCases, SoilBaseWritesEverySectionAndWorkFile) {
  const SettlementOutcome outcome = analyseSettlement(clayCase());
  ASSERT_EQ(outcome.result, 0);
  EXPECT_FALSE(outcome.rockBase);
  EXPECT_EQ(lastCase().settlementMethod, SettlementMethod::kLoadTransfer);
  EXPECT_EQ(lastCase().curves.size(), 3u);
  finishSettlement();

  const std::string report = out_.report.str();
  EXPECT_NE(report.find("     AXIAL LOAD VS SETTLEMENT CURVES\n     " + std::string(31, '-')),
            std::string::npos);
  for (const char* heading :
       {"        RESULT FROM TREND (AVERAGED) LINE\n", "        RESULT FROM UPPER-BOUND LINE\n",
        "        RESULT FROM LOWER-BOUND LINE\n"}) {
    EXPECT_NE(report.find(heading), std::string::npos) << heading;
  }
  EXPECT_NE(report.find("           TON             IN.              TON            IN.\n"),
            std::string::npos);

  const auto plotT = linesOf(out_.plotT.str());
  ASSERT_EQ(plotT.size(), 1u + 5u * 11u);
  EXPECT_EQ(plotT[0], " 5");
  EXPECT_EQ(plotT[1], "    1   10      0.00");
  EXPECT_EQ(linesOf(out_.plotL.str()).size(), 15u * 20u);
  const auto plotQ = linesOf(out_.plotQ.str());
  ASSERT_EQ(plotQ.size(), 11u);
  EXPECT_EQ(plotQ[0], "    1      3.00   10");
  EXPECT_EQ(diameterCountText(out_), " 1\n");
  EXPECT_NE(out_.loadTransferListing.str().find("ASSUMED TIP MOVEMENT"), std::string::npos);
  const std::string tz = out_.tzListing.str();
  EXPECT_NE(tz.find("        TZ CURVE DATA\n"), std::string::npos);
  EXPECT_NE(tz.find("        SHAFT DIAMETER           =    3.0000  FT\n"), std::string::npos);
  EXPECT_NE(out_.qwListing.str().find("        VARIATION DIAMETER       =         1\n"),
            std::string::npos);
}

TEST_F(SettlementCases, LaterCasesWriteNoFirstCaseFiles) {
  // As after a first case in soil: its t-z counts and q-w block are written.
  out_.tzCountsWritten = true;
  out_.qwCurveBlocks = 1;
  SettlementCase shaft = clayCase();
  shaft.diameterIndex = 2;
  ASSERT_EQ(analyseSettlement(shaft).result, 0);
  shaft.diameterIndex = 1;
  shaft.lengthIndex = 2;
  ASSERT_EQ(analyseSettlement(shaft).result, 0);
  EXPECT_TRUE(linesOf(out_.plotT.str()).empty());
  EXPECT_TRUE(linesOf(out_.plotL.str()).empty());
  EXPECT_EQ(linesOf(out_.plotQ.str()).size(), 11u);  // the second diameter of the first length
  EXPECT_EQ(diameterCountText(out_), " 2\n");
}

TEST_F(SettlementCases, DefinedSettlementOnATrendPointRepeatsThatPoint) {
  problem().IChart = 1;
  // The second pass reads the trend head movements in report units; take the
  // head movement of the tenth tip movement from a first run.
  ASSERT_EQ(analyseSettlement(clayCase()).result, 0);
  const LoadSettlementPoint tenth = lastCase().curves[0][9];
  problem().PDSETT = {tenth.topMovement};
  ASSERT_EQ(analyseSettlement(clayCase()).result, 0);
  finishSettlement();

  const std::string report = out_.report.str();
  const size_t second = report.rfind("        RESULT FOR DEFINED SETTLEMENTS \n");
  ASSERT_NE(second, std::string::npos);
  const std::string row = scientificField(tenth.topLoad, 17, 4);
  EXPECT_NE(report.find(row, second), std::string::npos) << row;
  // The chart keeps the load at the middle of the top segment (lb).
  const double chart = results_.designChart.headLoads[0][0][0];
  EXPECT_LT(chart, tenth.topLoad * 2000.0);
  EXPECT_GT(chart, tenth.topLoad * 2000.0 * 0.9);
  EXPECT_NE(report.find("     DESIGN CHART CURVES"), std::string::npos);
  const auto plot = linesOf(out_.plot.str());
  ASSERT_EQ(plot.size(), 4u);
  EXPECT_EQ(plot[0], " 1 1 1");
  EXPECT_EQ(plot[2], "   36.0000");
  EXPECT_EQ(plot[3], " 240.0 " + freeValue(chart));
}

TEST_F(SettlementCases, ChartCountsCompletedCasesAndARockCaseCarriesNoLoad) {
  problem().IChart = 1;
  problem().PDSETT = {0.1};
  ASSERT_EQ(analyseSettlement(clayCase()).result, 0);
  // The second diameter (3.5 ft) ends in strong rock: its chart entry is 0.
  problem().layers.resize(1);
  problem().layers[0].code = kStrongRockSideAndEnd;
  problem().layers[0].bottom = 40;
  problem().layers[0].rockModulus = {1e5, 1e5};
  problem().layers[0].RQD = {100, 100};
  problem().layers[0].socketDiameter = {3, 3};
  SettlementCase rock = clayCase();
  rock.diameterIndex = 2;
  rock.diameter = 3.5;
  rock.layers = {{kStrongRockSideAndEnd, 0.0, 40.0, 0, 0, 300.0}};
  ASSERT_TRUE(analyseSettlement(rock).rockBase);
  finishSettlement();
  const auto plot = linesOf(out_.plot.str());
  ASSERT_EQ(plot.size(), 6u);
  EXPECT_EQ(plot[0], " 1 2 1");
  EXPECT_EQ(plot[2], "   36.0000");
  EXPECT_EQ(plot[3], " 240.0 " + freeValue(results_.designChart.headLoads[0][0][0]));
  EXPECT_GT(results_.designChart.headLoads[0][0][0], 0.0);
  EXPECT_EQ(plot[4], "   42.0000");
  EXPECT_EQ(plot[5], " 240.0 0.0");
}

TEST_F(SettlementCases, PlotSectionsStayReadableWhenRockAndSoilBasesAlternate) {
  // Diameters 1 and 3 of the first length end in strong rock, 2 and 4 in clay.
  problem().PrintTZCurves = 1;
  problem().tzDepths = {5.0};
  problem().layers.resize(1);
  problem().layers[0].code = kStrongRockSideAndEnd;
  problem().layers[0].bottom = 40;
  problem().layers[0].rockModulus = {1e5, 1e5};
  problem().layers[0].RQD = {100, 100};
  problem().layers[0].socketDiameter = {3, 3};
  for (int index = 1; index <= 4; ++index) {
    SettlementCase shaft = clayCase();
    shaft.diameterIndex = index;
    if (index % 2 == 1) shaft.layers = {{kStrongRockSideAndEnd, 0.0, 40.0, 0, 0, 300.0}};
    ASSERT_EQ(analyseSettlement(shaft).result, 0);
  }
  // No t-z curves were listed: the additional and regular counts are 0.
  EXPECT_EQ(linesOf(out_.plotT.str()), (std::vector<std::string>{" 0", " 0"}));
  // Two q-w blocks, and the diameter-count file says two.
  EXPECT_EQ(diameterCountText(out_), " 2\n");
  const auto plotQ = linesOf(out_.plotQ.str());
  ASSERT_EQ(plotQ.size(), 22u);
  EXPECT_EQ(plotQ[0].substr(0, 5), "    2");
  EXPECT_EQ(plotQ[11].substr(0, 5), "    4");
}

TEST_F(SettlementCases, SiLoadDistributionKeepsMovementsInInches) {
  ASSERT_EQ(analyseSettlement(clayCase()).result, 0);
  const auto english = linesOf(out_.plotL.str());
  reset();
  problem().fUnits = 2;
  problem().EPILE = 3.6e6 * 6.894;
  ASSERT_EQ(analyseSettlement(clayCase()).result, 0);
  const auto si = linesOf(out_.plotL.str());
  ASSERT_EQ(si.size(), english.size());
  EXPECT_EQ(si[5].substr(26), english[5].substr(26));
  EXPECT_NE(si[5].substr(0, 13), english[5].substr(0, 13));
}

TEST_F(SettlementCases, AdditionalCurvesStandBeforeTheRegularOnes) {
  problem().PrintTZCurves = 1;
  problem().tzDepths = {5.0, 10.0, 15.0};
  ASSERT_EQ(analyseSettlement(clayCase()).result, 0);
  const auto plotT = linesOf(out_.plotT.str());
  ASSERT_EQ(plotT.size(), 1u + 3u * 11u + 1u + 5u * 11u);
  EXPECT_EQ(plotT[0], " 3");
  EXPECT_EQ(plotT[34], " 5");
  EXPECT_NE(out_.report.str().find("     ADDITIONAL TZ CURVES"), std::string::npos);
}

TEST_F(SettlementCases, AdditionalCurveInALayerWithoutThicknessTakesItsCode) {
  // Gravel 10-10 ft between two clay layers extends to 0.1 inch below its top,
  // so a curve at 120.048 inches is a gravel curve: trend second point
  // t = 0.15 x fMax with fMax = 0.5 tons/sq ft = 0.5 x 2000 / 144 = 6.9444 psi,
  // t = 1.04167 psi at z = 0.001 x 36 = 0.036 inch (a clay curve would give
  // 0.51 x 6.9444 = 3.5417 psi).
  problem().PrintTZCurves = 1;
  problem().tzDepths = {10.004, 20.0};
  SettlementCase shaft = clayCase();
  shaft.layers = {{kClay, 0.0, 10.0, 0.5, 0.5, 0.0},
                  {kGravel, 10.0, 10.0, 0.0, 0.0, 0.0},
                  {kClay, 10.0, 40.0, 0.5, 0.5, 0.0}};
  ASSERT_EQ(analyseSettlement(shaft).result, 0);
  const auto plotT = linesOf(out_.plotT.str());
  ASSERT_GT(plotT.size(), 4u);
  std::istringstream point(plotT[3]);
  double t = 0.0, z = 0.0;
  point >> t >> z;
  EXPECT_NEAR(t, 0.15 * 0.5 * 2000.0 / 144.0, 1e-8);
  EXPECT_NEAR(z, 0.036, 1e-12);
}

TEST_F(SettlementCases, AdditionalCurveBelowTheProfileEndsAfterTheTrendCall) {
  problem().PrintTZCurves = 1;
  problem().tzDepths = {50.0};
  const SettlementOutcome outcome = analyseSettlement(clayCase());
  EXPECT_EQ(outcome.result, 2);
  const std::string report = out_.report.str();
  EXPECT_NE(report.find("THE VALUE OF X = 0.600E+03 IS BEYOND"), std::string::npos);
  EXPECT_NE(report.find("RESULT FROM TREND (AVERAGED) LINE"), std::string::npos);
  EXPECT_EQ(report.find("RESULT FROM UPPER-BOUND LINE"), std::string::npos);
  // The run ends here, so the scratch listing of the trend call is final.
  results_.lastLoadTransfer = run_->lastCall();
  writeLoadTransferListing(results_, out_);
  EXPECT_NE(out_.loadTransferListing.str().find("ASSUMED TIP MOVEMENT"), std::string::npos);
}

TEST_F(SettlementCases, StrongRockBaseGivesOneCurve) {
  problem().layers.resize(1);
  SoilLayer& rock = problem().layers[0];
  rock.code = kStrongRockSideAndEnd;
  rock.bottom = 40;
  rock.rockModulus = {1e5, 1e5};
  rock.RQD = {100, 100};
  rock.socketDiameter = {3, 3};
  SettlementCase shaft = clayCase();
  shaft.layers = {{kStrongRockSideAndEnd, 0.0, 40.0, 0, 0, 300.0}};
  shaft.baseResistance = 500;
  const SettlementOutcome outcome = analyseSettlement(shaft);
  EXPECT_TRUE(outcome.rockBase);
  EXPECT_DOUBLE_EQ(outcome.baseDiameter, 3.0);
  EXPECT_EQ(lastCase().curves.size(), 1u);
  const std::string report = out_.report.str();
  EXPECT_NE(report.find("LOAD SETTLEMENT RELATIONSHIP"), std::string::npos);
  EXPECT_NE(report.find("                         TONS             IN.       \n"),
            std::string::npos);
}

}  // namespace
}  // namespace kelda
