#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>

#include "run/Format.h"
#include "run/FreeFormatReader.h"

namespace kelda {
namespace {

struct FieldCase {
  double value;
  int width;
  int decimals;
  const char* expected;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.value << " in (" << c.width << "," << c.decimals << ")";
}

class ScientificFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(ScientificFieldTest, Formats) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(scientificField(c.value, c.width, c.decimals), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScientificFieldTest,
    testing::Values(
        FieldCase{120.0, 10, 3, " 0.120E+03"}, FieldCase{-120.0, 10, 3, "-0.120E+03"},
        FieldCase{0.0, 10, 3, " 0.000E+00"}, FieldCase{-0.0, 10, 3, " 0.000E+00"},
        FieldCase{0.99995, 10, 3, " 0.100E+01"},  // rounding carries into the exponent
        FieldCase{0.9994, 10, 3, " 0.999E+00"}, FieldCase{12.345, 9, 3, "0.123E+02"},
        FieldCase{-12.345, 9, 3, "*********"},  // minus sign does not fit
        FieldCase{1.0, 10, 3, " 0.100E+01"}, FieldCase{0.001, 10, 3, " 0.100E-02"},
        FieldCase{1.234e-95, 10, 3, " 0.123E-94"}, FieldCase{9.9996e98, 10, 3, "**********"},
        FieldCase{9.9e98, 10, 3, " 0.990E+99"}, FieldCase{1e-120, 10, 3, "**********"},
        FieldCase{1e150, 10, 3, "**********"}, FieldCase{123456.0, 17, 4, "       0.1235E+06"},
        FieldCase{-0.000123456, 23, 4, "            -0.1235E-03"},
        FieldCase{2.5, 16, 4, "      0.2500E+01"}, FieldCase{2.5, 18, 4, "        0.2500E+01"},
        FieldCase{2.5, 19, 4, "         0.2500E+01"},
        // Exact ties go to the even digit.
        FieldCase{125.0, 9, 2, " 0.12E+03"}, FieldCase{135.0, 9, 2, " 0.14E+03"},
        FieldCase{0.0625, 9, 2, " 0.62E-01"}));

TEST(ScientificField, NonFiniteFillsWithAsterisks) {
  EXPECT_EQ(scientificField(std::numeric_limits<double>::quiet_NaN(), 10, 3), "**********");
  EXPECT_EQ(scientificField(std::numeric_limits<double>::infinity(), 9, 3), "*********");
}

class FixedFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(FixedFieldTest, Formats) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(fixedField(c.value, c.width, c.decimals), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedFieldTest,
    testing::Values(FieldCase{500.0, 10, 1, "     500.0"}, FieldCase{-2.25, 8, 2, "   -2.25"},
                    FieldCase{0.0, 6, 3, " 0.000"}, FieldCase{-0.0001, 6, 3, " 0.000"},
                    FieldCase{0.9995, 6, 3, " 1.000"}, FieldCase{9.9996, 5, 3, "*****"},
                    FieldCase{123456.7, 7, 1, "*******"}, FieldCase{123456.7, 8, 1, "123456.7"},
                    FieldCase{0.7, 6, 3, " 0.700"}, FieldCase{2.5, 5, 0, "    2"},
                    FieldCase{1e300, 10, 1, "**********"},
                    // Exact ties go to the even digit; 2.675 lies below its tie.
                    FieldCase{0.125, 6, 2, "  0.12"}, FieldCase{0.375, 6, 2, "  0.38"},
                    FieldCase{1.5, 3, 0, "  2"}, FieldCase{-0.5, 3, 0, "  0"},
                    FieldCase{2.675, 6, 2, "  2.67"}));

TEST(IntegerField, RightAlignsAndOverflows) {
  EXPECT_EQ(integerField(3, 5), "    3");
  EXPECT_EQ(integerField(-42, 5), "  -42");
  EXPECT_EQ(integerField(123456, 5), "*****");
  EXPECT_EQ(integerField(0, 1), "0");
}

TEST(FreeValue, GeneralForm) {
  EXPECT_EQ(freeValue(3), "3");
  EXPECT_EQ(freeValue(0.25), "0.25");
  EXPECT_EQ(freeValue(2.0), "2.0");
  EXPECT_EQ(freeValue(0.0), "0.0");
  EXPECT_EQ(freeValue(-1.5e-7), "-1.5E-07");
  EXPECT_EQ(freeRecord({1.0, 0.5}), " 1.0 0.5");
}

// Switches the whole process to a locale with a decimal comma: de_DE.UTF-8 as
// the machine has it or, when it has none, one built from the system's locale
// sources with localedef into `folder`, which LOCPATH then names. False when
// neither works (the locale sources of the locales package are missing).
bool UseDecimalCommaLocale(const std::filesystem::path& folder) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
  const std::string output = (folder / "de_DE.UTF-8").string();
  const char* arguments[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", output.c_str(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "localedef", nullptr, nullptr, const_cast<char**>(arguments), environ) !=
      0)
    return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

// The process locale and LOCPATH as they were, and a scratch folder for a
// built locale; all restored or removed at the end of the test.
class ProcessLocaleGuard {
 public:
  ProcessLocaleGuard() {
    const char* current = std::setlocale(LC_ALL, nullptr);
    saved_ = current ? current : "C";
    char name[] = "/tmp/kelda-locale-XXXXXX";
    if (mkdtemp(name)) folder_ = name;
  }
  ~ProcessLocaleGuard() {
    unsetenv("LOCPATH");
    std::setlocale(LC_ALL, saved_.c_str());
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::string saved_;
  std::filesystem::path folder_;
};

TEST(Fields, IgnoreTheProcessLocale) {
  ProcessLocaleGuard guard;
  ASSERT_FALSE(guard.folder().empty());
  ASSERT_TRUE(UseDecimalCommaLocale(guard.folder()))
      << "no locale with a decimal comma (install the locales package)";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(fixedField(2.5, 6, 2), "  2.50");
  EXPECT_EQ(scientificField(2.5, 10, 3), " 0.250E+01");
  EXPECT_EQ(freeValue(2.5), "2.5");
  double value = 0;
  EXPECT_TRUE(parseNumber("2.5", value));
  EXPECT_EQ(value, 2.5);
  EXPECT_FALSE(parseNumber("2,5", value));
}

TEST(Fields, PaddingAndTrimming) {
  EXPECT_EQ(paddedField("abc", 5), "abc  ");
  EXPECT_EQ(paddedField("abcdef", 3), "abc");
  EXPECT_EQ(trimmedRight("ab  "), "ab");
  EXPECT_EQ(blanks(3), "   ");
  EXPECT_EQ(repeated('-', 4), "----");
}

}  // namespace
}  // namespace kelda
