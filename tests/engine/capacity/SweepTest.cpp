#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "capacity/CapacityReport.h"
#include "capacity/Sweep.h"
#include "engine/capacity/CapturedText.h"
#include "run/RunFiles.h"

namespace kelda {
namespace {

namespace fs = std::filesystem;

// Runs the sweep in a scratch folder with the report, runtime and plot data
// captured.
class SweepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kelda-sweep-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    previous_ = fs::current_path();
    fs::current_path(folder_);
    report.attach(files.report);
    runtime.attach(files.runtime);
    plot.attach(files.plot);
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
    p.layerCount = static_cast<int>(p.layers.size());
    return p.layers.back();
  }
  SoilLayer& addClay(double bottom, double cuTop, double cuBottom) {
    SoilLayer& clay = addLayer(kClay, bottom);
    clay.shearStrength = {cuTop, cuBottom};
    clay.workingAlpha = {0.55, 0.55};
    clay.Nc = {9.0, 9.0};
    return clay;
  }

  int run() { return runCapacitySweep(p, files); }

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
  RunFiles files;
  CapturedText report, runtime, plot;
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

}  // namespace
}  // namespace kelda
