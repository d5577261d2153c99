#include "data/EntryValue.h"

#include <cmath>

#include "data/ExpressionEvaluator.h"

bool EvaluateEntryValue(const QString& text, double& value) {
  try {
    const long double result = kelda::EvaluateExpression(text.toStdString(), '.');
    if (!std::isfinite(result)) return false;
    value = static_cast<double>(result);
    return std::isfinite(value);
  } catch (const std::exception&) {
    return false;
  }
}
