// The engine library's only exported symbol.
#include "run/Run.h"

extern "C" __attribute__((visibility("default"))) int IKELDA(int code) {
  return kelda::runEngine(code);
}
