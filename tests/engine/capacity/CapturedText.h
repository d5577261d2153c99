// A TextOut whose lines can be read back in a test.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "run/RunFiles.h"

namespace kelda {

class CapturedText {
 public:
  CapturedText() : stream_(open_memstream(&buffer_, &size_)) { out.attach(stream_); }
  // Captures another TextOut as well (it writes to the same buffer).
  void attach(TextOut& other) {
    other.attach(stream_);
    others_.push_back(&other);
  }
  ~CapturedText() {
    for (TextOut* other : others_) other->close();
    out.close();
    std::fclose(stream_);
    std::free(buffer_);
  }
  std::string str() {
    out.flush();
    return std::string(buffer_, size_);
  }
  TextOut out;

 private:
  char* buffer_ = nullptr;
  size_t size_ = 0;
  std::FILE* stream_;
  std::vector<TextOut*> others_;
};

}  // namespace kelda
