#include "run/RunFiles.h"

#include <cstdio>
#include <fstream>

#include "run/Format.h"

namespace kelda {

bool TextOut::create(const std::string& path) {
  close();
  path_ = path;
  file_ = std::fopen(path.c_str(), "w");
  owned_ = file_ != nullptr;
  return file_ != nullptr;
}

bool TextOut::createScratch(const std::string& path) {
  close();
  std::remove(path.c_str());
  return create(path);
}

void TextOut::attach(std::FILE* stream) {
  close();
  file_ = stream;
  owned_ = false;
}

void TextOut::close() {
  if (file_ && owned_) std::fclose(file_);
  if (file_ && !owned_) std::fflush(file_);
  file_ = nullptr;
  owned_ = false;
}

TextOut& TextOut::operator<<(std::string_view text) {
  if (file_ && !text.empty()) std::fwrite(text.data(), 1, text.size(), file_);
  return *this;
}

void TextOut::endLine() {
  if (file_) std::fputc('\n', file_);
}

void TextOut::line(std::string_view text) {
  *this << text;
  endLine();
}

void TextOut::emptyLines(int n) {
  for (int i = 0; i < n; ++i) endLine();
}

void TextOut::flush() {
  if (file_) std::fflush(file_);
}

void RunFiles::reportAndConsole(std::string_view text) {
  report.line(text);
  console.line(text);
}

void RunFiles::runtimeAndReport(std::string_view text) {
  runtime.line(text);
  report.line(text);
}

bool appendLinesAsFields(TextOut& to, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  std::string text;
  while (std::getline(in, text)) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    to.line(paddedField(text, 80));
  }
  return !in.bad();
}

}  // namespace kelda
