#include "dialogs/Misc.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string_view>
#include <vector>

namespace kelda {
namespace {

constexpr std::string_view kPrefix = "Entry could not be evaluated:\r";
// A larger factorial does not fit an extended value.
constexpr long double kLargestFactorialArgument = 1754;

[[noreturn]] void FailEntry(std::string_view detail) {
  throw EAssignError(std::string(kPrefix) + std::string(detail));
}

[[noreturn]] void FailMath(std::string_view detail) {
  throw EMathError(std::string(kPrefix) + std::string(detail));
}

// Names of functions in the order they are tried, so that no name is taken
// for a shorter one it begins with.
constexpr std::array<std::string_view, 25> kFunctions = {
    "arctanh", "arctan", "cotan",   "tanh",   "tan",   "arccosh", "arccos", "cosh", "cosec",
    "cos",     "sec",    "arcsinh", "arcsin", "sinh",  "sin",     "csc",    "abs",  "frac",
    "int",     "ln",     "round",   "ceil",   "floor", "log",     "sqrt"};

bool IsOperator(char c) {
  switch (c) {
    case '^':
    case '*':
    case '/':
    case '%':
    case '&':
    case '+':
    case '-':
    case '|':
    case '=':
      return true;
    default:
      return false;
  }
}

std::string Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

// True when `text` is a function name, "!" or "$": a minus right after such a
// name belongs to the function's argument.
bool IsFunctionName(std::string_view text) {
  const std::string name = Lower(text);
  if (name == "!" || name == "$") return true;
  for (std::string_view f : kFunctions) {
    if (name == f) return true;
  }
  return false;
}

long double Finite(long double value, std::string_view detail) {
  if (std::isnan(value)) FailMath(detail);
  if (std::isinf(value)) FailMath("the result is too large");
  return value;
}

long double Divide(long double a, long double b) {
  if (b == 0) FailMath("division by zero");
  return Finite(a / b, "division has no result");
}

// Reads a decimal number: optional minus, digits with an optional decimal
// separator, optional exponent. Anything else is not a number.
bool ReadDecimal(std::string_view text, char separator, long double& value) {
  std::string plain;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') plain += text[i++];
  int mantissaDigits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    plain += text[i++];
    ++mantissaDigits;
  }
  if (i < text.size() && text[i] == separator) {
    plain += '.';
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      plain += text[i++];
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return false;
  bool negativeExponent = false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
      negativeExponent = text[i] == '-';
      plain += text[i++];
    }
    int exponentDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      plain += text[i++];
      ++exponentDigits;
    }
    if (exponentDigits == 0) return false;
  }
  if (i != text.size()) return false;
  const char* first = plain.data();
  if (*first == '-') ++first;  // from_chars reads the magnitude; the sign follows
  auto [end, error] = std::from_chars(first, plain.data() + plain.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (!negativeExponent) FailMath("the number is too large");
    value = 0;
  } else if (error != std::errc() || end != plain.data() + plain.size()) {
    return false;
  }
  if (plain[0] == '-') value = -value;
  return true;
}

long double Factorial(long double n) {
  if (std::fabs(n) > kLargestFactorialArgument) FailMath("the factorial is too large");
  long double product = 1;
  for (long double k = std::fabs(n); k > 1; k -= 1) product *= k;
  return n < 0 ? -product : product;
}

long double ApplyFunction(std::string_view name, long double x) {
  if (name == "arctanh") {
    if (std::fabs(x) >= 1) FailMath("arctanh needs a value between -1 and 1");
    return std::atanh(x);
  }
  if (name == "arctan") return std::atan(x);
  if (name == "cotan") return Divide(1, std::tan(x));
  if (name == "tanh") return std::tanh(x);
  if (name == "tan") return Finite(std::tan(x), "tan has no value here");
  if (name == "arccosh") {
    if (x < 1) FailMath("arccosh needs a value of at least 1");
    return std::acosh(x);
  }
  if (name == "arccos") {
    if (std::fabs(x) > 1) FailMath("arccos needs a value between -1 and 1");
    return std::acos(x);
  }
  if (name == "cosh") return Finite(std::cosh(x), "");
  if (name == "cosec" || name == "csc") return Divide(1, std::sin(x));
  if (name == "cos") return std::cos(x);
  if (name == "sec") return Divide(1, std::cos(x));
  if (name == "arcsinh") return std::asinh(x);
  if (name == "arcsin") {
    if (std::fabs(x) > 1) FailMath("arcsin needs a value between -1 and 1");
    return std::asin(x);
  }
  if (name == "sinh") return Finite(std::sinh(x), "");
  if (name == "sin") return std::sin(x);
  if (name == "abs") return std::fabs(x);
  if (name == "frac") return x - std::trunc(x);
  if (name == "int") return std::trunc(x);
  if (name == "ln" || name == "log") {
    if (x <= 0) FailMath("logarithm of zero or a negative number");
    return name == "ln" ? std::log(x) : std::log10(x);
  }
  if (name == "round") return RoundHalfEven(x);
  if (name == "ceil") return std::ceil(x);
  if (name == "floor") return std::floor(x);
  // sqrt
  if (x < 0) FailMath("square root of a negative number");
  return std::sqrt(x);
}

long double ReadTerm(std::string_view rawTerm, char separator) {
  std::string term;
  for (std::size_t i = 0; i < rawTerm.size(); ++i) {
    if (rawTerm[i] == '-' && i + 1 < rawTerm.size() && rawTerm[i + 1] == '-') {
      ++i;
      continue;
    }
    term += rawTerm[i];
  }
  const std::string lower = Lower(term);
  if (lower == "pi") return std::numbers::pi_v<long double>;
  if (lower == "-pi") return -std::numbers::pi_v<long double>;
  if (lower == "e") return std::numbers::e_v<long double>;
  if (lower == "-e") return -std::numbers::e_v<long double>;
  for (std::string_view name : kFunctions) {
    if (lower.starts_with(name)) {
      return ApplyFunction(name, ReadTerm(std::string_view(term).substr(name.size()), separator));
    }
  }
  if (!term.empty() && term.back() == '!') {
    const long double n = ReadTerm(std::string_view(term).substr(0, term.size() - 1), separator);
    if (n != std::trunc(n)) FailEntry("! (factoral) applicable to integers only");
    return Factorial(n);
  }
  if (!term.empty() && term.front() == '$') {
    if (term.size() < 2) FailEntry("invalid use of $ (hex function)");
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(term.data() + 1, term.data() + term.size(), value, 16);
    if (error != std::errc() || end != term.data() + term.size()) {
      FailEntry("invalid use of $ (hex function)");
    }
    return static_cast<long double>(value);
  }
  long double value = 0;
  if (!ReadDecimal(term, separator, value)) FailEntry("invalid character(s) in expression");
  return value;
}

long double Operate(char op, long double a, long double b) {
  switch (op) {
    case '^':
      if (a == 0 && b < 0) FailMath("division by zero");
      return Finite(std::pow(a, b), "a negative number has no fractional power");
    case '*':
      return Finite(a * b, "");
    case '/':
      return Divide(a, b);
    case '%': {
      const long double wa = std::trunc(a);
      const long double wb = std::trunc(b);
      constexpr long double kLimit = 9.2233720368547758e18L;
      if (std::fabs(wa) >= kLimit || std::fabs(wb) >= kLimit) {
        FailMath("the numbers are too large for a remainder");
      }
      const auto ia = static_cast<std::int64_t>(wa);
      const auto ib = static_cast<std::int64_t>(wb);
      if (ib == 0) FailMath("remainder of a division by zero");
      if (ib == -1) return 0;  // avoids the overflow of the smallest integer
      return static_cast<long double>(ia % ib);
    }
    case '&':
      return (a != 0 && b != 0) ? 1 : 0;
    case '+':
      return Finite(a + b, "");
    case '-':
      return Finite(a - b, "");
    case '|':
      return (a != 0 || b != 0) ? 1 : 0;
    default:  // '='
      return a == b ? 1 : 0;
  }
}

// Evaluates a text without blanks and without parentheses.
long double EvaluateFlat(const std::string& text, char separator) {
  std::vector<std::string> operands;
  std::vector<char> operators;
  std::string operand;
  std::size_t lastOperator = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    bool isSign = false;
    if (c == '-') {
      const std::size_t start = lastOperator == std::string::npos ? 0 : lastOperator + 1;
      if (i == 0) {
        isSign = true;
      } else if (IsFunctionName(std::string_view(text).substr(start, i - start))) {
        isSign = true;
      } else {
        const char before = text[i - 1];
        isSign = before == '%' || before == '&' || before == '*' || before == '+' ||
                 before == '/' || before == '=' || before == '^' || before == '|' ||
                 before == 'E' || before == 'e' || before == '-';
      }
    }
    if (IsOperator(c) && !isSign) {
      operands.push_back(operand);
      operand.clear();
      operators.push_back(c);
    } else {
      operand += c;
    }
    if (IsOperator(c)) lastOperator = i;
  }
  if (!operand.empty()) operands.push_back(operand);
  if (operands.size() != operators.size() + 1) FailEntry("invalid expression");

  const std::array<std::string_view, 4> passes = {"^", "*/%&", "+-|", "="};
  for (std::string_view pass : passes) {
    std::size_t k = 0;
    while (k < operators.size()) {
      if (pass.find(operators[k]) == std::string_view::npos) {
        ++k;
        continue;
      }
      const long double a = ReadTerm(operands[k], separator);
      const long double b = ReadTerm(operands[k + 1], separator);
      operands[k] = FormatGeneral(Operate(operators[k], a, b), 18, separator);
      operands.erase(operands.begin() + static_cast<std::ptrdiff_t>(k) + 1);
      operators.erase(operators.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  return ReadTerm(operands.front(), separator);
}

long double EvaluateText(std::string text, char separator) {
  if (text.empty()) FailEntry("entry cannot be blank");
  std::string compact;
  for (char c : text) {
    if (c != ' ' && c != '\t') compact += c;
  }
  for (;;) {
    const std::size_t close = compact.find(')');
    if (close == std::string::npos) break;
    const std::size_t open = compact.rfind('(', close);
    if (open == std::string::npos) FailEntry("() (parentheses) do not match");
    const long double inner = EvaluateText(compact.substr(open + 1, close - open - 1), separator);
    compact.replace(open, close - open + 1, FormatGeneral(inner, 18, separator));
  }
  return EvaluateFlat(compact, separator);
}

}  // namespace

long double RoundHalfEven(long double value) {
  const long double lower = std::floor(value);
  const long double fraction = value - lower;
  if (fraction > 0.5L) return lower + 1;
  if (fraction < 0.5L) return lower;
  return std::fmod(lower, 2.0L) == 0 ? lower : lower + 1;
}

std::string FormatGeneral(long double value, int significantDigits, char decimalSeparator) {
  if (value == 0 || !std::isfinite(value)) return "0";
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, significantDigits - 1);
  if (error != std::errc()) return "0";
  const std::string scientific(buffer, end);
  // scientific is "[-]d[.ddd]e[+-]xx"
  const std::size_t ePos = scientific.find('e');
  const bool negative = scientific[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
    if (scientific[i] != '.') digits += scientific[i];
  }
  const int exponent = std::stoi(scientific.substr(ePos + 1));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string result = negative ? "-" : "";
  if (exponent < significantDigits && std::fabs(value) >= 1e-5L) {
    if (exponent < 0) {
      result += '0';
      result += decimalSeparator;
      result.append(static_cast<std::size_t>(-exponent - 1), '0');
      result += digits;
    } else {
      const auto whole = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        result += digits;
        result.append(whole - digits.size(), '0');
      } else {
        result += digits.substr(0, whole);
        result += decimalSeparator;
        result += digits.substr(whole);
      }
    }
  } else {
    result += digits[0];
    if (digits.size() > 1) {
      result += decimalSeparator;
      result += digits.substr(1);
    }
    result += 'E';
    result += std::to_string(exponent);
  }
  return result;
}

long double EvaluateExpression(const std::string& entry, char decimalSeparator) {
  return EvaluateText(entry, decimalSeparator);
}

}  // namespace kelda
