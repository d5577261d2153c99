// A whole run: names.dat, the files of the run, merging, and files that
// cannot be read.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Problem.h"
#include "RunFixture.h"

namespace kelda {
namespace {

namespace fs = std::filesystem;
using testing_support::linesOf;
using testing_support::ProjectFolder;
using testing_support::readText;
using testing_support::replaced;

const char* kProject = testing_support::kClayProject;

using RunFrame = ProjectFolder;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(RunFrame, WrongEntryCodeTouchesNothing) {
  writeProject(kProject);
  writeNames();
  EXPECT_EQ(runEngine(5), 1);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++entries;
  EXPECT_EQ(entries, 2);  // the project and names.dat
}

TEST_F(RunFrame, LibraryExportsOnlyTheEntryPoints) {
  void* library = dlopen(KELDA_BIN_DIR "/libKelda2017_DLL.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  using Entry = int (*)(int);
  auto entry = reinterpret_cast<Entry>(dlsym(library, "IKELDA"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(5), 1);
  // The same run with the runner's summary line, which a refused call leaves empty.
  using SummaryEntry = int (*)(int, char*, int);
  auto summaryEntry = reinterpret_cast<SummaryEntry>(dlsym(library, "IKELDA_SUMMARY"));
  ASSERT_NE(summaryEntry, nullptr);
  char summary[8] = "left";
  EXPECT_EQ(summaryEntry(5, summary, sizeof summary), 1);
  EXPECT_STREQ(summary, "");
  EXPECT_EQ(dlsym(library,
                  "_ZN5kelda9runEngineEiPK2tmPNSt7__cxx1112basic_stringIcSt11char_"
                  "traitsIcESaIcEEE"),
            nullptr);
  dlclose(library);
}

TEST_F(RunFrame, LibraryRunsTwiceWithAFreshRecord) {
  void* library = dlopen(KELDA_BIN_DIR "/libKelda2017_DLL.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto entry = reinterpret_cast<int (*)(int)>(dlsym(library, "IKELDA"));
  writeProject(kProject);
  writeNames();
  ASSERT_EQ(entry(6), 0);
  const std::string first = report();
  ASSERT_EQ(entry(6), 0);
  // The date line may differ by a second; everything else is the same.
  auto a = linesOf(first), b = linesOf(report());
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i)
    if (!contains(a[i], "Date:")) {
      EXPECT_EQ(a[i], b[i]);
    }
  dlclose(library);
}

TEST_F(RunFrame, ScratchFilesStayAndWorkFilesAreMergedAsFields) {
  // A TZDIAM.DAT left by an earlier run in the folder is not this run's: its
  // lines never reach the plot data file.
  std::ofstream(folder_ / "TZDIAM.DAT") << "  3\n" << std::string(90, 'x') << "\n";
  ASSERT_EQ(run(kProject), 0);
  EXPECT_EQ(readText(file(".kd8p")).find("xxxxxxxxxx"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder_ / "CHART.DAT"));
  EXPECT_TRUE(fs::exists(folder_ / "TZDIAM.DAT"));
  for (const char* extension :
       {".kd8o", ".kd8p", ".kd8r", ".kd8z", ".kd8w", ".kd8t", ".kd8q", ".kd8l"})
    EXPECT_TRUE(fs::exists(file(extension))) << extension;
  // The lines of TZDIAM.DAT as it stands after the run (the load-settlement
  // analysis rewrites it) are in the plot data file as 80-character fields.
  const std::string plot = readText(file(".kd8p"));
  for (const std::string& line : linesOf(readText(folder_ / "TZDIAM.DAT"))) {
    const std::string field =
        line.substr(0, 80) + std::string(80 - std::min<size_t>(80, line.size()), ' ');
    EXPECT_NE(plot.find(field + "\n"), std::string::npos) << field;
  }
}

TEST_F(RunFrame, TzDiamIsCreatedWhenNothingWroteIt) {
  ASSERT_EQ(run(kProject), 0);
  EXPECT_TRUE(fs::exists(folder_ / "TZDIAM.DAT"));
}

TEST_F(RunFrame, LongVersionTextIsCut) {
  writeProject(kProject);
  writeNames(11, "2017.8.6-extended-build");
  ASSERT_EQ(runAt(), 0);
  EXPECT_EQ(linesOf(report())[2], "                      KELDA for Windows, Version 2017.8.6-ext");
}

TEST_F(RunFrame, MissingRunListGivesItsOwnResult) {
  writeProject(kProject);
  EXPECT_EQ(runEngine(6), 10);
  EXPECT_FALSE(fs::exists(file(".kd8o")));
}

TEST_F(RunFrame, ShortRunListIsReportedWhereTheReportIsOpen) {
  writeProject(kProject);
  writeNames(5);  // up to the plot data file
  EXPECT_EQ(runAt(), 11);
  EXPECT_TRUE(contains(report(), "*** ERROR: THE RUN-FILE LIST names.dat DOES NOT NAME ALL"));
}

TEST_F(RunFrame, NameLongerThanANameMayBeCreatesNothing) {
  // Cut to its first 255 characters the report's name would be another file.
  writeProject(kProject);
  const std::string longName = (folder_ / (std::string(300, 'r') + ".kd8o")).string();
  {
    std::ofstream names(folder_ / "names.dat");
    names << "2017.8.6\n1\n" << file(".kd8d").string() << "\n" << longName << "\n";
    for (const char* extension : {".kd8p", ".kd8r", ".kd8z", ".kd8w", ".kd8t", ".kd8q", ".kd8l"})
      names << file(extension).string() << "\n";
  }
  EXPECT_EQ(runAt(), 11);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++entries;
  EXPECT_EQ(entries, 2);  // the project and names.dat
}

TEST_F(RunFrame, OutputNamedLikeTheProjectNeverReplacesIt) {
  writeProject(kProject);
  {
    std::ofstream names(folder_ / "names.dat");
    names << "2017.8.6\n1\n" << file(".kd8d").string() << "\n" << file(".kd8d").string() << "\n";
    for (const char* extension : {".kd8p", ".kd8r", ".kd8z", ".kd8w", ".kd8t", ".kd8q", ".kd8l"})
      names << file(extension).string() << "\n";
  }
  EXPECT_EQ(runAt(), 11);
  EXPECT_EQ(readText(file(".kd8d")), testing_support::withCrLf(kProject));
}

struct BadInput {
  const char* name;
  std::string text;  // empty: no project file at all
  int result;
  const char* runtimeLine;
};

void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.name;
}

class BadProjectFile : public ProjectFolder, public testing::WithParamInterface<BadInput> {};

TEST_P(BadProjectFile, EndsTheRunWithItsResultAndANote) {
  const BadInput& c = GetParam();
  writeNames();
  if (c.result != 12) writeProject(c.text);
  EXPECT_EQ(runAt(), c.result);
  EXPECT_TRUE(contains(runtime(), c.runtimeLine)) << runtime();
  EXPECT_TRUE(contains(report(), c.runtimeLine));
  EXPECT_TRUE(fs::exists(folder_ / "CHART.DAT"));
  EXPECT_TRUE(fs::exists(folder_ / "TZDIAM.DAT"));
}

std::string manyLayers() {
  std::string text = "Many\n1 \n2 1 0.7 1 1 0 0 0 0 0 0\n3 3 1 45 0 0 3600000\n41 10 20 2 2.5\n";
  for (int i = 1; i <= 41; ++i) text += "12 " + std::to_string(i) + " \n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadProjectFile,
    testing::Values(
        BadInput{"missing", "", 12, "*** ERROR: CANNOT READ THE PROJECT DATA FILE"},
        BadInput{"empty", "", 13,
                 "ENDS BEFORE ALL VALUES ARE READ, READING THE TITLE LINE (LINE 1)"},
        BadInput{"truncated", std::string(kProject).substr(0, std::string(kProject).size() - 9), 13,
                 "ENDS BEFORE ALL VALUES ARE READ, READING LAYER 1 ALPHA (LINE 8)"},
        BadInput{"word", replaced(kProject, "0 120 0.0 1000", "0 12O 0.0 1000"), 14,
                 "THE WORD \"12O\" IS NOT A NUMBER, READING LAYER 1 AT THE TOP (LINE 7)"},
        BadInput{"nan", replaced(kProject, "1 10 20", "1 nan 20"), 14, "THE WORD \"nan\""},
        BadInput{"fraction for an integer", replaced(kProject, "\n1 \n", "\n1.5 \n"), 14,
                 "IS NOT A WHOLE NUMBER"},
        BadInput{"41 layers", manyLayers(), 15, "AT MOST 40 ARE ALLOWED"}));

TEST_F(RunFrame, TenWordOptionLineHasNoTzCurves) {
  ASSERT_EQ(run(replaced(kProject, "2 1 0.7 1 1 0 0 0 0 0 0", "2 1 0.7 1 1 0 0 0 0 0")), 0);
  EXPECT_EQ(analysed().problem.PrintTZCurves, 0);
  EXPECT_EQ(analysed().problem.layers.size(), 1u);
}

TEST_F(RunFrame, FreeFormatReadsSpanLinesAndIgnoreLeftovers) {
  // Commas and tabs separate values, a read may span lines, empty lines are
  // skipped and what is left on a read's last line is ignored.
  ASSERT_EQ(run("Free format\n\n1 extra words\n2,1,0.7,1\t1 0 0 0 0 0 0\n3 3 1 45\n0 0 3600000 99\n"
                "1 10 20 2 2.5\n2 40 \n0 120 0.0 1000 0 0 0 1 1 \n\n0 120 0.0 1000 0 0 0 1 1 \n"
                "0.5 0.5\n"),
            0);
  const Results results = analysed();
  const Problem& p = results.problem;
  EXPECT_EQ(p.METHOD, 2);
  EXPECT_DOUBLE_EQ(p.EPILE, 3600000.0);
  EXPECT_DOUBLE_EQ(p.layers[0].bottom, 40.0);
}

TEST_F(RunFrame, LengthVariationAndChartDefaults) {
  // IPENT and IChart in SI: PDMIN 0 becomes 0.3 x PD (line 7 holds), raised to
  // 6 DSTART + TOPLENG + BS; PDINCR 0 becomes 1 m; DIAMINCR 0 becomes 0.15 m.
  ASSERT_EQ(run("Defaults\n2 \n2 1 0.7 1 1 0 1 1 0 0 1\n1 1.5 1 45 0.5 0.5 24800000\n"
                "1 3 20 2 2.5\n0 0\n0 0 0 3\n0.0025 \n0.005\n0.01 \n"
                "2 25 \n0 19 0.0 50 0 0 0 1 1 \n0 19 0.0 50 0 0 0 1 1 \n0 0\n2\n5\n10\n"),
            0);
  const Results results = analysed();
  const Problem& p = results.problem;
  EXPECT_DOUBLE_EQ(p.PDMIN, 7.0 * 3.2808);  // 0.3 x 20 = 6 < 6 x 1 + 0.5 + 0.5
  EXPECT_DOUBLE_EQ(p.PDINCR, 3.2808);
  EXPECT_DOUBLE_EQ(p.DIAMINCR, 0.15 * 3.2808);
  EXPECT_EQ(p.PDSETT, (std::vector<double>{0.0025, 0.005, 0.01}));
  EXPECT_EQ(p.tzDepths, (std::vector<double>{5 * 3.2808, 10 * 3.2808}));
}

TEST_F(RunFrame, LengthVariationDefaultsInEnglishUnits) {
  ASSERT_EQ(run("Defaults\n1 \n2 1 0.7 1 1 0 1 0 0 0 0\n3 3 1 45 0 0 3600000\n"
                "1 10 40 2 2.5\n0 0\n2 50 \n0 120 0.0 1000 0 0 0 1 1 \n0 120 0.0 1000 0 0 0 1 1 \n"
                "0 0\n"),
            0);
  EXPECT_DOUBLE_EQ(analysed().problem.PDMIN, 28.0);  // 0.7 x 40 > 6 x 3
  EXPECT_DOUBLE_EQ(analysed().problem.PDINCR, 3.0);
  EXPECT_DOUBLE_EQ(analysed().problem.DIALIM, 3.0);
}

}  // namespace
}  // namespace kelda
