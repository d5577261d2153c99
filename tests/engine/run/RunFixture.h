// A project folder in a fresh temporary directory, with names.dat written as
// the window program writes it, for running the engine on a project text.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kelda/kelda.h"
#include "run/Run.h"

namespace kelda::testing_support {

namespace fs = std::filesystem;

inline std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

inline std::string withoutTrailingBlanks(const std::string& text) {
  std::string out;
  for (const std::string& line : linesOf(text)) {
    size_t n = line.find_last_not_of(' ');
    out += (n == std::string::npos ? std::string() : line.substr(0, n + 1)) + "\n";
  }
  return out;
}

// text with the first occurrence of `from` replaced by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Windows line ends, as the window program writes the project file.
inline std::string withCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// A 3 ft shaft of 20 ft (METHOD 2) in one clay layer down to 40 ft.
inline constexpr const char* kClayProject =
    "Frame test\n"
    "1 \n"
    "2 1 0.7 1 1 0 0 0 0 0 0\n"
    "3 3 1 45 0 0 3600000\n"
    "1 10 20 2 2.5\n"
    "2 40 \n"
    "0 120 0.0 1000 0 0 0 1 1 \n"
    "0 120 0.0 1000 0 0 0 1 1 \n"
    "0.5 0.5\n";

// The clock of the test runs: 1 March 2017, 09:05:07.
inline std::tm testClock() {
  std::tm t{};
  t.tm_year = 117;
  t.tm_mon = 2;
  t.tm_mday = 1;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  return t;
}

class ProjectFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    char pattern[] = "/tmp/kelda-run-XXXXXX";
    folder_ = mkdtemp(pattern);
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    std::error_code error;
    fs::remove_all(folder_, error);
  }

  fs::path file(const std::string& extension) const { return folder_ / ("small" + extension); }

  void writeProject(const std::string& text) {
    std::ofstream(file(".kd8d"), std::ios::binary) << withCrLf(text);
  }

  void writeNames(int lines = 11, const std::string& version = "2017.8.6") {
    std::ofstream names(folder_ / "names.dat", std::ios::binary);
    const char* extensions[] = {".kd8d", ".kd8o", ".kd8p", ".kd8r", ".kd8z",
                                ".kd8w", ".kd8t", ".kd8q", ".kd8l"};
    if (lines >= 1) names << version << "\r\n";
    if (lines >= 2) names << "1\r\n";
    for (int i = 0; i + 2 < lines && i < 9; ++i) names << file(extensions[i]).string() << "\r\n";
  }

  // Runs the engine on text with the clock at 1 March 2017, 09:05:07.
  int run(const std::string& text) {
    writeProject(text);
    writeNames();
    return runAt();
  }

  int runAt() {
    const std::tm t = testClock();
    return runEngine(6, &t);
  }

  std::string report() const { return readText(file(".kd8o")); }
  // The results of the folder's project, analysed again through the library.
  Results analysed() const { return analyse(readProject(file(".kd8d").string())); }
  // The load-settlement curves of the last case of the folder's project.
  std::vector<LoadSettlementCurve> lastCurves() const { return analysed().cases.back().curves; }
  std::string runtime() const { return readText(file(".kd8r")); }

  fs::path folder_;
  fs::path previous_;
};

}  // namespace kelda::testing_support
