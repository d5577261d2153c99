// A few hundred projects drawn at test time by generate.py (every soil code,
// English and SI, bells, ignored portions, uplift, design charts, light
// layers under high water tables), analysed through the library: no value of
// the results is a NaN or an infinity, no movement and no unit side resistance
// is negative, and the report, the plot data and the listing hold no field of
// asterisks; only a case that says its load-settlement lines cannot be
// computed (a socket beyond its method) may hold values that are no numbers,
// and its run is then no success. KELDA_DRAW_COUNT and KELDA_DRAW_SEED draw
// others.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "ExpectedFiles.h"
#include "kelda/kelda.h"

namespace kelda {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

int environmentNumber(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : otherwise;
}

// A run of asterisks that is a field (a value that did not fit or was not a
// number), not the frame of a text ("****WARNING****").
bool hasAsteriskField(const std::string& line) {
  const auto letter = [&](size_t i) { return std::isalpha(static_cast<unsigned char>(line[i])); };
  for (size_t i = 0; i < line.size();) {
    if (line[i] != '*') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < line.size() && line[end] == '*') ++end;
    if (end - i >= 2 && !(i > 0 && letter(i - 1)) && !(end < line.size() && letter(end)))
      return true;
    i = end;
  }
  return false;
}

bool notANumberWord(const std::string& word) {
  std::string lower = word;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  for (const char* bad : {"nan", "-nan", "inf", "-inf"})
    if (lower == bad) return true;
  return false;
}

// Lines of a file holding a field of asterisks or a number that is not
// finite.
std::vector<std::string> badLines(const std::string& text) {
  std::vector<std::string> bad;
  for (const std::string& line : linesOf(text)) {
    // The texts framed by asterisks; and the one field of the report narrower
    // than a value an odd shaft reaches: QU/VOLUME of the most efficient
    // shaft above 9999.99 kN/cu m (a rock socket far wider than the stem).
    if (line.find("WARNING") != std::string::npos ||
        line.find("NEED ANOTHER SOIL LAYER") != std::string::npos ||
        line.find(" QU/VOLUME OF CONCRETE  =") != std::string::npos)
      continue;
    std::istringstream words(line);
    bool notANumber = false;
    for (std::string word; words >> word;) notANumber |= notANumberWord(word);
    if (notANumber || hasAsteriskField(line)) bad.push_back(line);
  }
  return bad;
}

// What is wrong with the values of one analysis, one line each.
class Faults {
 public:
  void finite(double value, const std::string& what) {
    if (!std::isfinite(value)) add(what + " is " + std::to_string(value));
  }
  void notNegative(double value, const std::string& what) {
    finite(value, what);
    if (value < 0.0) add(what + " is negative: " + std::to_string(value));
  }
  void add(const std::string& fault) {
    if (faults_.size() < 20) faults_.push_back(fault);
  }
  void addLines(const std::vector<std::string>& lines, const std::string& file) {
    for (const std::string& line : lines) add(file + ": " + line);
  }
  const std::vector<std::string>& list() const { return faults_; }

 private:
  std::vector<std::string> faults_;
};

// A case whose load-settlement lines hold values that are not numbers says so.
bool saysItsLinesAreNotComputed(const CaseResult& c) {
  if (c.settlementMethod == SettlementMethod::kNone || !c.completed || c.loadSettlementComputed)
    return false;
  return std::any_of(c.notes.begin(), c.notes.end(), [](const Note& note) {
    return note.kind == NoteKind::kSettlementNotComputed;
  });
}

void checkCase(const CaseResult& c, Faults& faults) {
  const std::string name = "case " + std::to_string(c.number);
  if (c.settlementMethod != SettlementMethod::kNone && c.completed && !c.loadSettlementComputed &&
      !saysItsLinesAreNotComputed(c))
    faults.add(name + ": load-settlement lines not computed, and no note says so");
  for (const CapacityRow& row : c.rows) {
    const std::string at = name + " row " + std::to_string(row.length);
    for (double value : {row.volume, row.base, row.total, row.allowableBase, row.allowable,
                         row.perVolume, row.lrfdBase, row.lrfdTotal, row.sideOverSafetyFactor,
                         row.baseOverSafetyFactor})
      faults.finite(value, at);
    if (row.base < 0.0) faults.add(at + " QB is negative");
    faults.notNegative(row.side, at + " QS");
    faults.notNegative(row.lrfdSide, at + " LRFD QS");
    faults.notNegative(row.unitSide, at + " unit side resistance");
  }
  for (const LoadSettlementCurve& curve : c.curves) {
    if (saysItsLinesAreNotComputed(c)) break;
    for (const LoadSettlementPoint& point : curve) {
      faults.finite(point.topLoad, name + " head load");
      faults.finite(point.tipLoad, name + " tip load");
      faults.notNegative(point.topMovement, name + " head movement");
      faults.notNegative(point.tipMovement, name + " tip movement");
    }
  }
  for (const LoadTransferLine& line : c.lines) {
    for (const TzCurve& curve : line.tzCurves) {
      faults.notNegative(curve.fMax, name + " t-z curve unit side resistance");
      for (int k = 0; k < kCurvePoints; ++k) {
        faults.notNegative(curve.t[k], name + " t-z curve t");
        faults.finite(curve.z[k], name + " t-z curve z");
      }
    }
    for (int k = 0; k < kCurvePoints; ++k) {
      faults.finite(line.baseCurve.q[k], name + " q-w curve q");
      faults.finite(line.baseCurve.w[k], name + " q-w curve w");
    }
  }
  for (const DefinedSettlement& d : c.definedSettlements) {
    faults.finite(d.point.topLoad, name + " defined settlement load");
    faults.finite(d.topSegment.averageLoad, name + " design-chart load");
  }
}

class GeneratedProjects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/kelda-drawn-XXXXXX";
    folder_ = mkdtemp(pattern);
    const std::string command = "/usr/bin/python3 '" + kOutputsFolder.string() +
                                "/generate.py' --draw " + std::to_string(count_) + " " +
                                std::to_string(seed_) + " '" + folder_.string() + "'";
    generated_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    std::error_code error;
    fs::remove_all(folder_, error);
  }

  static inline const int count_ = environmentNumber("KELDA_DRAW_COUNT", 500);
  static inline const int seed_ = environmentNumber("KELDA_DRAW_SEED", 2017);
  static inline fs::path folder_;
  static inline bool generated_ = false;
};

TEST_F(GeneratedProjects, GiveSoundNumbersInEveryResultAndFile) {
  ASSERT_TRUE(generated_) << "generate.py could not draw the projects";
  std::vector<fs::path> projects;
  for (const auto& entry : fs::directory_iterator(folder_)) projects.push_back(entry.path());
  std::sort(projects.begin(), projects.end());
  ASSERT_EQ(projects.size(), static_cast<size_t>(count_));

  AnalysisOptions everyCurve;
  everyCurve.curvesOfEveryCase = true;
  std::set<int> tipCodes, results;
  int si = 0, rockTips = 0, notComputed = 0;
  for (const fs::path& path : projects) {
    SCOPED_TRACE(path.filename().string());
    const Project project = parseProject(fileText(path));
    const Results r = analyse(project, everyCurve);
    results.insert(r.code);
    EXPECT_TRUE(r.code == kRunCompleted || r.code == kBeyondStrengthCurve ||
                r.code == kTipBeyondCurveInClay || r.code == kNeedAnotherSoilLayer)
        << r.code << " " << r.error;
    Faults faults;
    bool flagged = false;
    for (const CaseResult& c : r.cases) {
      checkCase(c, faults);
      flagged |= saysItsLinesAreNotComputed(c);
      if (c.tipLayer >= 0) tipCodes.insert(c.tipCode);
      if (c.tipCode >= kStrongRock && c.tipCode <= kStrongRockSideAndEnd) ++rockTips;
    }
    for (const auto& loads : r.designChart.headLoads)
      for (const auto& diameter : loads)
        for (double load : diameter) faults.finite(load, "design chart");
    std::ostringstream report, plot, listing;
    writeReport(r, report);
    writePlotData(r, plot);
    writeListing(r, listing);
    // Where a case says its lines are not computed, their fields may be
    // asterisks; the run is then no success.
    if (flagged) {
      EXPECT_FALSE(r.ok());
      ++notComputed;
    } else {
      faults.addLines(badLines(report.str()), "report");
      faults.addLines(badLines(plot.str()), "plot data");
      faults.addLines(badLines(listing.str()), "listing");
    }
    EXPECT_EQ(faults.list(), std::vector<std::string>{});
    si += project.isSI();
  }
  // The draw reaches every soil code at the tip, both unit systems and the
  // socket methods.
  EXPECT_EQ(tipCodes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_GT(si, count_ / 5);
  EXPECT_GT(rockTips, count_ / 10);
  EXPECT_TRUE(results.count(kRunCompleted));
  EXPECT_LT(notComputed, std::max(count_ / 100, 1));
}

}  // namespace
}  // namespace kelda
