// The engine library's exported symbols: the entry point IKELDA, and the same
// run giving the runner its summary line.
#include <algorithm>
#include <cstring>
#include <string>

#include "run/Run.h"

// One analysis run (code 6) through the files named in names.dat. runEngine
// lets no exception out and keeps nothing after the run.
extern "C" __attribute__((visibility("default"))) int IKELDA(int code) {
  return kelda::runEngine(code);
}

// IKELDA(code), which also writes the one-line summary of the first case
// (design length, ultimate capacity, head movement at the design load) into
// firstCase: at most size - 1 characters and a terminating zero; an empty
// text when the run has none. Expects size > 0 and room for size characters.
extern "C" __attribute__((visibility("default"))) int IKELDA_SUMMARY(int code, char* firstCase,
                                                                     int size) {
  std::string summary;
  const int result = kelda::runEngine(code, nullptr, &summary);
  if (firstCase && size > 0) {
    const size_t length = std::min(summary.size(), static_cast<size_t>(size - 1));
    std::memcpy(firstCase, summary.data(), length);
    firstCase[length] = '\0';
  }
  return result;
}
