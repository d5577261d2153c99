// The command-line runner around the engine library.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <set>
#include <string>

#include "RunFixture.h"

namespace kelda {
namespace {

namespace fs = std::filesystem;
using testing_support::ProjectFolder;
using testing_support::readText;

using Runner = ProjectFolder;

// Runs a shell command line; returns the exit status.
int shell(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string kRunner = KELDA_BIN_DIR "/kelda";

std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST_F(Runner, RelativePathFromAnotherFolderLeavesOnlyResults) {
  fs::create_directory(folder_ / "jobs");
  fs::create_directory(folder_ / "elsewhere");
  fs::copy_file(KELDA_SOURCE_DIR "/examples/sand-over-clay.kd8d",
                folder_ / "jobs" / "sand-over-clay.kd8d");
  EXPECT_EQ(shell("cd '" + (folder_ / "elsewhere").string() + "' && " + kRunner +
                  " ../jobs/sand-over-clay.kd8d"),
            0);
  EXPECT_EQ(
      filesIn(folder_ / "jobs"),
      (std::set<std::string>{"sand-over-clay.kd8d", "sand-over-clay.kd8o", "sand-over-clay.kd8p",
                             "sand-over-clay.kd8r", "sand-over-clay.kd8z", "CHART.DAT"}));
  EXPECT_TRUE(filesIn(folder_ / "elsewhere").empty());
  const std::string report = readText(folder_ / "jobs" / "sand-over-clay.kd8o");
  EXPECT_NE(
      report.find("     Path to file locations      : " + (folder_ / "jobs").string() + "/\n"),
      std::string::npos);
  EXPECT_NE(report.find("INPUT DRILLED SHAFT INFORMATION"), std::string::npos);
}

TEST_F(Runner, KeepsWorkFilesOnRequest) {
  fs::copy_file(KELDA_SOURCE_DIR "/examples/belled-clay.kd8d", folder_ / "b.kd8d");
  EXPECT_EQ(shell(kRunner + " --keep-work-files " + (folder_ / "b.kd8d").string()), 0);
  for (const char* name : {"b.kd8w", "b.kd8t", "b.kd8q", "b.kd8l", "TZDIAM.DAT", "TZDATA.DAT"})
    EXPECT_TRUE(fs::exists(folder_ / name)) << name;
  EXPECT_FALSE(fs::exists(folder_ / "names.dat"));
}

TEST_F(Runner, ExitCodesOfItsOwnAndOfTheEngine) {
  EXPECT_EQ(shell(kRunner + " --help"), 0);
  EXPECT_EQ(shell(kRunner), 64);
  EXPECT_EQ(shell(kRunner + " --bogus x.kd8d"), 64);
  EXPECT_EQ(shell(kRunner + " " + (folder_ / "absent.kd8d").string()), 65);
  std::ofstream(folder_ / "empty.kd8d").close();
  EXPECT_EQ(shell(kRunner + " " + (folder_ / "empty.kd8d").string()), 13);
  EXPECT_NE(readText(folder_ / "empty.kd8r").find("ENDS BEFORE ALL VALUES ARE READ"),
            std::string::npos);
  // Without the library beside it.
  fs::copy_file(kRunner, folder_ / "kelda");
  fs::copy_file(KELDA_SOURCE_DIR "/examples/belled-clay.kd8d", folder_ / "b.kd8d");
  EXPECT_EQ(shell((folder_ / "kelda").string() + " " + (folder_ / "b.kd8d").string()), 66);
  EXPECT_FALSE(fs::exists(folder_ / "names.dat"));
}

TEST_F(Runner, EveryExampleRunsCleanly) {
  for (const auto& entry : fs::directory_iterator(KELDA_SOURCE_DIR "/examples")) {
    if (entry.path().extension() != ".kd8d") continue;
    const fs::path copy = folder_ / entry.path().filename();
    fs::copy_file(entry.path(), copy);
    EXPECT_EQ(shell(kRunner + " " + copy.string()), 0) << copy;
    const std::string runtime = readText(fs::path(copy).replace_extension(".kd8r"));
    EXPECT_EQ(runtime.find("ERROR"), std::string::npos) << copy << runtime;
  }
}

}  // namespace
}  // namespace kelda
