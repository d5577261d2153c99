// Numbers as the program's files write and read them (core/NumberFormat.h), with the
// program's QString forms.
#pragma once

#include <QString>
#include <string_view>

#include "core/NumberFormat.h"

// General format with 8 significant digits: trailing zeros dropped, fixed notation for
// 0.0001 <= |x| < 1E8, otherwise d[.ddd]E[-]n (no "+", no leading zeros in the exponent).
// Examples: 0, 2.5, 0.0001, 1E-5, 1.2345679E8, -3, 0.25.
QString FormatFloat8(double value);

// Same text as FormatFloat8, appended to out (no allocation of a QString per value).
void AppendFloat8(std::string& out, double value);

// Reads a whole word as a decimal number: optional sign, digits with an optional ".",
// optional exponent (E or e, optional sign, digits). Returns false for anything else,
// including an empty word.
bool ParseFloat(std::string_view word, double& value);
bool ParseFloat(const QString& word, double& value);
