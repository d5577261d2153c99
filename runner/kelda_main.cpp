// Command-line runner: analyses one project with the engine library, as the
// window program's run does. Makes the project's folder the current directory,
// locks and writes names.dat, loads libKelda2017_DLL.so from the runner's own
// folder (in an installed tree, from the library folder), calls IKELDA(6),
// then removes names.dat, TZDIAM.DAT, TZDATA.DAT, ROCKMSG.DAT and the work
// files, and releases the folder. With --json it also analyses the project
// through the library and writes the results as one JSON document.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/RunProtocol.h"
#include "kelda/kelda.h"
#include "run/RunFolder.h"

namespace fs = std::filesystem;

namespace {

// Exit codes of the runner itself; the engine's own results are 0 to 16.
constexpr int kExitUsage = 64;
constexpr int kExitNoProject = 65;
constexpr int kExitNoLibrary = 66;
constexpr int kExitNoRunList = 67;
constexpr int kExitFolderBusy = 68;

// How long a run waits for another run in the same folder, by default.
constexpr double kDefaultWaitSeconds = 60.0;

void printHelp() {
  std::printf(
      "Usage: kelda [--keep-work-files] [--wait SECONDS] [--json FILE] PROJECT.kd8d\n"
      "\n"
      "Analyses a drilled-shaft project with the KELDA engine (%s) and writes, beside\n"
      "the project, the report (.kd8o), the plot data (.kd8p), the run notes (.kd8r)\n"
      "and the t-z and q-w listing (.kd8z). Runs in the same folder take turns: a run\n"
      "waits while another one holds the folder's names.dat.\n"
      "\n"
      "  --keep-work-files  keep the work files .kd8w .kd8t .kd8q .kd8l, TZDIAM.DAT and "
      "TZDATA.DAT\n"
      "  --wait SECONDS     wait at most this long for another run in the project's\n"
      "                     folder to finish (default %g)\n"
      "  --json FILE        also write the results as one JSON document to FILE: the\n"
      "                     project, every case with its capacity rows, load-settlement\n"
      "                     lines and curves, the design charts, the notes and the\n"
      "                     result, in the project's units (named in the keys); its\n"
      "                     layout is described by kelda-results.schema.json in\n"
      "                     share/kelda. FILE is replaced only by a whole document; if\n"
      "                     it cannot be written the exit status is 11\n"
      "  --help             show this text\n"
      "\n"
      "Exit status: the engine's result\n"
      "   0  the run completed\n"
      "   2  the load-settlement analysis looked beyond the strength profile\n"
      "   4  the shaft tip lies below the strength profile in a clay-type layer\n"
      "   7  the soil profile ended before the analysis needed it\n"
      "  10  names.dat could not be read\n"
      "  11  a file of the run, or the --json document, could not be created or written\n"
      "      completely\n"
      "  12  the project data file could not be read\n"
      "  13  the project data file ends before all values are read\n"
      "  14  the project data file holds a word that is not a number where a number is read\n"
      "  15  the project data file holds a count the engine cannot hold, or a value\n"
      "      that no shaft, soil, rock or concrete can have\n"
      "  16  the run stopped on an unexpected failure (such as a lack of memory)\n"
      "or the runner's own\n"
      "  64  wrong command line\n"
      "  65  the project file does not exist, is not a file, or its path cannot be\n"
      "      given to the engine (a line break, a blank at its end, the name of a\n"
      "      file the run writes, or over 255 characters)\n"
      "  66  the engine library or its entry point IKELDA could not be loaded\n"
      "  67  the project folder cannot be entered or names.dat cannot be written\n"
      "  68  another run in the project folder did not finish in time\n",
      kelda::kVersion, kDefaultWaitSeconds);
}

fs::path ownFolder(const char* argv0) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) self = fs::absolute(argv0, error);
  return self.parent_path();
}

fs::path withExtension(const fs::path& project, const char* extension) {
  return kelda::runFileName(project.string(), extension);
}

// A number of seconds, 0 or more; false for anything else.
bool parseSeconds(const char* text, double& seconds) {
  char* end = nullptr;
  seconds = std::strtod(text, &end);
  return end != text && *end == '\0' && seconds >= 0.0 && seconds <= 1e6;
}

void tellWaiting() {
  std::fprintf(stderr, "kelda: another run is using this folder; waiting for it to finish\n");
}

// True when `candidate` names the project, names.dat, a scratch file or a
// file the run writes beside the project.
bool isFileOfTheRun(const fs::path& candidate, const fs::path& project) {
  std::error_code error;
  std::vector<fs::path> taken = {project};
  for (const char* extension : kelda::kRunFileExtensions)
    taken.push_back(withExtension(project, extension));
  for (const char* name : {"names.dat", "CHART.DAT", "TZDIAM.DAT", "TZDATA.DAT", "ROCKMSG.DAT"})
    taken.push_back(project.parent_path() / name);
  for (const fs::path& path : taken) {
    if (candidate == path || fs::equivalent(candidate, path, error)) return true;
  }
  return false;
}

// The results of the run for the JSON document: the project analysed again
// through the library (the same analysis as the engine's run). A run that
// could not create or write its files, or stopped on an unexpected failure,
// gives results that hold its result alone, as the engine's run does.
kelda::Results jsonResults(const fs::path& project, int runResult) {
  kelda::Results results;
  if (runResult == kelda::kRunListUnreadable || runResult == kelda::kRunFileNotCreated ||
      runResult == kelda::kRunStoppedUnexpectedly) {
    results.code = runResult;
    return results;
  }
  try {
    return kelda::analyse(kelda::readProject(project.string()));
  } catch (const kelda::ProjectError& error) {
    results.code = error.result;
    results.error = error.what();
  } catch (const std::exception& error) {
    results.code = kelda::kRunStoppedUnexpectedly;
    results.error = error.what();
  }
  return results;
}

// The run's memory in huge pages where the system lends them on request. The
// results of a large project take megabytes that are written once; in pages
// of 4 KB each one costs the system a fault. The heap is made large enough
// for such a run at once, kept when freed, and marked for huge pages.
void preferHugePages() {
  constexpr size_t kHugePage = size_t{2} << 20;
  constexpr size_t kHeapRoom = size_t{64} << 20;
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapRoom));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kHeapRoom));
  mallopt(M_TOP_PAD, static_cast<int>(kHeapRoom));
  void* block = std::malloc(kHugePage);
  if (!block) return;
  const auto start = (reinterpret_cast<uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(kHugePage - 1);
  std::free(block);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace

int main(int argc, char** argv) {
  preferHugePages();
  bool keepWorkFiles = false;
  double waitSeconds = kDefaultWaitSeconds;
  const char* projectArgument = nullptr;
  const char* jsonArgument = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      printHelp();
      return 0;
    }
    if (std::strcmp(argv[i], "--keep-work-files") == 0) {
      keepWorkFiles = true;
    } else if (std::strcmp(argv[i], "--wait") == 0) {
      if (i + 1 >= argc || !parseSeconds(argv[i + 1], waitSeconds)) {
        std::fprintf(stderr, "kelda: --wait needs a number of seconds (see kelda --help)\n");
        return kExitUsage;
      }
      ++i;
    } else if (std::strcmp(argv[i], "--json") == 0) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        std::fprintf(stderr, "kelda: --json needs a file name (see kelda --help)\n");
        return kExitUsage;
      }
      jsonArgument = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      std::fprintf(stderr, "kelda: unknown option %s (see kelda --help)\n", argv[i]);
      return kExitUsage;
    } else if (projectArgument) {
      std::fprintf(stderr, "kelda: one project at a time (see kelda --help)\n");
      return kExitUsage;
    } else {
      projectArgument = argv[i];
    }
  }
  if (!projectArgument) {
    std::fprintf(stderr, "kelda: no project file given (see kelda --help)\n");
    return kExitUsage;
  }

  std::error_code error;
  const fs::path project = fs::absolute(projectArgument, error).lexically_normal();
  if (error || !fs::is_regular_file(project, error)) {
    std::fprintf(stderr, "kelda: project file not found: %s\n", projectArgument);
    return kExitNoProject;
  }
  // Refused before anything is written: names.dat could not carry the names,
  // or the run would overwrite the project.
  if (const std::string why = kelda::unusableProjectPath(project.string()); !why.empty()) {
    std::fprintf(stderr, "kelda: cannot analyse %s: %s\n", projectArgument, why.c_str());
    return kExitNoProject;
  }
  // The JSON file, named before the project's folder becomes the current one.
  fs::path jsonFile;
  if (jsonArgument) {
    jsonFile = fs::absolute(jsonArgument, error).lexically_normal();
    if (error || jsonFile.filename().empty() || fs::is_directory(jsonFile, error)) {
      std::fprintf(stderr, "kelda: --json needs the name of a file, not %s\n", jsonArgument);
      return kExitUsage;
    }
    if (isFileOfTheRun(jsonFile, project)) {
      std::fprintf(stderr,
                   "kelda: --json %s would replace the project or a file of its run; name "
                   "another file\n",
                   jsonArgument);
      return kExitUsage;
    }
  }
  const std::string library = kelda::core::engineLibrary(ownFolder(argv[0]).string());

  fs::current_path(project.parent_path(), error);
  if (error) {
    std::fprintf(stderr, "kelda: cannot enter the project folder %s\n",
                 project.parent_path().c_str());
    return kExitNoRunList;
  }
  // The run list, the scratch files and the work files of a run are the
  // folder's until the run is cleaned up.
  kelda::RunFolderLock folderLock;
  switch (folderLock.acquire(project.parent_path().string(), waitSeconds, tellWaiting)) {
    case kelda::RunFolderLock::Outcome::kLocked:
      break;
    case kelda::RunFolderLock::Outcome::kTimedOut:
      std::fprintf(stderr,
                   "kelda: another run in %s did not finish within %g seconds; nothing was "
                   "written (see --wait)\n",
                   project.parent_path().c_str(), waitSeconds);
      return kExitFolderBusy;
    case kelda::RunFolderLock::Outcome::kFailed:
      std::fprintf(stderr, "kelda: cannot write names.dat in %s\n", project.parent_path().c_str());
      return kExitNoRunList;
  }
  {
    if (!folderLock.write(kelda::core::runListText(project.string(), project.string()))) {
      std::fprintf(stderr, "kelda: cannot write names.dat in %s\n", project.parent_path().c_str());
      return kExitNoRunList;
    }
  }

  std::fflush(stdout);
  const kelda::core::EngineCall call = kelda::core::callEngine(library, true);
  std::fflush(stdout);
  if (call.state != kelda::core::EngineCall::State::kCalled) {
    std::fprintf(stderr, "kelda: cannot load the engine %s: %s\n", library.c_str(),
                 call.reason.c_str());
    return kExitNoLibrary;
  }
  const int result = call.result;
  kelda::core::removeRunScratch(project.parent_path().string(), project.string(), keepWorkFiles);

  // The JSON document: whole or not at all.
  std::string jsonFailure;
  if (jsonArgument) {
    try {
      kelda::writeJson(jsonResults(project, result), jsonFile.string());
    } catch (const std::exception& failure) {
      jsonFailure = failure.what();
    }
  }

  const fs::path report = withExtension(project, ".kd8o");
  std::printf("\nReport: %s\n", report.c_str());
  std::printf("KELDA result %d: %s\n", result, kelda::resultMeaning(result));
  if (result == 0 && !call.firstCase.empty())
    std::printf("First case: %s\n", call.firstCase.c_str());
  if (jsonArgument) {
    if (!jsonFailure.empty()) {
      std::fflush(stdout);
      std::fprintf(stderr, "kelda: the JSON results were not written: %s\n", jsonFailure.c_str());
      return kelda::kRunFileNotWritten;
    }
    std::printf("JSON results: %s\n", jsonFile.c_str());
  }
  return result;
}
