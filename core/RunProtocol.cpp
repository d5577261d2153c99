/*
 * Locates the engine library, builds the text of names.dat, runs one engine call and removes a
 * run's scratch files. engineLibrary tries the paths from engineLibraryCandidates in order.
 * callEngine opens the library with dlopen only for the length of a single call and closes it
 * afterwards, so no handle or function pointer survives the call. removeRunScratch deletes
 * fixed-name files in the folder and the work files that runFileName derives from outputBase.
 */
#include "core/RunProtocol.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "kelda/kelda.h"
#include "run/RunFolder.h"

namespace fs = std::filesystem;

namespace kelda::core {

namespace {

// The four work files of a run, after the four results in names.dat.
constexpr const char* kWorkExtensions[] = {".kd8w", ".kd8t", ".kd8q", ".kd8l"};

}  // namespace

std::vector<std::string> engineLibraryCandidates(const std::string& programFolder) {
  const fs::path folder(programFolder);
  return {(folder / kEngineLibraryName).string(),
          (folder / KELDA_LIBRARY_FROM_PROGRAM / kEngineLibraryName).lexically_normal().string()};
}

std::string engineLibrary(const std::string& programFolder) {
  const std::vector<std::string> candidates = engineLibraryCandidates(programFolder);
  std::error_code error;
  for (const std::string& path : candidates)
    if (fs::is_regular_file(path, error)) return path;
  return candidates.front();
}

std::string runListText(const std::string& projectPath, const std::string& outputBase) {
  std::string text = std::string(kVersion) + "\n1\n" + projectPath + "\n";
  for (const char* extension : kRunFileExtensions)
    text += runFileName(outputBase, extension) + "\n";
  return text;
}

EngineCall callEngine(const std::string& libraryPath, bool withFirstCase) {
  EngineCall call;
  if (libraryPath.empty()) {
    call.reason = "no engine library was named";
    return call;
  }
  std::error_code error;
  // An absolute path always contains a slash, so dlopen opens that file instead of searching the
  // library paths.
  const std::string path = fs::absolute(libraryPath, error).string();
  // This clears any pending error, so the dlerror after a failed dlopen reports this load.
  dlerror();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    call.reason = reason ? reason : "Library failed to properly initialize";
    return call;
  }
  using EntryPoint = int (*)(int);
  using SummaryEntryPoint = int (*)(int, char*, int);
  const auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, "IKELDA"));
  const auto summaryEntry =
      withFirstCase ? reinterpret_cast<SummaryEntryPoint>(dlsym(handle, "IKELDA_SUMMARY"))
                    : nullptr;
  // A library with IKELDA_SUMMARY but no IKELDA is still reported as lacking the entry point.
  if (!entry) {
    call.state = EngineCall::State::kNoEntryPoint;
    call.reason = "no entry point IKELDA";
  } else {
    call.state = EngineCall::State::kCalled;
    try {
      if (summaryEntry) {
        char firstCase[512] = "";
        call.result = summaryEntry(6, firstCase, sizeof firstCase);
        call.firstCase = firstCase;
      } else {
        call.result = entry(6);
      }
    } catch (...) {
      call.result = -1;
    }
  }
  // The library is unloaded on both paths, after which the entry pointers must not be used.
  dlclose(handle);
  return call;
}

void removeRunScratch(const std::string& folder, const std::string& outputBase,
                      bool keepWorkFiles) {
  const fs::path dir(folder);
  std::error_code error;
  // ROCKMSG.DAT goes before the keepWorkFiles check. Failures, including missing files, are
  // swallowed through error.
  fs::remove(dir / "ROCKMSG.DAT", error);
  if (keepWorkFiles) return;
  fs::remove(dir / "TZDIAM.DAT", error);
  fs::remove(dir / "TZDATA.DAT", error);
  for (const char* extension : kWorkExtensions) fs::remove(runFileName(outputBase, extension), error);
}

}  // namespace kelda::core
