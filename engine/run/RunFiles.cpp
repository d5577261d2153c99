#include "run/RunFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

namespace kelda {

namespace {

// The folder of a path ("." for a bare name).
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the symbolic links at `path` lead: the path of the file the last one
// names (which need not exist), or "" when there are too many of them.
std::string linkTarget(std::string path) {
  constexpr int kMostLinks = 40;
  for (int link = 0; link < kMostLinks; ++link) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return path;
    char text[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), text, sizeof text);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof text)) return path;
    const std::string named(text, static_cast<size_t>(length));
    path = named.front() == '/' ? named : folderOf(path) + "/" + named;
  }
  return {};
}

// A name for a temporary file beside `target`, hidden, and unused by any
// other run in this or another process.
std::string temporaryName(const std::string& target) {
  static std::atomic<unsigned> count{0};
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return folder + "." + name + ".kelda-" + std::to_string(::getpid()) + "-" +
         std::to_string(count.fetch_add(1));
}

// Whether an unnamed file can be given a name through its descriptor.
bool descriptorsCanBeLinked() {
  static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
  return linkable;
}

}  // namespace

std::string writeFailureReason(int error) {
  switch (error) {
    case ENOSPC:
      return "NO SPACE LEFT ON THE DEVICE";
    case EDQUOT:
      return "DISK QUOTA EXCEEDED";
    case EFBIG:
      return "FILE TOO LARGE";
    case EIO:
      return "INPUT/OUTPUT ERROR";
    case EROFS:
      return "READ-ONLY FILE SYSTEM";
    case EACCES:
    case EPERM:
      return "PERMISSION DENIED";
    case ENOENT:
    case ESTALE:
      return "THE FILE OR ITS FOLDER IS GONE";
    default:
      return "SYSTEM ERROR " + std::to_string(error);
  }
}

bool OutputFile::create(const std::string& path, Links links) {
  discard();
  failed_ = false;
  error_ = 0;
  direct_ = false;
  path_ = path;
  target_ = path;
  if (path.empty()) return refuse(ENOENT);
  struct stat file {};
  if (links == Links::kReplace) {
    if (::lstat(path.c_str(), &file) != 0 || S_ISLNK(file.st_mode)) return openTemporary(false, 0);
    if (S_ISDIR(file.st_mode)) return refuse(EISDIR);
    if (!S_ISREG(file.st_mode)) return openDirectly(Links::kReplace);
    return openTemporary(true, file.st_mode & 07777);
  }
  if (::stat(path.c_str(), &file) != 0) {
    if (errno != ENOENT) return refuse(errno);
    // No file yet, or a link to a file still to be made.
    target_ = linkTarget(path);
    if (target_.empty()) return refuse(ELOOP);
    return openTemporary(false, 0);
  }
  if (!S_ISREG(file.st_mode)) return openDirectly(Links::kFollow);
  target_ = linkTarget(path);
  // A link that leads nowhere the file can be replaced (a descriptor in /proc
  // whose file was removed) is written through.
  struct stat reached {};
  if (target_.empty() || ::stat(target_.c_str(), &reached) != 0 || reached.st_dev != file.st_dev ||
      reached.st_ino != file.st_ino) {
    target_ = path;
    return openDirectly(Links::kFollow);
  }
  return openTemporary(true, file.st_mode & 07777);
}

bool OutputFile::openDirectly(Links links) {
  // A pipe without a reader is refused at once instead of waited for.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC |
                                  (links == Links::kReplace ? O_NOFOLLOW : 0));
  if (fd_ < 0) return refuse(errno);
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  direct_ = true;
  return true;
}

bool OutputFile::openTemporary(bool keepMode, unsigned mode) {
#ifdef O_TMPFILE
  if (descriptorsCanBeLinked()) {
    fd_ = ::open(folderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unnamed_ = fd_ >= 0;
  }
#endif
  // File systems without unnamed files take a named one.
  for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
    temporary_ = temporaryName(target_);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      const int error = errno;
      temporary_.clear();
      if (error != EEXIST) return refuse(error);
    }
  }
  if (fd_ < 0) return refuse(EEXIST);
  if (keepMode) ::fchmod(fd_, static_cast<mode_t>(mode));
  return true;
}

bool OutputFile::refuse(int error) {
  error_ = error;
  return false;
}

void OutputFile::fail(int error) {
  if (failed_) return;
  failed_ = true;
  error_ = error;
}

bool OutputFile::write(std::string_view text) {
  if (fd_ < 0 || failed_) return false;
  while (!text.empty()) {
    const ssize_t written = ::write(fd_, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      fail(written < 0 ? errno : ENOSPC);
      return false;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool OutputFile::place() {
  if (fd_ < 0) {
    discard();
    return false;
  }
  if (unnamed_ && !failed_) {
    // The unnamed file gets a temporary name of its own, which then replaces
    // the old file.
    const std::string descriptor = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100 && temporary_.empty() && !failed_; ++attempt) {
      const std::string name = temporaryName(target_);
      if (::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        temporary_ = name;
      else if (errno != EEXIST)
        fail(errno);
    }
    if (temporary_.empty()) fail(EEXIST);
  }
  const int fd = fd_;
  fd_ = -1;
  unnamed_ = false;
  if (::close(fd) != 0 && errno != EINTR) fail(errno);
  if (failed_) {
    discard();
    return false;
  }
  if (direct_) return true;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    fail(errno);
    discard();
    return false;
  }
  temporary_.clear();
  return true;
}

void OutputFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  unnamed_ = false;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

int writeWholeFile(const std::string& path, std::string_view text) {
  OutputFile file;
  if (file.create(path)) file.write(text);
  if (file.place()) return 0;
  return file.error() != 0 ? file.error() : EIO;
}

}  // namespace kelda
