// The number a user typed into a table cell: a plain number or an arithmetic expression.
#pragma once

#include <QString>

// Evaluates the entry; false when it cannot be evaluated.
bool EvaluateEntryValue(const QString& text, double& value);
