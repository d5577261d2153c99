// The installed program: `cmake --install` of this build into a temporary
// prefix, then the installed runner analyses an example, the installed window
// program finds its engine library and manual and starts on a project, and the
// desktop entry and the project file type are valid. Also the lookup of the
// library beside the program or in the installed library folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "main/InstallPaths.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "test_app_install";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A process run to its end: its exit code (-1 when it did not start or end
// within the time) and everything it wrote.
struct Finished {
  int exitCode = -1;
  QString output;
};

Finished RunToEnd(const QString& program, const QStringList& arguments, int milliseconds = 120000) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  Finished finished;
  if (!process.waitForFinished(milliseconds) || process.exitStatus() != QProcess::NormalExit) {
    process.kill();
    process.waitForFinished();
    finished.output = QString::fromLocal8Bit(process.readAll());
    return finished;
  }
  finished.exitCode = process.exitCode();
  finished.output = QString::fromLocal8Bit(process.readAll());
  return finished;
}

// This build installed once per test program into a temporary prefix.
class InstalledTree : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    App();
    prefix_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/kelda-install-XXXXXX");
    const Finished install =
        RunToEnd(KELDA_CMAKE_COMMAND, {"--install", KELDA_BUILD_DIR, "--prefix", prefix_->path()});
    installed_ = install.exitCode == 0;
    installLog_ = install.output;
  }
  static void TearDownTestSuite() { prefix_.reset(); }

  void SetUp() override { ASSERT_TRUE(installed_) << installLog_.toStdString(); }

  static QString Installed(const QString& relative) { return prefix_->filePath(relative); }
  static QString Bin(const QString& name) {
    return Installed(QString(KELDA_INSTALL_BIN_DIR) + "/" + name);
  }
  static QString Data(const QString& relative) {
    return Installed(QString(KELDA_INSTALL_DATA_DIR) + "/" + relative);
  }
  static QString Library() {
    return Installed(QString(KELDA_INSTALL_LIBRARY_DIR) + "/libKelda2017_DLL.so");
  }

  // A writable copy of an installed example in a folder of its own.
  QString CopyOfExample(const QString& name) {
    const QString copy = work_.filePath(name);
    EXPECT_TRUE(QFile::copy(Data("examples/" + name), copy)) << name.toStdString();
    return copy;
  }

  static std::unique_ptr<QTemporaryDir> prefix_;
  static bool installed_;
  static QString installLog_;
  QTemporaryDir work_{QDir::tempPath() + "/kelda-work-XXXXXX"};
};

std::unique_ptr<QTemporaryDir> InstalledTree::prefix_;
bool InstalledTree::installed_ = false;
QString InstalledTree::installLog_;

TEST_F(InstalledTree, HoldsTheProgramLibraryManualAndExamplesInTheUsualFolders) {
  const QStringList expected = {Bin("Kelda2017"),
                                Bin("kelda"),
                                Library(),
                                Data("manual/index.html"),
                                Data("examples/sand-over-clay.kd8d"),
                                Data("examples/rock-socket.kd8d"),
                                Data("kelda-results.schema.json"),
                                Installed("share/applications/kelda.desktop"),
                                Installed("share/mime/packages/kelda.xml"),
                                Installed("share/icons/hicolor/scalable/apps/kelda.svg")};
  for (const QString& path : expected) EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
  EXPECT_TRUE(QFileInfo(Bin("Kelda2017")).isExecutable());
  EXPECT_TRUE(QFileInfo(Bin("kelda")).isExecutable());
  // The library is found in its own folder, not beside the programs.
  EXPECT_FALSE(QFileInfo::exists(Bin("libKelda2017_DLL.so")));
  // Only the projects go with the examples, no run outputs.
  for (const QFileInfo& file : QDir(Data("examples")).entryInfoList(QDir::Files))
    EXPECT_EQ(file.suffix(), "kd8d") << file.fileName().toStdString();
}

// The line of the runner's output that starts with `start`, without its line end.
QString LineStarting(const QString& output, const QString& start) {
  for (const QString& line : output.split('\n'))
    if (line.startsWith(start)) return line;
  return QString();
}

TEST_F(InstalledTree, RunnerFindsTheLibraryAndAnalysesAnExample) {
  const QString project = CopyOfExample("sand-over-clay.kd8d");
  const Finished run = RunToEnd(Bin("kelda"), {project});
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains("KELDA result 0: the run completed")) << run.output.toStdString();
  EXPECT_TRUE(ReadAll(work_.filePath("sand-over-clay.kd8o")).contains("Version 2017.8.6"));

  // The same first case as the runner of the build tree finds.
  QTemporaryDir other(QDir::tempPath() + "/kelda-work-XXXXXX");
  const QString copy = other.filePath("sand-over-clay.kd8d");
  ASSERT_TRUE(QFile::copy(project, copy));
  const Finished built = RunToEnd(QString(KELDA_BIN_DIR) + "/kelda", {copy});
  ASSERT_EQ(built.exitCode, 0) << built.output.toStdString();
  const QString firstCase = LineStarting(built.output, "First case: ");
  EXPECT_FALSE(firstCase.isEmpty()) << built.output.toStdString();
  EXPECT_EQ(LineStarting(run.output, "First case: ").toStdString(), firstCase.toStdString());
}

TEST_F(InstalledTree, ProgramFindsItsLibraryAndManual) {
  const Finished version = RunToEnd(Bin("Kelda2017"), {"--version"});
  ASSERT_EQ(version.exitCode, 0) << version.output.toStdString();
  const QString expected = "KELDA 2017.8.6\nEngine library: " + QDir::cleanPath(Library()) +
                           "\nManual: " + QDir::cleanPath(Data("manual/index.html")) + "\n";
  EXPECT_EQ(version.output.toStdString(), expected.toStdString());
}

TEST_F(InstalledTree, ProgramStartsOffscreenOnAProject) {
  const QString project = CopyOfExample("rock-socket.kd8d");
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("XDG_CONFIG_HOME", work_.filePath("config"));
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(Bin("Kelda2017"), {project});
  ASSERT_TRUE(program.waitForStarted(30000));
  // Still running after the start-up: it opened the project and waits for the user.
  EXPECT_FALSE(program.waitForFinished(3000))
      << "exit " << program.exitCode() << ": " << program.readAll().toStdString();
  program.terminate();
  if (!program.waitForFinished(10000)) {
    program.kill();
    program.waitForFinished();
  }
}

TEST_F(InstalledTree, DesktopEntryOpensProjectFilesOfItsOwnType) {
  const QString entry = Installed("share/applications/kelda.desktop");
  if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
    const Finished validate = RunToEnd("desktop-file-validate", {entry});
    EXPECT_EQ(validate.exitCode, 0) << validate.output.toStdString();
    EXPECT_TRUE(validate.output.trimmed().isEmpty()) << validate.output.toStdString();
  } else {
    ADD_FAILURE() << "desktop-file-validate is missing (scripts/deps.sh installs it)";
  }
  const QString text = QString::fromUtf8(ReadAll(entry));
  EXPECT_TRUE(text.contains("\nExec=Kelda2017 %f\n"));
  EXPECT_TRUE(text.contains("\nMimeType=application/x-kelda-project;\n"));
  EXPECT_TRUE(text.contains("\nIcon=kelda\n"));

  // The file type, compiled as the desktop compiles it: *.kd8d is a project.
  const Finished update = RunToEnd("update-mime-database", {Installed("share/mime")});
  ASSERT_EQ(update.exitCode, 0) << update.output.toStdString();
  EXPECT_TRUE(
      ReadAll(Installed("share/mime/globs2")).contains("application/x-kelda-project:*.kd8d"));
  EXPECT_TRUE(ReadAll(Installed("share/mime/icons")).contains("application/x-kelda-project:kelda"));
}

// The engine library for a program in `bin`: beside it first, then in the
// installed library folder.
TEST(InstallPaths, LibraryBesideTheProgramComesFirst) {
  App();
  QTemporaryDir prefix;
  const QString bin = prefix.filePath("bin");
  const QString beside = bin + "/libKelda2017_DLL.so";
  const QString installed =
      QDir::cleanPath(bin + "/" + KELDA_LIBRARY_FROM_PROGRAM_FOR_TEST + "/libKelda2017_DLL.so");
  QDir().mkpath(bin);
  EXPECT_EQ(kelda::InstalledEngineLibrary(bin), beside);  // neither: the one beside, to name it
  Touch(installed);
  EXPECT_EQ(kelda::InstalledEngineLibrary(bin), installed);
  Touch(beside);
  EXPECT_EQ(kelda::InstalledEngineLibrary(bin), beside);
}

TEST(InstallPaths, ApplicationIconDraws) {
  App();
  const QImage image = kelda::ApplicationIcon().pixmap(64, 64).toImage();
  ASSERT_FALSE(image.isNull()) << "the SVG icon plugin (libqt6svg6) is missing";
  EXPECT_GT(qAlpha(image.pixel(32, 40)), 0);
}

}  // namespace
