// The project folder as a caller of the engine prepares it for a run: the
// names that names.dat can carry, and the lock that keeps two runs in one
// folder apart (they share names.dat and the scratch files).
#pragma once

#include <string>

namespace kelda {

// The longest name that the engine reads from a line of names.dat.
inline constexpr size_t kLongestRunFileName = 255;

// The extensions of the files a run writes beside the project, in the order
// of names.dat (lines 4 to 11).
inline constexpr const char* kRunFileExtensions[] = {".kd8o", ".kd8p", ".kd8r", ".kd8z",
                                                     ".kd8w", ".kd8t", ".kd8q", ".kd8l"};

// The name of a file of the run: the project's path with its extension
// replaced ("/jobs/a.kd8d", ".kd8o" -> "/jobs/a.kd8o").
std::string runFileName(const std::string& projectPath, const char* extension);

// Why the project at projectPath (absolute) cannot be run through names.dat,
// or "" when it can: a line break in the path (names.dat holds one name a
// line), a blank or tab at its end (the engine drops it), a file named like a
// file the run itself writes (names.dat, CHART.DAT, TZDIAM.DAT, TZDATA.DAT,
// ROCKMSG.DAT, in any case, or with the extension of an output file), or a
// path of the project or of an output longer than 255 characters.
std::string unusableProjectPath(const std::string& projectPath);

// The lock of a project folder's run files: an exclusive flock on names.dat,
// held from writing names.dat until the run's files are cleaned up. Two
// callers that both take it never mix their runs. names.dat is removed when
// the lock is released, so it is never left behind. A symbolic link, a pipe
// or a device under the name is removed, never written through.
class RunFolderLock {
 public:
  enum class Outcome { kLocked, kTimedOut, kFailed };

  RunFolderLock() = default;
  RunFolderLock(const RunFolderLock&) = delete;
  RunFolderLock& operator=(const RunFolderLock&) = delete;
  ~RunFolderLock() { release(); }

  // Locks names.dat in `folder`, waiting up to `seconds` for another run to
  // release it; onWait is called once if the lock has to be waited for.
  Outcome acquire(const std::string& folder, double seconds, void (*onWait)() = nullptr);

  // Replaces the contents of the locked names.dat. False when it cannot be
  // written completely.
  bool write(const std::string& text);

  // Removes names.dat and releases the lock (nothing when not locked).
  void release();

  bool locked() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace kelda
