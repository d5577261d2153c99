/*
 * Formats the numbers of the load-settlement listings through std::to_chars, so the output never
 * depends on the locale. Each field is padded on the left to its width, and text wider than the
 * field is kept whole, not cut.
 */
#include "settlement/Listing.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kelda::settlement {
namespace {

std::string rightAligned(std::string text, int width) {
  const int length = static_cast<int>(text.size());
  if (length >= width) return text;
  return std::string(width - length, ' ') + text;
}

// std::to_chars never consults the locale.
std::string toChars(double value, std::chars_format format, int precision) {
  char buffer[128];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  return std::string(buffer, result.ptr);
}

}  // namespace

// A negative count gives an empty string.
std::string blanks(int count) {
  return std::string(count > 0 ? count : 0, ' ');
}

std::string sci(double value, int width, int decimals) {
  if (!std::isfinite(value)) return rightAligned(std::isnan(value) ? "NaN" : "Infinity", width);
  // Zero, or fewer than one decimal, prints a mantissa of zeros; with decimals 0 the field reads
  // "0.E+00".
  if (value == 0.0 || decimals < 1) {
    return rightAligned("0." + std::string(decimals > 0 ? decimals : 0, '0') + "E+00", width);
  }
  // d.ddd e+xx with decimals-1 places, then shifted to 0.dddd E+(xx+1).
  const std::string plain = toChars(std::fabs(value), std::chars_format::scientific, decimals - 1);
  const size_t e = plain.find('e');
  const int exponent = std::atoi(plain.c_str() + e + 1) + 1;
  std::string text = value < 0 ? "-0." : "0.";
  for (size_t i = 0; i < e; ++i) {
    if (plain[i] != '.') text += plain[i];
  }
  text += exponent < 0 ? "E-" : "E+";
  const int magnitude = std::abs(exponent);
  // Exponents are padded to at least two digits; a magnitude of 100 or more prints three.
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return rightAligned(text, width);
}

std::string fixed(double value, int width, int decimals) {
  std::string text = toChars(value, std::chars_format::fixed, decimals);
  // Drops the sign from text made only of '-', '0' and '.', so -0.001 with two decimals prints
  // "0.00".
  if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) {
    text.erase(0, 1);  // no "-0.00"
  }
  return rightAligned(text, width);
}

std::string integer(long value, int width) {
  return rightAligned(std::to_string(value), width);
}

// A non-finite value prints "0"; finite ones use general form with nine significant digits.
std::string freeReal(double value) {
  if (!std::isfinite(value)) return "0";
  return toChars(value, std::chars_format::general, 9);
}

}  // namespace kelda::settlement
