/*
 * Builds and parses a whitespace-separated text stream of typed values. TValueWriter appends each
 * token to one growing string, and Separate decides whether a space goes before it. TValueReader
 * keeps a byte position into its text. NextValue skips blanks and comments and classifies the next
 * token without consuming it. Each Read method checks that class, moves past the token and returns
 * its value, or throws EStreamError through Fail. A list is read as ReadListBegin, then a loop
 * while EndOfList is false, then ReadListEnd.
 */
#include "data/ColumnStream.h"

#include <cctype>
#include <climits>

#include "data/Errors.h"
#include "data/NumberFormat.h"

// ---- writer ----------------------------------------------------------------------------

void TValueWriter::Separate() {
  // No space is added at the start, after a line break or right after "(", so a list comes out as
  // "(1 2)". WriteListEnd skips this call, so ")" follows the last value directly.
  if (!fText.empty() && fText.back() != '\n' && fText.back() != '(') fText += ' ';
}

void TValueWriter::WriteInteger(long long value) {
  Separate();
  fText += std::to_string(value);
}

void TValueWriter::WriteFloat(double value) {
  Separate();
  std::string text;
  AppendFloat8(text, value);
  // 8 significant digits do not always give the same double back; write exactly.
  double back = 0;
  // The short form is kept only if it parses back to the same double; otherwise 17 significant
  // digits are used, which are enough for any double to round-trip.
  if (!ParseFloat(text, back) || back != value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    text = buffer;
  }
  // Integral values get a real marker: 3 gives "3" and then "3.0", so NextValue classifies it as
  // vaReal rather than vaInteger. Text with an exponent or an N, as in NAN or INF, is left alone.
  if (text.find_first_of(".eEN") == std::string::npos) text += ".0";
  fText += text;
}

void TValueWriter::WriteString(const QString& value) {
  Separate();
  fText += '"';
  // Works on UTF-8 bytes. Only the five escapable characters are escaped, and every other byte,
  // including multi-byte sequences, is copied as it is; ReadString decodes them back with
  // fromUtf8.
  for (char c : value.toUtf8()) {
    switch (c) {
      case '"':
        fText += "\\\"";
        break;
      case '\\':
        fText += "\\\\";
        break;
      case '\r':
        fText += "\\r";
        break;
      case '\n':
        fText += "\\n";
        break;
      case '\t':
        fText += "\\t";
        break;
      default:
        fText += c;
    }
  }
  fText += '"';
}

void TValueWriter::WriteBoolean(bool value) {
  Separate();
  fText += value ? "true" : "false";
}

void TValueWriter::WriteName(const QString& name) {
  Separate();
  fText += name.toStdString();
}

void TValueWriter::WriteListBegin() {
  Separate();
  fText += '(';
  ++fDepth;
}

void TValueWriter::WriteListEnd() {
  fText += ')';
  --fDepth;
}

void TValueWriter::WriteStrings(const QStringList& values) {
  WriteListBegin();
  for (const QString& value : values) WriteString(value);
  WriteListEnd();
}

void TValueWriter::NewLine() {
  fText += '\n';
}

// ---- reader ----------------------------------------------------------------------------

TValueReader::TValueReader(const QString& text) : fText(text.toStdString()) {}
TValueReader::TValueReader(std::string text) : fText(std::move(text)) {}

// Every byte up to and including space is blank, and the unsigned cast keeps UTF-8 bytes above 127
// from counting as blank. A comment stops before its newline, which the next pass skips as a
// blank.
void TValueReader::SkipBlanks() {
  while (fPos < fText.size()) {
    const char c = fText[fPos];
    if (c == '#') {
      while (fPos < fText.size() && fText[fPos] != '\n') ++fPos;
    } else if (static_cast<unsigned char>(c) <= ' ') {
      ++fPos;
    } else {
      return;
    }
  }
}

// Signs and "." are word characters so that "-7" and "2.5E-3" each stay one word.
static bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-' ||
         c == '+';
}

// Returns the word starting at fPos without moving it; each Read method adds the word's length to
// fPos itself.
QString TValueReader::Word() {
  size_t end = fPos;
  while (end < fText.size() && IsWordChar(fText[end])) ++end;
  return QString::fromStdString(fText.substr(fPos, end - fPos));
}

TValueType TValueReader::NextValue() {
  SkipBlanks();
  if (fPos >= fText.size()) return TValueType::vaNull;
  const char c = fText[fPos];
  if (c == '(') return TValueType::vaList;
  if (c == ')') return TValueType::vaEndList;
  if (c == '"') return TValueType::vaString;
  // Any word that starts like a number and does not parse as a 64-bit integer is real. "42" is
  // vaInteger, while "2.5E-3", "-INF" and an out-of-range "99999999999999999999" are vaReal.
  if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
    const QString word = Word();
    bool ok = false;
    word.toLongLong(&ok);
    return ok ? TValueType::vaInteger : TValueType::vaReal;
  }
  const QString word = Word();
  if (word == "true" || word == "false") return TValueType::vaBoolean;
  if (word == "NAN" || word == "INF") return TValueType::vaReal;
  return TValueType::vaName;
}

void TValueReader::Fail(const char* expected) {
  // Line of the failure, from 1, for whoever edits the resource.
  int line = 1;
  // Counts the newlines before fPos. NextValue has already skipped blanks, so this gives the line
  // of the offending token.
  for (size_t i = 0; i < fPos && i < fText.size(); ++i) line += fText[i] == '\n';
  throw EStreamError(
      QString("Invalid stream value on line %1: %2 expected").arg(line).arg(expected));
}

long long TValueReader::ReadInteger() {
  if (NextValue() != TValueType::vaInteger) Fail("integer");
  const QString word = Word();
  fPos += static_cast<size_t>(word.size());
  return word.toLongLong();
}

int TValueReader::ReadInt32() {
  const long long value = ReadInteger();
  if (value < INT_MIN || value > INT_MAX) Fail("32-bit integer");
  return static_cast<int>(value);
}

double TValueReader::ReadFloat() {
  const TValueType type = NextValue();
  if (type != TValueType::vaInteger && type != TValueType::vaReal) Fail("real number");
  // Integers are parsed by ParseFloat too; "NAN", "INF" and "-INF" are matched before it.
  const QString word = Word();
  double value = 0;
  if (word == "NAN") {
    value = std::numeric_limits<double>::quiet_NaN();
  } else if (word == "INF" || word == "-INF") {
    value = word[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  } else if (!ParseFloat(word, value)) {
    Fail("real number");
  }
  fPos += static_cast<size_t>(word.size());
  return value;
}

QString TValueReader::ReadString() {
  if (NextValue() != TValueType::vaString) Fail("string");
  ++fPos;
  std::string value;
  while (true) {
    if (fPos >= fText.size()) Fail("closing quote");
    const char c = fText[fPos++];
    if (c == '"') break;
    if (c != '\\') {
      value += c;
      continue;
    }
    if (fPos >= fText.size()) Fail("escape");
    const char e = fText[fPos++];
    switch (e) {
      case 'r':
        value += '\r';
        break;
      case 'n':
        value += '\n';
        break;
      case 't':
        value += '\t';
        break;
      case '"':
        value += '"';
        break;
      case '\\':
        value += '\\';
        break;
      default:
        Fail("escape");
    }
  }
  return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

bool TValueReader::ReadBoolean() {
  if (NextValue() != TValueType::vaBoolean) Fail("boolean");
  const QString word = Word();
  fPos += static_cast<size_t>(word.size());
  return word == "true";
}

QString TValueReader::ReadName() {
  if (NextValue() != TValueType::vaName) Fail("name");
  const QString word = Word();
  fPos += static_cast<size_t>(word.size());
  return word;
}

void TValueReader::ReadListBegin() {
  if (NextValue() != TValueType::vaList) Fail("list start");
  ++fPos;
}

void TValueReader::ReadListEnd() {
  if (NextValue() != TValueType::vaEndList) Fail("list end");
  ++fPos;
}

bool TValueReader::EndOfList() {
  const TValueType type = NextValue();
  // Reaching the end of the text inside a list fails here, so a loop on EndOfList reports the
  // missing list end instead of trying to read another element.
  if (type == TValueType::vaNull) Fail("list end");
  return type == TValueType::vaEndList;
}

QStringList TValueReader::ReadStrings() {
  QStringList values;
  ReadListBegin();
  while (!EndOfList()) values << ReadString();
  ReadListEnd();
  return values;
}

std::vector<int> TValueReader::ReadInts() {
  std::vector<int> values;
  ReadListBegin();
  while (!EndOfList()) values.push_back(ReadInt32());
  ReadListEnd();
  return values;
}

void TValueReader::SkipValue() {
  // Fail never returns, so the vaNull and vaEndList cases do not fall through. Integers and reals
  // are both skipped with ReadFloat, which accepts either, and nested lists are skipped by
  // recursion.
  switch (NextValue()) {
    case TValueType::vaNull:
      Fail("value");
    case TValueType::vaList:
      ReadListBegin();
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      break;
    case TValueType::vaEndList:
      Fail("value");
    case TValueType::vaInteger:
    case TValueType::vaReal:
      ReadFloat();
      break;
    case TValueType::vaString:
      ReadString();
      break;
    case TValueType::vaBoolean:
      ReadBoolean();
      break;
    case TValueType::vaName:
      ReadName();
      break;
  }
}
