#include "run/RunFiles.h"

#include <cerrno>
#include <cstdio>

namespace kelda {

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

bool OutputFile::create(const std::string& path) {
  close();
  path_ = path;
  failed_ = false;
  error_ = 0;
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

bool OutputFile::createScratch(const std::string& path) {
  close();
  std::remove(path.c_str());
  return create(path);
}

void OutputFile::fail(int error) {
  if (failed_) return;
  failed_ = true;
  error_ = error;
}

bool OutputFile::write(std::string_view text) {
  if (!file_ || failed_) return false;
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    fail(errno);
    return false;
  }
  if (std::fflush(file_) != 0) {
    fail(errno);
    return false;
  }
  return true;
}

bool OutputFile::close() {
  if (file_) {
    const bool closed = std::fclose(file_) == 0;
    const int error = errno;
    if (!closed) fail(error);
  }
  file_ = nullptr;
  return !failed_;
}

}  // namespace kelda
