// The text of one output file, built line by line in memory. The writers of
// the report, the plot data and the listings fill one each; the run writes
// them to their files, the library's writers to a stream.
#pragma once

#include <string>
#include <string_view>

namespace kelda {

class TextOut {
 public:
  // Appends text to the current line.
  TextOut& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  // Ends the current line.
  void endLine() { text_ += '\n'; }
  // Writes text (possibly empty) as a whole line.
  void line(std::string_view text = {}) {
    text_ += text;
    text_ += '\n';
  }
  // Writes n empty lines.
  void emptyLines(int n) {
    if (n > 0) text_.append(static_cast<size_t>(n), '\n');
  }
  const std::string& str() const { return text_; }
  std::string& str() { return text_; }
  bool empty() const { return text_.empty(); }

 private:
  std::string text_;
};

}  // namespace kelda
