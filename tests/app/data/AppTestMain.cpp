// One QApplication on the offscreen platform for every test of this folder.
#include <gtest/gtest.h>

#include <QApplication>

namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test_app_data";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) fApp = new QApplication(argc, argv);
  }
  void TearDown() override {
    delete fApp;
    fApp = nullptr;
  }

 private:
  QApplication* fApp = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
