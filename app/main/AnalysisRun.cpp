#include "main/AnalysisRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <clocale>
#include <string>

#include "main/dynlib.h"

namespace {

// The file name with its extension replaced.
QString WithExtension(const QString& file, const char* extension) {
  const QFileInfo info(file);
  return info.path() + "/" + info.completeBaseName() + extension;
}

// Numbers are formatted with "." during the run; only this process is
// affected, and the previous setting returns when the run ends.
class TDecimalPointScope {
 public:
  TDecimalPointScope() {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    saved_ = current ? current : "C";
    std::setlocale(LC_NUMERIC, "C");
  }
  ~TDecimalPointScope() { std::setlocale(LC_NUMERIC, saved_.c_str()); }

 private:
  std::string saved_;
};

// The busy cursor and the status message while the engine runs.
class TBusyScope {
 public:
  explicit TBusyScope(const TAnalysisHost& host) : host_(host) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (host_.status) host_.status("Running the analysis...");
  }
  ~TBusyScope() {
    QApplication::restoreOverrideCursor();
    if (host_.status) host_.status(QString());
  }

 private:
  const TAnalysisHost& host_;
};

bool WriteRunFileList(const QString& folder, const QString& project) {
  QSaveFile file(folder + "/names.dat");
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  QStringList lines = {"2017.8.6", "1", project};
  for (const char* ext : {".kd8o", ".kd8p", ".kd8r", ".kd8z", ".kd8w", ".kd8t", ".kd8q", ".kd8l"})
    lines << WithExtension(project, ext);
  file.write((lines.join("\n") + "\n").toLocal8Bit());
  return file.commit();
}

// The one library object of a run; a second run while one is active is
// refused.
bool gLibraryInUse = false;

QString& EngineLibraryOverride() {
  static QString path;
  return path;
}

}  // namespace

QString EngineLibraryPath() {
  if (!EngineLibraryOverride().isEmpty()) return EngineLibraryOverride();
  return QCoreApplication::applicationDirPath() + "/libKelda2017_DLL.so";
}

void SetEngineLibraryPath(const QString& path) {
  EngineLibraryOverride() = path;
}

TRunOutcome RunAnalysis(const TAnalysisHost& host, const QString& libraryPath) {
  try {
    host.save();
  } catch (...) {
    host.message("An error occured during saving");
  }
  const QString project = host.projectFileName();
  if (!host.fileSaved() || QFileInfo(project).fileName() == kDefaultProjectName)
    return TRunOutcome::NotSaved;

  TDecimalPointScope decimalPoint;
  const QString folder = QFileInfo(project).absolutePath();
  QDir::setCurrent(folder);
  const QString projectPath = QFileInfo(project).absoluteFilePath();
  if (!WriteRunFileList(folder, projectPath)) {
    host.message("The run-file list names.dat could not be written in " + folder + ".");
    return TRunOutcome::NoRunFileList;
  }
  if (gLibraryInUse) {
    host.message("Attempt to reinitialize DLL");
    return TRunOutcome::NoEngine;
  }

  TDynamicLibrary library(libraryPath);
  using TEntryPoint = int (*)(int);
  TEntryPoint entry = nullptr;
  try {
    library.Open();
    entry = reinterpret_cast<TEntryPoint>(library.FindProcedure("IKELDA"));
  } catch (const EDLLError&) {
    entry = nullptr;
  }
  if (!entry) {
    library.Close();
    QFile::remove(folder + "/names.dat");
    host.message("Attempt to initialize DLL failed");
    return TRunOutcome::NoEngine;
  }

  // The library stays loaded, and a second run is refused, until the results
  // are loaded and the work files are gone.
  struct TInUse {
    TInUse() { gLibraryInUse = true; }
    ~TInUse() { gLibraryInUse = false; }
  } inUse;
  int code = 1;
  {
    TBusyScope busy(host);
    try {
      code = entry(6);
    } catch (...) {
      code = -1;
    }
  }
  host.message(code != 0 ? "Computations are completed, but there may be errors.\n"
                           "Please, check output file for results or error messages."
                         : "Computations are completed.\n"
                           "Please, check output file for results or error messages.");

  host.clearResults();
  const QString plotFile = WithExtension(projectPath, ".kd8p");
  if (QFileInfo::exists(plotFile)) host.loadPlotData(plotFile);
  host.enableResults();

  QFile::remove(folder + "/TZDIAM.DAT");
  for (const char* ext : {".kd8w", ".kd8t", ".kd8q", ".kd8l"})
    QFile::remove(WithExtension(projectPath, ext));
  library.Close();
  QFile::remove(folder + "/names.dat");
  host.closeInputWindows();
  return code != 0 ? TRunOutcome::CompletedWithErrors : TRunOutcome::Completed;
}
