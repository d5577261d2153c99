// The files of one engine run: their names from names.dat, and the files
// themselves, prepared as the run starts and put in place whole as it ends.
#pragma once

#include <string>
#include <string_view>

namespace kelda {

// The reason of a failed write, in the report's words ("NO SPACE LEFT ON THE
// DEVICE"); the same in every locale.
std::string writeFailureReason(int error);

// What an output file does with a symbolic link at its path.
enum class Links {
  kFollow,   // the file the link leads to is replaced (the results of a run)
  kReplace,  // the link itself is replaced and its target never touched (the work
             // files, which the caller removes, and the scratch files under fixed
             // names, which anyone may plant in a shared folder)
};

// A file written whole or not at all. create() prepares a temporary file in
// the folder of the file (unnamed where the file system allows it, so that a
// run killed on the way leaves nothing behind); write() adds text; place()
// puts the completed file in place of the old one in one step, so that at
// every moment the path holds either the old file or the whole new one. The
// new file keeps the permissions of the regular file it replaces. A path that
// exists and is not a regular file (a device, a pipe) is written directly,
// never replaced; a directory is refused.
// The first failed write, close or placing is kept and makes every later
// write do nothing; a file that failed, or is never placed, leaves the old
// file as it was.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { discard(); }

  // Prepares the file at `path`. Returns false when it cannot be created
  // (error() tells why; the file is not open, and has not failed).
  bool create(const std::string& path, Links links = Links::kFollow);
  bool isOpen() const { return fd_ >= 0; }

  // Appends text. Returns false when the file is not open or a write failed
  // (now or before).
  bool write(std::string_view text);
  // Puts the written file in place (a file written directly is closed).
  // Returns false, keeping the old file, when a write, the close or the
  // placing failed, or the file was never created.
  bool place();
  // Drops what was written; the old file stays.
  void discard();

  // A write, the close or the placing failed.
  bool failed() const { return failed_; }
  // Why the file failed or could not be created.
  int error() const { return error_; }
  // The path as given to create().
  const std::string& path() const { return path_; }

 private:
  bool refuse(int error);  // create() fails
  void fail(int error);
  bool openDirectly(Links links);
  bool openTemporary(bool keepMode, unsigned mode);

  int fd_ = -1;
  bool failed_ = false;
  int error_ = 0;
  bool direct_ = false;   // written at the path itself
  bool unnamed_ = false;  // a temporary file without a name until it is placed
  std::string path_;
  std::string target_;     // the file replaced: path_, or where its links lead
  std::string temporary_;  // the named temporary file beside target_
};

// Writes text as the whole file at path, as OutputFile places it (links
// followed). Returns 0, or the error that kept the file from being written.
int writeWholeFile(const std::string& path, std::string_view text);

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
