// Free-format reading of the project data file, as the engine reads it: each
// read starts on a new line, takes its values (separated by blanks, tabs or
// commas) from as many lines as it needs, skipping empty lines, and ignores the
// values left over on its last line.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelda {

// Why a read failed. Each is a result code of the run.
enum class ReadFailure { kNone, kEndOfFile, kNotANumber, kOutOfRange };

class FreeFormatReader {
 public:
  // Splits text into lines (line ends LF or CR LF).
  explicit FreeFormatReader(std::string_view text);
  FreeFormatReader(const FreeFormatReader&) = delete;
  FreeFormatReader& operator=(const FreeFormatReader&) = delete;

  // The next line as text, without its line end. False at the end of the text.
  bool readTextLine(std::string& line);

  // Reads values.size() numbers. A read of no values reads nothing. On failure
  // the values read so far are kept, failure() tells why, and
  // failedWord() holds the word that is not a number.
  bool read(std::span<double> values);

  // Reads a whole number: a value with no fraction (3, 3.0, 3E0) within
  // -1e9 .. 1e9.
  bool readInteger(int& value);

  // The number of words on the next non-empty line, without reading it;
  // 0 at the end of the text.
  int wordsOnNextLine() const;

  ReadFailure failure() const { return failure_; }
  const std::string& failedWord() const { return failedWord_; }
  // 1-based number of the line the last read ended on (or failed on).
  int lineNumber() const { return static_cast<int>(lineIndex_); }

 private:
  static std::vector<std::string_view> wordsOf(std::string_view line);

  std::vector<std::string_view> lines_;
  size_t next_ = 0;       // index of the next unread line
  size_t lineIndex_ = 0;  // 1-based line number of the last line touched
  ReadFailure failure_ = ReadFailure::kNone;
  std::string failedWord_;
  std::string text_;
};

// Parses one word as a number ("12", "-0.5", "1E2", "2.5D0", "+3"); false for
// anything else, including "nan" and "inf".
bool parseNumber(std::string_view word, double& value);

}  // namespace kelda
