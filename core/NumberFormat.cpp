/*
 * Writes and reads decimal numbers with "." whatever the locale. appendFloat8 lets snprintf round
 * to eight significant digits, keeps only the digit characters and the exponent, drops trailing
 * zeros, then lays the digits out in fixed or exponent form. parseFloat checks the whole word's
 * syntax itself before converting it with from_chars.
 */
#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kelda::core {

void appendFloat8(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NAN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-INF" : "INF";
    return;
  }
  if (value == 0) {
    out += '0';
    return;
  }
  // Round to 8 significant digits: d.ddddddde[+-]x.
  char buffer[40];
  // "%.7e" gives one digit before the point and seven after, exactly the eight that digits[8]
  // holds.
  std::snprintf(buffer, sizeof buffer, "%.7e", value);
  const char* p = buffer;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  char digits[8];
  int count = 0;
  // Only digit characters are kept, so the point (whatever character the C locale prints) and the
  // sign are skipped.
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits[count++] = *p;
  }
  int exponent = std::atoi(p + 1);  // value = d.ddddddd x 10^exponent
  while (count > 1 && digits[count - 1] == '0') --count;
  if (negative) out += '-';
  // With the value written as 0.d1d2... x 10^e, e = exponent + 1.
  const int e = exponent + 1;
  // Worked cases: 2.5 has exponent 0, so e = 1 and gives "2.5"; 0.0001 has e = -3 and gives
  // "0.0001"; 1E-5 has e = -4 and takes the exponent form "1E-5".
  if (e >= -3 && e <= 8) {
    if (e <= 0) {
      out += "0.";
      out.append(static_cast<size_t>(-e), '0');
      out.append(digits, count);
    } else if (count <= e) {
      out.append(digits, count);
      out.append(static_cast<size_t>(e - count), '0');
    } else {
      out.append(digits, e);
      out += '.';
      out.append(digits + e, count - e);
    }
  } else {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out.append(digits + 1, count - 1);
    }
    out += 'E';
    out += std::to_string(exponent);
  }
}

bool parseFloat(std::string_view word, double& value) {
  size_t i = 0;
  const size_t n = word.size();
  if (i < n && (word[i] == '+' || word[i] == '-')) ++i;
  size_t mantissaDigits = 0;
  while (i < n && word[i] >= '0' && word[i] <= '9') ++i, ++mantissaDigits;
  if (i < n && word[i] == '.') {
    ++i;
    while (i < n && word[i] >= '0' && word[i] <= '9') ++i, ++mantissaDigits;
  }
  // A word with no digits, such as "", "+" or ".", stops here, so body is never empty when front()
  // is read below.
  if (mantissaDigits == 0) return false;
  if (i < n && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < n && (word[i] == '+' || word[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < n && word[i] >= '0' && word[i] <= '9') ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (i != n) return false;
  // from_chars takes no leading "+"; the syntax is already checked.
  std::string_view body = word;
  if (body.front() == '+') body.remove_prefix(1);
  auto result = std::from_chars(body.data(), body.data() + body.size(), value);
  // from_chars leaves value unchanged on a range error, so strtod computes it instead.
  if (result.ec == std::errc::result_out_of_range) {
    // Overflow gives an infinity of the right sign, underflow zero.
    value = std::strtod(std::string(body).c_str(), nullptr);
    return true;
  }
  return result.ec == std::errc() && result.ptr == body.data() + body.size();
}

}  // namespace kelda::core
