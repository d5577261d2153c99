// The echo of SI projects, LRFD factors, estimate markers and layer warnings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Problem.h"
#include "RunFixture.h"
#include "run/InputStage.h"

namespace kelda {
namespace {

using testing_support::ProjectFolder;
using testing_support::withoutTrailingBlanks;

using EchoVariants = ProjectFolder;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(EchoVariants, SiProjectEchoesSiValuesAndUnitNames) {
  // The echo is checked whatever the capacity analysis finds.
  run("SI test\n"
      "2 \n"
      "1 1 0.7 1 1 0 0 0 0 0 0\n"
      "0.9 1.2 1 45 1.5 0 24800000\n"
      "1 3 2000 2 2.5\n"
      "1 8 \n"
      "0.0 18 0 0 10 0 0 1 1 \n"
      "0.0 19 0 0 20 0 0 1 1 \n"
      "2 \n"
      "0 0 \n");
  const std::string text = withoutTrailingBlanks(report());
  for (const char* expected : {
           "\n     TOTAL LOAD =    2000.0 KN\n     ------------\n",
           "\n     WATER TABLE DEPTH =       3.0 M\n     -------------------\n",
           "\n       SOIL UNIT WEIGHT, KN/CU M                         = 0.180E+02\n",
           "\n       SOIL UNIT WEIGHT, KN/CU M                         = 0.190E+02\n",
           "\n       MAXIMUM LOAD TRANSFER FOR SOIL, KN/SQ M           = 0.100E+11\n",
           "\n       DEPTH, M                                          = 0.800E+01\n",
           // beta 1.5 x 10 / 15 at the surface, estimated
           "\n       SKIN FRICTION COEFFICIENT- BETA                   = 0.100E+01  (*)\n",
           // no stress at the surface: C0(10) = 38 degrees
           "\n       INTERNAL FRICTION ANGLE, DEG.                     = 0.380E+02  (*)\n",
           "\n      MINIMUM SHAFT DIAMETER    =    0.900  M\n",
           "\n      MAXIMUM SHAFT DIAMETER    =    1.200  M\n",
           "\n      RATIO BASE/SHAFT DIAMETER =    0.000  M\n",
           "\n      IGNORED TOP PORTION       =    1.500  M\n",
           "\n      ELASTIC MODULUS, Ec       = 0.248E+08 KN/SQ M\n",
       })
    EXPECT_TRUE(contains(text, expected)) << expected;
  EXPECT_FALSE(contains(text, "LB/"));
  EXPECT_FALSE(contains(text, ", FT"));
  EXPECT_FALSE(contains(text, "FT."));

  // Inside, the record is in English units.
  const Results results = analysed();
  const Problem& p = results.problem;
  EXPECT_DOUBLE_EQ(p.WTD, 3 * 3.2808);
  EXPECT_DOUBLE_EQ(p.LPD, 2000 * 0.1124);
  EXPECT_DOUBLE_EQ(p.DSTART, 0.9 * 3.2808);
  EXPECT_DOUBLE_EQ(p.layers[0].bottom, 8 * 3.2808);
  EXPECT_DOUBLE_EQ(p.layers[0].unitWeight[kTop], 18 * 6.3659);
  EXPECT_DOUBLE_EQ(p.EPILE, 24800000.0);  // moduli are converted where they are used
  EXPECT_EQ(p.layers[0].methodParameter, (EndPair{0.0, 0.0}));  // the file values stay
  EXPECT_TRUE(p.layers[0].betaSupplied);
}

TEST_F(EchoVariants, LrfdReplacesSafetyFactorsByLayerFactors) {
  // The echo is checked whatever the capacity analysis finds.
  run("LRFD\n1 \n1 1 0.7 1 1 1 0 0 0 0 0\n3 3 1 45 0 0 3600000\n1 10 100 2 2.5\n"
      "2 40 \n0 120 0.0 1000 0 0 0 0.45 0.4 \n0 120 0.0 1000 0 0 0 0.45 0.4 \n0.5 0.5\n");
  const std::string text = withoutTrailingBlanks(report());
  EXPECT_FALSE(contains(text, "FACTOR OF SAFETY"));
  EXPECT_TRUE(
      contains(text,
               "\n       DEPTH, FT                                         = 0.400E+02\n"
               "       LRFD RESISTANCE FACTOR (SIDE FRICTION)            = 0.450E+00\n"
               "       LRFD RESISTANCE FACTOR (TIP RESISTANCE)           = 0.400E+00\n\n\n"));
  // Alpha given at both ends: no marker and the working alpha is the file's.
  EXPECT_TRUE(contains(text, "ALPHA                   = 0.500E+00\n"));
  EXPECT_FALSE(analysed().problem.layers[0].alphaSupplied);
}

TEST_F(EchoVariants, SafetyFactorsWithoutLrfdShowNoLayerFactors) {
  // The echo is checked whatever the capacity analysis finds.
  run("ASD\n1 \n1 1 0.7 1 1 2 0 0 0 0 0\n3 3 1 45 0 0 3600000\n1 10 100 2 2.5\n"
      "2 40 \n0 120 0.0 1000 0 0 0 0.45 0.4 \n0 120 0.0 1000 0 0 0 0.45 0.4 \n0.5 0.5\n");
  const std::string text = report();
  EXPECT_TRUE(contains(text, "FACTOR OF SAFETY APPLIED TO THE ULTIMATE BASE CAPACITY = 2.50"));
  EXPECT_FALSE(contains(text, "LRFD RESISTANCE FACTOR"));
}

TEST_F(EchoVariants, ShaftWithoutModulusIsReportedAsUnfitForSettlements) {
  // A new project leaves the concrete modulus at 0: the shaft would compress
  // without limit, so the report and the runtime file say so; a positive
  // modulus gives no such warning (a negative one is refused).
  const std::string warning =
      "     *********************WARNING**********************\n"
      "     THE ELASTIC MODULUS OF THE DRILLED SHAFT IS NOT POSITIVE;\n"
      "     THE SETTLEMENTS OF THE SHAFT CANNOT BE COMPUTED\n";
  for (const char* modulus : {"0", "3600000"}) {
    run(std::string("Modulus\n1 \n1 1 0.7 1 1 2 0 0 0 0 0\n3 3 1 45 0 0 ") + modulus +
        "\n1 10 100 2 2.5\n2 40 \n0 120 0.0 1000 0 0 0 0.45 0.4 \n"
        "0 120 0.0 1000 0 0 0 0.45 0.4 \n0.5 0.5\n");
    const bool expected = std::string(modulus) != "3600000";
    EXPECT_EQ(contains(withoutTrailingBlanks(report()), warning), expected) << modulus;
    EXPECT_EQ(contains(withoutTrailingBlanks(runtime()), warning), expected) << modulus;
  }
}

struct GravelCase {
  int top, bottom;
  bool tipWarning, blowCountWarning;
};

class GravelWarnings : public ProjectFolder, public testing::WithParamInterface<GravelCase> {};

TEST_P(GravelWarnings, DependOnTheBlowCounts) {
  const GravelCase& c = GetParam();
  ASSERT_EQ(
      run("Gravel\n1 \n2 1 0.7 1 1 0 0 0 0 0 0\n3 3 1 45 0 0 3600000\n1 10 20 2 2.5\n"
          "8 40 \n125 " +
          std::to_string(c.top) + " 0 0 0 1 1 \n130 " + std::to_string(c.bottom) + " 0 0 0 1 1 \n"),
      0);
  const std::string text = withoutTrailingBlanks(report());
  const std::string counts =
      "                    BLOWS PER FOOT IS =    " + std::to_string(c.top) +
      ".00 AT TOP\n                    BLOWS PER FOOT IS =    " + std::to_string(c.bottom) +
      ".00 AT BOTTOM\n";
  EXPECT_EQ(
      contains(text, "\n                            WARNING MESSAGE\n       " +
                         std::string(59, '-') + "\n" + counts +
                         "       UNIT TIP RESISTANCE IS LIMITED TO 30 TSF IF SPT-N IS OVER 50\n"
                         "       LOADING TEST IS RECOMMENDED FOR USING HIGHER VALUE.\n\n\n"),
      c.tipWarning);
  EXPECT_EQ(
      contains(text, "\n\n       *****************WARNING*********************\n" + counts +
                         "       Blow counts should be greater than 25 for this criterion.\n"
                         "       Select other soil criteria and do not use this output data.\n"),
      c.blowCountWarning);
  EXPECT_TRUE(contains(text, "    LAYER NO  1----GRAVELLEY SAND\n"));
  EXPECT_EQ(analysed().problem.layers[0].sandMethod, kBetaMethod);
}

INSTANTIATE_TEST_SUITE_P(Cases, GravelWarnings,
                         testing::Values(GravelCase{30, 20, false, true},
                                         GravelCase{60, 30, true, false},
                                         GravelCase{60, 20, true, true},
                                         GravelCase{30, 40, false, false}));

TEST_F(EchoVariants, StiffClayAndUnknownCode) {
  // The echo is checked whatever the capacity analysis finds.
  run("Stiff clay\n1 \n2 1 0.7 1 1 0 0 0 0 0 0\n3 3 1 45 0 0 3600000\n2 10 20 2 2.5\n"
      "12 5 \n"
      "3 40 \n7 120 0.0 5292 0 0 0 1 1 \n7 120 0.0 6000 0 0 0 1 1 \n0.4 0.4\n");
  const std::string text = withoutTrailingBlanks(report());
  // A code outside 1..9 shows its heading only and reads nothing.
  EXPECT_TRUE(contains(text, "\n    LAYER NO  1----\n\n\n     LAYER NO  2----CLAY SHALE\n"));
  EXPECT_TRUE(contains(text,
                       "       DEPTH, FT                                         = 0.400E+02\n\n\n"
                       "       ..........WARNING..........\n"
                       "       THE SHEAR STRENGTH OF THIS MATERIAL MAY BE TOO HIGH\n"
                       "       FOR USING CLAY CRITERIA. DESIGN AS INTERMEDIATE\n"
                       "       GEOMATERIAL IS RECOMMENDED.\n\n\n"));
  EXPECT_FALSE(contains(text, "(*)"));
  EXPECT_FALSE(contains(text, "ESTIMATED BY THE PROGRAM"));
}

TEST_F(EchoVariants, EstimatesWorkOnTheDepthsAsRead) {
  // A clay from 10.4 ft: Nc = 6 (1 + 0.2 x 10.4 / 6) = 8.08 at its top, not the 8.0 of a
  // bottom rounded to 10 ft.
  // The 12 ft profile is too short for the design load: the analysis ends with 7.
  const int result =
      run("Depths\n1 \n2 1 0.7 1 1 0 0 0 0 0 0\n6 6 1 45 0 0 3600000\n2 50 20 2 2.5\n"
          "2 10.4 \n0 120 0.0 1000 0 0 0 1 1 \n0 120 0.0 1000 0 0 0 1 1 \n0.5 0.5\n"
          "2 12 \n0 120 0.0 1000 0 0 0 1 1 \n0 120 0.0 1000 0 0 0 1 1 \n0.5 0.5\n");
  EXPECT_EQ(result, 7);
  const std::string text = report();
  EXPECT_TRUE(contains(text, "END BEARING COEFFICIENT-Nc                        = 0.808E+01  (*)"));
  EXPECT_TRUE(contains(text, "DEPTH, FT                                         = 0.104E+02"));
}

// Estimates on a record in internal units.
SoilLayer sandLayer(double top, double bottom, int method) {
  SoilLayer l;
  l.code = kSand;
  l.top = top;
  l.bottom = bottom;
  l.unitWeight = {120.0, 120.0};
  l.sandMethod = method;
  return l;
}

TEST(Estimates, MarkersFollowWhatWasEntered) {
  Problem p;
  p.DSTART = 3.0;
  p.WTD = 100.0;
  // Beta method, beta and friction angle missing, N 10 and 30.
  SoilLayer beta = sandLayer(0.0, 16.0, kBetaMethod);
  beta.blowCount = {10.0, 30.0};
  // Ko method, friction angle missing, interface angle entered.
  SoilLayer ko = sandLayer(16.0, 20.0, kKoMethod);
  ko.blowCount = {10.0, 10.0};
  ko.shearStrength = {28.0, 30.0};
  ko.interfaceAngle = {28.0, 30.0};
  ko.methodParameter = {0.5, 0.5};
  // Clay with alpha given and Nc at one end only.
  SoilLayer clay;
  clay.code = kClay;
  clay.top = 20.0;
  clay.bottom = 30.0;
  clay.alpha = {0.5, 0.6};
  clay.Nc = {9.0, 0.0};
  clay.shearStrength = {1000.0, 1000.0};
  // Clay with a tiny alpha: supplied for the computation, but not marked.
  SoilLayer tinyAlpha = clay;
  tinyAlpha.top = 30.0;
  tinyAlpha.bottom = 40.0;
  tinyAlpha.alpha = {1e-6, 1e-6};
  tinyAlpha.shearStrength = {6350.4, 4233.6};
  p.layers = {beta, ko, clay, tinyAlpha};
  estimateSoilParameters(p);

  const SoilLayer& b = p.layers[0];
  EXPECT_TRUE(b.estimated(kMarkBeta, kTop) && b.estimated(kMarkBeta, kBottom));
  EXPECT_NEAR(b.echoedBeta[kBottom], (1.5 - 0.54) * 30.0 / 30.0, 1e-12);  // N >= 15: no reduction
  EXPECT_NEAR(b.echoedBeta[kTop], 1.0, 1e-12);                            // 1.5 x 10 / 15
  EXPECT_TRUE(b.betaSupplied);
  // sigma'v = 16 x 120 = 1920 lb/sq ft = 13.33 psi; N 30: C20(30) + (20 - p) (45 - 39) / 20.
  EXPECT_NEAR(b.frictionAngle[kBottom], 39.0 + (20.0 - 1920.0 / 144.0) * 6.0 / 20.0, 1e-9);
  EXPECT_NEAR(b.frictionAngle[kTop], 38.0, 1e-9);
  EXPECT_TRUE(b.estimated(kMarkFrictionAngle, kTop));
  EXPECT_TRUE(b.estimated(kMarkInterfaceAngle, kBottom));
  EXPECT_EQ(b.interfaceAngle, b.frictionAngle);

  const SoilLayer& k = p.layers[1];
  EXPECT_FALSE(k.estimated(kMarkBeta, kTop));
  EXPECT_TRUE(k.estimated(kMarkFrictionAngle, kTop));
  EXPECT_FALSE(k.estimated(kMarkInterfaceAngle, kTop));  // entered
  EXPECT_EQ(k.interfaceAngle, (EndPair{28.0, 30.0}));
  EXPECT_FALSE(k.betaSupplied);

  const SoilLayer& c = p.layers[2];
  EXPECT_FALSE(c.estimated(kMarkAlpha, kTop));
  EXPECT_FALSE(c.estimated(kMarkNc, kBottom));
  EXPECT_EQ(c.Nc, (EndPair{9.0, 0.0}));
  EXPECT_EQ(c.workingAlpha, (EndPair{0.5, 0.6}));
  EXPECT_FALSE(c.alphaSupplied);

  const SoilLayer& t = p.layers[3];
  EXPECT_FALSE(t.estimated(kMarkAlpha, kTop));
  EXPECT_TRUE(t.alphaSupplied);
  EXPECT_NEAR(t.workingAlpha[kTop], 0.4, 1e-12);
  EXPECT_NEAR(t.workingAlpha[kBottom], 0.5, 1e-12);
}

}  // namespace
}  // namespace kelda
