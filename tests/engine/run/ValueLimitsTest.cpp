// Values that no shaft can have end the run with result 15 and a line naming
// the value, before any of the analysis is written; counts too large for the
// record are reported as such.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "RunFixture.h"
#include "run/ValueLimits.h"

namespace kelda {
namespace {

namespace fs = std::filesystem;
using testing_support::ProjectFolder;
using testing_support::replaced;

const std::string kProject = testing_support::kClayProject;

// The project with line `n` (1-based) replaced by `to`.
std::string withLine(const std::string& text, int n, const std::string& to) {
  size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
  return text.substr(0, start) + to + text.substr(text.find('\n', start));
}

struct Extreme {
  const char* name;
  std::string text;
  const char* line;  // the runtime-file line, after "*** ERROR: "
};

void PrintTo(const Extreme& c, std::ostream* os) {
  *os << c.name;
}

class ExtremeValue : public ProjectFolder, public testing::WithParamInterface<Extreme> {};

TEST_P(ExtremeValue, EndsTheRunBeforeAnyOfTheAnalysis) {
  const Extreme& c = GetParam();
  ASSERT_EQ(run(c.text), 15);
  EXPECT_NE(runtime().find(std::string("*** ERROR: ") + c.line + "\n"), std::string::npos)
      << runtime();
  const std::string report = this->report();
  EXPECT_NE(report.find(c.line), std::string::npos);
  // Only the header blocks and the note: no echo, no case, no plot records.
  EXPECT_EQ(report.find("Frame test"), std::string::npos);
  EXPECT_EQ(report.find("COMPUTATION RESULTS"), std::string::npos);
  EXPECT_LT(report.size(), 3000u);
  EXPECT_EQ(fs::file_size(file(".kd8p")), 0u);
}

const std::string kRockLayer =
    "4 40 \n"
    "144000 576000 5 0.01 SOCKET 0 1E6 100 0 1 1\n"
    "144000 576000 5 0.01 SOCKET 0 1E6 100 0 1 1\n";

INSTANTIATE_TEST_SUITE_P(
    Fields, ExtremeValue,
    testing::Values(
        Extreme{"BS far below", withLine(kProject, 4, "3 3 1 45 0 -1E308 3600000"),
                "THE IGNORED BOTTOM PORTION BS = -1E+308 FT IS BEYOND -10000 FT (LINE 4)"},
        Extreme{"TOPLENG", withLine(kProject, 4, "3 3 1 45 1E308 0 3600000"),
                "THE IGNORED TOP PORTION TOPLENG = 1E+308 FT IS BEYOND 10000 FT (LINE 4)"},
        Extreme{"DIALIM", withLine(kProject, 4, "3 1E308 1 45 0 0 3600000"),
                "THE MAXIMUM SHAFT DIAMETER DIALIM = 1E+308 FT IS BEYOND 100 FT (LINE 4)"},
        Extreme{"DSTART huge", withLine(kProject, 4, "-1E308 3 1 45 0 0 3600000"),
                "THE MINIMUM SHAFT DIAMETER DSTART = -1E+308 FT IS NOT POSITIVE (LINE 4)"},
        Extreme{"DSTART 0", withLine(kProject, 4, "0 3 1 45 0 0 3600000"),
                "THE MINIMUM SHAFT DIAMETER DSTART = 0.0 FT IS NOT POSITIVE (LINE 4)"},
        Extreme{"base diameter", withLine(kProject, 4, "3 3 1E308 45 0 0 3600000"),
                "THE RATIO BASE/SHAFT DIAMETER RATIO = 1E+308 MAKES THE BASE OF THE 3.0 FT SHAFT "
                "WIDER THAN 100 FT (LINE 4)"},
        Extreme{"bell angle", withLine(kProject, 4, "3 3 3 1E-300 0 0 3600000"),
                "THE ANGLE OF BELL BELANGL = 1E-300 DEG. MAKES THE BELL OF THE 3.0 FT SHAFT "
                "(RATIO 3.0) HIGHER THAN 10000 FT (LINE 4)"},
        Extreme{"layer bottom", replaced(kProject, "2 40 \n", "2 1E308 \n"),
                "THE BOTTOM OF LAYER 1 = 1E+308 FT IS BEYOND 10000 FT (LINE 6)"},
        Extreme{"layer bottom above", replaced(kProject, "2 40 \n", "2 -1E308 \n"),
                "THE BOTTOM OF LAYER 1 = -1E+308 FT IS BEYOND -10000 FT (LINE 6)"},
        Extreme{"WTD", withLine(kProject, 5, "1 1E6 20 2 2.5"),
                "THE WATER TABLE DEPTH WTD = 1000000.0 FT IS BEYOND 10000 FT (LINE 5)"},
        Extreme{"PD", withLine(kProject, 5, "1 10 100000 2 2.5"),
                "THE DESIGN DEPTH PD = 100000.0 FT IS BEYOND 10000 FT (LINE 5)"},
        Extreme{"PINC", withLine(kProject, 3, "2 1 0.7 1E-300 1 0 0 0 0 0 0"),
                "THE PRINTING INCREMENT PINC = 1E-300 FT IS BELOW 0.01 FT (LINE 3)"},
        Extreme{"PDINCR",
                replaced(withLine(kProject, 3, "2 1 0.7 1 1 0 1 0 0 0 0"), "2 2.5\n",
                         "2 2.5\n10 1E-300\n"),
                "THE SHAFT LENGTH INCREMENT PDINCR = 1E-300 FT IS BELOW 0.01 FT (LINE 6)"},
        Extreme{"DIAMINCR",
                replaced(withLine(kProject, 3, "2 1 0.7 1 1 0 0 1 0 0 0"), "2 2.5\n",
                         "2 2.5\n10 1 1E-300 1\n0.5\n"),
                "THE DIAMETER INCREMENT DIAMINCR = 1E-300 FT IS BELOW 0.01 FT (LINE 6)"},
        Extreme{"PDMIN",
                replaced(withLine(kProject, 3, "2 1 0.7 1 1 0 1 0 0 0 0"), "2 2.5\n",
                         "2 2.5\n-1E308 1\n"),
                "THE MINIMUM SHAFT LENGTH PDMIN = -1E+308 FT IS BEYOND -10000 FT (LINE 6)"},
        Extreme{"socket grows with the stem",
                withLine(replaced(replaced(kProject,
                                           "2 40 \n0 120 0.0 1000 0 0 0 1 1 \n"
                                           "0 120 0.0 1000 0 0 0 1 1 \n0.5 0.5\n",
                                           kRockLayer),
                                  "SOCKET", "40"),
                         4, "0.5 3 1 45 0 0 3600000"),
                "THE SOCKET DIAMETER OF LAYER 1 AT THE TOP = 40.0 FT GROWS WITH THE SHAFT "
                "DIAMETER (6.0 TIMES) BEYOND 100 FT (LINE 7)"},
        Extreme{"t-z depth", withLine(kProject, 3, "2 1 0.7 1 1 0 0 0 0 0 1") + "1\n1E308\n",
                "THE T-Z DEPTH 1 = 1E+308 FT IS BEYOND 10000 FT (LINE 11)"},
        Extreme{"SI layer bottom", withLine(replaced(kProject, "2 40 \n", "2 3001 \n"), 2, "2 "),
                "THE BOTTOM OF LAYER 1 = 3001.0 M IS BEYOND 3000 M (LINE 6)"},
        Extreme{"SI diameter", withLine(withLine(kProject, 2, "2 "), 4, "1 31 1 45 0 0 3600000"),
                "THE MAXIMUM SHAFT DIAMETER DIALIM = 31.0 M IS BEYOND 30 M (LINE 4)"},
        Extreme{"layer count", withLine(kProject, 5, "2147483648 10 20 2 2.5"),
                "THE PROJECT HAS 2147483648 LAYERS; AT MOST 40 ARE ALLOWED (LINE 5)"},
        Extreme{"option code", withLine(kProject, 3, "2 1E20 0.7 1 1 0 0 0 0 0 0"),
                "THE VALUE 1E+20 OF KCYCL IS TOO LARGE (LINE 3)"},
        Extreme{"shaft modulus", withLine(kProject, 4, "3 3 1 45 0 0 -5"),
                "THE ELASTIC MODULUS OF THE SHAFT EPILE = -5.0 LB/SQ IN IS NEGATIVE (LINE 4)"},
        Extreme{"unit weight", replaced(kProject, "0 120 0.0 1000 0", "0 -120 0.0 1000 0"),
                "THE UNIT WEIGHT OF LAYER 1 AT THE TOP = -120.0 LB/CU FT IS NEGATIVE (LINE 7)"},
        Extreme{"shear strength", replaced(kProject, "0 120 0.0 1000 0", "0 120 0.0 1E308 0"),
                "THE UNDRAINED SHEAR STRENGTH OF LAYER 1 AT THE TOP = 1E+308 LB/SQ FT IS BEYOND "
                "20000000 LB/SQ FT (LINE 7)"},
        Extreme{"blow count", replaced(kProject, "0 120 0.0 1000 0", "0 120 0.0 1000 5000"),
                "THE BLOW COUNT OF LAYER 1 AT THE TOP = 5000.0 IS BEYOND 1000 (LINE 7)"},
        Extreme{"rock modulus",
                replaced(replaced(replaced(kProject,
                                  "2 40 \n0 120 0.0 1000 0 0 0 1 1 \n"
                                  "0 120 0.0 1000 0 0 0 1 1 \n0.5 0.5\n",
                                  kRockLayer),
                         "SOCKET", "3"),
                "1E6", "1E9"),
                "THE ELASTIC MODULUS OF ROCK OF LAYER 1 AT THE TOP = 1000000000.0 LB/SQ IN IS "
                "BEYOND 100000000 LB/SQ IN (LINE 7)"}));

using ShaftLimit = ProjectFolder;

TEST_F(ShaftLimit, ValuesAtTheLimitsAreAnalysed) {
  // A profile 10,000 ft deep, a 100 ft shaft; in SI 3,000 m and 30 m.
  EXPECT_EQ(run(withLine(replaced(kProject, "2 40 \n", "2 10000 \n"), 4, "3 100 1 45 0 0 3600000")),
            0)
      << runtime();
  EXPECT_EQ(run(withLine(withLine(replaced(replaced(replaced(kProject, "2 40 \n", "2 3000 \n"),
                                                     "0 120 ", "0 19 "),
                                            "0 120 ", "0 19 "),
                                   2, "2 "),
                          4, "1 30 1 45 0 0 25000000")),
            0)
      << runtime();
  // Small negative portions and a stem diameter below the increment stay.
  EXPECT_EQ(run(withLine(kProject, 4, "0.005 0.005 1 45 -1 -1 3600000")), 0) << runtime();
}

TEST(WholePart, TruncatesAndSaturates) {
  EXPECT_EQ(wholePart(2.9), 2);
  EXPECT_EQ(wholePart(-2.9), -2);
  EXPECT_EQ(wholePart(1e308), 1000000000);
  EXPECT_EQ(wholePart(-1e308), -1000000000);
  EXPECT_EQ(wholePart(std::nan("")), 0);
}

}  // namespace
}  // namespace kelda
