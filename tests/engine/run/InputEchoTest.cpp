// The report's header blocks and input echo, against text derived by hand.
#include <gtest/gtest.h>

#include "Problem.h"
#include "RunFixture.h"

namespace kelda {
namespace {

using testing_support::linesOf;
using testing_support::ProjectFolder;
using testing_support::withoutTrailingBlanks;

// Uplift, design depth 30 ft below a 25 ft profile; a Ko sand over a clay
// without alpha and Nc.
const char* kSmallProject =
    "Small test project\n"
    "1 \n"
    "2 2 0.75 1 0 0 0 0 0 0 0\n"
    "2 2.5 1 45 2 1 3000000\n"
    "2 5 30 2.5 3\n"
    "1 10 \n"
    "0.0 110 30 0 10 0 0 1 1 \n"
    "0.0 115 32 0 15 0 0 1 1 \n"
    "1 \n"
    "0.8 0.6 \n"
    "2 25 \n"
    "0 120 0.0 1000 4 500 0 1 1 \n"
    "0 125 0.0 2000 8 500 0 1 1 \n"
    "0 0\n";

using InputEcho = ProjectFolder;

TEST_F(InputEcho, SmallProjectReportMatchesHandDerivedText) {
  ASSERT_EQ(run(kSmallProject), 0);
  const std::string eq73 = "     " + std::string(73, '=');
  const std::string dash73 = "     " + std::string(73, '-');
  const std::string folder = folder_.string() + "/";
  const std::string expected =
      eq73 +
      "\n\n"
      "                      KELDA for Windows, Version 2017.8.6\n\n"
      "                    VERTICALLY LOADED DRILLED SHAFT ANALYSIS\n\n" +
      eq73 +
      "\n\n\n"
      "     Path to file locations      : " +
      folder +
      "\n"
      "     Name of input data file     : small.kd8d\n"
      "     Name of output file         : small.kd8o\n"
      "     Name of plot output file    : small.kd8p\n"
      "     Name of runtime file        : small.kd8r\n\n\n" +
      dash73 +
      "\n"
      "                          Time and Date of Analysis\n" +
      dash73 +
      "\n\n"
      "               Date:  March 01, 2017     Time:  09:05:07\n\n"
      "     Small test project\n\n\n"
      "     PROPOSED DEPTH =      30.0 FT\n"
      "     ----------------\n\n\n"
      "     REDUCTION FACTOR APPLIED FOR UPLIFT FRICTION = 0.750\n"
      "     ----------------------------------------------\n\n"
      "     NUMBER OF LAYERS =    2\n"
      "     ------------------\n\n"
      "     WATER TABLE DEPTH =       5.0 FT.\n"
      "     -------------------\n\n\n\n"
      "     *********************WARNING**********************\n"
      "     PLEASE PROVIDE THE SOIL DEPTH THAT IS TWO-DIAMETER DEEPER\n"
      "     THAN THE TIP OF DRILLED SHAFTS\n\n\n\n"
      "     FACTOR OF SAFETY APPLIED TO THE ULTIMATE SIDE FRICTION CAPACITY = 2.50\n"
      "     -------------------------------------------------------\n"
      "     FACTOR OF SAFETY APPLIED TO THE ULTIMATE BASE CAPACITY = 3.00\n"
      "     ------------------------------------------------------\n\n\n"
      "     SOIL INFORMATION\n"
      "     ---------------\n\n"
      "     LAYER NO  1----SAND\n\n"
      "       AT THE TOP\n\n"
      "       SIDE FRICTION PROCEDURE: Ko METHOD\n"
      "       LATERAL EARTH-PRESSURE COEFFICIENT - Ko           = 0.800E+00\n"
      "       INTERNAL FRICTION ANGLE, DEG.                     = 0.300E+02\n"
      "       BLOWS PER FOOT FROM STANDARD PENETRATION TEST     = 0.100E+02\n"
      "       SOIL UNIT WEIGHT, LB/CU FT                        = 0.110E+03\n"
      "       MAXIMUM LOAD TRANSFER FOR SOIL, LB/SQ FT          = 0.100E+11\n"
      "       DEPTH, FT                                         = 0.000E+00\n\n"
      "       AT THE BOTTOM\n\n"
      "       SIDE FRICTION PROCEDURE: Ko METHOD\n"
      "       LATERAL EARTH-PRESSURE COEFFICIENT - Ko           = 0.600E+00\n"
      "       INTERNAL FRICTION ANGLE, DEG.                     = 0.320E+02\n"
      "       BLOWS PER FOOT FROM STANDARD PENETRATION TEST     = 0.150E+02\n"
      "       SOIL UNIT WEIGHT, LB/CU FT                        = 0.115E+03\n"
      "       MAXIMUM LOAD TRANSFER FOR SOIL, LB/SQ FT          = 0.100E+11\n"
      "       DEPTH, FT                                         = 0.100E+02\n\n\n"
      "     LAYER NO  2----CLAY\n\n"
      "       AT THE TOP\n\n"
      "       STRENGTH REDUCTION FACTOR-ALPHA                   = 0.550E+00  (*)\n"
      "       END BEARING COEFFICIENT-Nc                        = 0.900E+01  (*)\n"
      "       UNDRAINED SHEAR STRENGTH, LB/SQ FT                = 0.100E+04\n"
      "       BLOWS PER FOOT FROM STANDARD PENETRATION TEST     = 0.400E+01\n"
      "       SOIL UNIT WEIGHT, LB/CU FT                        = 0.120E+03\n"
      "       MAXIMUM LOAD TRANSFER FOR SOIL, LB/SQ FT          = 0.500E+03\n"
      "       DEPTH, FT                                         = 0.100E+02\n\n"
      "       AT THE BOTTOM\n\n"
      "       STRENGTH REDUCTION FACTOR-ALPHA                   = 0.550E+00  (*)\n"
      "       END BEARING COEFFICIENT-Nc                        = 0.900E+01  (*)\n"
      "       UNDRAINED SHEAR STRENGTH, LB/SQ FT                = 0.200E+04\n"
      "       BLOWS PER FOOT FROM STANDARD PENETRATION TEST     = 0.800E+01\n"
      "       SOIL UNIT WEIGHT, LB/CU FT                        = 0.125E+03\n"
      "       MAXIMUM LOAD TRANSFER FOR SOIL, LB/SQ FT          = 0.500E+03\n"
      "       DEPTH, FT                                         = 0.250E+02\n\n\n\n"
      "     (*) ESTIMATED BY THE PROGRAM BASED ON OTHER PARAMETERS\n\n\n\n"
      "     INPUT DRILLED SHAFT INFORMATION\n"
      "     ------------------------------\n\n"
      "      MINIMUM SHAFT DIAMETER    =    2.000  FT.\n"
      "      MAXIMUM SHAFT DIAMETER    =    2.500  FT.\n"
      "      RATIO BASE/SHAFT DIAMETER =    0.000  FT.\n"
      "      ANGLE OF BELL             =   45.000  DEG.\n"
      "      IGNORED TOP PORTION       =    2.000  FT.\n"
      "      IGNORED BOTTOM PORTION    =    1.000  FT.\n"
      "      ELASTIC MODULUS, Ec       = 0.300E+07 LB/SQ IN\n\n\n";
  // The echo ends where the capacity results begin.
  std::string actual = report();
  actual = actual.substr(0, actual.find("\n\n\n\n     COMPUTATION RESULTS"));
  EXPECT_EQ(withoutTrailingBlanks(actual), expected);

  // Fixed-width fields that end in blanks: the version (12 characters), the
  // title (72) and the marker of a value that can be estimated but was not.
  const auto lines = linesOf(actual);
  EXPECT_EQ(lines[2], "                      KELDA for Windows, Version 2017.8.6    ");
  EXPECT_EQ(lines[22].size(), 77u);
  bool frictionLineSeen = false;
  for (const std::string& line : lines) {
    if (line.find("INTERNAL FRICTION ANGLE") != std::string::npos) {
      EXPECT_EQ(line.substr(line.size() - 15), " 0.300E+02     ");
      frictionLineSeen = true;
      break;
    }
  }
  EXPECT_TRUE(frictionLineSeen);
  EXPECT_NE(lines[22].find("Small test project"), std::string::npos);

  // The soil-depth warning also goes to the runtime file.
  const std::string warning =
      "\n\n     *********************WARNING**********************\n"
      "     PLEASE PROVIDE THE SOIL DEPTH THAT IS TWO-DIAMETER DEEPER\n"
      "     THAN THE TIP OF DRILLED SHAFTS\n\n\n";
  EXPECT_EQ(runtime().substr(0, warning.size()), warning);

  // The t-z listing: title and date blocks, then the title and the note.
  const std::string tz = withoutTrailingBlanks(testing_support::readText(file(".kd8z")));
  EXPECT_NE(tz.find("\n\n     Small test project\n\n\n     NOTE: TZ AND QW CURVES DATA ARE "
                    "AVAILABLE ONLY FOR SAND AND CLAY LAYERS.\n\n\n"),
            std::string::npos);
  EXPECT_EQ(tz.find("Path to file locations"), std::string::npos);
  EXPECT_NE(tz.find("Time and Date of Analysis"), std::string::npos);
}

TEST_F(InputEcho, RecordHoldsInternalValuesAfterTheRun) {
  ASSERT_EQ(run(kSmallProject), 0);
  const Results results = analysed();
  const Problem& p = results.problem;
  EXPECT_EQ(p.METHOD, 2);
  EXPECT_DOUBLE_EQ(p.PD, 30.0);
  EXPECT_DOUBLE_EQ(p.LPD, 0.0);
  EXPECT_DOUBLE_EQ(p.RATIO, 0.0);
  ASSERT_EQ(p.layers.size(), 2u);
  const SoilLayer& sand = p.layers[0];
  EXPECT_EQ(sand.sandMethod, kKoMethod);
  EXPECT_EQ(sand.interfaceAngle, (EndPair{30.0, 32.0}));  // none entered: the friction angle
  EXPECT_DOUBLE_EQ(sand.maxSideResistance, 1e10);
  const SoilLayer& clay = p.layers[1];
  EXPECT_DOUBLE_EQ(clay.top, 10.0);
  EXPECT_TRUE(clay.alphaSupplied);
  EXPECT_EQ(clay.workingAlpha, (EndPair{0.55, 0.55}));
  EXPECT_EQ(clay.alpha, (EndPair{0.0, 0.0}));
  EXPECT_EQ(clay.Nc, (EndPair{9.0, 9.0}));
  EXPECT_EQ(clay.frictionAngle, (EndPair{0.0, 0.0}));
  EXPECT_DOUBLE_EQ(clay.maxSideResistance, 500.0);
}

TEST_F(InputEcho, ConsoleEchoesControlValuesAndShaft) {
  testing::internal::CaptureStdout();
  const int result = run(kSmallProject);
  const std::string console = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, 0);
  for (const char* expected :
       {"     Small test project", "     PROPOSED DEPTH =      30.0 FT",
        "     NUMBER OF LAYERS =    2", "     WATER TABLE DEPTH =       5.0 FT.",
        "     FACTOR OF SAFETY APPLIED TO THE ULTIMATE BASE CAPACITY = 3.00",
        "     INPUT DRILLED SHAFT INFORMATION", "      IGNORED BOTTOM PORTION    =    1.000  FT."})
    EXPECT_NE(console.find(expected), std::string::npos) << expected;
  // The soil information and the uplift factor are in the report only.
  EXPECT_EQ(console.find("SOIL INFORMATION"), std::string::npos);
  EXPECT_EQ(console.find("REDUCTION FACTOR"), std::string::npos);
}

}  // namespace
}  // namespace kelda
