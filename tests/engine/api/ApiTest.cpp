// The library's public functions, used as a program would use them: without
// any file or current directory, projects from text or built field by field,
// and analyses on several threads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <thread>

#include "engine/outputs/ExpectedFiles.h"
#include "kelda/kelda.h"

namespace kelda {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// The header blocks as the recording's run wrote them.
RunHeader recordedHeader() {
  // The names and the clock are those of the recorded run, so writers produce the recorded header
  // blocks byte for byte.
  RunHeader header;
  header.projectFile = "p.kd8d";
  header.reportFile = "p.kd8o";
  header.plotFile = "p.kd8p";
  header.runtimeFile = "p.kd8r";
  header.time = expectedClock();
  return header;
}

std::string text(const Results& results, RunFile file) {
  std::ostringstream out;
  writeRunFile(results, file, out, recordedHeader());
  return out.str();
}

// Runs in an empty folder and fails when anything appears in it.
class NoFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    char pattern[] = "/tmp/kelda-api-XXXXXX";
    // mkdtemp replaces the Xs in pattern with a unique name and creates that folder.
    folder_ = mkdtemp(pattern);
    fs::current_path(folder_);
  }
  void TearDown() override {
    // Emptiness is checked while the folder still exists, before the previous directory is
    // restored and the folder removed.
    EXPECT_TRUE(fs::is_empty(folder_)) << "the library wrote into the current directory";
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  fs::path folder_, previous_;
};

using ApiWithoutFiles = NoFiles;

TEST_F(ApiWithoutFiles, WritersGiveTheFilesOfTheRun) {
  const struct {
    RunFile file;
    const char* name;
  } kFiles[] = {{RunFile::kReport, "p.kd8o"},
                {RunFile::kPlotData, "p.kd8p"},
                {RunFile::kRuntimeNotes, "p.kd8r"},
                {RunFile::kListing, "p.kd8z"},
                {RunFile::kDesignChartScratch, "CHART.DAT"},
                {RunFile::kDiameterCount, "TZDIAM.DAT"},
                {RunFile::kLoadTransferListing, "TZDATA.DAT"}};
  for (const std::string& project : committedProjects()) {
    const fs::path expected = expectedFolder(project);
    // result.txt holds the result code the recorded run ended with.
    const int result = std::atoi(fileText(expected / "result.txt").c_str());
    const std::string projectText = fileText(kOutputsFolder / "projects" / (project + ".kd8d"));
    Project parsed;
    try {
      parsed = parseProject(projectText);
    } catch (const ProjectError& error) {
      // A file the engine cannot read: the result and the note of the run.
      EXPECT_EQ(error.result, result) << project;
      EXPECT_NE(gunzipped(expected / "p.kd8r.gz").find(error.what()), std::string::npos) << project;
      continue;
    }
    const Results results = analyse(parsed);
    EXPECT_EQ(results.code, result) << project;
    for (const auto& [file, name] : kFiles) {
      const std::string want = gunzipped(expected / (std::string(name) + ".gz"));
      // EXPECT_TRUE on == keeps gtest from printing two whole files when they differ.
      EXPECT_TRUE(text(results, file) == want) << name << " of " << project;
    }
  }
}

// A sand layer over a clay layer, as examples/sand-over-clay.kd8d gives them.
Project builtSandOverClay() {
  Project p;
  p.Title = "Sand over clay - straight shaft under a design load of 100 tons";
  p.METHOD = 1;
  p.LPD = 100.0;
  p.DSTART = 3.0;
  p.DIALIM = 4.0;
  p.RATIO = 1.0;
  p.BELANGL = 45.0;
  p.TOPLENG = 5.0;
  p.EPILE = 3600000.0;
  p.WTD = 12.0;
  p.FST = 2.0;
  p.FSB = 2.5;
  SoilLayer sand;
  sand.code = kSand;
  sand.bottom = 20.0;
  sand.unitWeight = {115.0, 120.0};
  sand.blowCount = {12.0, 20.0};
  sand.sandMethod = kBetaMethod;
  sand.lrfdSideFactor = sand.lrfdTipFactor = 1.0;
  SoilLayer clay;
  clay.code = kClay;
  clay.bottom = 70.0;
  clay.unitWeight = {120.0, 125.0};
  clay.shearStrength = {1500.0, 3000.0};
  clay.lrfdSideFactor = clay.lrfdTipFactor = 1.0;
  // The sand runs to 20 ft and the clay to 70 ft, and every factor is 1.
  p.layers = {sand, clay};
  return p;
}

TEST_F(ApiWithoutFiles, ProjectBuiltInCodeAnalysesAsItsFile) {
  const Results built = analyse(builtSandOverClay());
  const Results read =
      analyse(parseProject(fileText(KELDA_SOURCE_DIR "/examples/sand-over-clay.kd8d")));
  ASSERT_EQ(built.code, kRunCompleted);
  // A project built field by field must write the same report and plot data as its file parsed.
  EXPECT_EQ(text(built, RunFile::kReport), text(read, RunFile::kReport));
  EXPECT_EQ(text(built, RunFile::kPlotData), text(read, RunFile::kPlotData));
  // The values behind the files: the design length carries the design load.
  ASSERT_FALSE(built.cases.empty());
  const CaseResult& first = built.cases.front();
  EXPECT_TRUE(first.designLoadReached);
  // The rows end at the design length: the last row's allowable load is over 100 and the row
  // before it is not.
  EXPECT_GT(first.rows.back().allowable, 100.0);
  EXPECT_LE(first.rows[first.rows.size() - 2].allowable, 100.0);
  ASSERT_EQ(first.curves.size(), 3u);
  EXPECT_EQ(first.settlementMethod, SettlementMethod::kLoadTransfer);
  // The estimates of the input stage: beta of the sand, alpha and Nc of the clay.
  EXPECT_TRUE(built.problem.layers[0].estimated(kMarkBeta, kTop));
  EXPECT_TRUE(built.problem.layers[1].estimated(kMarkNc, kBottom));
}

TEST_F(ApiWithoutFiles, CurvesOfEveryCaseOnRequest) {
  // Diameters 3, 3.5 and 4 ft, each in soil: the first case keeps the curves
  // its listings show, the others their load-settlement lines alone unless
  // every case is to keep them. The last call is kept whole either way.
  const Project p = builtSandOverClay();
  for (bool every : {false, true}) {
    // Both settings of curvesOfEveryCase are run, so the same checks cover keeping every case and
    // keeping the first case alone.
    const Results results = analyse(p, AnalysisOptions{.curvesOfEveryCase = every});
    ASSERT_EQ(results.cases.size(), 3u);
    for (const CaseResult& c : results.cases) {
      ASSERT_EQ(c.lines.size(), 3u);
      for (const LoadTransferLine& line : c.lines) {
        const bool kept = every || c.number == 1;
        // A kept line has ten t-z curves and fifteen load distribution rows per segment; a line
        // not kept has neither, though its base curve is still built.
        EXPECT_EQ(line.tzCurves.size(), kept ? 10u : 0u) << c.number;
        EXPECT_EQ(line.loadDistribution.size(), kept ? 15u * line.segments : 0u);
        EXPECT_TRUE(line.baseCurveBuilt);
      }
    }
    const LoadTransferCall& last = results.lastLoadTransfer;
    // The last load-transfer call is of the third case, index 2, on its lower line, and its
    // distribution is kept whole.
    EXPECT_EQ(last.caseIndex, 2);
    EXPECT_EQ(last.line.line, kLowerLine);
    EXPECT_EQ(last.line.loadDistribution.size(), 15u * last.line.segments);
  }
}

TEST_F(ApiWithoutFiles, ValuesNoShaftCanHaveAreResult15) {
  Project p = builtSandOverClay();
  // A minimum diameter of 0 is refused before any case is analysed, giving result 15 and no cases.
  p.DSTART = 0.0;
  const Results results = analyse(p);
  EXPECT_EQ(results.code, kProjectValueOutOfRange);
  EXPECT_EQ(results.error, "THE MINIMUM SHAFT DIAMETER DSTART = 0.0 FT IS NOT POSITIVE");
  EXPECT_TRUE(results.cases.empty());
  // The writers say why, as the run notes of a run do.
  EXPECT_NE(text(results, RunFile::kRuntimeNotes).find("*** ERROR: THE MINIMUM SHAFT DIAMETER"),
            std::string::npos);

  p = builtSandOverClay();
  // resize copies the clay layer until there are 41 layers, one more than the 40 allowed.
  p.layers.resize(41, p.layers.back());
  EXPECT_EQ(analyse(p).error, "THE PROJECT HAS 41 LAYERS; AT MOST 40 ARE ALLOWED");
}

TEST_F(ApiWithoutFiles, ValuesThatAreNotFiniteOrImpossibleAreResult15NamingTheField) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    void (*change)(Project&, double);
    double value;
    const char* error;
  } cases[] = {
      {[](Project& p, double v) { p.DSTART = v; }, nan,
       "THE MINIMUM SHAFT DIAMETER DSTART = NaN FT IS NOT A FINITE NUMBER"},
      {[](Project& p, double v) { p.EPILE = v; }, nan,
       "THE ELASTIC MODULUS OF THE SHAFT EPILE = NaN LB/SQ IN IS NOT A FINITE NUMBER"},
      {[](Project& p, double v) { p.EPILE = v; }, -1.0,
       "THE ELASTIC MODULUS OF THE SHAFT EPILE = -1.0 LB/SQ IN IS NEGATIVE"},
      {[](Project& p, double v) { p.FSB = v; }, -inf,
       "THE FACTOR OF SAFETY FSB = -Infinity IS NOT A FINITE NUMBER"},
      {[](Project& p, double v) { p.layers[0].frictionAngle[kTop] = v; }, nan,
       "THE FRICTION ANGLE OF LAYER 1 AT THE TOP = NaN DEG. IS NOT A FINITE NUMBER"},
      {[](Project& p, double v) { p.layers[0].frictionAngle[kBottom] = v; }, 90.0,
       "THE FRICTION ANGLE OF LAYER 1 AT THE BOTTOM = 90.0 DEG. IS NOT BELOW 90 DEG."},
      {[](Project& p, double v) { p.layers[0].shearStrength[kTop] = v; }, 95.0,
       "THE INTERFACE FRICTION ANGLE OF LAYER 1 AT THE TOP = 95.0 DEG. IS NOT BELOW 90 DEG."},
      {[](Project& p, double v) { p.layers[0].blowCount[kTop] = v; }, -3.0,
       "THE BLOW COUNT OF LAYER 1 AT THE TOP = -3.0 IS NEGATIVE"},
      {[](Project& p, double v) { p.layers[1].shearStrength[kTop] = v; }, nan,
       "THE UNDRAINED SHEAR STRENGTH OF LAYER 2 AT THE TOP = NaN LB/SQ FT IS NOT A FINITE NUMBER"},
      {[](Project& p, double v) { p.layers[1].shearStrength[kBottom] = v; }, 1e308,
       "THE UNDRAINED SHEAR STRENGTH OF LAYER 2 AT THE BOTTOM = 1E+308 LB/SQ FT IS BEYOND "
       "20000000 LB/SQ FT"},
      {[](Project& p, double v) { p.layers[1].unitWeight[kBottom] = v; }, 600.0,
       "THE UNIT WEIGHT OF LAYER 2 AT THE BOTTOM = 600.0 LB/CU FT IS BEYOND 500 LB/CU FT"},
      {[](Project& p, double v) { p.layers[1].maxEndBearing = v; }, -3e7,
       "THE MAXIMUM END BEARING OF LAYER 2 = -30000000.0 LB/SQ FT IS BEYOND -20000000 LB/SQ FT"},
      // A value the layer's soil model does not use is still to be a number.
      {[](Project& p, double v) { p.layers[1].rockModulus[kTop] = v; }, inf,
       "THE ELASTIC MODULUS OF ROCK OF LAYER 2 AT THE TOP = Infinity IS NOT A FINITE NUMBER"},
  };
  // Each case changes one field of a valid project. analyse and checkProject must give the same
  // message, naming the field, its value and the rule broken.
  for (const auto& c : cases) {
    Project p = builtSandOverClay();
    c.change(p, c.value);
    const Results results = analyse(p);
    EXPECT_EQ(results.code, kProjectValueOutOfRange) << c.error;
    EXPECT_EQ(results.error, c.error);
    EXPECT_EQ(checkProject(p), c.error);
    EXPECT_TRUE(results.cases.empty());
  }
  // An empty string from checkProject means the project passes.
  EXPECT_EQ(checkProject(builtSandOverClay()), "");
}

TEST(ApiChecks, NoValueThatIsNotANumberPassesInAnyLayerField) {
  // Member pointers list every pair field and single field, so the loops can set each of them to
  // NaN in turn.
  const std::vector<EndPair SoilLayer::*> pairs = {
      &SoilLayer::unitWeight,       &SoilLayer::blowCount,
      &SoilLayer::frictionAngle,    &SoilLayer::interfaceAngle,
      &SoilLayer::shearStrength,    &SoilLayer::Nc,
      &SoilLayer::methodParameter,  &SoilLayer::alpha,
      &SoilLayer::beta,             &SoilLayer::rockStrength,
      &SoilLayer::concreteStrength, &SoilLayer::discontinuitySpacing,
      &SoilLayer::discontinuityThickness, &SoilLayer::socketDiameter,
      &SoilLayer::rockModulus,      &SoilLayer::RQD,
      &SoilLayer::interfaceCondition, &SoilLayer::slump,
      &SoilLayer::poissonRatio,     &SoilLayer::youngsModulus};
  const std::vector<double SoilLayer::*> singles = {
      &SoilLayer::maxSideResistance, &SoilLayer::maxEndBearing, &SoilLayer::lrfdSideFactor,
      &SoilLayer::lrfdTipFactor, &SoilLayer::top, &SoilLayer::bottom};
  // For each code 1 to 9, layer 2 becomes a default layer of that code. It must pass first, so the
  // NaN alone is what causes the error that follows.
  for (int code = 1; code <= 9; ++code) {
    Project p = builtSandOverClay();
    p.layers[1] = SoilLayer{};
    p.layers[1].code = code;
    p.layers[1].bottom = 70.0;
    ASSERT_EQ(checkProject(p), "") << code;
    for (const auto pair : pairs) {
      for (int end : {kTop, kBottom}) {
        Project bad = p;
        (bad.layers[1].*pair)[end] = std::nan("");
        const std::string error = checkProject(bad);
        EXPECT_NE(error.find("OF LAYER 2"), std::string::npos) << code << " " << error;
        EXPECT_NE(error.find("= NaN"), std::string::npos) << code << " " << error;
      }
    }
    for (const auto single : singles) {
      Project bad = p;
      bad.layers[1].*single = std::nan("");
      EXPECT_NE(checkProject(bad).find("OF LAYER 2 = NaN"), std::string::npos) << code;
    }
  }
}

TEST_F(ApiWithoutFiles, ShaftWithoutModulusHasNoLoadSettlementLinesAndIsNoSuccess) {
  Project p = builtSandOverClay();
  // With EPILE 0 the run completes but ok() is false, because no case has its load-settlement
  // lines. The capacities equal those of the run with a modulus.
  p.EPILE = 0.0;
  const Results results = analyse(p);
  EXPECT_EQ(results.code, kRunCompleted);
  EXPECT_FALSE(results.ok());
  const Results withModulus = analyse(builtSandOverClay());
  EXPECT_TRUE(withModulus.ok());
  ASSERT_EQ(results.cases.size(), withModulus.cases.size());
  for (size_t i = 0; i < results.cases.size(); ++i) {
    EXPECT_FALSE(results.cases[i].loadSettlementComputed) << i;
    EXPECT_TRUE(withModulus.cases[i].loadSettlementComputed) << i;
    // The capacities stand.
    EXPECT_EQ(results.cases[i].rows.back().total, withModulus.cases[i].rows.back().total);
  }
  // Without the load-settlement analysis no case lacks its lines.
  AnalysisOptions capacityOnly;
  capacityOnly.loadSettlement = false;
  // With the load-settlement analysis turned off, the same project is ok.
  EXPECT_TRUE(analyse(p, capacityOnly).ok());
}

TEST_F(ApiWithoutFiles, DesignLoadNeverReachedHasNoDesignLength) {
  Project p = builtSandOverClay();
  // A design load of 1e6 is never reached. The run ends with kNeedAnotherSoilLayer; the last case
  // keeps its rows but has no design length.
  p.LPD = 1e6;
  const Results results = analyse(p);
  EXPECT_EQ(results.code, kNeedAnotherSoilLayer);
  EXPECT_FALSE(results.ok());
  ASSERT_FALSE(results.cases.empty());
  EXPECT_FALSE(results.cases.back().rows.empty());
  EXPECT_FALSE(results.cases.back().designLength.has_value());
  const Results found = analyse(builtSandOverClay());
  ASSERT_TRUE(found.cases[0].designLength.has_value());
  // When the load is reached, the design length is the length of the last row.
  EXPECT_EQ(*found.cases[0].designLength, found.cases[0].rows.back().length);
}

TEST_F(ApiWithoutFiles, ReadingErrorsAreExceptionsWithTheirResult) {
  try {
    // The absent file is in the empty test folder, so the read touches nothing there.
    readProject((folder_ / "absent.kd8d").string());
    FAIL() << "no exception";
  } catch (const ProjectError& error) {
    EXPECT_EQ(error.result, kProjectFileNotOpened);
  }
  try {
    // A title and "1 " give a truncated file whose message names the section and line where the
    // text ended.
    parseProject("Title only\n1 \n");
    FAIL() << "no exception";
  } catch (const ProjectError& error) {
    EXPECT_EQ(error.result, kProjectFileTruncated);
    EXPECT_STREQ(error.what(),
                 "THE PROJECT DATA FILE ENDS BEFORE ALL VALUES ARE READ, READING THE ANALYSIS "
                 "OPTIONS (LINE 2)");
  }
}

TEST(ApiThreads, TwoAnalysesAtOnceGiveTheResultsOfOneAfterTheOther) {
  const Project a =
      parseProject(fileText(KELDA_SOURCE_DIR "/examples/benchmark-design-charts.kd8d"));
  const Project b =
      parseProject(fileText(kOutputsFolder / "projects" / "weak-rock-interfaces.kd8d"));
  // Each report from a single-threaded run is the reference. The two threads then analyse at the
  // same time, and each must write the same text.
  const std::string reportA = text(analyse(a), RunFile::kReport);
  const std::string reportB = text(analyse(b), RunFile::kReport);
  std::string threadA, threadB;
  std::thread first([&] { threadA = text(analyse(a), RunFile::kReport); });
  std::thread second([&] { threadB = text(analyse(b), RunFile::kReport); });
  first.join();
  second.join();
  EXPECT_TRUE(threadA == reportA);
  EXPECT_TRUE(threadB == reportB);
}

}  // namespace
}  // namespace kelda
