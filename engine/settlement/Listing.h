#pragma once

// Fixed-width number fields of the load-settlement listings. Every field is
// formatted with "." as the decimal separator whatever the locale.

#include <string>

namespace kelda::settlement {

std::string blanks(int count);

// Scientific field: the value right-aligned in `width` characters as an
// optional minus sign, "0.", `decimals` digits, "E", the exponent sign and two
// exponent digits (0.1234E+03).
std::string sci(double value, int width, int decimals);

// Fixed-point field of `width` characters with `decimals` decimals.
std::string fixed(double value, int width, int decimals);

// Integer right-aligned in `width` characters.
std::string integer(long value, int width);

// A real of a free-format record: general form with enough digits to read back.
std::string freeReal(double value);

}  // namespace kelda::settlement
