// The typed-value stream in which the column definitions of the program's tables are kept.
//
// A stream is text: a sequence of values separated by white space, each with its type.
//   integer   42, -7
//   real      1.0, 2.5E-3, -0.25 (always with a "." or an exponent)
//   string    "text" with \" \\ \r \n \t escapes
//   boolean   true, false
//   name      a bare word (letters, digits, "_", "."), used for property names
//   list      ( values... )
// A "#" outside a string starts a comment that runs to the end of the line.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

enum class TValueType { vaNull, vaList, vaEndList, vaInteger, vaReal, vaString, vaBoolean, vaName };

class TValueWriter {
 public:
  void WriteInteger(long long value);
  void WriteFloat(double value);
  void WriteString(const QString& value);
  void WriteBoolean(bool value);
  void WriteName(const QString& name);
  void WriteListBegin();
  void WriteListEnd();
  void WriteStrings(const QStringList& values);  // a list of strings
  void NewLine();                                // cosmetic line break between values

  const std::string& Text() const { return fText; }

 private:
  void Separate();
  std::string fText;
  int fDepth = 0;
};

class TValueReader {
 public:
  explicit TValueReader(const QString& text);
  explicit TValueReader(std::string text);
  explicit TValueReader(const char* text) : TValueReader(std::string(text)) {}

  // Type of the next value; vaNull at the end of the stream.
  TValueType NextValue();
  bool AtEnd() { return NextValue() == TValueType::vaNull; }

  // Each reader raises EStreamError when the next value is not of its type.
  long long ReadInteger();
  int ReadInt32();
  double ReadFloat();  // also takes an integer
  QString ReadString();
  bool ReadBoolean();
  QString ReadName();
  void ReadListBegin();
  void ReadListEnd();
  bool EndOfList();             // true when the next value is the end of a list
  QStringList ReadStrings();    // a list of strings
  std::vector<int> ReadInts();  // a list of integers
  void SkipValue();             // one value, a whole list included

 private:
  void SkipBlanks();
  [[noreturn]] void Fail(const char* expected);
  QString Word();
  std::string fText;
  size_t fPos = 0;
};
