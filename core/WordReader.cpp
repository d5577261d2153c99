/*
 * Splits the whole text into lines and word offsets once, in the constructor, and then hands out
 * words, whole numbers and reals from a line and word cursor. Every value read goes through
 * nextWord, which moves to the next line at most once when the current line is used up. An empty
 * line therefore yields one empty word, which then fails to parse as a number. Reading past the
 * last line throws a fixed message; a bad value throws with the 1-based line and the item count.
 */
#include "core/WordReader.h"

#include <cmath>

#include "core/NumberFormat.h"

namespace kelda::core {

namespace {

bool isBlank(char c) {
  // The unsigned cast keeps bytes of 128 and above from counting as blank; every control character
  // does count as blank.
  return static_cast<unsigned char>(c) <= ' ';
}

constexpr const char* kIncomplete = "This file either invalid or incomplete.";

}  // namespace

WordReader::WordReader(std::string_view text) {
  const size_t size = text.size();
  size_t start = 0;
  while (start < size) {
    size_t end = start;
    while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
    Line line;
    line.text.assign(text.substr(start, end - start));
    // Trim blanks and control characters at both ends, then cut at each space
    // or tab and trim the rest on the left.
    const std::string& s = line.text;
    int first = 0;
    int last = static_cast<int>(s.size());
    while (first < last && isBlank(s[first])) ++first;
    while (last > first && isBlank(s[last - 1])) --last;
    int pos = first;
    while (pos < last) {
      int cut = pos;
      while (cut < last && s[cut] != ' ' && s[cut] != '\t') ++cut;
      line.words.emplace_back(pos, cut - pos);
      pos = cut;
      while (pos < last && isBlank(s[pos])) ++pos;
    }
    lines_.push_back(std::move(line));
    // CR LF is taken as one break. For example, "a\r\n\r\nb" gives the lines "a", "" and "b". A
    // final break adds no empty line, because the loop ends when start reaches size.
    if (end < size && text[end] == '\r') {
      ++end;
      if (end < size && text[end] == '\n') ++end;
    } else if (end < size) {
      ++end;
    }
    start = end;
  }
}

int WordReader::wordCount(int line) const {
  // Lines outside the text count 0 words, so callers may ask about the line past the end.
  if (line < 0 || line >= lineCount()) return 0;
  return static_cast<int>(lines_[static_cast<size_t>(line)].words.size());
}

void WordReader::fail(const char* what) const {
  refuseValue(what);
}

void WordReader::refuseValue(const std::string& reason) const {
  // After nextWord, word_ is the 1-based position of the word just read, which is what Item
  // reports.
  throw ReadError("Error on Line " + std::to_string(line_ + 1) + " Item " + std::to_string(word_) +
                  "\r" + reason);
}

std::string WordReader::readLine() {
  if (eof()) throw ReadError(kIncomplete);
  // The whole untrimmed line is returned even if some of its words were already read.
  const std::string& text = lines_[static_cast<size_t>(line_)].text;
  ++line_;
  word_ = 0;
  return text;
}

std::string WordReader::nextWord() {
  if (!eof() && word_ >= wordCount(line_)) {
    ++line_;
    word_ = 0;
  }
  if (eof()) throw ReadError(kIncomplete);
  const Line& line = lines_[static_cast<size_t>(line_)];
  if (word_ >= static_cast<int>(line.words.size())) {
    // Advancing word_ makes the next call step to the following line instead of returning another
    // empty word.
    ++word_;  // an empty line: an empty word
    return std::string();
  }
  const auto [offset, length] = line.words[static_cast<size_t>(word_)];
  ++word_;
  return line.text.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
}

std::string WordReader::readWord() {
  return nextWord();
}

std::string WordReader::readWords() {
  std::string words;
  while (true) {
    // The lookahead works on copies, so a number that ends the run is left unread for the next
    // call.
    int line = line_;
    int word = word_;
    if (line < lineCount() && word >= wordCount(line)) {
      ++line;
      word = 0;
    }
    // The run also stops at the end of the text and at an empty next line.
    if (line >= lineCount() || word >= wordCount(line)) break;
    const Line& l = lines_[static_cast<size_t>(line)];
    const auto [offset, length] = l.words[static_cast<size_t>(word)];
    double value = 0;
    if (parseFloat(std::string_view(l.text).substr(static_cast<size_t>(offset),
                                                   static_cast<size_t>(length)),
                   value))
      break;
    if (!words.empty()) words += ' ';
    words += nextWord();
  }
  return words;
}

double WordReader::readFloat() {
  const std::string word = nextWord();
  double value = 0;
  // A value beyond the range of a real (1e400) is no number the project can
  // hold: it could not be written back in a form that reads again.
  if (!parseFloat(word, value) || !std::isfinite(value))
    fail("A floating point number was expected but not found.");
  return value;
}

int WordReader::readInteger() {
  const std::string word = nextWord();
  double value = 0;
  // The range is checked before the cast, so the conversion never overflows. For example, 3.0
  // gives 3, while 3.5 and 2147483648 are refused.
  if (!parseFloat(word, value) || value != std::trunc(value) || value < -2147483648.0 ||
      value > 2147483647.0)
    fail("An integer was expected but not found.");
  return static_cast<int>(value);
}

int WordReader::countWordsLine() {
  // The count covers the whole current line, however many of its words were read.
  const int count = currentLineWordCount();
  if (!eof()) ++line_;
  word_ = 0;
  return count;
}

void WordReader::skipEmptyLines() {
  if (eof() || word_ < wordCount(line_)) return;
  // The cursor stops on the last empty line with its words used up, so the next nextWord steps
  // onto the first line that has words.
  while (line_ + 1 < lineCount() && wordCount(line_ + 1) == 0) {
    ++line_;
    word_ = 0;
  }
}

}  // namespace kelda::core
