// One application object for the graph tests (offscreen platform), shared
// with the main-window test support.
#pragma once

#include "app/main/MainTestSupport.h"

inline QApplication& TestApp() {
  return kelda_test::application();
}
