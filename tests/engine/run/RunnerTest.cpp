// The command-line runner around the engine library.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RunFixture.h"
#include "run/RunFolder.h"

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

// A path the engine cannot take through names.dat, or one the run would
// overwrite, is refused before anything is written.
TEST_F(Runner, RefusesAProjectPathTheRunCannotUse) {
  const std::string longFolder = std::string(200, 'd');
  fs::create_directory(folder_ / longFolder);
  const std::vector<fs::path> projects = {
      "names.dat",        "CHART.DAT",   "tzdiam.dat",
      "TZDATA.DAT",       "ROCKMSG.DAT", "result.kd8o",
      "line\nbreak.kd8d", "blank.kd8d ", fs::path(longFolder) / (std::string(60, 'p') + ".kd8d")};
  const std::string text = readText(KELDA_SOURCE_DIR "/examples/belled-clay.kd8d");
  for (const fs::path& name : projects) {
    const fs::path project = folder_ / name;
    std::ofstream(project, std::ios::binary) << text;
    EXPECT_EQ(shell(kRunner + " '" + project.string() + "'"), 65) << name;
    EXPECT_EQ(readText(project), text) << name;
    EXPECT_EQ(filesIn(project.parent_path()).size(), name == projects.back() ? 1u : 2u) << name;
    if (name != projects.back()) fs::remove(project);
  }
}

// Two runners in one folder at once take turns: each report and summary is
// the project's own.
TEST_F(Runner, TwoRunsInOneFolderTakeTurns) {
  const std::vector<std::string> names = {"a", "b"};
  fs::copy_file(KELDA_SOURCE_DIR "/examples/belled-clay.kd8d", folder_ / "a.kd8d");
  fs::copy_file(KELDA_SOURCE_DIR "/examples/sand-over-clay.kd8d", folder_ / "b.kd8d");
  const auto runBoth = [&](bool atOnce) {
    std::string command;
    for (const std::string& n : names)
      command += kRunner + " " + (folder_ / (n + ".kd8d")).string() + " >" +
                 (folder_ / (n + ".out")).string() + " 2>/dev/null" + (atOnce ? " & " : "; ");
    EXPECT_EQ(std::system((command + "wait").c_str()), 0);
  };
  const auto withoutDate = [](const std::string& text) {
    std::string out;
    for (const std::string& line : testing_support::linesOf(text))
      if (line.find("Date:") == std::string::npos) out += line + "\n";
    return out;
  };
  runBoth(false);
  std::vector<std::string> summaries, reports;
  for (const std::string& n : names) {
    summaries.push_back(readText(folder_ / (n + ".out")));
    reports.push_back(withoutDate(readText(folder_ / (n + ".kd8o"))));
    ASSERT_NE(summaries.back().find("KELDA result 0"), std::string::npos) << summaries.back();
  }
  for (int round = 0; round < 10; ++round) {
    runBoth(true);
    for (size_t i = 0; i < names.size(); ++i) {
      // The console echo and the summary, and the report.
      EXPECT_TRUE(readText(folder_ / (names[i] + ".out")) == summaries[i])
          << names[i] << " round " << round;
      EXPECT_TRUE(withoutDate(readText(folder_ / (names[i] + ".kd8o"))) == reports[i])
          << names[i] << " round " << round;
    }
  }
  EXPECT_FALSE(fs::exists(folder_ / "names.dat"));
}

TEST_F(Runner, WaitsForTheFolderAndGivesUpAfterItsTime) {
  fs::copy_file(KELDA_SOURCE_DIR "/examples/belled-clay.kd8d", folder_ / "b.kd8d");
  const std::string run = kRunner + " " + (folder_ / "b.kd8d").string();
  EXPECT_EQ(shell(run + " --wait soon"), 64);
  {
    // Another run holds the folder.
    RunFolderLock other;
    ASSERT_EQ(other.acquire(folder_.string(), 0.0), RunFolderLock::Outcome::kLocked);
    ASSERT_TRUE(other.write("held\n"));
    EXPECT_EQ(shell(run + " --wait 0.3"), 68);
    EXPECT_EQ(readText(folder_ / "names.dat"), "held\n");
    EXPECT_EQ(filesIn(folder_), (std::set<std::string>{"b.kd8d", "names.dat"}));
  }
  // Released: names.dat is gone and the folder is free.
  EXPECT_EQ(filesIn(folder_), (std::set<std::string>{"b.kd8d"}));
  EXPECT_EQ(shell(run + " --wait 0.3"), 0);
}

// The line on the first case names the load its head movement is at, and
// gives the figures of the report: the design length's row, and the movement
// between the report's load-settlement points at the design load.
TEST_F(Runner, FirstCaseLineGivesTheReportsFiguresAtTheDesignLoad) {
  fs::copy_file(KELDA_SOURCE_DIR "/examples/sand-over-clay.kd8d", folder_ / "s.kd8d");
  const fs::path out = folder_ / "s.out";
  ASSERT_EQ(
      std::system((kRunner + " " + (folder_ / "s.kd8d").string() + " >" + out.string()).c_str()),
      0);
  std::string line;
  for (const std::string& l : testing_support::linesOf(readText(out)))
    if (l.rfind("First case: ", 0) == 0) line = l;
  const std::string head =
      "First case: design length 33.0 ft, ultimate capacity 215.23 tons, "
      "head movement ";
  ASSERT_EQ(line.substr(0, head.size()), head) << line;
  EXPECT_EQ(line.substr(line.find(" in at ")), " in at the design load 100.0 tons");
  const std::string report = readText(folder_ / "s.kd8o");
  EXPECT_NE(report.find("    33.0 "), std::string::npos);
  EXPECT_NE(report.find("  215.23"), std::string::npos);
  // The trend line passes (83.31 tons, 0.06119 in) and (109.3 tons, 0.08966 in).
  ASSERT_NE(report.find("0.8331E+02      0.6119E-01"), std::string::npos);
  ASSERT_NE(report.find("0.1093E+03      0.8966E-01"), std::string::npos);
  const double byHand = 0.06119 + (100.0 - 83.31) * (0.08966 - 0.06119) / (109.3 - 83.31);
  EXPECT_NEAR(std::atof(line.c_str() + head.size()), byHand, 1e-4);
}

// Links planted under the names of the scratch and work files are replaced,
// never written through; a result that is a link is replaced at its target,
// which keeps its permissions.
TEST_F(Runner, PlantedLinksAreNeverWrittenThrough) {
  fs::copy_file(KELDA_SOURCE_DIR "/examples/belled-clay.kd8d", folder_ / "b.kd8d");
  std::ofstream(folder_ / "victim.txt") << "precious";
  const char* plantedNames[] = {"names.dat", "CHART.DAT", "TZDIAM.DAT", "TZDATA.DAT", "b.kd8w"};
  for (const char* name : plantedNames) fs::create_symlink("victim.txt", folder_ / name);
  fs::create_directory(folder_ / "reports");
  std::ofstream(folder_ / "reports" / "b.txt") << "old report";
  fs::permissions(folder_ / "reports" / "b.txt", fs::perms(0640));
  fs::create_symlink("reports/b.txt", folder_ / "b.kd8o");

  EXPECT_EQ(shell(kRunner + " --keep-work-files " + (folder_ / "b.kd8d").string()), 0);
  EXPECT_EQ(readText(folder_ / "victim.txt"), "precious");
  EXPECT_FALSE(fs::exists(folder_ / "names.dat"));
  for (const char* name : {"CHART.DAT", "TZDIAM.DAT", "TZDATA.DAT", "b.kd8w"}) {
    EXPECT_FALSE(fs::is_symlink(folder_ / name)) << name;
    EXPECT_TRUE(fs::is_regular_file(folder_ / name)) << name;
  }
  EXPECT_TRUE(fs::is_symlink(folder_ / "b.kd8o"));
  EXPECT_NE(readText(folder_ / "reports" / "b.txt").find("INPUT DRILLED SHAFT INFORMATION"),
            std::string::npos);
  EXPECT_EQ(fs::status(folder_ / "reports" / "b.txt").permissions(), fs::perms(0640));
  EXPECT_EQ(filesIn(folder_ / "reports"), std::set<std::string>{"b.txt"});
}

// A run killed at any moment leaves each result as it was or as a whole run
// writes it, never a part of one.
TEST_F(Runner, AKilledRunLeavesEveryResultOldOrWhole) {
  const fs::path project = folder_ / "h.kd8d";
  fs::copy_file(KELDA_SOURCE_DIR "/examples/benchmark-design-charts.kd8d", project);
  const std::vector<std::string> results = {"h.kd8o", "h.kd8p", "h.kd8r", "h.kd8z"};
  const auto withoutDate = [](const std::string& text) {
    std::string out;
    for (const std::string& line : testing_support::linesOf(text))
      if (line.find("Date:  ") == std::string::npos) out += line + "\n";
    return out;
  };
  ASSERT_EQ(shell(kRunner + " " + project.string()), 0);
  std::vector<std::string> whole;
  for (const std::string& name : results) whole.push_back(withoutDate(readText(folder_ / name)));

  for (const int milliseconds : {0, 1, 3, 10, 30, 60, 100, 150, 250, 400}) {
    for (const std::string& name : results) std::ofstream(folder_ / name) << "old " << name;
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      freopen("/dev/null", "w", stdout);
      execl(kRunner.c_str(), kRunner.c_str(), project.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    for (size_t i = 0; i < results.size(); ++i) {
      const std::string text = readText(folder_ / results[i]);
      EXPECT_TRUE(text == "old " + results[i] || withoutDate(text) == whole[i])
          << results[i] << " after " << milliseconds << " ms: " << text.size() << " bytes";
    }
  }
}

}  // namespace
}  // namespace kelda
