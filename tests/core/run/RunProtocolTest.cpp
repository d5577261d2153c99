// The run protocol shared by the runner and the window program: names.dat,
// the call of the engine library and what is removed after a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/RunProtocol.h"
#include "kelda/kelda.h"

namespace fs = std::filesystem;
using kelda::core::EngineCall;

namespace {

// This is the engine library of the build, the one the tests expect to load and call.
const std::string kEngine = std::string(KELDA_BIN_DIR) + "/libKelda2017_DLL.so";

class RunProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seed and the test's name make the folder differ for each test and run. remove_all clears
    // any leftovers before the folder is made again.
    folder_ = fs::temp_directory_path() /
              ("kelda-run-protocol-" + std::to_string(::testing::UnitTest::GetInstance()
                                                          ->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  void touch(const std::string& name, const std::string& text = "x") {
    // The default text "x" keeps each touched file non-empty.
    std::ofstream(folder_ / name) << text;
  }
  fs::path folder_;
};

TEST_F(RunProtocolTest, RunListNamesTheProjectAndTheEightFilesOfTheRun) {
  // The text is the version, the count 1 and the project path. Then come eight files named after
  // the project in the run folder, with the extensions kd8o, kd8p, kd8r, kd8z, kd8w, kd8t, kd8q
  // and kd8l in that order.
  EXPECT_EQ(kelda::core::runListText("/jobs/pier.kd8d", "/jobs/.run/pier.kd8d"),
            std::string(kelda::kVersion) +
                "\n1\n/jobs/pier.kd8d\n/jobs/.run/pier.kd8o\n/jobs/.run/pier.kd8p\n"
                "/jobs/.run/pier.kd8r\n/jobs/.run/pier.kd8z\n/jobs/.run/pier.kd8w\n"
                "/jobs/.run/pier.kd8t\n/jobs/.run/pier.kd8q\n/jobs/.run/pier.kd8l\n");
}

TEST_F(RunProtocolTest, EachKindOfLibraryFailureIsToldApart) {
  // A library that does not exist, a text file and an empty path are all kNotLoaded. The reason
  // text names the path that failed.
  const EngineCall missing = kelda::core::callEngine((folder_ / "libnothing.so").string());
  EXPECT_EQ(missing.state, EngineCall::State::kNotLoaded);
  EXPECT_NE(missing.reason.find("libnothing.so"), std::string::npos);

  touch("libtext.so", "not a library\n");
  const EngineCall broken = kelda::core::callEngine((folder_ / "libtext.so").string());
  EXPECT_EQ(broken.state, EngineCall::State::kNotLoaded);
  EXPECT_FALSE(broken.reason.empty());

  EXPECT_EQ(kelda::core::callEngine("").state, EngineCall::State::kNotLoaded);
  // A library without IKELDA: libkelda's own shared build exports the API only.
  const fs::path api = fs::path(KELDA_BIN_DIR) / "libkelda.so";
  // The check runs only where that shared build exists. It shows that a library which loads but
  // has no IKELDA entry point is told apart from one that does not load.
  if (fs::exists(api)) {
    EXPECT_EQ(kelda::core::callEngine(api.string()).state, EngineCall::State::kNoEntryPoint);
  }
}

TEST_F(RunProtocolTest, TheEngineIsCalledInTheCurrentFolder) {
  // No names.dat in the folder: the engine is reached and answers result 10.
  const fs::path previous = fs::current_path();
  // The engine looks for names.dat in the current folder. The folder is restored before any
  // assertion, so a failed assertion cannot leave the process in the temporary folder.
  fs::current_path(folder_);
  const EngineCall call = kelda::core::callEngine(kEngine);
  fs::current_path(previous);
  ASSERT_EQ(call.state, EngineCall::State::kCalled) << call.reason;
  EXPECT_EQ(call.result, kelda::kRunListUnreadable);
}

TEST_F(RunProtocolTest, ScratchAndWorkFilesGoResultsStay) {
  for (const char* name : {"ROCKMSG.DAT", "TZDIAM.DAT", "TZDATA.DAT", "pier.kd8w", "pier.kd8t",
                           "pier.kd8q", "pier.kd8l", "pier.kd8o", "pier.kd8p", "pier.kd8d"})
    touch(name);
  const std::string base = (folder_ / "pier.kd8d").string();
  // With true, ROCKMSG.DAT goes while TZDATA.DAT and the .kd8w file remain. The later call without
  // it removes the remaining scratch and work files but keeps the report, plot data and project.
  kelda::core::removeRunScratch(folder_.string(), base, true);
  EXPECT_FALSE(fs::exists(folder_ / "ROCKMSG.DAT"));
  EXPECT_TRUE(fs::exists(folder_ / "TZDATA.DAT"));
  EXPECT_TRUE(fs::exists(folder_ / "pier.kd8w"));
  kelda::core::removeRunScratch(folder_.string(), base);
  for (const char* gone :
       {"TZDIAM.DAT", "TZDATA.DAT", "pier.kd8w", "pier.kd8t", "pier.kd8q", "pier.kd8l"})
    EXPECT_FALSE(fs::exists(folder_ / gone)) << gone;
  for (const char* kept : {"pier.kd8o", "pier.kd8p", "pier.kd8d"})
    EXPECT_TRUE(fs::exists(folder_ / kept)) << kept;
}

TEST_F(RunProtocolTest, TheLibraryIsLookedForBesideTheProgramFirst) {
  const auto candidates = kelda::core::engineLibraryCandidates("/opt/kelda/bin");
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], "/opt/kelda/bin/libKelda2017_DLL.so");
  // The folder holds no library, yet the answer is the path beside that folder.
  EXPECT_EQ(kelda::core::engineLibrary(folder_.string()),
            (folder_ / "libKelda2017_DLL.so").string());
  EXPECT_EQ(kelda::core::engineLibrary(KELDA_BIN_DIR), kEngine);
}

}  // namespace
