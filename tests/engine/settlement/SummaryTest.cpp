#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "settlement/Summary.h"

namespace kelda {
namespace {

namespace fs = std::filesystem;

class SummaryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = fs::temp_directory_path() / ("kelda_summary_" + std::to_string(::getpid()) + ".kd8p");
  }
  void TearDown() override { fs::remove(path_); }
  // One case: two fixed rows and two length rows (the last: 21 ft, QU 300, QDN
  // 120), then a trend curve whose head movement grows 0.1 in per 50 tons.
  void write(int trendPoints) {
    std::ofstream out(path_);
    out << " 1 4 3\n   0.0  0.0  0.0  0.0  0.0 0.0  0.0  \n 0.200E+02   0.0   0.0  0.0 0.0  0.0  "
           "0.0 \n";
    out << " 0.200E+02 0.1E+03 0.1E+03 0.2E+03 0.5E+02\n 0.5E+02 0.1E+03\n";
    out << " 0.210E+02 0.1E+03 0.2E+03 0.3E+03 0.5E+02\n 0.7E+02 0.12E+03\n";
    for (int k = 1; k <= trendPoints; ++k) {
      out << " " << 50.0 * k << " " << 0.1 * k << " " << 10.0 * k << " " << 0.01 * k << "\n";
    }
  }
  fs::path path_;
};

TEST_F(SummaryFile, SettlementInterpolatedAtTheDesignCapacity) {
  write(15);
  EXPECT_EQ(firstCaseSummary(path_.string(), false).value(),
            "design length 21.0 ft, ultimate capacity 300.00 tons, settlement 0.240 in at "
            "120.00 tons");
  EXPECT_EQ(firstCaseSummary(path_.string(), true, 25.0).value(),
            "design length 21.0 m, ultimate capacity 300.00 kN, settlement 0.05000 m at 25.00 kN");
  EXPECT_NE(firstCaseSummary(path_.string(), false, 5000.0)->find("beyond the computed curve"),
            std::string::npos);
}

TEST_F(SummaryFile, IncompleteFileGivesNoSummary) {
  write(10);
  EXPECT_FALSE(firstCaseSummary(path_.string(), false).has_value());
  EXPECT_FALSE(firstCaseSummary("/nonexistent/file.kd8p", false).has_value());
}

}  // namespace
}  // namespace kelda
