// The digit-by-digit fields against the fields as the standard library
// formats them (to_chars with a precision), kept here as the reference: the
// same characters for every value, ties and carries included.
//
// KELDA_FORMAT_CASES=n sets the number of random values of each of the five
// families (default 50000, about 7.5 million fields: every value is checked in
// every field shape below).
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "run/Format.h"

namespace kelda {
namespace {

// ---- The reference: the fields as they were formatted through to_chars. ----

std::string referenceFitted(std::string text, int width) {
  // A width of zero or less gives an empty field, and text longer than the width fills the field
  // with asterisks: "12.5" gives "***" in width 3 and "  12.5" in width 6.
  if (width <= 0) return {};
  if (static_cast<int>(text.size()) > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

// True when no digit 1 to 9 appears, so a value that rounds to zero ("-0.00") can lose its minus
// sign.
bool referenceOnlyZeroDigits(std::string_view text) {
  for (char c : text)
    if (c >= '1' && c <= '9') return false;
  return true;
}

std::string referenceFixed(double value, int width, int decimals) {
  // NaN and infinities fill the whole field with asterisks, and a negative width yields an empty
  // string.
  if (!std::isfinite(value)) return std::string(width > 0 ? width : 0, '*');
  // The shape {8, -1} reaches this line and is formatted with no decimals.
  if (decimals < 0) decimals = 0;
  // The largest double has 309 integer digits, and the widest fixed shape adds 30 decimals, so 400
  // characters are enough.
  char buffer[400];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return std::string(width > 0 ? width : 0, '*');
  std::string text(buffer, end);
  // For example, -0.0001 with 2 decimals prints "-0.00" and becomes "0.00".
  if (text[0] == '-' && referenceOnlyZeroDigits(text)) text.erase(0, 1);
  return referenceFitted(std::move(text), width);
}

// Builds the 0.dddE+xx form, with `decimals` digits after "0.". to_chars gives the d.dd form, so
// the exponent is one higher: 120 with 3 decimals gives "1.20e+02", which becomes digits "120" and
// exponent 3, so "0.120E+03".
std::string referenceScientific(double value, int width, int decimals) {
  // With no mantissa digits, as in the shape {12, 0}, the field is all asterisks.
  if (!std::isfinite(value) || decimals < 1) return std::string(width > 0 ? width : 0, '*');
  std::string digits;
  int exponent = 0;
  const bool negative = value < 0.0;
  // Zero, of either sign, prints as zeros with the exponent +00; value < 0 is false for -0.0, so
  // no sign is added.
  if (value == 0.0) {
    digits.assign(decimals, '0');
  } else {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, decimals - 1);
    if (error != std::errc()) return std::string(width > 0 ? width : 0, '*');
    std::string_view text(buffer, end - buffer);
    const size_t e = text.find('e');
    for (char c : text.substr(0, e))
      if (c != '.') digits.push_back(c);
    // This adds one to the exponent because the point moves left of the first digit.
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
  }
  // A carry can push the exponent past two digits: 9.9996e98 with 3 decimals rounds to "1.00e+99",
  // so the exponent becomes 100 and the field is all asterisks. 1e150 gives asterisks the same
  // way.
  if (std::abs(exponent) > 99) return std::string(width > 0 ? width : 0, '*');
  std::string out;
  if (negative && !referenceOnlyZeroDigits(digits)) out.push_back('-');
  out += "0.";
  out += digits;
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  // This always writes two exponent digits, for example "E-05".
  out.push_back(static_cast<char>('0' + magnitude / 10));
  out.push_back(static_cast<char>('0' + magnitude % 10));
  return referenceFitted(std::move(out), width);
}

// The smallest long long needs 20 characters, well within the 32-character buffer.
std::string referenceInteger(long long value, int width) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return referenceFitted(std::string(buffer, end), width);
}

// ---- Field shapes: those of the files, and wide ones that show every digit. ----

struct Shape {
  // For a fixed field, `decimals` counts the digits after the point; for a scientific field, it
  // counts the mantissa digits after "0.".
  int width;
  int decimals;
};

// The last two shapes test a negative decimal count and a zero width.
const Shape kFixedShapes[] = {{5, 0},  {5, 2},  {6, 3},  {7, 2},  {9, 2},   {10, 1},
                              {10, 3}, {14, 2}, {14, 5}, {40, 0}, {40, 4},  {40, 9},
                              {45, 19}, {45, 27}, {60, 30}, {8, -1}, {0, 2}};
// The last two shapes test no mantissa digits and a negative width.
const Shape kScientificShapes[] = {{9, 2},  {10, 3},  {16, 4},  {23, 4},  {30, 1}, {30, 6},
                                   {40, 12}, {40, 17}, {40, 19}, {45, 20}, {90, 70}, {12, 0},
                                   {-1, 3}};

// ---- Values. ----

class Values {
 public:
  // A fixed seed makes every run check the same values, so a reported failure can be reproduced.
  explicit Values(std::uint64_t seed) : random_(seed) {}

  // Any bit pattern: every magnitude, subnormals, infinities and NaNs.
  double anyBits() { return std::bit_cast<double>(random_()); }

  // A random mantissa times 10^p, p uniform over [-30, 25], either sign.
  double anyMagnitude() {
    const double mantissa = std::uniform_real_distribution<double>(1.0, 10.0)(random_);
    const int power = std::uniform_int_distribution<int>(-30, 25)(random_);
    return sign() * mantissa * std::pow(10.0, power);
  }

  // A short decimal read as a double: often a tie in decimal ("2.675"), or a
  // run of nines that carries into the next power of ten ("9.9995"), nudged by
  // a few ulps either way.
  double nearDecimalTie() {
    std::string text;
    // The value has 1 to 18 leading digits, either all nines or random, then a final digit that is
    // 5 half the time.
    const int digits = std::uniform_int_distribution<int>(1, 18)(random_);
    const bool nines = coin();
    for (int i = 0; i < digits; ++i)
      text += nines ? '9' : static_cast<char>('0' + random_() % 10);
    text += coin() ? '5' : static_cast<char>('0' + random_() % 10);
    const int point = std::uniform_int_distribution<int>(0, static_cast<int>(text.size()))(random_);
    text.insert(point, ".");
    text += 'e' + std::to_string(std::uniform_int_distribution<int>(-12, 12)(random_));
    // A decimal exponent of -12 to 12 moves the tie or the nines across the decimal places of the
    // shapes.
    double value = std::strtod(text.c_str(), nullptr);
    const int ulps = std::uniform_int_distribution<int>(-2, 2)(random_);
    for (int i = 0; i < std::abs(ulps); ++i)
      value = std::nextafter(value, ulps > 0 ? HUGE_VAL : -HUGE_VAL);
    return sign() * value;
  }

  // An exact tie in binary: an odd integer over 2^s, or an integer ending in 5.
  double exactTie() {
    if (coin()) {
      // The shift keeps at most 53 bits, so the odd integer converts exactly. Dividing by 2^s
      // gives a fraction whose decimal expansion ends in 5, for example 3 / 2^3 = 0.375, which is
      // a tie at 2 decimals.
      const std::uint64_t odd = (random_() >> std::uniform_int_distribution<int>(11, 62)(random_)) | 1;
      const int s = std::uniform_int_distribution<int>(1, 30)(random_);
      return sign() * std::ldexp(static_cast<double>(odd), -s);
    }
    // An integer ending in 5 is a tie when the scientific mantissa keeps every digit except the
    // last.
    const std::uint64_t n = random_() >> std::uniform_int_distribution<int>(12, 60)(random_);
    return sign() * static_cast<double>(n * 10 + 5);
  }

  // 10^p and its neighbours, and values that round to zero or fit exactly.
  double special() {
    const int power = std::uniform_int_distribution<int>(-30, 22)(random_);
    double value = std::pow(10.0, power);
    const int ulps = std::uniform_int_distribution<int>(-3, 3)(random_);
    for (int i = 0; i < std::abs(ulps); ++i)
      value = std::nextafter(value, ulps > 0 ? HUGE_VAL : -HUGE_VAL);
    switch (random_() % 4) {
      case 0: return sign() * value;
      case 1: return sign() * value * std::uniform_real_distribution<double>(0.0, 1.0)(random_);
      // Small multiples of the smallest subnormal test values that are nonzero but far below every
      // shape.
      case 2: return sign() * std::nextafter(0.0, 1.0) * static_cast<double>(random_() % 1000);
      // This gives integers of random bit length, which are whole in fixed form.
      default: return sign() * static_cast<double>(random_() >> (random_() % 64));
    }
  }

  long long anyInteger() {
    // The shift picks a random length, so small and huge magnitudes both appear. The test adds the
    // extremes separately.
    return static_cast<long long>(random_() >> std::uniform_int_distribution<int>(0, 63)(random_)) *
           (coin() ? 1 : -1);
  }

 private:
  bool coin() { return (random_() & 1) != 0; }
  double sign() { return coin() ? 1.0 : -1.0; }

  std::mt19937_64 random_;
};

// A missing, zero, negative or unparsable setting falls back to 50000.
long casesPerFamily() {
  if (const char* text = std::getenv("KELDA_FORMAT_CASES")) {
    const long n = std::atol(text);
    if (n > 0) return n;
  }
  return 50000;
}

std::string describe(double value) {
  char text[96];
  // %.17g reads back as the same double, and %a shows its exact bits.
  std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
  return text;
}

using FieldFunction = std::string (*)(double, int, int);

// Compares one kind of field in every shape; returns the number of fields.
template <size_t N>
long compareShapes(const char* kind, FieldFunction reference, FieldFunction tested, double value,
                   const Shape (&shapes)[N], int& failures) {
  for (const Shape& s : shapes) {
    const std::string expected = reference(value, s.width, s.decimals);
    const std::string actual = tested(value, s.width, s.decimals);
    // Every mismatch is counted, but only the first 20 are reported, so a systematic fault does
    // not flood the output.
    if (actual != expected && ++failures <= 20)
      ADD_FAILURE() << kind << " " << describe(value) << " (" << s.width << "," << s.decimals
                    << "): \"" << actual << "\" instead of \"" << expected << "\"";
  }
  return N;
}

// Checks one value in every shape; returns the number of fields compared.
long checkValue(double value, int& failures) {
  // Each value yields 17 fixed fields plus 13 scientific fields, 30 in all. With 5 families of
  // 50000 values, that is 7.5 million fields.
  return compareShapes("fixed", referenceFixed, fixedField, value, kFixedShapes, failures) +
         compareShapes("scientific", referenceScientific, scientificField, value,
                       kScientificShapes, failures);
}

TEST(FieldAgreement, EveryFamilyOfValuesInEveryShape) {
  Values values(20170806);
  const long n = casesPerFamily();
  int failures = 0;
  long fields = 0;
  // These cover both zeros, non-finite values, the extremes and subnormals, ties, carries into the
  // next power of ten, both edges of the exponent range, and integers near 2^64 and 2^53 that the
  // double literal rounds.
  const double fixedValues[] = {0.0,
                                -0.0,
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::min(),
                                0.5,
                                1.5,
                                2.5,
                                -2.5,
                                0.125,
                                0.375,
                                -0.0001,
                                0.9995,
                                9.9996,
                                0.99995,
                                9.9996e98,
                                9.9994e98,
                                0.99995e-99,
                                1e-100,
                                18446744073709551615.0,
                                18446744073709549568.0,
                                9007199254740993.0};
  for (double v : fixedValues) fields += checkValue(v, failures);
  for (long i = 0; i < n; ++i) {
    fields += checkValue(values.anyBits(), failures);
    fields += checkValue(values.anyMagnitude(), failures);
    fields += checkValue(values.nearDecimalTie(), failures);
    fields += checkValue(values.exactTie(), failures);
    fields += checkValue(values.special(), failures);
  }
  EXPECT_EQ(failures, 0) << "of " << fields << " fields";
}

TEST(FieldAgreement, Integers) {
  Values values(1);
  const long n = casesPerFamily();
  int failures = 0;
  std::vector<long long> cases = {0, -1, std::numeric_limits<long long>::min(),
                                  std::numeric_limits<long long>::max()};
  for (long i = 0; i < n; ++i) cases.push_back(values.anyInteger());
  for (long long v : cases)
    for (int width : {0, 1, 3, 5, 11, 20, 25}) {
      const std::string expected = referenceInteger(v, width);
      const std::string actual = integerField(v, width);
      if (actual != expected && ++failures <= 20)
        ADD_FAILURE() << v << " in " << width << ": \"" << actual << "\" instead of \""
                      << expected << "\"";
    }
  EXPECT_EQ(failures, 0);
}

TEST(FieldAgreement, AppendingExtendsTheLine) {
  std::string line = "ab";
  appendFixed(line, -2.25, 8, 2);
  appendScientific(line, 120.0, 10, 3);
  appendInteger(line, 42, 4);
  appendBlanks(line, 2);
  appendPadded(line, "xyz", 2);
  appendRepeated(line, '-', 3);
  appendScientific(line, 1e150, 5, 3);
  // The pieces are "   -2.25", " 0.120E+03", "  42", two blanks, "xyz" cut to "xy" rather than
  // starred, "---", and 1e150, whose exponent overflows and gives "*****".
  EXPECT_EQ(line, "ab   -2.25 0.120E+03  42  xy---*****");
}

}  // namespace
}  // namespace kelda
