#include "main/ToolIcons.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The icon resources live in the program's static core; they are registered
// before the first picture is read.
static void InitIconResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(icons);
    return true;
  }();
  (void)done;
}

namespace kelda {

QIcon ProgramIcon(const QString& name) {
  InitIconResources();
  const QString path = ":/icons/" + name + ".svg";
  if (!QFile::exists(path)) return QIcon();
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return QIcon();
  // Drawn once per size, so the pictures are sharp at every size the
  // toolbar and the menus ask for (and twice that on dense screens).
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QIcon ToolIcon(const QString& themeName, const QString& name) {
  const QIcon theme = QIcon::fromTheme(themeName);
  return theme.isNull() ? ProgramIcon(name) : theme;
}

}  // namespace kelda
