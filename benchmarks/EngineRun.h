// A whole engine run on a project in a fresh folder, as IKELDA runs it, for
// the benchmarks of whole runs.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "run/Run.h"

namespace kelda::benchmarks {

// Runs the engine on the project text in every iteration of `state`, in a
// fresh folder, the console echo aside; marks the benchmark as failed when
// the last run's result is not `expected`.
inline void runEngineInFolder(benchmark::State& state, const std::string& project, int expected) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/kelda-bench-XXXXXX";
  const fs::path folder = mkdtemp(pattern);
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  std::ofstream(folder / "p.kd8d", std::ios::binary) << project;
  {
    std::ofstream names(folder / "names.dat");
    names << "2017.8.6\n1\n";
    for (const char* e :
         {".kd8d", ".kd8o", ".kd8p", ".kd8r", ".kd8z", ".kd8w", ".kd8t", ".kd8q", ".kd8l"})
      names << (folder / ("p" + std::string(e))).string() << "\n";
  }
  std::fflush(stdout);
  const int console = dup(fileno(stdout));
  const int devNull = open("/dev/null", O_WRONLY);
  dup2(devNull, fileno(stdout));
  int result = 0;
  for (auto _ : state) result = runEngine(6);
  std::fflush(stdout);
  dup2(console, fileno(stdout));
  close(console);
  close(devNull);
  fs::current_path(previous);
  fs::remove_all(folder);
  if (result != expected) state.SkipWithError("unexpected result");
}

}  // namespace kelda::benchmarks
