#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "capacity/CapacityReport.h"
#include "capacity/Sweep.h"
#include "run/Outputs.h"

namespace kelda {
namespace {

namespace fs = std::filesystem;

// The text one file of the run received.
struct Captured {
  std::string text;
  const std::string& str() const { return text; }
};

// Runs the sweep and writes its sections, in a scratch folder, keeping the
// report, the run notes, the plot data and the console.
class SweepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kelda-sweep-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    previous_ = fs::current_path();
    fs::current_path(folder_);
    p.METHOD = 2;
    p.PINC = 1.0;
    p.FST = 2.0;
    p.FSB = 3.0;
    p.DSTART = 3.0;
    p.DIALIM = 3.0;
    p.EPILE = 4.0e6;
    p.WTD = 100.0;
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }

  SoilLayer& addLayer(int code, double bottom, double gamma = 120.0) {
    SoilLayer layer;
    layer.code = code;
    layer.top = p.layers.empty() ? 0.0 : p.layers.back().bottom;
    layer.bottom = bottom;
    layer.unitWeight = {gamma, gamma};
    layer.maxSideResistance = 1e10;
    layer.maxEndBearing = 1e10;
    layer.lrfdSideFactor = 1.0;
    layer.lrfdTipFactor = 1.0;
    p.layers.push_back(layer);
    return p.layers.back();
  }
  SoilLayer& addClay(double bottom, double cuTop, double cuBottom) {
    SoilLayer& clay = addLayer(kClay, bottom);
    clay.shearStrength = {cuTop, cuBottom};
    clay.workingAlpha = {0.55, 0.55};
    clay.Nc = {9.0, 9.0};
    return clay;
  }

  int run() {
    Results results;
    results.problem = p;
    runCapacitySweep(p, results);
    RunOutputs out;
    writeSweepOutputs(results, out);
    report.text = out.report.str();
    runtime.text = out.runtime.str();
    plot.text = out.plot.str();
    console.text = out.console.str();
    return results.code;
  }

  // The lines of the report that are rows of the results table (length first).
  std::vector<std::string> reportLines() {
    std::vector<std::string> lines;
    std::istringstream in(report.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  bool reportHas(const std::string& line) {
    for (const std::string& l : reportLines())
      if (l == line) return true;
    return false;
  }

  Problem p;
  Captured report, runtime, plot, console;
  fs::path folder_, previous_;
};

TEST_F(SweepTest, ClayDesignDepthByHand) {
  addClay(40.0, 1000.0, 1000.0);
  p.PD = 21.0;
  p.PINC = 7.0;
  EXPECT_EQ(run(), 0);
  if (getenv("DUMP"))
    std::cout << report.str() << "=====\n" << runtime.str() << "=====\n" << plot.str();
  // Side: alpha 0.55 x cu 0.5 tons/sq ft = 0.275 tons/sq ft over pi D = 9.426 ft:
  // QS(21) = 21 x 2.59215 = 54.44 tons. Base: Nc 9 x 0.5 x Ab 7.0695 = 31.81 tons
  // at every step, so the weighted mean is the same. QU 86.25, QBD = 54.44 +
  // 31.81 / 3 = 65.04, QDN = 54.44 / 2 + 31.81 / 3 = 37.82; volume 21 x 0.7855 x
  // 9 / 27 = 5.50 cu yd; QU / volume 15.69.
  EXPECT_TRUE(
      reportHas("     21.0     5.50    54.44    31.81    86.25    65.04    37.82     15.69"))
      << report.str();
  EXPECT_TRUE(
      reportHas("      7.0     1.83    18.15    31.81    49.96    28.75    19.68     27.26"));
  // The plot records: 3 integers, the fixed rows, 21 rows of two lines.
  const std::string plotText = plot.str();
  EXPECT_EQ(plotText.substr(0, plotText.find('\n')), " 1 23 3");
  EXPECT_NE(
      plotText.find("   0.0  0.0  0.0  0.0  0.0 0.0  0.0  \n  0.100E+01   0.0   0.0  0.0 0.0  "
                    "0.0  0.0 \n"),
      std::string::npos);
  EXPECT_NE(plotText.find("  0.210E+02  0.544E+02  0.318E+02  0.862E+02  0.272E+02\n"
                          "  0.106E+02  0.378E+02\n"),
            std::string::npos);
}

TEST_F(SweepTest, DesignLoadFindsTheFirstLengthAboveIt) {
  addClay(40.0, 1000.0, 1000.0);
  p.METHOD = 1;
  // QDN(L) = 2.59215 L / 2 + 31.81275 / 3 = 1.296075 L + 10.60425: 28.75 at 14 ft,
  // 30.05 at 15 ft.
  p.LPD = 30.0;
  EXPECT_EQ(run(), 0);
  const std::string text = report.str();
  const size_t row = text.find("\n     15.0 ");
  ASSERT_NE(row, std::string::npos) << text;
  EXPECT_EQ(text.substr(row + 1, 27), "     15.0     3.93    38.88");
  EXPECT_EQ(text.substr(row + 1 + 45, 18), "    49.49    30.05");
  EXPECT_EQ(report.str().find("     16.0 "), std::string::npos);
  EXPECT_EQ(report.str().find("NEED ANOTHER SOIL LAYER"), std::string::npos);
}

TEST_F(SweepTest, DesignLoadNeverReachedNeedsAnotherLayer) {
  addClay(40.0, 1000.0, 1000.0);
  p.METHOD = 1;
  p.LPD = 1000.0;
  p.PINC = 10.0;
  EXPECT_EQ(run(), 7);
  // Lengths 1 to 33 ft leave two diameters (6 ft) of soil below the base, then
  // the rows at every 10 ft follow, then the note.
  EXPECT_NE(report.str().find("\n     33.0 "), std::string::npos);
  EXPECT_EQ(report.str().find("\n     34.0 "), std::string::npos);
  const std::string note = "\n\n   *********** NEED ANOTHER SOIL LAYER ************\n";
  EXPECT_NE(report.str().find("\n     30.0 "), report.str().rfind("\n     30.0 "));
  EXPECT_NE(report.str().find(note), std::string::npos);
  EXPECT_NE(runtime.str().find(note), std::string::npos);
  EXPECT_TRUE(plot.str().empty());
}

TEST_F(SweepTest, BaseAveragedOverTwoDiametersBelowTheTip) {
  // cu grows 100 lb/sq ft per foot: the base of a 4 ft shaft at 10 ft averages
  // the eight steps ending at 11 .. 18 ft with weights 0, .15, .3, .45, .6, .55,
  // .5, .45 (sum 3): mean cu = (3 x 2100 + 100 x 13.4) / 3 = 2546.67 lb/sq ft,
  // QB = 9 x 1.27333 x 12.568 = 144.03 tons.
  addClay(40.0, 1000.0, 5000.0);
  p.DSTART = p.DIALIM = 4.0;
  p.PD = 10.0;
  p.PINC = 10.0;
  EXPECT_EQ(run(), 0);
  const std::string text = report.str();
  const size_t row = text.find("\n     10.0 ");
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(text.substr(row + 1 + 27, 9), "   144.03") << text.substr(row, 90);
}

TEST_F(SweepTest, UpliftCarriesTheShaftWeight) {
  addClay(40.0, 1000.0, 1000.0);
  p.KCYCL = 2;
  p.RCYCL = 0.7;
  p.WTD = 5.0;
  p.PD = 20.0;
  p.PINC = 20.0;
  EXPECT_EQ(run(), 0);
  // QS = 0.55 x 0.35 x 9.426 x 20 = 36.29; WT = 5.23667 x 4050 / 2000 - 0.02450448
  // x 9 x 15 ft below the water = 7.30; FSB becomes 1: QBD = QU = 43.59,
  // QDN = 18.15 + 7.30 = 25.44.
  EXPECT_TRUE(
      reportHas("     20.0     5.24    36.29     7.30    43.59    43.59    25.44      8.32"))
      << report.str();
  EXPECT_TRUE(
      reportHas("     LENGTH  VOLUME     QS      WT      QU       QBD      QDN      "
                "QU/VOLUME"));
}

TEST_F(SweepTest, LrfdFactorsSideByLayerAndBaseByTipLayer) {
  SoilLayer& clay = addClay(40.0, 1000.0, 1000.0);
  clay.lrfdSideFactor = 0.45;
  clay.lrfdTipFactor = 0.4;
  p.NLRFD = 1;
  p.PD = 21.0;
  p.PINC = 21.0;
  EXPECT_EQ(run(), 0);
  // LRFD QS = 0.45 x 54.44 = 24.50, LRFD QB = 0.4 x 31.81 = 12.73, LRFD QU 37.22.
  EXPECT_TRUE(
      reportHas("     21.0     5.50    54.44    31.81    86.25    24.50    12.73     37.22"))
      << report.str();
  EXPECT_TRUE(
      reportHas("     LENGTH  VOLUME     QS      QB      QU     LRFD QS  LRFD QB   LRFD QU"));
  EXPECT_TRUE(
      reportHas("      (FT)   (CU.YDS) (TONS)   (TONS)  (TONS)   (TONS)   (TONS)    (TONS)"));
  EXPECT_NE(plot.str().find("  0.210E+02  0.544E+02  0.318E+02  0.862E+02  0.245E+02\n"
                            "  0.127E+02  0.372E+02\n"),
            std::string::npos);
}

TEST_F(SweepTest, SandBetaWithShallowBaseReduction) {
  SoilLayer& sand = addLayer(kSand, 50.0);
  sand.sandMethod = kBetaMethod;
  sand.methodParameter = {0.5, 0.5};
  sand.blowCount = {40.0, 40.0};
  sand.frictionAngle = {35.0, 35.0};
  sand.interfaceAngle = {35.0, 35.0};
  p.PD = 20.0;
  p.PINC = 20.0;
  EXPECT_EQ(run(), 0);
  // Side per foot 0.5 x (120 z - 60) / 2000 x 9.426: QS(20) = 6.0 x 9.426 = 56.56.
  // Base q = 0.6 x 40 = 24 tons/sq ft x 7.0695, times z / 30 above ten base
  // diameters; over the steps ending at 21 .. 26 ft with weights 0, .2, .4,
  // .6, .5333, .4667 the mean z is 24.303: QB = 169.668 x 24.303 / 30 = 137.45.
  const std::string text = report.str();
  const size_t row = text.find("\n     20.0 ");
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(text.substr(row + 1, 45), "     20.0     5.24    56.56   137.45   194.00");
}

TEST_F(SweepTest, StrongRockSocketBelowClay) {
  addClay(10.0, 1000.0, 1000.0);
  SoilLayer& rock = addLayer(kStrongRockSideAndEnd, 40.0);
  rock.rockStrength = {28800.0, 28800.0};
  rock.concreteStrength = {576000.0, 576000.0};
  rock.socketDiameter = {3.0, 3.0};
  p.PD = 20.0;
  p.PINC = 5.0;
  EXPECT_EQ(run(), 0);
  // Rock side 0.15 x 28800 / 2000 = 2.16 tons/sq ft over pi x 3: QS(20) = 10 x
  // 2.59215 + 10 x 20.36016 = 229.52. Base 14.4 x 2.3562 x 9 x 0.3 = 91.61 tons.
  const std::string text = report.str();
  size_t row = text.find("\n     20.0 ");
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(text.substr(row + 1, 36), "     20.0     5.24   229.52    91.61");
  // At 5 ft the zone below the base (6 .. 11 ft) ends in rock: the rock step
  // counts with the clay value above it, 31.81 tons.
  row = text.find("\n      5.0 ");
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(text.substr(row + 1 + 27, 9), "    31.81");
}

TEST_F(SweepTest, NoSideResistanceWhereTheEffectiveStressIsNegative) {
  // Rock carries no unit weight: under 30 ft of it with the water table at the
  // surface the effective stress is -62.4 x 30 lb/sq ft, and it stays negative
  // through the 30 ft of soil below (57.6 lb/sq ft a foot). Every cohesionless
  // side method gives no side resistance there, instead of lowering QS.
  struct Method {
    int code, sandMethod;
  };
  for (const Method m : {Method{kSand, kKoMethod}, Method{kSand, kBetaMethod},
                         Method{kSand, kKulhawyChenMethod}, Method{kGravellySand, kBetaMethod},
                         Method{kGravel, kBetaMethod}}) {
    p.layers.clear();
    SoilLayer& rock = addLayer(kStrongRockSideAndEnd, 30.0, 0.0);
    rock.rockStrength = {28800.0, 28800.0};
    rock.concreteStrength = {576000.0, 576000.0};
    SoilLayer& soil = addLayer(m.code, 60.0);
    soil.sandMethod = m.sandMethod;
    soil.frictionAngle = soil.interfaceAngle = {35.0, 35.0};
    soil.blowCount = {30.0, 30.0};
    soil.methodParameter = {0.5, 0.5};
    p.WTD = 0.0;
    p.PD = 50.0;
    Results results;
    runCapacitySweep(p, results);
    ASSERT_EQ(results.code, 0);
    const std::vector<CapacityRow>& rows = results.cases[0].rows;
    ASSERT_EQ(rows.back().length, 50.0);
    // 30 ft of rock at 0.15 x 28800 / 2000 = 2.16 tons/sq ft over pi x 3 ft.
    EXPECT_NEAR(rows.back().side, 30 * 2.16 * 3.142 * 3, 1e-9) << m.code << " " << m.sandMethod;
    for (const CapacityRow& row : rows) EXPECT_GE(row.unitSide, 0.0) << row.length;
  }
}

TEST_F(SweepTest, StepBelowItsLayersBottomResistsNothingRatherThanPulling) {
  // Clay to 12 ft with alpha 0.6 at its top and 0 at its bottom, under an
  // ignored top portion of 10.5 ft: the steps end at 11.5 and 12.5 ft, and
  // the second, computed with the clay's values continued past its bottom,
  // has alpha 0.6 - 0.6 x 12.5 / 12 = -0.025. It carries no side resistance.
  SoilLayer& clay = addClay(12.0, 2000.0, 2000.0);
  clay.workingAlpha = {0.6, 0.0};
  addClay(60.0, 2000.0, 2000.0);
  p.TOPLENG = 10.5;
  p.PD = 20.0;
  Results results;
  runCapacitySweep(p, results);
  ASSERT_EQ(results.code, 0);
  const std::vector<CapacityRow>& rows = results.cases[0].rows;
  for (const CapacityRow& row : rows) EXPECT_GE(row.unitSide, 0.0) << row.length;
  // QS of 12 ft: the step at 11.5 ft, alpha 0.6 x 11.5 / 12 off 0.6, times
  // 1 ton/sq ft over pi x 3 ft; the step at 12.5 ft adds nothing, so the
  // 13 ft row adds the first step of the clay below alone (alpha 0.55).
  const auto side = [&](double length) {
    for (const CapacityRow& row : rows)
      if (row.length == length) return row.side;
    return -1.0;
  };
  EXPECT_NEAR(side(12.0), (0.6 - 0.6 * 11.5 / 12.0) * 1.0 * 3.142 * 3.0, 1e-12);
  EXPECT_NEAR(side(13.0), side(12.0) + 0.55 * 1.0 * 3.142 * 3.0, 1e-12);
}

TEST_F(SweepTest, DiameterVariationRunsThreeCases) {
  addClay(40.0, 1000.0, 1000.0);
  p.DIALIM = 4.0;
  p.PD = 20.0;
  p.PINC = 20.0;
  EXPECT_EQ(run(), 0);
  const std::string text = report.str();
  EXPECT_NE(text.find("     - CASE ANALYZED      :     3\n"
                      "       VARIATION LENGTH   :     1\n"
                      "       VARIATION DIAMETER :     3\n"),
            std::string::npos);
  EXPECT_NE(text.find("      DIAMETER OF STEM          =    3.500  FT."), std::string::npos);
  // The most efficient shaft once, after the last diameter; the plot file
  // counts three curves.
  EXPECT_EQ(text.find("THE MOST EFFICIENT SHAFT"), text.rfind("THE MOST EFFICIENT SHAFT"));
  EXPECT_EQ(plot.str().substr(0, 8), " 3 22 3\n");
}

TEST_F(SweepTest, SiReportConvertsRows) {
  addClay(40.0, 1000.0, 1000.0);
  p.fUnits = 2;
  p.PD = 21.0;
  p.PINC = 21.0 / kFeetPerMetre;
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(
      reportHas("      6.4      4.2    484.3    283.0    767.3    578.6    336.5    182.51"))
      << report.str();
  EXPECT_TRUE(
      reportHas("     LENGTH  VOLUME    QS     QB        QU       QBD     QDN     QU/VOLUME"));
  EXPECT_TRUE(
      reportHas("      ( M )  (CU.M )  ( KN )   ( KN )  ( KN )   ( KN )   ( KN )  ( KN /CU.M) "));
}

TEST_F(SweepTest, WeakRockWarningsReachTheReportOncePerCase) {
  addClay(10.0, 1000.0, 1000.0);
  SoilLayer& rock = addLayer(kWeakRock, 40.0, 130.0);
  rock.interfaceCondition = {1, 1};
  rock.rockStrength = {40000.0, 40000.0};
  rock.slump = {6.0, 6.0};
  rock.socketDiameter = {1.5, 1.5};
  rock.rockModulus = {500000.0, 500000.0};
  rock.RQD = {60.0, 60.0};
  p.DSTART = p.DIALIM = 1.5;
  p.PD = 20.0;
  p.PINC = 20.0;
  EXPECT_EQ(run(), 0);
  const std::string text = report.str();
  const std::string line = "                         Diameter (FT) =      1.50";
  EXPECT_NE(text.find(line + std::string(80 - line.size(), ' ') + "\n"), std::string::npos);
  EXPECT_EQ(text.find(line), text.rfind(line));
  EXPECT_NE(runtime.str().find(line), runtime.str().rfind(line));
}

TEST_F(SweepTest, BelledShaftGeometry) {
  addClay(60.0, 1000.0, 1000.0);
  p.RATIO = 2.0;
  p.BELANGL = 30.0;
  p.PD = 21.0;
  p.PINC = 21.0;
  EXPECT_EQ(run(), 0);
  // Toe 0.25 ft; Hb = 3 / (2 tan(30 / 57.29)) + 0.25 = 2.848 ft; Ab = 28.278 sq ft;
  // underream (28.278 x 0.25 + 3.142 / 3 x 2.598 x 15.75) / 27 = 1.849 cu yd;
  // volume at 21 ft = (21 - 2.848) x 0.7855 x 9 / 27 + 1.849 = 6.60 cu yd.
  EXPECT_TRUE(reportHas("      DIAMETER OF BASE          =    6.000  FT."));
  EXPECT_TRUE(reportHas("      END OF STEM TO BASE       =    2.848  FT.")) << report.str();
  EXPECT_TRUE(reportHas("      VOLUME OF UNDERREAM       =    1.849  CU.YDS."));
  const std::string text = report.str();
  const size_t row = text.find("\n     21.0 ");
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(text.substr(row + 1, 18), "     21.0     6.60");
}

TEST_F(SweepTest, BellAtNinetyDegreesKeepsItsFormula) {
  addClay(60.0, 1000.0, 1000.0);
  p.DSTART = p.DIALIM = 4.0;
  p.RATIO = 2.0;
  p.BELANGL = 90.0;
  p.PD = 20.0;
  p.PINC = 20.0;
  EXPECT_EQ(run(), 0);
  // 90 / 57.29 rad is just past a right angle: tan = -6310.557, so
  // Hb = 4 / (2 x -6310.557) + 0.5 (toe) = 0.499683 ft. The step ending at z is
  // stored under z + 0.499683 to the nearest foot, z itself: QS(20) = 20 x
  // 0.275 x 3.142 x 4 = 69.12 (a bell of the toe alone, 0.5 ft, would store it
  // under z + 1 and give 19 steps, 65.67). Volume (20 - 0.499683) x 3.142 / 4
  // x 16 / 27 + 0.930619 = 10.01 cu yd.
  const std::string text = report.str();
  const size_t row = text.find("\n     20.0 ");
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(text.substr(row + 1, 27), "     20.0    10.01    69.12");
}

TEST_F(SweepTest, LengthVariationCountsDownTheCases) {
  addClay(60.0, 1000.0, 1000.0);
  p.IPENT = 1;
  p.PD = 30.0;
  p.PDMIN = 24.0;
  p.PDINCR = 3.0;
  p.PINC = 30.0;
  EXPECT_EQ(run(), 0);
  const std::string text = report.str();
  EXPECT_NE(text.find("     VARY SHAFT LENGTH FOR INITIAL DIAMETER\n"
                      "     --------------------------------------\n\n"
                      "      MAXIMUM SHAFT LENGTH      =   30.000  FT.\n"
                      "      MINIMUM SHAFT LENGTH      =   24.000  FT.\n"
                      "      SHAFT LENGTH INCREMENT    =    3.000  FT.\n"),
            std::string::npos);
  EXPECT_NE(text.find("       VARIATION LENGTH   :     3\n"), std::string::npos);
  EXPECT_TRUE(reportHas("      SHAFT LENGTH              =   24.000  FT."));
  // Each case's plot header counts the length cases still to come.
  const std::string plotText = plot.str();
  EXPECT_EQ(plotText.substr(0, 8), " 3 32 3\n");
  EXPECT_NE(plotText.find("\n 2 29 3\n"), std::string::npos);
  EXPECT_NE(plotText.find("\n 1 26 3\n"), std::string::npos);
  // The most efficient shaft after each length case.
  size_t n = 0;
  for (size_t at = text.find("THE MOST EFFICIENT"); at != std::string::npos;
       at = text.find("THE MOST EFFICIENT", at + 1))
    ++n;
  EXPECT_EQ(n, 3u);
}

TEST_F(SweepTest, LimitsOnUnitSideAndEndBearing) {
  SoilLayer& clay = addClay(40.0, 1000.0, 1000.0);
  clay.maxSideResistance = 400.0;  // 0.2 tons/sq ft < 0.275
  clay.maxEndBearing = -4000.0;    // a fixed 2 tons/sq ft
  p.PD = 20.0;
  p.PINC = 20.0;
  EXPECT_EQ(run(), 0);
  // QS = 0.2 x 9.426 x 20 = 37.70; QB = 2 x 7.0695 = 14.14.
  const std::string text = report.str();
  const size_t row = text.find("\n     20.0 ");
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(text.substr(row + 1, 36), "     20.0     5.24    37.70    14.14");
}

TEST_F(SweepTest, WeakCode4RockGetsTheNoteAfterTheLastCase) {
  addClay(10.0, 1000.0, 1000.0);
  SoilLayer& rock = addLayer(kStrongRock, 40.0);
  rock.rockStrength = {800.0 * 144, 800.0 * 144};
  rock.concreteStrength = {4000.0 * 144, 4000.0 * 144};
  rock.socketDiameter = {3.0, 3.0};
  p.PD = 20.0;
  p.PINC = 20.0;
  EXPECT_EQ(run(), 0);
  const std::string text = report.str();
  const size_t note = text.find("ROCK WITH COMPRESSIVE STRENGTH LESS THAN 1000 PSI (6894 kPA)");
  ASSERT_NE(note, std::string::npos);
  EXPECT_GT(note, text.rfind("THE MOST EFFICIENT SHAFT"));
  // Side in rock only: 2.5 sqrt(800) x 144 / 2000 = 5.0912 tons/sq ft over pi x 3
  // ft: QS = 25.92 + 10 x 47.99 = 505.82; no base.
  const size_t row = text.find("\n     20.0 ");
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(text.substr(row + 1, 36), "     20.0     5.24   505.82     0.00");
}

TEST_F(SweepTest, GravelBetaFromDepthAndBlowCountBase) {
  SoilLayer& gravel = addLayer(kGravel, 40.0);
  gravel.blowCount = {30.0, 30.0};
  gravel.betaSupplied = true;
  p.PD = 10.0;
  p.PINC = 10.0;
  EXPECT_EQ(run(), 0);
  // beta = 3.4 exp(-0.085 x 0.3048 z), at most 3.0, times (120 z - 60) / 2000
  // x 9.426 per foot: QS(10) = 79.42 tons. Base 0.6 x 30 = 18 tons/sq ft x 7.0695,
  // times z / 30 above 30 ft; over the steps ending at 11 .. 16 ft (weights 0,
  // .2, .4, .6, .5333, .4667) the mean z is 14.303: QB = 60.67 tons.
  const std::string text = report.str();
  const size_t row = text.find("\n     10.0 ");
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(text.substr(row + 1, 45), "     10.0     2.62    79.42    60.67   140.09");
}

TEST_F(SweepTest, DecomposedRockByHand) {
  SoilLayer& rock = addLayer(kDecomposedRock, 40.0, 125.0);
  rock.blowCount = {30.0, 30.0};
  rock.socketDiameter = {3.0, 3.0};
  p.PD = 10.0;
  p.PINC = 10.0;
  EXPECT_EQ(run(), 0);
  // Above 10 + 2 x 3 ft the stress at the step counts (125 z), below it the
  // mid-layer stress 20 x 125 = 2500. f = K sigma' tan(0.75 phi') with phi' =
  // atan((30 / (12.2 + 20.3 sigma' / 2115.7))^0.34) and K = (1 - sin phi')
  // (423.14 x 30 / sigma')^sin phi': QS(10) = sum of f / 2000 x 9.426 = 52.62.
  // Base 1.6853898 sigma' (423.14 x 30 / sigma')^0.8 x 9 / 2000 averaged over the
  // steps ending at 11 .. 16 ft: 65.66 tons.
  const std::string text = report.str();
  const size_t row = text.find("\n     10.0 ");
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(text.substr(row + 1, 45), "     10.0     2.62    52.62    65.66   118.27");
}

TEST_F(SweepTest, BlankDecomposedRockSocketIsTheStemOfEveryCase) {
  // Stems of 3 and 3.5 ft: a blank socket diameter is the stem of the case,
  // as an entered socket of 3 ft (DSTART) grows to 3.5 ft with the second
  // stem. The rows of the two projects agree case by case.
  std::vector<std::vector<CapacityRow>> rows;
  for (const double socket : {0.0, 3.0}) {
    p.layers.clear();
    SoilLayer& rock = addLayer(kDecomposedRock, 40.0, 125.0);
    rock.blowCount = {30.0, 40.0};
    rock.socketDiameter = {socket, socket};
    p.DIALIM = 3.5;
    p.PD = 20.0;
    Results results;
    runCapacitySweep(p, results);
    ASSERT_EQ(results.code, 0);
    ASSERT_EQ(results.cases.size(), 2u);
    for (const CaseResult& c : results.cases) rows.push_back(c.rows);
  }
  for (size_t c = 0; c < 2; ++c) {
    ASSERT_EQ(rows[c].size(), rows[c + 2].size());
    for (size_t i = 0; i < rows[c].size(); ++i) {
      EXPECT_DOUBLE_EQ(rows[c][i].side, rows[c + 2][i].side) << c << " " << i;
      EXPECT_DOUBLE_EQ(rows[c][i].base, rows[c + 2][i].base) << c << " " << i;
    }
  }
}

TEST_F(SweepTest, BaseOnALayerBoundaryTakesTheLayerBelow) {
  addClay(20.0, 1000.0, 1000.0).lrfdTipFactor = 0.4;
  addClay(40.0, 1000.0, 1000.0).lrfdTipFactor = 0.8;
  p.NLRFD = 1;
  p.PD = 20.0;
  p.PINC = 20.0;
  EXPECT_EQ(run(), 0);
  // The tip at 20 ft lies in the second layer: LRFD QB = 0.8 x 31.81 = 25.45.
  const std::string text = report.str();
  const size_t row = text.find("\n     20.0 ");
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(text.substr(row + 1 + 45, 18), "    51.84    25.45");
}

TEST_F(SweepTest, DesignDepthStopsAtTheFirstLengthReachingIt) {
  addClay(60.0, 1000.0, 1000.0);
  p.fUnits = 2;
  p.PD = 12.0 * kFeetPerMetre;  // 39.37 ft
  p.PINC = 1.0;
  EXPECT_EQ(run(), 0);
  // Lengths 1 .. 40 ft are computed: 40 rows and the two fixed rows.
  EXPECT_EQ(plot.str().substr(0, 8), " 1 42 3\n");
}

TEST_F(SweepTest, PerimeterAndVolumeTakePiAs3142) {
  addClay(80.0, 2000.0, 2000.0);
  p.DSTART = p.DIALIM = 10.0;
  p.PD = 40.0;
  p.PINC = 40.0;
  EXPECT_EQ(run(), 0);
  // QS(40) = 0.55 x 1.0 tons/sq ft x 3.142 x 10 ft x 40 = 691.24 (691.15 with
  // the exact pi); volume 40 x 3.142 / 4 x 100 / 27 = 116.37 (116.36).
  const std::string text = report.str();
  const size_t row = text.find("\n     40.0 ");
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(text.substr(row + 1, 27), "     40.0   116.37   691.24");
}

TEST_F(SweepTest, SocketRatioRestartsWithEachLengthCase) {
  addClay(10.0, 1000.0, 1000.0);
  SoilLayer& rock = addLayer(kStrongRockSideAndEnd, 60.0);
  rock.rockStrength = {28800.0, 28800.0};
  rock.concreteStrength = {576000.0, 576000.0};
  rock.socketDiameter = {3.0, 3.0};
  p.DIALIM = 3.5;
  p.IPENT = 1;
  p.PD = 30.0;
  p.PDMIN = 27.0;
  p.PDINCR = 3.0;
  p.PINC = 27.0;
  EXPECT_EQ(run(), 0);
  // Case 3 is the first diameter (3 ft) of the second length case: socket ratio
  // 3 / 3 = 1, Ds = 3 ft, not the 3.5 ft of case 2.
  // QS(27) = 0.275 x 9.426 x 10 + 2.16 x 9.426 x 17 = 372.04 (429.73 with Ds 3.5);
  // QB = 14.4 x 2.3562 x 9 x 0.3 = 91.61 over the six rock steps below the base;
  // volume 7.07; QU 463.65, QBD 402.58, QDN 216.56, QU / volume 65.59.
  const std::string text = report.str();
  const size_t third = text.find("- CASE ANALYZED      :     3");
  ASSERT_NE(third, std::string::npos);
  const size_t row = text.find("\n     27.0 ", third);
  ASSERT_NE(row, std::string::npos);
  EXPECT_EQ(text.substr(row + 1, text.find('\n', row + 1) - row - 1),
            "     27.0     7.07   372.04    91.61   463.65   402.58   216.56     65.59");
}

TEST_F(SweepTest, UpliftHandsNoBaseToTheLoadSettlementAnalysis) {
  addClay(40.0, 1000.0, 1000.0);
  p.KCYCL = 2;
  p.RCYCL = 0.7;
  p.PD = 20.0;
  p.PINC = 20.0;
  EXPECT_EQ(run(), 0);
  // The 45 load-settlement records after the 20 length rows: the shaft weight
  // (WT 10.61 tons) is no base resistance, so the tip carries nothing.
  std::istringstream in(plot.str());
  std::vector<double> words;
  for (double v; in >> v;) words.push_back(v);
  const size_t start = 3 + 14 + 7 * 20;
  ASSERT_GE(words.size(), start + 45 * 4);
  double topLoad = 0.0;
  for (size_t k = 0; k < 45; ++k) {
    topLoad = std::max(topLoad, words[start + 4 * k]);
    EXPECT_EQ(words[start + 4 * k + 2], 0.0) << "record " << k;
  }
  EXPECT_GT(topLoad, 10.0);
}

TEST_F(SweepTest, SiMostEfficientShaft) {
  addClay(40.0, 1000.0, 1000.0);
  p.fUnits = 2;
  p.PD = 21.0;
  p.PINC = 21.0 / kFeetPerMetre;
  EXPECT_EQ(run(), 0);
  // D 3 ft = 0.9 m; 21 ft = 6.4 m, printed without decimals; volume 5.4986 cu yd
  // / 1.3078 = 4.20 cu m; QU 86.25 tons / 0.1124 = 767.33 kN; QU / volume
  // 15.686 / 0.08594586 = 182.51 kN/cu m.
  const std::string text = report.str();
  EXPECT_NE(text.find("\n\n\n THE MOST EFFICIENT SHAFT FOR THIS SOIL PROFILE  APPEARS TO BE THE "
                      "FOLLOWING ONE:\n"
                      "\n DIAMETER OF STEM       =   0.9 M\n"
                      "\n DIAMETER OF BASE       =   0.9 M\n"
                      "\n ESTIMATED SHAFT LENGTH =     6 M\n"
                      "\n VOLUME OF CONCRETE     =    4.20 CU.M\n"
                      "\n ULTIMATE LOAD CAPACITY =     767.33 KN  \n"
                      "\n QU/VOLUME OF CONCRETE  =  182.51 KN /CU.M\n"),
            std::string::npos)
      << text;
}

TEST_F(SweepTest, DesignChartOptionsEcho) {
  p.IChart = 1;
  p.PD = 30.0;
  p.PDMIN = 24.0;
  p.PDINCR = 3.0;
  p.DIAMINCR = 0.5;
  p.PDSETT = {0.25, 1.0};
  RunOutputs out;
  writeSweepHeading(p, out);
  const std::string expected =
      "\n\n     COMPUTATION OF LRFD CHARTS\n"
      "     --------------------------\n\n"
      "      MAXIMUM SHAFT LENGTH      =   30.000  FT.\n"
      "      MINIMUM SHAFT LENGTH      =   24.000  FT.\n"
      "      SHAFT LENGTH INCREMENT    =    3.000  FT.\n"
      "      DIAMETER INCREMENT        =    0.500  FT.\n\n"
      "         POINT    SETTLEMENT VALUES, IN\n"
      "           1        0.2500\n"
      "           2        1.0000\n"
      "\n\n\n\n     COMPUTATION RESULTS\n"
      "     -------------------\n";
  EXPECT_EQ(out.report.str(), expected);
  EXPECT_EQ(out.console.str(), expected);
}

TEST_F(SweepTest, IncrementRowsNearTheTopTakeHalfTheThirdRow) {
  SoilLayer& top = addClay(10.0, 1000.0, 1000.0);
  top.workingAlpha = {0.0, 0.0};  // no side resistance in the top ten feet
  addClay(40.0, 1000.0, 1000.0);
  p.PD = 20.0;
  p.PINC = 1.0;
  EXPECT_EQ(run(), 0);
  // Computed rows from 1 ft; QB = 9 x 0.5 x 7.0695 = 31.81 everywhere, so the
  // third row (3 ft) has QBD = QDN = 31.81 / 3 = 10.60. The printed 1 and 2 ft
  // (at or before the second computed row, QS 0) show half of it, 5.30.
  EXPECT_TRUE(
      reportHas("      1.0     0.26     0.00    31.81    31.81     5.30     5.30    121.50"))
      << report.str();
  EXPECT_TRUE(
      reportHas("      2.0     0.52     0.00    31.81    31.81     5.30     5.30     60.75"));
  EXPECT_TRUE(
      reportHas("      3.0     0.79     0.00    31.81    31.81    10.60    10.60     40.50"));
}

TEST_F(SweepTest, ShortProfileNoteOnTheConsoleOnly) {
  addClay(20.0, 1000.0, 1000.0);
  p.PD = 30.0;
  p.PINC = 5.0;
  EXPECT_EQ(run(), 0);
  // The longest length with two base diameters below it is 20 - 6 - 1 = 13 ft.
  const std::string note =
      "\n\n NOTE: Please add at least 2-diameter depth to the \n"
      "       soil profile for program to compute the tip\n"
      "       resistance at the proposed shaft length.\n";
  EXPECT_NE(console.str().find(note), std::string::npos);
  EXPECT_EQ(report.str().find("NOTE: Please add"), std::string::npos);
  p = Problem{};
}

// The curve headers of the plot data file: every case writes its block, and
// the count ahead of it is the number of length cases from this one to the
// last when the length varies, else the number of diameter cases. The window
// program finds the blocks beyond that count by their headers; the test walks
// them the same way and then reads the design-chart section to its end.
struct PlotHeaderCase {
  const char* what;
  int ipent, chart;
  double maxDiameter;
  std::vector<int> counts;  // the count ahead of each block written
};

void PrintTo(const PlotHeaderCase& c, std::ostream* os) {
  *os << c.what;
}

class PlotHeaderTest : public SweepTest, public ::testing::WithParamInterface<PlotHeaderCase> {};

TEST_P(PlotHeaderTest, EveryCaseWritesItsBlockAfterItsCount) {
  const PlotHeaderCase& c = GetParam();
  addClay(60.0, 1000.0, 1000.0);
  p.IPENT = c.ipent;
  p.IChart = c.chart;
  p.DIALIM = c.maxDiameter;
  p.DIAMINCR = 0.5;
  p.PD = 30.0;
  p.PDMIN = 24.0;
  p.PDINCR = 3.0;
  p.PINC = 30.0;
  p.PDSETT = {0.5};
  EXPECT_EQ(run(), 0);
  std::istringstream in(plot.str());
  std::vector<double> words;
  for (double v; in >> v;) words.push_back(v);
  size_t at = 0;
  const auto next = [&]() { return at < words.size() ? words[at++] : -1.0; };
  std::vector<int> counts;
  for (size_t block = 0; block < c.counts.size(); ++block) {
    counts.push_back(static_cast<int>(next()));
    const int rows = static_cast<int>(next());
    const int indicator = static_cast<int>(next());
    at += 7 * rows + (indicator > 2 ? 45 : 15) * 4;
  }
  EXPECT_EQ(counts, c.counts);
  if (c.chart == 1) {
    // T = 1 settlement, ND = 2 diameters, NP = 3 lengths (30, 27, 24 ft).
    EXPECT_EQ(next(), 1.0);
    EXPECT_EQ(next(), 2.0);
    EXPECT_EQ(next(), 3.0);
    at += 1 + 2 * (1 + 2 * 3);
  }
  EXPECT_EQ(at, words.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlotHeaderTest,
    ::testing::Values(
        // Design charts without length variation: 2 diameters x 3 lengths, counted
        // by the diameters.
        PlotHeaderCase{"ChartsLengthsNotVaried", 0, 1, 3.5, {2, 2, 2, 2, 2, 2}},
        // Lengths varied: the length cases from this one to the last.
        PlotHeaderCase{"ChartsAndLengthsVaried", 1, 1, 3.5, {3, 3, 2, 2, 1, 1}},
        PlotHeaderCase{"LengthsVariedTwoDiameters", 1, 0, 3.5, {3, 3, 2, 2, 1, 1}},
        // 3.0, 3.5 and 4.0 ft are run (4.0 is below 3.99 + 0.02), while
        // int((3.99 - 3) / 0.5 + 0.001) + 1 counts 2.
        PlotHeaderCase{"LastDiameterInTheTolerance", 0, 0, 3.99, {2, 2, 2}}),
    [](const ::testing::TestParamInfo<PlotHeaderCase>& info) { return info.param.what; });

}  // namespace
}  // namespace kelda
