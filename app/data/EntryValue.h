// The number a user typed into a table cell: a plain number or an arithmetic expression
// ("2*12.5", "sqrt(2)"), always read with "." as the decimal separator.
#pragma once

#include <QString>

// Evaluates the entry; false when it cannot be evaluated.
bool EvaluateEntryValue(const QString& text, double& value);
