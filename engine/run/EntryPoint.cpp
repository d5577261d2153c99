// The engine library's only exported symbol.
#include "run/Run.h"

// One analysis run (code 6) through the files named in names.dat. runEngine
// lets no exception out and keeps nothing after the run.
extern "C" __attribute__((visibility("default"))) int IKELDA(int code) {
  return kelda::runEngine(code);
}
