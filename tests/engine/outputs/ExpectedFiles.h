// The committed projects of tests/engine/outputs and the files the engine
// wrote for them (expected/<project>/): the result code, the names of the
// files a run leaves, and the compared files, gzip-compressed, with the date
// line at 1 March 2017, 09:05:07.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/run/RunFixture.h"

namespace kelda::testing_support {

inline const std::filesystem::path kOutputsFolder = KELDA_SOURCE_DIR "/tests/engine/outputs";

// The files a run writes that the regression test compares byte for byte.
inline const std::vector<std::string> kComparedFiles = {
    "p.kd8o", "p.kd8p", "p.kd8r", "p.kd8z", "CHART.DAT", "TZDIAM.DAT", "TZDATA.DAT"};

// The names of the committed projects, without extension.
inline std::vector<std::string> committedProjects() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kOutputsFolder / "projects"))
    if (entry.path().extension() == ".kd8d") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of a gzip-compressed file ("" when it is missing).
inline std::string gunzipped(const std::filesystem::path& path) {
  std::string text;
  gzFile in = gzopen(path.c_str(), "rb");
  if (!in) return text;
  char buffer[1 << 16];
  int n = 0;
  while ((n = gzread(in, buffer, sizeof buffer)) > 0) text.append(buffer, n);
  gzclose(in);
  return text;
}

inline std::filesystem::path expectedFolder(const std::string& project) {
  return kOutputsFolder / "expected" / project;
}

// The clock of the expected files.
inline std::tm expectedClock() {
  return testClock();
}

}  // namespace kelda::testing_support
