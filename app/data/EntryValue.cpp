#include "data/EntryValue.h"

#include "data/NumberFormat.h"

bool EvaluateEntryValue(const QString& text, double& value) {
  QString compact = text;
  compact.remove(' ').remove('\t');
  return ParseFloat(compact, value);
}
