#include "run/Format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

// The fixed and scientific fields are formatted from the exact value of the
// double, |value| = m * 2^e: scaled by a power of ten in 128-bit integer
// arithmetic to the integer of the printed digits, whose remainder decides the
// rounding, and written digit pair by digit pair. Values whose digits would
// pass 64 bits take the standard library's formatting, which rounds alike.

namespace kelda {

namespace {

using uint128 = unsigned __int128;

constexpr int kMaxPowerOfFive = 27;  // 5^27 < 2^63
constexpr int kMaxPowerOfTen = 19;   // 10^19 < 2^64

constexpr auto kPowersOfFive = [] {
  std::array<std::uint64_t, kMaxPowerOfFive + 1> powers{};
  powers[0] = 1;
  for (int i = 1; i <= kMaxPowerOfFive; ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, kMaxPowerOfTen + 1> powers{};
  powers[0] = 1;
  for (int i = 1; i <= kMaxPowerOfTen; ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// "00" "01" ... "99".
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// n / 10^t for t in [0, kMaxPowerOfTen], by constant divisors, which the
// compiler turns into multiplications.
template <int... T>
std::uint64_t dividedByPowerOfTen(std::uint64_t n, int t, std::integer_sequence<int, T...>) {
  std::uint64_t quotient = n;
  ((t == T ? (quotient = n / kPowersOfTen[T], true) : false) || ...);
  return quotient;
}

std::uint64_t dividedByPowerOfTen(std::uint64_t n, int t) {
  return dividedByPowerOfTen(n, t, std::make_integer_sequence<int, kMaxPowerOfTen + 1>());
}

// A positive finite double as mantissa * 2^exponent, exactly.
struct BinaryValue {
  std::uint64_t mantissa;
  int exponent;
};

BinaryValue binaryValue(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>(bits >> 52 & 0x7ff);
  if (biased == 0) return {fraction, -1074};
  return {fraction | std::uint64_t{1} << 52, biased - 1075};
}

// value * 10^power, exactly: its integer part and whether rounding it to the
// nearest integer, an exact tie to the even one, goes up. Returns false when
// the integer part needs more than 64 bits or power lies outside
// [-kMaxPowerOfTen, kMaxPowerOfFive]; the outputs are then unset.
bool scaledByPowerOfTen(BinaryValue value, int power, std::uint64_t& integer, bool& roundUp) {
  const std::uint64_t m = value.mantissa;
  const int e = value.exponent;
  if (power >= 0) {
    // m * 5^power * 2^(e + power), with m * 5^power < 2^116.
    if (power > kMaxPowerOfFive) return false;
    const int drop = -(e + power);
    if (power <= 4 && drop > 0 && drop < 64) {
      // The usual case, in 64 bits: m * 5^4 < 2^63.
      const std::uint64_t product = m * kPowersOfFive[power];
      const std::uint64_t rest = product & ((std::uint64_t{1} << drop) - 1);
      const std::uint64_t half = std::uint64_t{1} << (drop - 1);
      integer = product >> drop;
      roundUp = rest > half || (rest == half && (integer & 1) != 0);
      return true;
    }
    const uint128 product = static_cast<uint128>(m) * kPowersOfFive[power];
    if (drop <= 0) {  // an integer: product * 2^-drop
      const int shift = -drop;
      if (shift >= 64 || (product >> (64 - shift)) != 0) return false;
      integer = static_cast<std::uint64_t>(product << shift);
      roundUp = false;
      return true;
    }
    if (drop >= 128) {  // below 2^116 / 2^128: less than a half
      integer = 0;
      roundUp = false;
      return true;
    }
    const uint128 whole = product >> drop;
    if ((whole >> 64) != 0) return false;
    const uint128 rest = product - (whole << drop);
    const uint128 half = static_cast<uint128>(1) << (drop - 1);
    integer = static_cast<std::uint64_t>(whole);
    roundUp = rest > half || (rest == half && (integer & 1) != 0);
    return true;
  }
  // The integer part of m * 2^e divided by 10^t; the fraction of m * 2^e only
  // decides a remainder of exactly one half.
  const int t = -power;
  if (t > kMaxPowerOfTen) return false;
  std::uint64_t units = 0;
  bool hasFraction = false;
  if (e >= 0) {
    if (e > 10) return false;  // m * 2^e may pass 2^64
    units = m << e;
  } else if (e > -64) {
    units = m >> -e;
    hasFraction = (m & ((std::uint64_t{1} << -e) - 1)) != 0;
  } else {
    units = 0;
    hasFraction = true;
  }
  const std::uint64_t divisor = kPowersOfTen[t];
  integer = dividedByPowerOfTen(units, t);
  const std::uint64_t rest = units - integer * divisor;
  const std::uint64_t half = divisor / 2;
  roundUp = rest > half || (rest == half && (hasFraction || (integer & 1) != 0));
  return true;
}

// Writes the decimal digits of n ending just before `end`, at least
// minimumDigits of them (leading zeros), and returns the first one written.
char* writeDigitsBackward(char* end, std::uint64_t n, int minimumDigits) {
  char* p = end;
  while (n >= 100) {
    const auto pair = static_cast<unsigned>(n % 100);
    n /= 100;
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * pair], 2);
  }
  if (n >= 10) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * n], 2);
  } else {
    *--p = static_cast<char>('0' + n);
  }
  while (end - p < minimumDigits) *--p = '0';
  return p;
}

// Number of decimal digits of n (1 for 0).
int decimalLength(std::uint64_t n) {
  n |= 1;
  // floor(log10 n) is t or t - 1, with t from the bit length times log10(2).
  const int t = ((64 - std::countl_zero(n)) * 1233) >> 12;
  return t + 1 - (n < kPowersOfTen[t]);
}

// Appends width blanks for a field of `length` characters and returns the end
// of the field, where its characters are then written backward; or appends
// width asterisks and returns nullptr when the field is too wide. Expects
// width > 0.
char* fieldEnd(std::string& line, int length, int width) {
  if (length > width) {
    line.append(width, '*');
    return nullptr;
  }
  line.append(width, ' ');
  return line.data() + line.size();
}

// Appends text right-aligned in width characters, or width asterisks when it
// is longer.
void appendFitted(std::string& line, std::string_view text, int width) {
  if (width <= 0) return;
  if (char* end = fieldEnd(line, static_cast<int>(text.size()), width))
    std::memcpy(end - text.size(), text.data(), text.size());
}

void appendAsterisks(std::string& line, int width) {
  if (width > 0) line.append(width, '*');
}

bool onlyZeroDigits(std::string_view text) {
  for (char c : text)
    if (c >= '1' && c <= '9') return false;
  return true;
}

// The general forms for values beyond 64-bit integers, rounded by the
// standard library as the fast forms round.
void appendFixedGeneral(std::string& line, double value, int width, int decimals) {
  char buffer[400];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return appendAsterisks(line, width);
  std::string_view text(buffer, end - buffer);
  if (text[0] == '-' && onlyZeroDigits(text)) text.remove_prefix(1);
  appendFitted(line, text, width);
}

void appendScientificGeneral(std::string& line, double value, int width, int decimals) {
  // d.ddd..e+xx with decimals significant digits, rounded once.
  std::string digits;
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, decimals - 1);
  if (error != std::errc()) return appendAsterisks(line, width);
  std::string_view text(buffer, end - buffer);
  const size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') digits.push_back(c);
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  exponent += 1;
  if (std::abs(exponent) > 99) return appendAsterisks(line, width);
  std::string out;
  if (value < 0.0) out.push_back('-');
  out += "0.";
  out += digits;
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  out.push_back(static_cast<char>('0' + std::abs(exponent) / 10));
  out.push_back(static_cast<char>('0' + std::abs(exponent) % 10));
  appendFitted(line, out, width);
}

}  // namespace

void appendFixed(std::string& line, double value, int width, int decimals) {
  if (width <= 0) return;
  if (!std::isfinite(value)) return appendAsterisks(line, width);
  if (decimals < 0) decimals = 0;
  std::uint64_t units = 0;  // value * 10^decimals, rounded
  bool roundUp = false;
  if (value == 0.0) {
    units = 0;
  } else if (decimals > kMaxPowerOfFive ||
             !scaledByPowerOfTen(binaryValue(std::fabs(value)), decimals, units, roundUp) ||
             units == UINT64_MAX) {
    return appendFixedGeneral(line, value, width, decimals);
  }
  units += roundUp;
  // Sign, digits with at least "0" before the point, the point and decimals.
  const bool minus = units != 0 && std::signbit(value);
  const int digits = std::max(decimalLength(units), decimals + 1);
  char* end = fieldEnd(line, minus + digits + (decimals > 0), width);
  if (end == nullptr) return;
  std::uint64_t whole = units;
  if (decimals > 0) {
    std::uint64_t fraction = units;
    whole = 0;
    if (decimals <= kMaxPowerOfTen) {
      whole = dividedByPowerOfTen(units, decimals);
      fraction = units - whole * kPowersOfTen[decimals];
    }
    end = writeDigitsBackward(end, fraction, decimals);
    *--end = '.';
  }
  end = writeDigitsBackward(end, whole, 1);
  if (minus) *--end = '-';
}

std::string fixedField(double value, int width, int decimals) {
  std::string out;
  appendFixed(out, value, width, decimals);
  return out;
}

void appendScientific(std::string& line, double value, int width, int decimals) {
  if (width <= 0) return;
  if (!std::isfinite(value) || decimals < 1) return appendAsterisks(line, width);
  // value = 0.<digits> * 10^exponent, digits a decimals-digit integer.
  std::uint64_t digits = 0;
  int exponent = 0;
  if (value != 0.0) {
    if (decimals > kMaxPowerOfTen) return appendScientificGeneral(line, value, width, decimals);
    const BinaryValue binary = binaryValue(std::fabs(value));
    // floor(log10 |value|) is k or k + 1, k = floor(log10(2) * floor(log2 |value|)).
    const int log2 = binary.exponent + 63 - std::countl_zero(binary.mantissa);
    int k = (log2 * 78913) >> 18;
    const std::uint64_t limit = kPowersOfTen[decimals];
    bool roundUp = false;
    if (!scaledByPowerOfTen(binary, decimals - 1 - k, digits, roundUp))
      return appendScientificGeneral(line, value, width, decimals);
    if (digits >= limit) {
      ++k;
      if (!scaledByPowerOfTen(binary, decimals - 1 - k, digits, roundUp))
        return appendScientificGeneral(line, value, width, decimals);
    }
    digits += roundUp;
    if (digits == limit) {  // 9.99..5 carries into the exponent
      digits /= 10;
      ++k;
    }
    exponent = k + 1;
    if (exponent > 99 || exponent < -99) return appendAsterisks(line, width);
  }
  const bool minus = value < 0.0;
  char* end = fieldEnd(line, minus + 2 + decimals + 4, width);
  if (end == nullptr) return;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  end -= 2;
  std::memcpy(end, &kDigitPairs[2 * magnitude], 2);
  *--end = exponent < 0 ? '-' : '+';
  *--end = 'E';
  end = writeDigitsBackward(end, digits, decimals);
  *--end = '.';
  *--end = '0';
  if (minus) *--end = '-';
}

std::string scientificField(double value, int width, int decimals) {
  std::string out;
  appendScientific(out, value, width, decimals);
  return out;
}

void appendInteger(std::string& line, long long value, int width) {
  if (width <= 0) return;
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char* end = fieldEnd(line, (value < 0) + decimalLength(magnitude), width);
  if (end == nullptr) return;
  end = writeDigitsBackward(end, magnitude, 1);
  if (value < 0) *--end = '-';
}

std::string integerField(long long value, int width) {
  std::string out;
  appendInteger(out, value, width);
  return out;
}

void appendBlanks(std::string& line, int n) {
  if (n > 0) line.append(n, ' ');
}

std::string blanks(int n) {
  return std::string(n > 0 ? n : 0, ' ');
}

void appendRepeated(std::string& line, char c, int n) {
  if (n > 0) line.append(n, c);
}

std::string repeated(char c, int n) {
  return std::string(n > 0 ? n : 0, c);
}

void appendPadded(std::string& line, std::string_view text, int width) {
  if (width <= 0) return;
  text = text.substr(0, width);
  line.append(text);
  line.append(width - text.size(), ' ');
}

std::string paddedField(std::string_view text, int width) {
  std::string out;
  appendPadded(out, text, width);
  return out;
}

std::string_view trimmedRight(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  return text.substr(0, n);
}

void appendFreeValue(std::string& line, double value) {
  if (!std::isfinite(value)) {
    line += '0';
    return;
  }
  if (value == 0.0) {
    line += "0.0";
    return;
  }
  char buffer[64];
  char* end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10).ptr;
  bool hasPoint = false;
  for (char* c = buffer; c != end; ++c) {
    if (*c == 'e') *c = 'E';
    if (*c == '.' || *c == 'E') hasPoint = true;
  }
  line.append(buffer, end);
  // Keep a real recognisable as a real.
  if (!hasPoint) line += ".0";
}

std::string freeValue(double value) {
  std::string text;
  appendFreeValue(text, value);
  return text;
}

void appendFreeValue(std::string& line, long long value) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  line.append(buffer, end);
}

std::string freeValue(long long value) {
  std::string text;
  appendFreeValue(text, value);
  return text;
}

void appendFreeRecord(std::string& line, std::initializer_list<double> values) {
  for (double v : values) {
    line += ' ';
    appendFreeValue(line, v);
  }
}

std::string freeRecord(std::initializer_list<double> values) {
  std::string out;
  appendFreeRecord(out, values);
  return out;
}

}  // namespace kelda
