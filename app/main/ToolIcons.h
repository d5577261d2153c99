// The pictures of the toolbar buttons: the desktop's icon theme for the
// generic commands (new, open, save, print, run, zoom), the program's own
// pictures for the others, and a picture of the program's own behind every
// theme icon, so no button is ever without one.
#pragma once

#include <QIcon>
#include <QString>

namespace kelda {

// The program's own picture `name` (a file of the icon resources without its
// ".svg"), drawn at the usual toolbar and menu sizes. A null icon when there
// is no such picture.
QIcon ProgramIcon(const QString& name);

// The desktop theme's icon `themeName` where a theme has it, otherwise the
// program's own picture `name`.
QIcon ToolIcon(const QString& themeName, const QString& name);

}  // namespace kelda
