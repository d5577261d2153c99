// Numbers as the program's files write and read them: always with "." as the
// decimal separator, whatever the user's locale.
#pragma once

#include <string>
#include <string_view>

namespace kelda::core {

// Appends value in the general format with 8 significant digits: trailing
// zeros dropped, fixed notation for 0.0001 <= |x| < 1E8, otherwise
// d[.ddd]E[-]n (no "+", no leading zeros in the exponent). Examples: 0, 2.5,
// 0.0001, 1E-5, 1.2345679E8, -3, 0.25.
void appendFloat8(std::string& out, double value);

// Reads a whole word as a decimal number: optional sign, digits with an
// optional ".", optional exponent (E or e, optional sign, digits). Returns
// false for anything else, including an empty word. A value beyond the range
// of a double gives an infinity of its sign, one below it 0.
bool parseFloat(std::string_view word, double& value);

}  // namespace kelda::core
