// Word-by-word reader of the project data file's text.
//
// Words are the maximal runs of characters other than space and tab on a
// line; CR LF, LF and a lone CR each end a line. The reader keeps a position:
// the current line and the current word within it, both from 0.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelda::core {

// A file that cannot be read; what() is the message shown to the user.
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WordReader {
 public:
  // A reader over the file's bytes (8-bit text, one character per byte).
  explicit WordReader(std::string_view text);

  // The current line as read (not trimmed); moves to the start of the next line.
  std::string readLine();
  // The next word; moves to the next line (once) when the current one is used
  // up, so an empty line gives an empty word. Throws "This file either invalid
  // or incomplete." past the last line.
  std::string readWord();
  // Consecutive words that are not numbers, joined by single spaces; stops
  // before a number.
  std::string readWords();
  // The next word as a whole number (3.0 and 1E2 are accepted) or a real
  // number; throws "Error on Line L Item I\r..." when the word is not one.
  int readInteger();
  double readFloat();
  // Word count of the current line; moves to the start of the next line.
  int countWordsLine();
  // Moves past empty lines that follow a used-up current line.
  void skipEmptyLines();
  // Refuses the word just read although it is a number: throws
  // "Error on Line L Item I\r" followed by the reason.
  [[noreturn]] void refuseValue(const std::string& reason) const;

  bool eof() const { return line_ >= lineCount(); }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  int currentLineWordCount() const { return eof() ? 0 : wordCount(line_); }
  bool atStartOfLine() const { return word_ == 0; }
  int currentLine() const { return line_; }
  int wordCount(int line) const;

 private:
  struct Line {
    std::string text;
    std::vector<std::pair<int, int>> words;  // offset and length in text
  };
  std::string nextWord();
  [[noreturn]] void fail(const char* what) const;

  std::vector<Line> lines_;
  int line_ = 0;
  int word_ = 0;
};

}  // namespace kelda::core
