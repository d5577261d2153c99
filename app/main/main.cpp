// The window program's entry point: the main window, started on the project
// named on the command line, if any. --version and --help answer on the
// terminal without opening a window; --engine-run LIBRARY is the process in
// which the window program's analysis runs call the engine.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "main/AnalysisRun.h"
#include "main/InstallPaths.h"
#include "main/MainWindow.h"

namespace {

bool IsOption(const char* argument, const char* option) {
  return std::strcmp(argument, option) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && IsOption(argv[1], kEngineRunOption)) return RunEngineHere(argv[2]);
  if (argc == 2 && (IsOption(argv[1], "--version") || IsOption(argv[1], "--help"))) {
    QCoreApplication core(argc, argv);
    if (IsOption(argv[1], "--help"))
      std::printf(
          "Usage: Kelda2017 [PROJECT.kd8d]\n"
          "\n"
          "Opens the KELDA window program, on the project when one is named.\n"
          "\n"
          "  --version  show the version and where the engine library and the manual are\n"
          "  --help     show this text\n");
    else
      std::fputs(kelda::InstallationReport(MainWindow::ProgramVersion).toLocal8Bit().constData(),
                 stdout);
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setOrganizationName("Velmar");
  QApplication::setApplicationName("KELDA");
  QApplication::setWindowIcon(kelda::ApplicationIcon());
  QGuiApplication::setDesktopFileName("kelda");
  MainWindow window;
  window.StartUp(QApplication::arguments().mid(1));
  window.show();
  return app.exec();
}
