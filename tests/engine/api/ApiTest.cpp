// The library's public functions, used as a program would use them: without
// any file or current directory, projects from text or built field by field,
// and analyses on several threads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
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
    folder_ = mkdtemp(pattern);
    fs::current_path(folder_);
  }
  void TearDown() override {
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
  p.layers = {sand, clay};
  return p;
}

TEST_F(ApiWithoutFiles, ProjectBuiltInCodeAnalysesAsItsFile) {
  const Results built = analyse(builtSandOverClay());
  const Results read =
      analyse(parseProject(fileText(KELDA_SOURCE_DIR "/examples/sand-over-clay.kd8d")));
  ASSERT_EQ(built.code, kRunCompleted);
  EXPECT_EQ(text(built, RunFile::kReport), text(read, RunFile::kReport));
  EXPECT_EQ(text(built, RunFile::kPlotData), text(read, RunFile::kPlotData));
  // The values behind the files: the design length carries the design load.
  ASSERT_FALSE(built.cases.empty());
  const CaseResult& first = built.cases.front();
  EXPECT_TRUE(first.designLoadReached);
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
    const Results results = analyse(p, AnalysisOptions{.curvesOfEveryCase = every});
    ASSERT_EQ(results.cases.size(), 3u);
    for (const CaseResult& c : results.cases) {
      ASSERT_EQ(c.lines.size(), 3u);
      for (const LoadTransferLine& line : c.lines) {
        const bool kept = every || c.number == 1;
        EXPECT_EQ(line.tzCurves.size(), kept ? 10u : 0u) << c.number;
        EXPECT_EQ(line.loadDistribution.size(), kept ? 15u * line.segments : 0u);
        EXPECT_TRUE(line.baseCurveBuilt);
      }
    }
    const LoadTransferCall& last = results.lastLoadTransfer;
    EXPECT_EQ(last.caseIndex, 2);
    EXPECT_EQ(last.line.line, kLowerLine);
    EXPECT_EQ(last.line.loadDistribution.size(), 15u * last.line.segments);
  }
}

TEST_F(ApiWithoutFiles, ValuesNoShaftCanHaveAreResult15) {
  Project p = builtSandOverClay();
  p.DSTART = 0.0;
  const Results results = analyse(p);
  EXPECT_EQ(results.code, kProjectValueOutOfRange);
  EXPECT_EQ(results.error, "THE MINIMUM SHAFT DIAMETER DSTART = 0.0 FT IS NOT POSITIVE");
  EXPECT_TRUE(results.cases.empty());
  // The writers say why, as the run notes of a run do.
  EXPECT_NE(text(results, RunFile::kRuntimeNotes).find("*** ERROR: THE MINIMUM SHAFT DIAMETER"),
            std::string::npos);

  p = builtSandOverClay();
  p.layers.resize(41, p.layers.back());
  EXPECT_EQ(analyse(p).error, "THE PROJECT HAS 41 LAYERS; AT MOST 40 ARE ALLOWED");
}

TEST_F(ApiWithoutFiles, ReadingErrorsAreExceptionsWithTheirResult) {
  try {
    readProject((folder_ / "absent.kd8d").string());
    FAIL() << "no exception";
  } catch (const ProjectError& error) {
    EXPECT_EQ(error.result, kProjectFileNotOpened);
  }
  try {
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
