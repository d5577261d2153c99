#include "data/NumberFormat.h"

void AppendFloat8(std::string& out, double value) {
  kelda::core::appendFloat8(out, value);
}

QString FormatFloat8(double value) {
  std::string text;
  kelda::core::appendFloat8(text, value);
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

bool ParseFloat(std::string_view word, double& value) {
  return kelda::core::parseFloat(word, value);
}

bool ParseFloat(const QString& word, double& value) {
  const QByteArray latin = word.toLatin1();
  return kelda::core::parseFloat(
      std::string_view(latin.constData(), static_cast<size_t>(latin.size())), value);
}
