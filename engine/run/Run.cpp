#include "run/Run.h"

namespace kelda {

int runEngine(int code) {
  if (code != 6) return 1;
  return 0;
}

}  // namespace kelda
