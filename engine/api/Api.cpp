// The library's public functions (kelda/kelda.h).
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>

#include "Problem.h"
#include "capacity/Sweep.h"
#include "run/InputStage.h"
#include "run/Outputs.h"
#include "run/ProjectReader.h"
#include "run/RunFiles.h"

namespace kelda {

// Unknown codes get the general sentence, so a code added without a case here still has a meaning.
const char* resultMeaning(int code) {
  switch (code) {
    case kRunCompleted:
      return "the run completed";
    case kWrongEntryCode:
      return "the entry point was not called with 6";
    case kBeyondStrengthCurve:
      return "the load-settlement analysis looked beyond the strength profile";
    case kTipBeyondCurveInClay:
      return "the shaft tip lies below the strength profile in a clay-type layer";
    case kNeedAnotherSoilLayer:
      return "the soil profile ended before the analysis needed it (NEED ANOTHER SOIL LAYER)";
    case kRunListUnreadable:
      return "names.dat could not be read";
    case kRunFileNotCreated:
      return "a file of the run could not be created or written completely";
    case kProjectFileNotOpened:
      return "the project data file could not be read";
    case kProjectFileTruncated:
      return "the project data file ends before all values are read";
    case kProjectFileNotANumber:
      return "the project data file holds a word that is not a number";
    case kProjectValueOutOfRange:
      return "the project holds a count the engine cannot hold, or a value that is not a finite "
             "number or that no shaft, soil, rock or concrete can have";
    case kRunStoppedUnexpectedly:
      return "the run stopped on an unexpected failure";
    default:
      return "the run ended with an error";
  }
}

// Reads the whole file in binary mode, so the parser gets the bytes without newline translation,
// and hands the text to readProjectText, the same parser parseProject uses.
Project readProject(const std::string& path) {
  std::error_code error;
  std::ifstream in;
  // The error_code overload of is_regular_file does not throw. An empty path, a directory or a
  // missing file leaves the stream unopened, which is reported the same way as a file that will
  // not open.
  if (!path.empty() && std::filesystem::is_regular_file(path, error))
    in.open(path, std::ios::binary);
  if (!in.is_open() || !in)
    throw ProjectError(kProjectFileNotOpened, "CANNOT READ THE PROJECT DATA FILE " + path);
  std::ostringstream whole;
  whole << in.rdbuf();
  // Only a read failure during the copy sets badbit; reaching the end of the file is the normal
  // way the copy ends.
  if (in.bad())
    throw ProjectError(kProjectFileNotOpened, "CANNOT READ THE PROJECT DATA FILE " + path);
  return readProjectText(whole.str());
}

Project parseProject(std::string_view text) {
  return readProjectText(text);
}

// The project is copied in before the check, so even a rejected project is kept in the results.
// The JSON writer still prints it, because kProjectValueOutOfRange is not one of the codes it
// treats as "not read".
Results analyse(const Project& project, const AnalysisOptions& options) {
  Results results;
  results.project = project;
  // An empty complaint means the project passed the check. Any other text becomes the error, and
  // no case is run.
  const std::string complaint = checkProject(project);
  if (!complaint.empty()) {
    results.code = kProjectValueOutOfRange;
    results.error = complaint;
    return results;
  }
  // Turns the project into the Problem in internal units and gives the input stage results.notes
  // for its notes, which come before the sweep fills in the cases.
  results.problem = prepareProblem(project, results.notes);
  runCapacitySweep(results.problem, results, options);
  return results;
}

namespace {

// The text of one file of the run.
std::string runFileText(const Results& results, RunFile file, const RunHeader& header) {
  // Every call renders all the outputs of the run and returns only the one asked for, so writing
  // several files renders the outputs once per file.
  RunOutputs out;
  writeRunOutputs(results, header, out);
  switch (file) {
    case RunFile::kReport:
      return out.report.str();
    case RunFile::kPlotData:
      // The plot data, the listing and the diameter count are each put together by a helper from
      // several of the rendered streams.
      return mergedPlotData(out);
    case RunFile::kRuntimeNotes:
      return out.runtime.str();
    case RunFile::kListing:
      return mergedListing(out);
    case RunFile::kQwListing:
      return out.qwListing.str();
    case RunFile::kTzPlotSection:
      return out.plotT.str();
    case RunFile::kQwPlotSection:
      return out.plotQ.str();
    case RunFile::kLoadDistribution:
      return out.plotL.str();
    case RunFile::kDesignChartScratch:
      return out.chart.str();
    case RunFile::kDiameterCount:
      return diameterCountText(out);
    case RunFile::kLoadTransferListing:
      return out.loadTransferListing.str();
    case RunFile::kConsole:
      return out.console.str();
  }
  // Reached only when file holds a value outside the enumerators; the text is then empty.
  return {};
}

}  // namespace

void writeRunFile(const Results& results, RunFile file, std::ostream& out,
                  const RunHeader& header) {
  // Any failure of the stream is left in out's state for the caller to check.
  out << runFileText(results, file, header);
}

void writeRunFile(const Results& results, RunFile file, const std::string& path,
                  const RunHeader& header) {
  // Written whole or not at all: the file keeps what it held before.
  if (const int error = writeWholeFile(path, runFileText(results, file, header)); error != 0)
    throw WriteError("cannot write the file " + path + " (" +
                     std::generic_category().message(error) + ")");
}

// The report and the listing pass the caller's header; the plot data and the runtime notes take
// the default header of writeRunFile.
void writeReport(const Results& results, std::ostream& out, const RunHeader& header) {
  writeRunFile(results, RunFile::kReport, out, header);
}
void writeReport(const Results& results, const std::string& path, const RunHeader& header) {
  writeRunFile(results, RunFile::kReport, path, header);
}
void writePlotData(const Results& results, std::ostream& out) {
  writeRunFile(results, RunFile::kPlotData, out);
}
void writePlotData(const Results& results, const std::string& path) {
  writeRunFile(results, RunFile::kPlotData, path);
}
void writeRuntimeNotes(const Results& results, std::ostream& out) {
  writeRunFile(results, RunFile::kRuntimeNotes, out);
}
void writeRuntimeNotes(const Results& results, const std::string& path) {
  writeRunFile(results, RunFile::kRuntimeNotes, path);
}
void writeListing(const Results& results, std::ostream& out, const RunHeader& header) {
  writeRunFile(results, RunFile::kListing, out, header);
}
void writeListing(const Results& results, const std::string& path, const RunHeader& header) {
  writeRunFile(results, RunFile::kListing, path, header);
}

}  // namespace kelda
