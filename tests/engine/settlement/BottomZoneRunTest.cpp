// The load-transfer analysis of shafts with an ignored bottom portion or a
// bell, run through the engine from the project file: the side resistance the
// curves mobilise is the side resistance of the capacity table, found at the
// depths where the capacity side counted it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Problem.h"
#include "engine/run/RunFixture.h"

namespace kelda {
namespace {

using testing_support::linesOf;
using testing_support::ProjectFolder;
using testing_support::readText;

using BottomZoneRun = ProjectFolder;

std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// QS of the results row of a length (tons).
double sideOfRow(const std::string& report, const std::string& length) {
  for (const std::string& line : linesOf(report)) {
    const std::vector<std::string> words = wordsOf(line);
    if (words.size() == 8 && words[0] == length) return std::stod(words[2]);
  }
  return 0.0;
}

TEST_F(BottomZoneRun, BelledShaftMobilisesTheSideResistanceOfItsCapacityRow) {
  // Clay of cu 1500 lb/sq ft with alpha 0.55; a 3 ft stem belled to 9 ft at 20
  // degrees (bell height 8.49 ft) with 3 ft ignored above it, 30 ft long: QS
  // counts the side resistance down to 19 ft. At the last point of the trend
  // line every loaded segment has moved past 0.02 D and carries 0.835 of its
  // unit side resistance, so head load minus tip load over 0.835 is the side
  // resistance the curves mobilise; the zone without side resistance carries
  // none (loading it gave 1.17 QS).
  ASSERT_EQ(run("Belled shaft in clay\n1 \n2 1 0.7 1 1 0 0 0 0 0 0\n"
                "3 3 3 20 0 3 3600000\n2 100 30 2 2.5\n"
                "2 5 \n0 120 0.0 1500 0 0 0 1 1 \n0 120 0.0 1500 0 0 0 1 1 \n0.55 0.55\n"
                "2 60 \n0 120 0.0 1500 0 0 0 1 1 \n0 120 0.0 1500 0 0 0 1 1 \n0.55 0.55\n"),
            0);
  const double side = sideOfRow(report(), "30.0");
  ASSERT_NEAR(side, 19 * 0.55 * 1500 / 2000 * 3.142 * 3, 0.01);
  const LoadSettlementPoint last = lastCurves()[0][14];
  const double mobilised = (last.topLoad - last.tipLoad) / 0.835;
  EXPECT_NEAR(mobilised / side, 1.0, 0.05);
}

// The ultimate unit side resistance (psi) of the trend-line t-z curves of the
// listing file: the last point of a clay curve carries 0.835 of it.
std::vector<double> trendCurveResistances(const std::string& listing) {
  std::vector<double> values;
  bool trend = false;
  double lastT = 0.0;
  bool inCurve = false;
  for (const std::string& line : linesOf(listing)) {
    if (line.find("RESULT FROM") != std::string::npos) {
      if (trend) break;
      trend = line.find("TREND") != std::string::npos;
      continue;
    }
    if (!trend) continue;
    const std::vector<std::string> words = wordsOf(line);
    if (words.size() == 3 && words[1] == "10") {
      if (inCurve) values.push_back(lastT / 0.835);
      inCurve = true;
    } else if (words.size() == 2 && inCurve) {
      lastT = std::stod(words[0]);
    }
  }
  if (inCurve) values.push_back(lastT / 0.835);
  return values;
}

TEST_F(BottomZoneRun, CurvesOfAStraightShaftFindEachLayerAtItsOwnDepths) {
  // Clay 0-20 ft (cu 1000) over clay 20-60 ft (cu 3000), alpha 0.55: 3.8194
  // and 11.4583 psi. A 3 ft straight shaft of 40 ft with 5 ft ignored at the
  // bottom. Curves at 0, 5, 10, 15 and 19.999 ft in the first layer, 21.0008,
  // 30, 40, 50 and 59.999 ft in the second: each shows its own layer's value
  // (the surface curve starts from nothing). Placed 5 ft too deep, the
  // curve 1 ft into the second layer showed the first layer's value.
  ASSERT_EQ(run("Straight shaft with an ignored bottom\n1 \n2 1 0.7 1 1 0 0 0 0 0 0\n"
                "3 3 1 45 0 5 3600000\n2 100 40 2 2.5\n"
                "2 20 \n0 120 0.0 1000 0 0 0 1 1 \n0 120 0.0 1000 0 0 0 1 1 \n0.55 0.55\n"
                "2 60 \n0 120 0.0 3000 0 0 0 1 1 \n0 120 0.0 3000 0 0 0 1 1 \n0.55 0.55\n"),
            0);
  const std::vector<double> values = trendCurveResistances(readText(file(".kd8z")));
  ASSERT_EQ(values.size(), 10u);
  EXPECT_NEAR(values[0], 0.0, 1e-9);
  for (int i = 1; i < 5; ++i) EXPECT_NEAR(values[i], 3.8194, 0.001) << i;
  for (int i = 5; i < 10; ++i) EXPECT_NEAR(values[i], 11.4583, 0.001) << i;
}

}  // namespace
}  // namespace kelda
