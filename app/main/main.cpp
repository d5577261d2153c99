// The window program's entry point: the main window, started on the project
// named on the command line, if any.
#include "main/Main.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Velmar");
  QApplication::setApplicationName("KELDA");
  TMainForm window;
  window.StartUp(QApplication::arguments().mid(1));
  window.show();
  return app.exec();
}
