// The expression evaluator of the numeric entry fields, as one table of entries.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "data/ExpressionEvaluator.h"

namespace kelda {
namespace {

// EntryError cases expect an EAssignError and MathError cases an EMathError.
enum class Outcome { Value, EntryError, MathError };

struct Case {
  const char* entry;
  Outcome outcome;
  long double value;   // for Value
  // Both error kinds share the message "Entry could not be evaluated:\r" followed by this detail.
  const char* detail;  // for errors: the message after the common first line
};

constexpr Outcome V = Outcome::Value;
constexpr Outcome E = Outcome::EntryError;
constexpr Outcome M = Outcome::MathError;
const long double kPi = std::numbers::pi_v<long double>;

// The table fixes these conventions: ^ groups left to right (2^3^2 = 64), and unary minus applies
// before ^ (-2^2 = 4). round takes halves to even, while int and frac truncate toward zero. %
// truncates its operands and keeps the dividend's sign (-7%3 = -1). &, | and = give 0 or 1. A
// leading + and an unmatched "(" are reported as invalid characters.
const Case kCases[] = {
    // precedence and order
    {"2+3*4", V, 14, ""},
    {"2^3^2", V, 64, ""},
    {"(2+3)*4", V, 20, ""},
    {"-2^2", V, 4, ""},
    {"3-(1-3)", V, 5, ""},
    {"2*-3", V, -6, ""},
    {"10-4-3", V, 3, ""},
    {"12/4/3", V, 1, ""},
    {" 2 +\t3 ", V, 5, ""},
    {"((1+2)*(3+4))", V, 21, ""},
    {"1.5e-3*2", V, 0.003L, ""},
    {"2.5E2", V, 250, ""},
    {".5+5.", V, 5.5, ""},
    // functions and constants
    {"sin(0)+cos(0)", V, 1, ""},
    {"2*sin(-0.5)", V, 2 * std::sin(-0.5L), ""},
    {"sin(-0.5)*2", V, 2 * std::sin(-0.5L), ""},
    {"cosec(1)", V, 1 / std::sin(1.0L), ""},
    {"csc(1)", V, 1 / std::sin(1.0L), ""},
    {"SQRT(16)", V, 4, ""},
    {"log(1000)", V, 3, ""},
    {"ln(e)", V, 1, ""},
    {"arctanh(0.5)", V, std::atanh(0.5L), ""},
    {"tanh(0.5)", V, std::tanh(0.5L), ""},
    {"round(2.5)", V, 2, ""},
    {"round(3.5)", V, 4, ""},
    {"frac(-2.75)", V, -0.75, ""},
    {"int(-2.75)", V, -2, ""},
    {"floor(-2.5)", V, -3, ""},
    {"ceil(-2.5)", V, -2, ""},
    {"pi-1", V, kPi - 1, ""},
    {"-pi", V, -kPi, ""},
    // factorial, hexadecimal, remainder, logic
    {"5!", V, 120, ""},
    {"0!", V, 1, ""},
    {"(-3)!", V, -6, ""},
    {"5!+1", V, 121, ""},
    {"$FF", V, 255, ""},
    {"$ff+1", V, 256, ""},
    {"7%3", V, 1, ""},
    {"-7%3", V, -1, ""},
    {"7.9%3", V, 1, ""},
    {"1&0", V, 0, ""},
    {"1&2", V, 1, ""},
    {"0|0", V, 0, ""},
    {"0|3", V, 1, ""},
    {"2=2", V, 1, ""},
    {"1+1=2", V, 1, ""},
    // entries that cannot be read
    {"", E, 0, "entry cannot be blank"},
    {"()", E, 0, "entry cannot be blank"},
    {"   ", E, 0, "invalid expression"},
    {"2+", E, 0, "invalid expression"},
    {"+2", E, 0, "invalid character(s) in expression"},
    {"2**3", E, 0, "invalid character(s) in expression"},
    {"2)", E, 0, "() (parentheses) do not match"},
    {"(2", E, 0, "invalid character(s) in expression"},
    {"2.5!", E, 0, "! (factoral) applicable to integers only"},
    {"$G1", E, 0, "invalid use of $ (hex function)"},
    {"$", E, 0, "invalid use of $ (hex function)"},
    {"e-1", E, 0, "invalid character(s) in expression"},
    {"1e+3", E, 0, "invalid character(s) in expression"},
    {"abc", E, 0, "invalid character(s) in expression"},
    {"inf", E, 0, "invalid character(s) in expression"},
    {"nan", E, 0, "invalid character(s) in expression"},
    {"1,5", E, 0, "invalid character(s) in expression"},
    // arithmetic faults become messages, never crashes or infinite values
    {"1/0", M, 0, "division by zero"},
    {"1/(2-2)", M, 0, "division by zero"},
    {"0^-1", M, 0, "division by zero"},
    {"5%0.5", M, 0, "remainder of a division by zero"},
    {"ln(0)", M, 0, "logarithm of zero or a negative number"},
    {"log(-10)", M, 0, "logarithm of zero or a negative number"},
    {"sqrt(-1)", M, 0, "square root of a negative number"},
    {"arcsin(2)", M, 0, "arcsin needs a value between -1 and 1"},
    {"arccosh(0)", M, 0, "arccosh needs a value of at least 1"},
    {"arctanh(1)", M, 0, "arctanh needs a value between -1 and 1"},
    {"cotan(0)", M, 0, "division by zero"},
    {"csc(0)", M, 0, "division by zero"},
    {"(-8)^(1/3)", M, 0, "a negative number has no fractional power"},
    {"10^5000", M, 0, "the result is too large"},
    {"1e5000", M, 0, "the number is too large"},
    {"100000!", M, 0, "the factorial is too large"},
    {"1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*"
     "1e300*1e300",
     M, 0, "the result is too large"},
    {"1e19%2", M, 0, "the numbers are too large for a remainder"},
};

// Value cases use a relative tolerance of 1e-15 plus 1e-18, so an expected zero still has a
// margin. Error cases must throw the listed exception type with the exact full message.
TEST(Evaluator, TableOfEntries) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("entry: \"") + c.entry + "\"");
    const std::string message = std::string("Entry could not be evaluated:\r") + c.detail;
    switch (c.outcome) {
      case Outcome::Value: {
        const long double v = EvaluateExpression(c.entry);
        EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.value),
                    1e-15 * std::fabs(static_cast<double>(c.value)) + 1e-18);
        break;
      }
      case Outcome::EntryError:
        try {
          EvaluateExpression(c.entry);
          ADD_FAILURE() << "no error";
        } catch (const EAssignError& error) {
          EXPECT_EQ(error.what(), message);
        }
        break;
      case Outcome::MathError:
        try {
          EvaluateExpression(c.entry);
          ADD_FAILURE() << "no error";
        } catch (const EMathError& error) {
          EXPECT_EQ(error.what(), message);
        }
        break;
    }
  }
}

// The second argument sets the decimal separator; once it is ',' a '.' is refused.
TEST(Evaluator, ReadsTheGivenDecimalSeparator) {
  EXPECT_EQ(EvaluateExpression("1,5*2", ','), 3);
  EXPECT_EQ(EvaluateExpression("(0,1+0,2)*10", ','), 3);
  EXPECT_THROW(EvaluateExpression("1.5", ','), EAssignError);
}

// At most 8 significant digits are shown. The exponent form is used beyond 8 integer digits
// (123456789 becomes 1.2345679E8) and for very small values, though 0.00001 stays fixed. Rounding
// 99999999.5 carries to 1E8, and the optional third argument sets the separator.
TEST(Evaluator, FormatsInGeneralFormat) {
  struct {
    long double value;
    int digits;
    const char* text;
  } const cases[] = {
      {0, 8, "0"},
      {14, 8, "14"},
      {-0.75L, 8, "-0.75"},
      {1.0L / 3, 8, "0.33333333"},
      {12345678, 8, "12345678"},
      {123456789, 8, "1.2345679E8"},
      {0.00001L, 8, "0.00001"},
      {0.000001234L, 8, "1.234E-6"},
      {300000000, 8, "3E8"},
      {2.5e20L, 8, "2.5E20"},
      {99999999.5L, 8, "1E8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value, c.digits), c.text) << static_cast<double>(c.value);
  }
  EXPECT_EQ(FormatGeneral(0.5L, 8, ','), "0,5");
}

TEST(Evaluator, IntermediateResultsKeepExtendedPrecision) {
  // One third carried through 18 digits comes back to one within 1e-17.
  EXPECT_NEAR(static_cast<double>(EvaluateExpression("(1/3)*3")), 1.0, 1e-17);
}

// Entries up to the longest allowed are read whatever their shape: long sums,
// deep parentheses, long chains of functions and factorials.
TEST(Evaluator, LongEntriesUpToTheLimit) {
  const auto repeat = [](const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
  };
  // Each entry is at most 999 characters long. For example, "1" plus 499 copies of "+1" is 999
  // characters, and 30 copies of "2*" plus "1" plus 469 copies of "-1" is 60 + 1 + 938 = 999
  // characters, worth 2^30 - 469. "3!!" is read as (3!)! = 720.
  struct {
    std::string entry;
    long double value;
  } const cases[] = {
      {"1" + repeat("+1", 499), 500},
      {repeat("(", 499) + "7" + repeat(")", 499), 7},
      {repeat("sqrt(", 166) + "1" + repeat(")", 166), 1},
      {repeat("abs", 332) + "2", 2},
      {"3" + repeat("!", 2), 720},
      {repeat("2*", 30) + "1" + repeat("-1", 469), 1073741824L - 469},
  };
  for (const auto& c : cases) {
    ASSERT_LE(c.entry.size(), kMaxEntryLength);
    EXPECT_EQ(EvaluateExpression(c.entry), c.value) << c.entry.substr(0, 20);
  }
  // One character more than the limit is refused with its reason.
  const std::string tooLong = "1" + repeat("+1", kMaxEntryLength / 2);
  // The entry has 1 + 2 × (kMaxEntryLength / 2) characters, one more than the limit, which the
  // message gives as 1000.
  ASSERT_GT(tooLong.size(), kMaxEntryLength);
  try {
    EvaluateExpression(tooLong);
    ADD_FAILURE() << "no error";
  } catch (const EAssignError& error) {
    EXPECT_STREQ(error.what(),
                 "Entry could not be evaluated:\rthe entry is longer than 1000 characters");
  }
  // A 60001-character chain of functions is refused with the same exception type, without being
  // evaluated.
  EXPECT_THROW(EvaluateExpression(repeat("sin", 20000) + "1"), EAssignError);
}

}  // namespace
}  // namespace kelda
