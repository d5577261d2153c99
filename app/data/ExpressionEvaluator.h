// The expression evaluator behind every numeric entry field.
//
// An entry such as "2*(3+4)^2", "sqrt(2)/2", "5!", "$FF" or "pi/4" is reduced
// to one extended-precision value. The evaluator is plain C++ without any
// window-system dependency so that it can be used and tested on its own.
#pragma once

#include <stdexcept>
#include <string>

namespace kelda {

// The entry could not be read: blank entry, unmatched parentheses, a dangling
// operator, an invalid character, an invalid hexadecimal number or a factorial
// of a fraction. The message starts with "Entry could not be evaluated:".
class EAssignError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The entry was read but an operation has no finite result: division or
// remainder by zero, the logarithm or square root of a number outside its
// domain, an overflow. The message says which.
class EMathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest entry the evaluator reads; a longer one is refused with a message.
inline constexpr std::size_t kMaxEntryLength = 1000;

// Evaluates an arithmetic entry. Operators, by precedence and each group
// worked left to right: ^ ; * / % & ; + - | ; =. Functions, constants (pi, e),
// factorial (n!) and hexadecimal whole numbers ($1F) are read as terms.
// Blanks and tabs are ignored; case does not matter. `decimalSeparator` is the
// user's decimal separator, used for reading numbers and for the
// intermediate results. The time taken grows in proportion to the entry's
// length. Throws EAssignError (also for an entry longer than kMaxEntryLength)
// or EMathError; never returns a value that is not finite.
long double EvaluateExpression(const std::string& entry, char decimalSeparator = '.');

// Formats a value in general format with `significantDigits` significant
// digits: fixed notation without trailing zeros when the value has at most
// that many digits before the separator and is at least 0.00001 in size,
// otherwise scientific notation such as "1.5E-7" or "2E20".
std::string FormatGeneral(long double value, int significantDigits, char decimalSeparator = '.');

// Rounds to the nearest whole number, halves to the even neighbour.
long double RoundHalfEven(long double value);

}  // namespace kelda
