#include "Problem.h"

#include <memory>

namespace kelda {

void Problem::reset() {
  // Built on the heap: the record may grow large, and a temporary on the stack
  // of the caller's thread must not.
  auto fresh = std::make_unique<Problem>();
  *this = std::move(*fresh);
}

Problem& problem() {
  static auto* record = new Problem();
  return *record;
}

}  // namespace kelda
