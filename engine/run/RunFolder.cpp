#include "run/RunFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace kelda {

namespace {

namespace fs = std::filesystem;

constexpr const char* kRunListName = "names.dat";
// The files the engine and its caller write in the project folder under
// fixed names.
constexpr const char* kFixedNames[] = {"names.dat", "CHART.DAT", "TZDIAM.DAT", "TZDATA.DAT",
                                       "ROCKMSG.DAT"};

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string runFileName(const std::string& projectPath, const char* extension) {
  fs::path p(projectPath);
  p.replace_extension(extension);
  return p.string();
}

std::string unusableProjectPath(const std::string& projectPath) {
  if (projectPath.find_first_of("\n\r") != std::string::npos)
    return "its path holds a line break, and names.dat holds one name a line";
  if (!projectPath.empty() && (projectPath.back() == ' ' || projectPath.back() == '\t'))
    return "its path ends in a blank, which the engine would drop from the name";
  const std::string name = fs::path(projectPath).filename().string();
  for (const char* fixed : kFixedNames) {
    if (sameIgnoringCase(name, fixed))
      return "it is named like " + std::string(fixed) + ", a file the run itself writes";
  }
  const std::string extension = fs::path(projectPath).extension().string();
  for (const char* output : kRunFileExtensions) {
    if (sameIgnoringCase(extension, output))
      return "its extension " + extension + " is that of a file the run writes";
  }
  if (projectPath.size() > kLongestRunFileName)
    return "its path is longer than the " + std::to_string(kLongestRunFileName) +
           " characters the engine reads of a name";
  for (const char* output : kRunFileExtensions) {
    if (runFileName(projectPath, output).size() > kLongestRunFileName)
      return "the path of its output " +
             fs::path(runFileName(projectPath, output)).filename().string() +
             " is longer than the " + std::to_string(kLongestRunFileName) +
             " characters the engine reads of a name";
  }
  return {};
}

RunFolderLock::Outcome RunFolderLock::acquire(const std::string& folder, double seconds,
                                              void (*onWait)()) {
  release();
  const std::string path = (fs::path(folder) / kRunListName).string();
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(seconds > 0.0 ? seconds : 0.0));
  bool waited = false;
  int replaced = 0;
  while (true) {
    // Never through a symbolic link, nor into a pipe or a device planted under
    // the name: such an entry is removed and names.dat made afresh.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat opened = {};
    const bool regular = fd >= 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    if (!regular) {
      const bool foreign = fd >= 0 || errno == ELOOP;
      if (fd >= 0) ::close(fd);
      if (!foreign || ++replaced > 10 || ::unlink(path.c_str()) != 0) return Outcome::kFailed;
      continue;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) {
        ::close(fd);
        return Outcome::kFailed;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        ::close(fd);
        return Outcome::kTimedOut;
      }
      if (!waited && onWait) onWait();
      waited = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The run that held the lock removes names.dat as it releases it: a lock
    // on a file that is no longer (or no longer the same) names.dat is no lock.
    struct stat locked = {};
    struct stat named = {};
    if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &named) == 0 &&
        locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
      fd_ = fd;
      path_ = path;
      return Outcome::kLocked;
    }
    ::close(fd);
  }
}

bool RunFolderLock::write(const std::string& text) {
  if (fd_ < 0 || ::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void RunFolderLock::release() {
  if (fd_ < 0) return;
  // Removed while still locked, so that a waiting run never takes a lock on
  // a names.dat that is about to disappear without noticing.
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}

}  // namespace kelda
