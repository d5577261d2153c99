// The files of one engine run: their names from names.dat, and the files
// themselves, created as the run starts and written whole as it ends.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kelda {

// The reason of a failed write, in the report's words ("NO SPACE LEFT ON THE
// DEVICE"); the same in every locale.
std::string writeFailureReason(int error);

// A file of the run. create() makes it (or empties it) at the start of the
// run; write() adds text. A failed write or close is kept (the first one) and
// makes every later write do nothing.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { close(); }

  // Creates the file, or replaces it. Returns false when it cannot be created.
  bool create(const std::string& path);
  // Creates a scratch file of the run afresh: an earlier file of that name is
  // removed first instead of being emptied, which some file systems make wait
  // for the old contents to reach the disk.
  bool createScratch(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }

  // Appends text and pushes it to the system. Returns false when the file is
  // not open or the write failed (now or before).
  bool write(std::string_view text);
  // Closes the file. Returns false when a write or the close failed.
  bool close();

  bool failed() const { return failed_; }
  int error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  void fail(int error);

  std::FILE* file_ = nullptr;
  bool failed_ = false;
  int error_ = 0;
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

struct RunFiles {
  std::string version;  // names.dat line 1, exactly 12 characters
  long long installationNumber = 0;
  std::string names[kRunFileNameCount];

  OutputFile report;     // .kd8o
  OutputFile plot;       // .kd8p
  OutputFile runtime;    // .kd8r, warnings and error notes
  OutputFile tzListing;  // .kd8z
  OutputFile qwListing;  // .kd8w (also appended to .kd8z)
  OutputFile plotT;      // .kd8t (also appended to .kd8p)
  OutputFile plotQ;      // .kd8q
  OutputFile plotL;      // .kd8l
  OutputFile chart;      // CHART.DAT
};

}  // namespace kelda
