#include "run/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace kelda {

namespace {

std::string fitted(std::string text, int width) {
  if (width <= 0) return {};
  if (static_cast<int>(text.size()) > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

bool onlyZeroDigits(std::string_view text) {
  for (char c : text)
    if (c >= '1' && c <= '9') return false;
  return true;
}

}  // namespace

std::string fixedField(double value, int width, int decimals) {
  if (!std::isfinite(value)) return std::string(width > 0 ? width : 0, '*');
  if (decimals < 0) decimals = 0;
  char buffer[400];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return std::string(width > 0 ? width : 0, '*');
  std::string text(buffer, end);
  if (text[0] == '-' && onlyZeroDigits(text)) text.erase(0, 1);
  return fitted(std::move(text), width);
}

std::string scientificField(double value, int width, int decimals) {
  if (!std::isfinite(value) || decimals < 1) return std::string(width > 0 ? width : 0, '*');
  std::string digits;
  int exponent = 0;
  const bool negative = value < 0.0;
  if (value == 0.0) {
    digits.assign(decimals, '0');
  } else {
    // d.ddd..e+xx with decimals significant digits, rounded once.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, decimals - 1);
    if (error != std::errc()) return std::string(width > 0 ? width : 0, '*');
    std::string_view text(buffer, end - buffer);
    const size_t e = text.find('e');
    for (char c : text.substr(0, e))
      if (c != '.') digits.push_back(c);
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
  }
  if (std::abs(exponent) > 99) return std::string(width > 0 ? width : 0, '*');
  std::string out;
  if (negative && !onlyZeroDigits(digits)) out.push_back('-');
  out += "0.";
  out += digits;
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  out.push_back(static_cast<char>('0' + magnitude / 10));
  out.push_back(static_cast<char>('0' + magnitude % 10));
  return fitted(std::move(out), width);
}

std::string integerField(long long value, int width) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return fitted(std::string(buffer, end), width);
}

std::string blanks(int n) {
  return std::string(n > 0 ? n : 0, ' ');
}

std::string repeated(char c, int n) {
  return std::string(n > 0 ? n : 0, c);
}

std::string paddedField(std::string_view text, int width) {
  if (width <= 0) return {};
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string_view trimmedRight(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  return text.substr(0, n);
}

std::string freeValue(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0.0) return "0.0";
  char buffer[64];
  auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10).ptr;
  std::string text(buffer, end);
  bool hasPoint = false;
  for (char& c : text) {
    if (c == 'e') c = 'E';
    if (c == '.' || c == 'E') hasPoint = true;
  }
  // Keep a real recognisable as a real.
  if (!hasPoint) text += ".0";
  return text;
}

std::string freeValue(long long value) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string freeRecord(std::initializer_list<double> values) {
  std::string out;
  for (double v : values) {
    out += ' ';
    out += freeValue(v);
  }
  return out;
}

}  // namespace kelda
