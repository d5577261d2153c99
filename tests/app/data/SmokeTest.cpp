/*
 * Starts a QApplication and checks that it runs on the offscreen platform.
 */
#include <gtest/gtest.h>

#include <QApplication>

TEST(AppSmoke, CreatesApplicationOffscreen) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  EXPECT_EQ(QApplication::platformName(), "offscreen");
}
