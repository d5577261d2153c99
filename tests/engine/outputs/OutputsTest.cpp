// The files a run writes, byte for byte, for the committed projects that take
// every branch of the engine's output (generate.py): the report, the plot
// data, the run notes and the listing (the work files merged into them), the
// scratch files, the result and the names of the files a run leaves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "ExpectedFiles.h"
#include "run/Run.h"

namespace kelda {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Runs the project in a fresh folder as the recording did (names.dat with
// names relative to the folder), the console echo aside.
class ExpectedOutputs : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    char pattern[] = "/tmp/kelda-outputs-XXXXXX";
    folder_ = mkdtemp(pattern);
    fs::copy_file(kOutputsFolder / "projects" / (GetParam() + ".kd8d"), folder_ / "p.kd8d");
    std::ofstream names(folder_ / "names.dat");
    names << "2017.8.6\n1\n";
    for (const char* extension :
         {".kd8d", ".kd8o", ".kd8p", ".kd8r", ".kd8z", ".kd8w", ".kd8t", ".kd8q", ".kd8l"})
      names << "p" << extension << "\n";
  }
  void TearDown() override {
    fs::current_path(previous_);
    std::error_code error;
    fs::remove_all(folder_, error);
  }

  int run() {
    fs::current_path(folder_);
    std::fflush(stdout);
    const int console = dup(fileno(stdout));
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, fileno(stdout));
    const std::tm clock = expectedClock();
    const int result = runEngine(6, &clock);
    std::fflush(stdout);
    dup2(console, fileno(stdout));
    close(console);
    close(devNull);
    return result;
  }

  fs::path folder_;
  fs::path previous_;
};

TEST_P(ExpectedOutputs, SameFilesByteForByte) {
  const fs::path expected = expectedFolder(GetParam());
  ASSERT_TRUE(fs::exists(expected)) << "no expected files for " << GetParam();
  EXPECT_EQ(run(), std::atoi(fileText(expected / "result.txt").c_str()));

  std::string left;
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename());
  for (const std::string& name : names) left += name + "\n";
  EXPECT_EQ(left, fileText(expected / "files.txt"));

  for (const std::string& name : kComparedFiles) {
    if (!fs::exists(folder_ / name)) continue;  // files.txt tells which exist
    const std::string text = fileText(folder_ / name);
    const std::string want = gunzipped(expected / (name + ".gz"));
    EXPECT_TRUE(text == want) << name << " of " << GetParam() << " differs (" << text.size()
                              << " bytes, " << want.size() << " expected)";
  }
}

INSTANTIATE_TEST_SUITE_P(CommittedProjects, ExpectedOutputs,
                         ::testing::ValuesIn(committedProjects()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace kelda
