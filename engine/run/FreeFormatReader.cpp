/*
 * Splits a data file's text into lines once and hands out numbers from them through a cursor that
 * only moves forward, so reads must come in the order the file lists its values. The reader keeps
 * its own copy of the text, and its lines are views into that copy. Words are split on blanks,
 * tabs and commas, and each word becomes a number through parseNumber, which also takes D or d as
 * the exponent letter.
 */
#include "run/FreeFormatReader.h"

#include <charconv>
#include <cmath>

namespace kelda {

bool parseNumber(std::string_view word, double& value) {
  // from_chars takes no leading plus sign, so one is dropped here; a second one, as in "++3", is
  // then refused by the conversion.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty() || word.size() > 64) return false;
  // Digits, one sign, point and exponent letters only: this refuses the "nan"
  // and "inf" spellings that the conversion would take.
  std::string copy(word);
  for (char& c : copy) {
    if (c == 'D' || c == 'd') c = 'E';
    const bool allowed =
        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e';
    if (!allowed) return false;
  }
  double parsed = 0.0;
  auto [end, error] = std::from_chars(copy.data(), copy.data() + copy.size(), parsed);
  // The whole word must convert: "1.2.3" stops at the second point and fails here, and an exponent
  // too large for a double, such as "1E999", gives a conversion error.
  if (error != std::errc() || end != copy.data() + copy.size() || !std::isfinite(parsed))
    return false;
  value = parsed;
  return true;
}

FreeFormatReader::FreeFormatReader(std::string_view text) : text_(text) {
  // The views point into text_, not into the argument, which is why copying is deleted. A final
  // line end adds no empty line, and an empty text gives no lines.
  std::string_view all(text_);
  while (!all.empty()) {
    size_t end = all.find('\n');
    std::string_view line = all.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.push_back(line);
    if (end == std::string_view::npos) break;
    all.remove_prefix(end + 1);
  }
}

std::vector<std::string_view> FreeFormatReader::wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; };
  while (i < line.size()) {
    while (i < line.size() && separator(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !separator(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool FreeFormatReader::readTextLine(std::string& line) {
  if (next_ >= lines_.size()) {
    // Past the end, the reported line number is one beyond the last line.
    lineIndex_ = next_ + 1;
    failure_ = ReadFailure::kEndOfFile;
    return false;
  }
  line.assign(lines_[next_]);
  lineIndex_ = ++next_;
  return true;
}

int FreeFormatReader::wordsOnNextLine() const {
  for (size_t i = next_; i < lines_.size(); ++i) {
    auto words = wordsOf(lines_[i]);
    if (!words.empty()) return static_cast<int>(words.size());
  }
  return 0;
}

bool FreeFormatReader::read(std::span<double> values) {
  size_t count = 0;
  while (count < values.size()) {
    if (next_ >= lines_.size()) {
      failure_ = ReadFailure::kEndOfFile;
      return false;
    }
    // The line number is set before the words are parsed, so a failure reports the line of the bad
    // word.
    lineIndex_ = next_ + 1;
    auto words = wordsOf(lines_[next_++]);
    for (std::string_view word : words) {
      if (count == values.size()) break;  // the rest of the line is ignored
      if (!parseNumber(word, values[count])) {
        failure_ = ReadFailure::kNotANumber;
        failedWord_.assign(word.substr(0, 40));
        return false;
      }
      ++count;
    }
  }
  return true;
}

bool FreeFormatReader::readInteger(int& value) {
  double number = 0.0;
  if (!read(std::span<double>(&number, 1))) return false;
  // The 1e9 bound keeps the cast below within the range of int; "3E0" passes as 3, and "2.5" is
  // refused.
  if (number != std::trunc(number) || std::fabs(number) > 1e9) {
    failure_ = ReadFailure::kOutOfRange;
    return false;
  }
  value = static_cast<int>(number);
  return true;
}

}  // namespace kelda
