// Fixed-width fields of the report, listing and plot files.
//
// Every function here formats with "." as the decimal separator whatever the
// process locale is. A value that does not fit its field (or is not finite)
// prints as asterisks filling the field.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kelda {

// Fields are rounded once, from the exact binary value of the double, to the
// nearest printable value; an exact tie goes to the even last digit (2.5 with
// no decimals prints 2, 0.125 with two decimals 0.12, 0.375 prints 0.38).
//
// Each field comes in two forms: appendX(line, ...) appends the field to the
// end of a line being built, without allocating once the line has grown to
// its length; xField(...) returns the field alone. Both give the same
// characters. A width <= 0 gives no characters.

// Fixed-point field of width w with d decimals, right-aligned ("   12.500").
// A value that rounds to zero prints without a minus sign. A negative d counts
// as 0, which prints no decimal point.
void appendFixed(std::string& line, double value, int width, int decimals);
std::string fixedField(double value, int width, int decimals);

// Scientific field of width w with d decimals in the form 0.123E+02: an
// optional minus sign, "0.", d digits, "E", the exponent sign and two exponent
// digits, right-aligned. Rounding may carry into the exponent (0.99995 with
// three decimals prints 0.100E+01). An exponent beyond two digits, like any
// value too wide for the field, prints as asterisks. Expects decimals >= 1
// (fewer prints as asterisks).
void appendScientific(std::string& line, double value, int width, int decimals);
std::string scientificField(double value, int width, int decimals);

// Integer field of width w, right-aligned.
void appendInteger(std::string& line, long long value, int width);
std::string integerField(long long value, int width);

// n blanks (none for n <= 0).
void appendBlanks(std::string& line, int n);
std::string blanks(int n);

// n copies of c (none for n <= 0).
void appendRepeated(std::string& line, char c, int n);
std::string repeated(char c, int n);

// text cut or padded with blanks to exactly width characters.
void appendPadded(std::string& line, std::string_view text, int width);
std::string paddedField(std::string_view text, int width);

// text with trailing blanks removed.
std::string_view trimmedRight(std::string_view text);

// One value of a free-format record: integers as integers, reals in a general
// form with up to ten significant digits ("0.25", "1234.5", "1.5E-07").
std::string freeValue(double value);
std::string freeValue(long long value);
inline std::string freeValue(int value) {
  return freeValue(static_cast<long long>(value));
}
void appendFreeValue(std::string& line, double value);
void appendFreeValue(std::string& line, long long value);
inline void appendFreeValue(std::string& line, int value) {
  appendFreeValue(line, static_cast<long long>(value));
}

// A free-format record: every value after one blank (" 3 0.25 12").
std::string freeRecord(std::initializer_list<double> values);
void appendFreeRecord(std::string& line, std::initializer_list<double> values);

}  // namespace kelda
