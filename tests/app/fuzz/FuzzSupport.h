// Shared pieces of the file-reader harnesses: the example projects, a
// deterministic mutator of file texts and the iteration count
// (KELDA_FUZZ_ITERATIONS for a longer run).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace kelda_fuzz {

struct NamedText {
  QString name;
  QByteArray text;
};

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

inline void WriteAll(const QString& path, const QByteArray& text) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text);
}

// Every project of examples/, by file name.
inline std::vector<NamedText> ExampleProjects() {
  std::vector<NamedText> projects;
  const QDir dir(QString(KELDA_SOURCE_DIR) + "/examples");
  for (const QString& name : dir.entryList({"*.kd8d"}, QDir::Files, QDir::Name))
    projects.push_back({name, ReadAll(dir.filePath(name))});
  return projects;
}

// A folder template for the many small files the harnesses write: in memory
// where the system offers it (writing to disk dominates the run time).
inline QString ScratchTemplate() {
  const QFileInfo shm("/dev/shm");
  return (shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath()) +
         "/kelda-fuzz-XXXXXX";
}

inline long Iterations(long fallback) {
  const char* env = std::getenv("KELDA_FUZZ_ITERATIONS");
  return env ? std::atol(env) : fallback;
}

// A file text for a failure message, long runs cut short.
inline std::string Shown(const QByteArray& text) {
  return text.size() <= 3000 ? text.toStdString()
                             : (text.left(1500) + "\n[...]\n" + text.right(1500)).toStdString();
}

// The number of blank-separated words of a text.
inline int WordCount(const QByteArray& text) {
  int words = 0;
  bool inWord = false;
  for (const char c : text) {
    const bool blank = static_cast<unsigned char>(c) <= ' ';
    if (!blank && !inWord) ++words;
    inWord = !blank;
  }
  return words;
}

// One to four damaging edits of a file text: a word replaced by a
// troublesome one (huge, negative or fractional counts, non-numbers,
// non-finite values), bytes flipped to anything, runs deleted, lines deleted
// or doubled, a very long line or a run of binary bytes inserted.
inline QByteArray Mutated(QByteArray text, std::mt19937& random) {
  static const char* const kWords[] = {
      "-1",    "0",      "41",         "2147483647", "-2147483648", "99999999", "1e308",
      "1e400", "-1e400", "nan",        "inf",        "-inf",        "abc",      "2.5",
      "1E-30", "-99999", "1.5",        "+3",         ".",           "-",        "1e9",
      "3.0",   "1E2",    "4294967296", "0x10",       "11",          "12",       "100000"};
  auto pick = [&] { return QByteArray(kWords[random() % std::size(kWords)]); };
  auto lineBounds = [&](qsizetype at, qsizetype& begin, qsizetype& end) {
    const qsizetype before = at > 0 ? text.lastIndexOf('\n', at - 1) : -1;
    begin = before + 1;
    const qsizetype after = text.indexOf('\n', at);
    end = after < 0 ? text.size() : after + 1;
  };
  const int edits = 1 + static_cast<int>(random() % 4);
  for (int e = 0; e < edits && !text.isEmpty(); ++e) {
    const qsizetype at = static_cast<qsizetype>(random() % static_cast<unsigned>(text.size()));
    qsizetype begin = 0, end = 0;
    switch (random() % 8) {
      case 0:  // a byte becomes any byte
        text[at] = static_cast<char>(random() % 256);
        break;
      case 1:  // a run of bytes deleted
        text.remove(at, 1 + static_cast<qsizetype>(random() % 12));
        break;
      case 2:  // a word inserted
        text.insert(at, " " + pick() + " ");
        break;
      case 3: {  // the word at the position replaced
        qsizetype start = at;
        while (start > 0 && static_cast<unsigned char>(text[start - 1]) > ' ') --start;
        qsizetype stop = at;
        while (stop < text.size() && static_cast<unsigned char>(text[stop]) > ' ') ++stop;
        text.replace(start, stop - start, pick());
        break;
      }
      case 4:  // a line doubled
        lineBounds(at, begin, end);
        text.insert(begin, text.mid(begin, end - begin));
        break;
      case 5:  // a line deleted
        lineBounds(at, begin, end);
        text.remove(begin, end - begin);
        break;
      case 6:  // a very long line of numbers or of one character
        text.insert(
            at, random() % 2 ? QByteArray(70000, '7') : QByteArray("1 ").repeated(20000) + "\r\n");
        break;
      default: {  // a run of binary bytes
        QByteArray bytes;
        for (int k = 0, n = 1 + static_cast<int>(random() % 40); k < n; ++k)
          bytes += static_cast<char>(random() % 256);
        text.insert(at, bytes);
        break;
      }
    }
  }
  return text;
}

}  // namespace kelda_fuzz
