// The run protocol of the engine library, as the runner and the window program
// both follow it: names.dat lists the version, one project and the files of
// the run; the library is loaded by path and its entry point IKELDA(6) is
// called in the folder that holds names.dat; afterwards the scratch and work
// files of the run are removed.
#pragma once

#include <string>
#include <vector>

namespace kelda::core {

// The file name of the engine library.
inline constexpr const char* kEngineLibraryName = "libKelda2017_DLL.so";

// Where a program in programFolder looks for the engine library, in order:
// beside the program (the build tree), then in the installed library folder
// (<prefix>/lib/kelda for a program in <prefix>/bin).
std::vector<std::string> engineLibraryCandidates(const std::string& programFolder);
// The first candidate that is a file; the first candidate when none is (so a
// message can name it).
std::string engineLibrary(const std::string& programFolder);

// The text of names.dat for the project at projectPath: the version, "1", the
// project, then the report, plot data, run notes, listing and the four work
// files, each named as outputBase with its extension replaced (outputBase is
// the project's path for a run beside the project). Every line ends with LF.
std::string runListText(const std::string& projectPath, const std::string& outputBase);

// The outcome of one call of the engine library.
struct EngineCall {
  enum class State {
    kCalled,        // IKELDA ran; `result` holds what it returned
    kNotLoaded,     // the library file is missing or cannot be loaded
    kNoEntryPoint,  // the library has no IKELDA
  };
  State state = State::kNotLoaded;
  int result = -1;     // the engine's result; -1 when the call threw
  std::string reason;  // why the library could not be used, for messages
  // The engine's one-line summary of the first case, when asked for ("" when
  // the run has none).
  std::string firstCase;
};

// Loads the library at libraryPath (that file only, never searched for),
// calls IKELDA(6) in the current directory, and unloads the library after the
// call has returned. With withFirstCase the call is IKELDA_SUMMARY, the same
// run, which also gives the summary of the first case (a library without it
// is called through IKELDA and gives none).
EngineCall callEngine(const std::string& libraryPath, bool withFirstCase = false);

// Removes what a run leaves in `folder` besides its results: ROCKMSG.DAT
// always (a run that stopped within a case leaves it), and unless
// keepWorkFiles the diameter count TZDIAM.DAT, the solver's scratch listing
// TZDATA.DAT and the work files (outputBase with .kd8w, .kd8t, .kd8q, .kd8l).
void removeRunScratch(const std::string& folder, const std::string& outputBase,
                      bool keepWorkFiles = false);

}  // namespace kelda::core
