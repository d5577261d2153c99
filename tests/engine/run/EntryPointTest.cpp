/*
 * Checks that runEngine, given the code 5 instead of 6, returns 1.
 */
#include <gtest/gtest.h>

#include "run/Run.h"

TEST(EntryPoint, CodeOtherThanSixReturnsOne) {
  EXPECT_EQ(kelda::runEngine(5), 1);
}
