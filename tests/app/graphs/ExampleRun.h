// An example project run through the real engine from the main window, and
// the engine's report read line by line, for the tests that compare what the
// window program shows with the report.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "TestApp.h"
#include "main/AnalysisRun.h"
#include "main/MainWindow.h"

namespace kelda_test {

// Numbers of one report line, or none when the line holds a word.
inline std::vector<double> Numbers(const QString& line) {
  std::vector<double> values;
  for (const QString& w : line.split(' ', Qt::SkipEmptyParts)) {
    bool ok = false;
    const double v = w.toDouble(&ok);
    if (!ok) return {};
    values.push_back(v);
  }
  return values;
}

// The report of a run, read by section.
class Report {
 public:
  explicit Report(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    lines_ = QString::fromLatin1(f.readAll()).split('\n');
  }

  // The lines of case n (from 1), up to the next case.
  QStringList Case(int n) const {
    QStringList out;
    bool inside = false;
    for (const QString& l : lines_) {
      if (l.contains("- CASE ANALYZED")) {
        inside = Numbers(l.section(':', 1)).size() == 1 && Numbers(l.section(':', 1))[0] == n;
        continue;
      }
      if (inside) out << l;
    }
    return out;
  }
  const QStringList& All() const { return lines_; }

 private:
  QStringList lines_;
};

// The capacity row of a case at a shaft length (LENGTH VOLUME QS QB QU ...).
inline std::vector<double> CapacityRow(const QStringList& section, double length) {
  for (const QString& l : section) {
    const std::vector<double> v = Numbers(l);
    if (v.size() == 8 && std::abs(v[0] - length) < 0.01) return v;
  }
  return {};
}

// The first line at or after `from` that contains `text`, or -1.
inline int Find(const QStringList& lines, const QString& text, int from = 0) {
  for (int k = from; k < lines.size(); ++k)
    if (lines[k].contains(text)) return k;
  return -1;
}

// The 15 rows of numbers that follow the first line containing `title`.
inline std::vector<std::vector<double>> RowsAfter(const QStringList& section, const QString& title,
                                                  size_t width, size_t count = 15) {
  std::vector<std::vector<double>> rows;
  int k = Find(section, title);
  if (k < 0) return rows;
  for (++k; k < section.size() && rows.size() < count; ++k) {
    const std::vector<double> v = Numbers(section[k]);
    if (v.size() == width) rows.push_back(v);
  }
  return rows;
}

// One example run from the main window with the engine built in this tree.
struct ExampleRun {
  QTemporaryDir dir;
  std::unique_ptr<MainWindow> form;
  QString project;
  QStringList messages;

  explicit ExampleRun(const QString& example) {
    TestApp();
    project = dir.filePath(example);
    QFile::copy(QString(KELDA_SOURCE_DIR) + "/examples/" + example, project);
    QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
    form = std::make_unique<MainWindow>();
    form->SetEngineLibrary(QString(KELDA_BIN_DIR) + "/libKelda2017_DLL.so");
    form->AnalysisRunner().SetProgram(KELDA_PROGRAM);
    form->OpenFileName(project, 1);
    DialogScript dialogs;
    dialogs.answer(QMessageBox::Ok);
    form->CompRunClick();
    messages = dialogs.texts;
  }
  ~ExampleRun() { form->SetDataChanged(false); }

  TResultGraphs& Graphs() { return form->Graphs(); }
  QString File(const char* extension) const {
    return QFileInfo(project).path() + "/" + QFileInfo(project).completeBaseName() + extension;
  }
  Report Output() const { return Report(File(".kd8o")); }
};

}  // namespace kelda_test
