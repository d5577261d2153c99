// The design-chart benchmark project (examples/benchmark-design-charts.kd8d:
// 40 layers, 20 diameters, 20 lengths, design charts): the runner end to end,
// a whole run with its files, the analysis alone, and the writers alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "EngineRun.h"
#include "kelda/kelda.h"
#include "run/Outputs.h"

namespace {

const char* kProject = KELDA_SOURCE_DIR "/examples/benchmark-design-charts.kd8d";

std::string projectText() {
  std::ifstream in(kProject, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// CPU time (user and system) of the processes waited for so far.
double childrenSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The runner on the project as an engineer starts it, a process of its own
// that loads the engine library and writes every file; the time is the
// runner's CPU time, user and system. Target: under 45 ms.
void BM_RunnerOnBenchmarkProject(benchmark::State& state) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/kelda-bench-XXXXXX";
  const fs::path folder = mkdtemp(pattern);
  const std::string project = (folder / "p.kd8d").string();
  std::ofstream(project, std::ios::binary) << projectText();
  const std::string runner = KELDA_BIN_DIR "/kelda";
  int status = 0;
  for (auto _ : state) {
    const double before = childrenSeconds();
    const pid_t child = fork();
    if (child == 0) {
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, STDOUT_FILENO);
      execl(runner.c_str(), runner.c_str(), project.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    waitpid(child, &status, 0);
    state.SetIterationTime(childrenSeconds() - before);
  }
  std::error_code error;
  fs::remove_all(folder, error);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the runner failed");
}
BENCHMARK(BM_RunnerOnBenchmarkProject)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole run through the engine's files, as IKELDA runs it, in this
// process. Target: under 60 ms of CPU.
void BM_BenchmarkProjectRun(benchmark::State& state) {
  kelda::benchmarks::runEngineInFolder(state, projectText(), 0);
}
BENCHMARK(BM_BenchmarkProjectRun)->Unit(benchmark::kMillisecond);

// Reading and analysing the project; no file, no text. Target: under 30 ms of
// CPU.
void BM_BenchmarkProjectAnalysis(benchmark::State& state) {
  const std::string text = projectText();
  for (auto _ : state) {
    const kelda::Results results = kelda::analyse(kelda::parseProject(text));
    benchmark::DoNotOptimize(results.cases.size());
  }
}
BENCHMARK(BM_BenchmarkProjectAnalysis)->Unit(benchmark::kMillisecond);

// The texts of every file of the run from the results.
void BM_BenchmarkProjectWriters(benchmark::State& state) {
  const kelda::Results results = kelda::analyse(kelda::parseProject(projectText()));
  kelda::RunHeader header;
  header.time = std::tm{};
  for (auto _ : state) {
    kelda::RunOutputs out;
    kelda::writeRunOutputs(results, header, out);
    benchmark::DoNotOptimize(out.report.str().size());
  }
}
BENCHMARK(BM_BenchmarkProjectWriters)->Unit(benchmark::kMillisecond);

}  // namespace
