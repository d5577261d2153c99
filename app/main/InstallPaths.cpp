#include "main/InstallPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/RunProtocol.h"

// KELDA_DATA_FROM_PROGRAM, the installed shared folder relative to the
// program's, comes from the build.

static void InitApplicationIconResource() {
  Q_INIT_RESOURCE(appicon);
}

namespace kelda {

namespace {

QString ProgramFolder() {
  return QCoreApplication::applicationDirPath();
}

// A path relative to the program's folder, made clean ("bin/../lib" -> "lib").
QString Below(const QDir& folder, const QString& relative) {
  return QDir::cleanPath(folder.filePath(relative));
}

QStringList LibraryCandidates(const QString& programFolder) {
  QStringList candidates;
  for (const std::string& path :
       core::engineLibraryCandidates(QFile::encodeName(programFolder).toStdString()))
    candidates << QFile::decodeName(path.c_str());
  return candidates;
}

QStringList ManualCandidates(const QString& programFolder) {
  const QDir bin(programFolder);
  return {bin.filePath("manual/index.html"),
          Below(bin, QString(KELDA_DATA_FROM_PROGRAM) + "/manual/index.html")};
}

// The existing file among the candidates, or where it was looked for.
QString FoundOrSought(const QStringList& candidates) {
  const QString found = FirstExistingFile(candidates);
  if (QFileInfo(found).isFile()) return found;
  return "not found (looked for " + candidates.join(" and ") + ")";
}

}  // namespace

QString FirstExistingFile(const QStringList& candidates) {
  for (const QString& path : candidates)
    if (QFileInfo(path).isFile()) return path;
  return candidates.value(0);
}

QString InstalledEngineLibrary(const QString& programFolder) {
  return FirstExistingFile(LibraryCandidates(programFolder));
}

QString InstalledEngineLibrary() {
  return InstalledEngineLibrary(ProgramFolder());
}

QString ManualIndexPath(const QString& programFolder) {
  return FirstExistingFile(ManualCandidates(programFolder));
}

QString ManualIndexPath() {
  return ManualIndexPath(ProgramFolder());
}

QString InstallationReport(const QString& version) {
  return "KELDA " + version +
         "\nEngine library: " + FoundOrSought(LibraryCandidates(ProgramFolder())) +
         "\nManual: " + FoundOrSought(ManualCandidates(ProgramFolder())) + "\n";
}

QIcon ApplicationIcon() {
  InitApplicationIconResource();
  return QIcon(":/appicon/kelda.svg");
}

}  // namespace kelda
