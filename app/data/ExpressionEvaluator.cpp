#include "data/ExpressionEvaluator.h"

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

// The constants pi and e and their negatives (a whole term only).
bool ReadConstant(std::string_view lower, long double& value) {
  if (lower == "pi" || lower == "-pi") {
    value = lower[0] == '-' ? -std::numbers::pi_v<long double> : std::numbers::pi_v<long double>;
    return true;
  }
  if (lower == "e" || lower == "-e") {
    value = lower[0] == '-' ? -std::numbers::e_v<long double> : std::numbers::e_v<long double>;
    return true;
  }
  return false;
}

// The function whose name the text begins with, if any.
std::string_view LeadingFunction(std::string_view lower) {
  for (std::string_view name : kFunctions) {
    if (lower.starts_with(name)) return name;
  }
  return {};
}

// Reads a term: a constant, a number (decimal or hexadecimal), or functions and
// factorials applied to a term ("sinsqrt4!" is sin(sqrt(4!))). The term is
// taken apart from both ends in one pass, so that its length costs no more
// than reading it once.
long double ReadTerm(std::string_view rawTerm, char separator) {
  std::string term;
  term.reserve(rawTerm.size());
  for (std::size_t i = 0; i < rawTerm.size(); ++i) {
    if (rawTerm[i] == '-' && i + 1 < rawTerm.size() && rawTerm[i + 1] == '-') {
      ++i;
      continue;
    }
    term += rawTerm[i];
  }
  const std::string lower = Lower(term);
  // Functions from the left, outermost first; factorials from the right,
  // outermost first. A term that ends in "!" begins with no function name, so
  // no function follows a factorial.
  std::vector<std::string_view> functions;
  std::size_t factorials = 0;
  std::size_t first = 0;
  std::size_t last = term.size();
  long double value = 0;
  for (;;) {
    const std::string_view rest(lower.data() + first, last - first);
    if (ReadConstant(rest, value)) break;
    if (const std::string_view name = LeadingFunction(rest); !name.empty()) {
      functions.push_back(name);
      first += name.size();
      continue;
    }
    if (!rest.empty() && rest.back() == '!') {
      ++factorials;
      --last;
      continue;
    }
    const std::string_view original(term.data() + first, last - first);
    if (!original.empty() && original.front() == '$') {
      if (original.size() < 2) FailEntry("invalid use of $ (hex function)");
      std::uint64_t hex = 0;
      auto [end, error] =
          std::from_chars(original.data() + 1, original.data() + original.size(), hex, 16);
      if (error != std::errc() || end != original.data() + original.size()) {
        FailEntry("invalid use of $ (hex function)");
      }
      value = static_cast<long double>(hex);
    } else if (!ReadDecimal(original, separator, value)) {
      FailEntry("invalid character(s) in expression");
    }
    break;
  }
  for (std::size_t k = 0; k < factorials; ++k) {
    if (value != std::trunc(value)) FailEntry("! (factoral) applicable to integers only");
    value = Factorial(value);
  }
  for (auto name = functions.rbegin(); name != functions.rend(); ++name) {
    value = ApplyFunction(*name, value);
  }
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
  std::vector<std::string_view> texts;
  std::vector<char> operators;
  std::size_t operandStart = 0;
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
      texts.push_back(std::string_view(text).substr(operandStart, i - operandStart));
      operandStart = i + 1;
      operators.push_back(c);
    }
    if (IsOperator(c)) lastOperator = i;
  }
  if (operandStart < text.size()) texts.push_back(std::string_view(text).substr(operandStart));
  if (texts.size() != operators.size() + 1) FailEntry("invalid expression");

  // An operand is read as a term when an operation first needs it. A result
  // stands for its text with 18 significant digits, read again as a term.
  struct Operand {
    std::string_view text;
    bool read = false;
    long double value = 0;
  };
  const auto valueOf = [separator](Operand& operand) {
    if (!operand.read) {
      operand.value = ReadTerm(operand.text, separator);
      operand.read = true;
    }
    return operand.value;
  };
  std::vector<Operand> operands;
  operands.reserve(texts.size());
  for (std::string_view t : texts) operands.push_back({t});

  // Four passes over the operators, each from left to right.
  const std::array<std::string_view, 4> passes = {"^", "*/%&", "+-|", "="};
  std::vector<Operand> nextOperands;
  std::vector<char> nextOperators;
  for (std::string_view pass : passes) {
    nextOperands.clear();
    nextOperators.clear();
    nextOperands.push_back(operands.front());
    for (std::size_t k = 0; k < operators.size(); ++k) {
      if (pass.find(operators[k]) == std::string_view::npos) {
        nextOperators.push_back(operators[k]);
        nextOperands.push_back(operands[k + 1]);
        continue;
      }
      Operand& left = nextOperands.back();
      const long double a = valueOf(left);
      const long double b = valueOf(operands[k + 1]);
      const std::string result = FormatGeneral(Operate(operators[k], a, b), 18, separator);
      left = Operand{{}, true, ReadTerm(result, separator)};
    }
    operands.swap(nextOperands);
    operators.swap(nextOperators);
  }
  return valueOf(operands.front());
}

// Evaluates the text of a pair of parentheses (or the whole entry).
long double EvaluateGroup(const std::string& text, char separator) {
  if (text.empty()) FailEntry("entry cannot be blank");
  return EvaluateFlat(text, separator);
}

// Evaluates an entry: blanks and tabs are dropped, and each pair of
// parentheses, innermost first and from the left, is replaced by the text of
// its value, as if that had been typed in its place.
long double EvaluateText(const std::string& text, char separator) {
  if (text.empty()) FailEntry("entry cannot be blank");
  std::string compact;
  compact.reserve(text.size());
  std::vector<std::size_t> opens;  // positions in `compact` of "(" still open
  for (const char c : text) {
    if (c == ' ' || c == '\t') continue;
    if (c == ')') {
      if (opens.empty()) FailEntry("() (parentheses) do not match");
      const std::size_t open = opens.back();
      opens.pop_back();
      const long double inner = EvaluateGroup(compact.substr(open + 1), separator);
      compact.resize(open);
      compact += FormatGeneral(inner, 18, separator);
      continue;
    }
    if (c == '(') opens.push_back(compact.size());
    compact += c;
  }
  // A "(" left without a partner stays and fails as an invalid character.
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
  if (entry.size() > kMaxEntryLength) {
    FailEntry("the entry is longer than " + std::to_string(kMaxEntryLength) + " characters");
  }
  return EvaluateText(entry, decimalSeparator);
}

}  // namespace kelda
