// The texts of every file of a run, written from the results in the order the
// run writes them.
#include <ctime>

#include "capacity/CapacityReport.h"
#include "run/Format.h"
#include "run/InputEcho.h"
#include "run/Outputs.h"
#include "settlement/SettlementReport.h"

namespace kelda {

namespace {

constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

void writeTitleBlock(TextOut& out, const std::string& version) {
  out.line(blanks(5) + repeated('=', 73));
  out.line();
  out.line(blanks(20) + "  KELDA for Windows, Version " + paddedField(version, 12));
  out.line();
  out.line(blanks(20) + "VERTICALLY LOADED DRILLED SHAFT ANALYSIS");
  out.line();
  out.line(blanks(5) + repeated('=', 73));
  out.emptyLines(2);
}

// File name and extension of a path.
std::string fileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Folder of a path, with its trailing separator ("" for a bare name).
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void writeFileNameBlock(TextOut& out, const RunHeader& header) {
  const auto entry = [&](const char* label, const std::string& text) {
    out.line(blanks(5) + paddedField(label, 30) + std::string(trimmedRight(text)));
  };
  entry("Path to file locations      : ", folderOf(header.projectFile));
  entry("Name of input data file     : ", fileNameOf(header.projectFile));
  entry("Name of output file         : ", fileNameOf(header.reportFile));
  entry("Name of plot output file    : ", fileNameOf(header.plotFile));
  entry("Name of runtime file        : ", fileNameOf(header.runtimeFile));
  out.emptyLines(2);
}

std::string twoDigits(int n) {
  return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

void writeDateBlock(TextOut& out, const std::tm& t) {
  out.line(blanks(5) + repeated('-', 73));
  out.line(blanks(26) + "Time and Date of Analysis");
  out.line(blanks(5) + repeated('-', 73));
  out.line();
  const int month = t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0;
  out.line(blanks(15) + "Date:  " + kMonths[month] + " " + twoDigits(t.tm_mday) + ", " +
           integerField(t.tm_year + 1900, 4) + blanks(5) + "Time:  " + twoDigits(t.tm_hour) + ":" +
           twoDigits(t.tm_min) + ":" + twoDigits(t.tm_sec));
  out.line();
}

std::tm timeOf(const RunHeader& header) {
  if (header.time) return *header.time;
  std::tm now{};
  const std::time_t t = std::time(nullptr);
  localtime_r(&t, &now);
  return now;
}

// An error line in the runtime file, the report and the console.
void writeError(RunOutputs& out, const std::string& message) {
  const std::string text = blanks(5) + "*** ERROR: " + message;
  out.runtime.line(text);
  out.report.emptyLines(2);
  out.report.line(text);
  out.console.line(text);
}

// Room for the texts of the cases, so that the long texts grow without being
// copied: about a line of the console, the report and the plot data per
// computed row, and the sections of a case around them.
void reserveForCases(const Results& results, RunOutputs& out) {
  size_t rows = 0;
  for (const CaseResult& c : results.cases) rows += c.rows.size();
  const size_t cases = results.cases.size();
  const auto reserve = [](TextOut& text, size_t more) {
    text.str().reserve(text.str().size() + more);
  };
  reserve(out.console, rows * 82 + cases * 2048);
  reserve(out.report, rows * 82 + cases * 8192);
  reserve(out.plot, rows * 96 + cases * 4096);
}

}  // namespace

void writeRunOutputs(const Results& results, const RunHeader& header, RunOutputs& out) {
  const std::tm time = timeOf(header);
  writeTitleBlock(out.report, header.version);
  writeTitleBlock(out.tzListing, header.version);
  writeFileNameBlock(out.report, header);
  writeDateBlock(out.report, time);
  writeDateBlock(out.tzListing, time);
  if (!results.error.empty()) {
    writeError(out, results.error);
    return;
  }

  writeInputSection(results, out);
  writeSweepOutputs(results, out);
}

void writeSweepOutputs(const Results& results, RunOutputs& out) {
  if (!out.afterCase) reserveForCases(results, out);
  writeSweepHeading(results.problem, out);
  for (const CaseResult& c : results.cases) {
    writeCaseCapacity(results.problem, c, out);
    writeCaseSettlement(results, c, out);
    if (c.completed) writeCaseEnd(results, c, out);
    if (out.afterCase) out.afterCase(out);
  }
  if (results.completed) {
    writeSweepEnd(results, out);
    writeDesignCharts(results, out);
  }
  writeLoadTransferListing(results, out);
}

std::string diameterCountText(const RunOutputs& out) {
  return out.qwCurveBlocks > 0 ? " " + freeValue(out.qwCurveBlocks) + "\n" : std::string();
}

void appendLinesAsFields(TextOut& to, std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    to.line(paddedField(line, 80));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

std::string plotDataSections(const RunOutputs& out) {
  TextOut sections;
  appendLinesAsFields(sections, out.plotT.str());
  appendLinesAsFields(sections, diameterCountText(out));
  appendLinesAsFields(sections, out.plotQ.str());
  appendLinesAsFields(sections, out.plotL.str());
  return sections.str();
}

std::string listingSections(const RunOutputs& out) {
  TextOut sections;
  appendLinesAsFields(sections, out.qwListing.str());
  return sections.str();
}

std::string mergedPlotData(const RunOutputs& out) {
  return out.plot.str() + plotDataSections(out);
}

std::string mergedListing(const RunOutputs& out) {
  return out.tzListing.str() + listingSections(out);
}

}  // namespace kelda
