#include "run/Run.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <system_error>

#include "run/Format.h"
#include "run/FreeFormatReader.h"
#include "run/Outputs.h"
#include "run/ProjectReader.h"
#include "run/RunFiles.h"
#include "settlement/Summary.h"

namespace kelda {

namespace {

constexpr const char* kRunListName = "names.dat";

// Reads names.dat: the version, the installation number and the nine names.
// A line missing at the end leaves its name empty. False when the file cannot
// be read. tooLong receives a name longer than the 255 characters a name may
// have (cut short, it would name another file).
bool readRunList(RunFiles& files, std::string& tooLong) {
  std::ifstream in(kRunListName, std::ios::binary);
  if (!in) return false;
  std::string line;
  std::getline(in, line);
  if (in.bad()) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  files.version = paddedField(line, 12);
  line.clear();
  std::getline(in, line);
  double number = 0.0;
  std::istringstream words(line);
  std::string word;
  if (words >> word && parseNumber(word, number) && number > -1e18 && number < 1e18)
    files.installationNumber = static_cast<long long>(number);
  for (std::string& name : files.names) {
    line.clear();
    if (!std::getline(in, line)) break;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (trimmedRight(line).size() > 255 && tooLong.empty()) tooLong = line;
    name = std::string(trimmedRight(line.substr(0, 255)));
  }
  return !in.bad();
}

// True when the two names are the same existing file.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error) && !error;
}

// The project data file, read whole. False when it cannot be read; a name that
// is not a regular file (a device, a pipe) is not read.
bool readProjectFile(const std::string& name, std::string& text) {
  std::error_code error;
  if (name.empty() || !std::filesystem::is_regular_file(name, error)) return false;
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  std::ostringstream whole;
  whole << in.rdbuf();
  text = whole.str();
  return !in.bad();
}

// Results that hold only why the run could not analyse its project.
Results failedRun(int code, const std::string& message) {
  Results results;
  results.code = code;
  results.error = message;
  return results;
}

// The project read and analysed; a file that cannot be read or a failure of
// the system gives results that say why.
Results analyseProjectText(const std::string& text) {
  try {
    return analyse(readProjectText(text));
  } catch (const ProjectError& error) {
    return failedRun(error.result, error.what());
  } catch (const std::bad_alloc&) {
    return failedRun(kRunStoppedUnexpectedly,
                     "THE RUN STOPPED ON AN UNEXPECTED FAILURE: NOT ENOUGH MEMORY");
  } catch (const std::exception& error) {
    return failedRun(kRunStoppedUnexpectedly,
                     std::string("THE RUN STOPPED ON AN UNEXPECTED FAILURE: ") + error.what());
  }
}

// Text of a file that is handed on while the run writes, so that no text
// grows with the number of cases: a few pages at a time.
constexpr size_t kHandedOnSize = 64 * 1024;

// Writes what `text` holds to `file` and empties it, once it holds at least
// `least` characters.
void handOn(TextOut& text, OutputFile& file, size_t least) {
  if (text.str().size() < least) return;
  file.write(text.str());
  text.str().clear();
}

// The console echo so far to the standard output; nothing reads it back.
void echo(TextOut& console, size_t least) {
  if (console.str().size() < least) return;
  std::fwrite(console.str().data(), 1, console.str().size(), stdout);
  console.str().clear();
}

// The run from the creation of its files to their placing; returns the
// result.
int runWithFiles(RunFiles& files, const std::tm* clock, std::string* firstCase) {
  files.chart.create(kChartFileName, Links::kReplace);
  // A diameter count left by an earlier run in this folder must not reach this
  // run's plot data file.
  std::error_code staleCount;
  std::filesystem::remove(kTzDiamFileName, staleCount);

  // The project is read whole before any output file is created, and no output
  // may replace it.
  std::string projectText;
  const bool projectRead = readProjectFile(files.names[kProjectFile], projectText);
  for (int i = kReportFile; i < kRunFileNameCount; ++i) {
    if (sameFile(files.names[kProjectFile], files.names[i])) {
      std::fprintf(stderr, "KELDA: names.dat names the project data file as an output file\n");
      return kRunFileNotCreated;
    }
  }

  OutputFile* outputs[] = {&files.report,    &files.plot,  &files.runtime, &files.tzListing,
                           &files.qwListing, &files.plotT, &files.plotQ,   &files.plotL};
  std::string notCreated;
  for (int i = kReportFile; i < kRunFileNameCount; ++i) {
    // The results replace the file a link names; the work files, which the
    // caller removes after the run, replace a link itself.
    const Links links = i < kQwListingFile ? Links::kFollow : Links::kReplace;
    const std::string& name = files.names[i];
    if (name.empty() || !outputs[i - kReportFile]->create(name, links))
      notCreated += notCreated.empty() ? name : ", " + name;
  }
  const bool namesMissing = [&] {
    for (const std::string& name : files.names)
      if (name.empty()) return true;
    return false;
  }();

  const Results results =
      namesMissing
          ? failedRun(kRunFileNotCreated,
                      "THE RUN-FILE LIST names.dat DOES NOT NAME ALL ELEVEN FILES OF THE RUN")
      : !notCreated.empty()
          ? failedRun(kRunFileNotCreated, "CANNOT CREATE THE FILE(S) " + notCreated)
      : !projectRead ? failedRun(kProjectFileNotOpened,
                                 "CANNOT READ THE PROJECT DATA FILE " + files.names[kProjectFile])
                     : analyseProjectText(projectText);
  if (firstCase) *firstCase = firstCaseSummary(results).value_or(std::string());

  RunHeader header;
  header.version = files.version;
  header.projectFile = files.names[kProjectFile];
  header.reportFile = files.names[kReportFile];
  header.plotFile = files.names[kPlotFile];
  header.runtimeFile = files.names[kRuntimeFile];
  if (clock) header.time = *clock;
  RunOutputs out;
  // The long texts go to their files as they grow; the sections appended to
  // the plot data and the listing at the end are kept whole.
  out.afterCase = [&files](RunOutputs& texts) {
    handOn(texts.report, files.report, kHandedOnSize);
    handOn(texts.plot, files.plot, kHandedOnSize);
    handOn(texts.runtime, files.runtime, kHandedOnSize);
    handOn(texts.tzListing, files.tzListing, kHandedOnSize);
    echo(texts.console, kHandedOnSize);
  };
  writeRunOutputs(results, header, out);

  // The work files, the listing and the plot data (the work files appended),
  // the scratch files, then the report and the runtime file.
  files.qwListing.write(out.qwListing.str());
  files.plotT.write(out.plotT.str());
  files.plotQ.write(out.plotQ.str());
  files.plotL.write(out.plotL.str());
  handOn(out.tzListing, files.tzListing, 0);
  files.tzListing.write(listingSections(out));
  handOn(out.plot, files.plot, 0);
  files.plot.write(plotDataSections(out));
  files.chart.write(out.chart.str());
  // The diameter count exists after every run that opened its plot data
  // file, even when it is empty; the listing of the last load-transfer call
  // after a run that made one.
  OutputFile diameterCount;
  if (files.plot.isOpen() && diameterCount.create(kTzDiamFileName, Links::kReplace))
    diameterCount.write(diameterCountText(out));
  OutputFile loadTransferListing;
  if (out.hasLoadTransferListing && loadTransferListing.create(kTzDataFileName, Links::kReplace))
    loadTransferListing.write(out.loadTransferListing.str());
  echo(out.console, 0);
  std::fflush(stdout);
  handOn(out.report, files.report, 0);
  handOn(out.runtime, files.runtime, 0);

  // Each file is put in place once it is whole; the runtime file last, so
  // that it can note a failure of the others.
  OutputFile* first = nullptr;
  for (OutputFile* file :
       {&files.qwListing, &files.plotT, &files.plotQ, &files.plotL, &files.tzListing, &files.plot,
        &files.chart, &diameterCount, &loadTransferListing, &files.report, &files.runtime}) {
    if (file != &files.report && file != &files.runtime) file->place();
    if (!first && file->failed()) first = file;
  }
  if (first) {
    const std::string text = blanks(5) + "*** ERROR: CANNOT WRITE THE FILE " + first->path() +
                             " (" + writeFailureReason(first->error()) +
                             "); THE RESULTS OF THIS RUN ARE INCOMPLETE";
    files.runtime.write(text + "\n");
    files.report.write("\n\n" + text + "\n");
    std::fprintf(stdout, "%s\n", text.c_str());
    std::fflush(stdout);
  }
  files.report.place();
  files.runtime.place();
  if (first) {
    std::fprintf(stderr, "KELDA: cannot write the file %s\n", first->path().c_str());
    return kRunFileNotWritten;
  }
  if (files.report.failed() || files.runtime.failed()) {
    const OutputFile& failed = files.report.failed() ? files.report : files.runtime;
    std::fprintf(stderr, "KELDA: cannot write the file %s\n", failed.path().c_str());
    return kRunFileNotWritten;
  }
  return results.code;
}

}  // namespace

int runEngine(int code, const std::tm* clock, std::string* firstCase) {
  if (firstCase) firstCase->clear();
  if (code != 6) return kWrongEntryCode;
  try {
    RunFiles files;
    std::string tooLong;
    if (!readRunList(files, tooLong)) {
      std::fprintf(stderr,
                   "KELDA: cannot read the run-file list names.dat in the current folder\n");
      return kRunListUnreadable;
    }
    if (!tooLong.empty()) {
      // Nothing is created: the name cut to 255 characters is another file's.
      std::fprintf(stderr, "KELDA: names.dat names a file longer than 255 characters: %s\n",
                   tooLong.c_str());
      return kRunFileNotCreated;
    }
    return runWithFiles(files, clock, firstCase);
  } catch (...) {
    // Nothing but a result leaves the engine (a lack of memory for the texts
    // of the run).
    std::fprintf(stderr, "KELDA: the run stopped on an unexpected failure\n");
    return kRunStoppedUnexpectedly;
  }
}

}  // namespace kelda
