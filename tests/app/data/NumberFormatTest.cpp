/*
 * Tests number text in both directions: FormatFloat8 writes a double with at most eight
 * significant digits, plain for moderate magnitudes and with an E exponent for very small or large
 * ones, and ParseFloat accepts only a plain decimal word with an optional sign, point and
 * exponent.
 */
#include <gtest/gtest.h>

#include "data/NumberFormat.h"

TEST(NumberFormat, GeneralFormatWithEightSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {2.5, "2.5"},
      {0.0001, "0.0001"},
      {1E-5, "1E-5"},
      {0.00005, "5E-5"},
      {123456789, "1.2345679E8"},
      {-3, "-3"},
      {0.25, "0.25"},
      {12345678, "12345678"},
      {99999999.6, "1E8"},
      {1.0 / 3, "0.33333333"},
      {-0.000123456789, "-0.00012345679"},
      {1E20, "1E20"},
      {1.5E-12, "1.5E-12"},
      {100, "100"},
      {3.280839895, "3.2808399"},
      {0.3048, "0.3048"},
      {20.885434, "20.885434"},
      {-1E-300, "-1E-300"},
  };
  // Rounding to eight digits can carry over a digit: 99999999.6 becomes 100000000, written 1E8;
  // streaming the value names the failing case.
  for (const auto& c : cases) EXPECT_EQ(FormatFloat8(c.value).toStdString(), c.text) << c.value;
}

TEST(NumberFormat, ParsesWordsWithPointOnly) {
  double value = 0;
  EXPECT_TRUE(ParseFloat(std::string_view("1E2"), value));
  EXPECT_EQ(value, 100);
  EXPECT_TRUE(ParseFloat(std::string_view("-2.5e-3"), value));
  EXPECT_DOUBLE_EQ(value, -0.0025);
  EXPECT_TRUE(ParseFloat(std::string_view("+3."), value));
  EXPECT_EQ(value, 3);
  EXPECT_TRUE(ParseFloat(std::string_view(".5"), value));
  EXPECT_EQ(value, 0.5);
  for (const char* bad : {"", "-", "1,5", "abc", "1e", "1.2.3", "0x10", "nan", "1 "}) {
    EXPECT_FALSE(ParseFloat(std::string_view(bad), value)) << bad;
  }
}
