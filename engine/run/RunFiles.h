// The files of one run: their names from names.dat and the open text streams
// that every stage of the run writes its lines to.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kelda {

// A text file written line by line. Writing to a stream that is not open does
// nothing, so a stage may write to every file of the run without checking.
class TextOut {
 public:
  TextOut() = default;
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;
  ~TextOut() { close(); }

  // Creates the file, or replaces it. Returns false when it cannot be created.
  bool create(const std::string& path);
  // Creates a scratch file of the run afresh: an earlier file of that name is
  // removed first instead of being emptied, which some file systems make wait
  // for the old contents to reach the disk.
  bool createScratch(const std::string& path);
  // Writes to a stream owned by someone else (the console); close() leaves it open.
  void attach(std::FILE* stream);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

  // Appends text to the current line.
  TextOut& operator<<(std::string_view text);
  // Ends the current line.
  void endLine();
  // Writes text (possibly empty) as a whole line.
  void line(std::string_view text = {});
  // Writes n empty lines.
  void emptyLines(int n);
  void flush();

 private:
  std::FILE* file_ = nullptr;
  bool owned_ = false;
  std::string path_;
};

// Names of names.dat, lines 3 to 11, in order.
enum RunFileName : int {
  kProjectFile = 0,  // .kd8d, read
  kReportFile,       // .kd8o
  kPlotFile,         // .kd8p
  kRuntimeFile,      // .kd8r
  kTzListingFile,    // .kd8z
  kQwListingFile,    // .kd8w
  kPlotTFile,        // .kd8t
  kPlotQFile,        // .kd8q
  kPlotLFile,        // .kd8l
  kRunFileNameCount
};

// Scratch files in the current directory.
inline constexpr const char* kChartFileName = "CHART.DAT";
inline constexpr const char* kTzDiamFileName = "TZDIAM.DAT";
inline constexpr const char* kTzDataFileName = "TZDATA.DAT";
inline constexpr const char* kRockMessageFileName = "ROCKMSG.DAT";

struct RunFiles {
  std::string version;  // names.dat line 1, exactly 12 characters
  long long installationNumber = 0;
  std::string names[kRunFileNameCount];

  TextOut report;     // .kd8o
  TextOut plot;       // .kd8p
  TextOut runtime;    // .kd8r, warnings and error notes
  TextOut tzListing;  // .kd8z
  TextOut qwListing;  // .kd8w, appended to .kd8z at the end
  TextOut plotT;      // .kd8t, appended to .kd8p at the end
  TextOut plotQ;      // .kd8q
  TextOut plotL;      // .kd8l
  TextOut chart;      // CHART.DAT
  TextOut console;    // standard output

  // The same line to the output report and the console.
  void reportAndConsole(std::string_view text);
  // The same line to the runtime file and the output report.
  void runtimeAndReport(std::string_view text);
};

// Appends every line of the file at path to `to`, each as an 80-character
// field (longer lines cut, shorter ones padded with blanks). A missing or empty
// file appends nothing. Returns false when the file exists but cannot be read.
bool appendLinesAsFields(TextOut& to, const std::string& path);

}  // namespace kelda
