// The main window's commands on its child windows: Print of the active one,
// Cascade and Tile.
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QStyle>
#include <algorithm>

#include "graphs/GraphWindow.h"
#include "main/MainWindow.h"
#include "main/WindowArrange.h"
#include "views/ElevationView.h"
#include "views/View3dWindow.h"

namespace {

// True when the window has a slot or invokable method Print().
bool HasPrintMethod(const QWidget* widget) {
  return widget && widget->metaObject()->indexOfMethod("Print()") >= 0;
}

bool CanPrint(const QWidget* widget) {
  return qobject_cast<const TGraphWindow*>(widget) ||
         qobject_cast<const kelda::views::ElevationView*>(widget) ||
         qobject_cast<const kelda::views::View3dWindow*>(widget) || HasPrintMethod(widget);
}

// The windows Cascade and Tile arrange: those shown and not minimised, in
// their stacking order, so the one on top stays on top.
QList<QMdiSubWindow*> ArrangedWindows(QMdiArea* area) {
  QList<QMdiSubWindow*> out;
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
    if (sub->isVisible() && !sub->isMinimized()) out << sub;
  return out;
}

// What a window needs to be read: a fixed-size one its own size, another at
// least the readable size and its own least size.
kelda::TArrangedWindow ArrangedWindow(const QMdiSubWindow* sub) {
  kelda::TArrangedWindow w;
  w.fixedSize = sub->minimumSize() == sub->maximumSize();
  w.minimum = w.fixedSize ? sub->minimumSize()
                          : kelda::kReadableWindowSize.expandedTo(sub->minimumSizeHint());
  return w;
}

}  // namespace

QWidget* MainWindow::PrintableChild() const {
  QMdiSubWindow* sub = mdiArea->currentSubWindow();
  if (!sub || !sub->isVisible()) return nullptr;
  QWidget* widget = sub->widget();
  return CanPrint(widget) ? widget : nullptr;
}

void MainWindow::UpdatePrintEnabled() {
  const bool printable = PrintableChild() != nullptr;
  actions.FilePrintItem->setEnabled(printable);
  actions.PrintButton->setEnabled(printable);
}

void MainWindow::FilePrintClick() {
  QWidget* widget = PrintableChild();
  if (auto* graph = qobject_cast<TGraphWindow*>(widget))
    graph->PlotPrintClick();
  else if (auto* elevation = qobject_cast<kelda::views::ElevationView*>(widget))
    elevation->PrintClick();
  else if (auto* view = qobject_cast<kelda::views::View3dWindow*>(widget))
    view->PrintClick();
  else if (HasPrintMethod(widget))
    QMetaObject::invokeMethod(widget, "Print", Qt::DirectConnection);
}

void MainWindow::FitIntoWorkspace(QMdiSubWindow* sub, bool centre) {
  if (!sub || sub->isMaximized()) return;
  // The workspace as it is once every toolbar shown has taken its row.
  if (layout()) layout()->activate();
  const QRect room = mdiArea->viewport()->rect();
  const QSize size = sub->size().boundedTo(room.size()).expandedTo(sub->minimumSize());
  sub->resize(size);
  QPoint at = centre
                  ? QPoint((room.width() - size.width()) / 2, (room.height() - size.height()) / 2)
                  : sub->pos();
  at.setX(std::clamp(at.x(), 0, std::max(room.width() - size.width(), 0)));
  at.setY(std::clamp(at.y(), 0, std::max(room.height() - size.height(), 0)));
  sub->move(at);
}

void MainWindow::arrangeWindows(bool tile) {
  const QList<QMdiSubWindow*> subs = ArrangedWindows(mdiArea);
  if (subs.isEmpty()) return;
  QMdiSubWindow* active = mdiArea->currentSubWindow();
  // Maximised windows are restored first (restoring may raise them); their
  // size is set below.
  for (QMdiSubWindow* sub : subs)
    if (sub->isMaximized()) sub->showNormal();
  std::vector<kelda::TArrangedWindow> windows;
  for (QMdiSubWindow* sub : subs) windows.push_back(ArrangedWindow(sub));
  const QRect area = mdiArea->viewport()->rect();
  const int step =
      subs.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, subs.first()) + 4;
  const std::vector<QRect> places =
      tile ? kelda::TileLayout(area, windows) : kelda::CascadeLayout(area, windows, step);
  // The windows keep the order they were stacked in.
  for (int i = 0; i < subs.size(); ++i) {
    subs[i]->setGeometry(places[static_cast<size_t>(i)]);
    subs[i]->raise();
  }
  if (active && subs.contains(active)) mdiArea->setActiveSubWindow(active);
}

void MainWindow::CascadeClick() {
  arrangeWindows(false);
}

void MainWindow::TileClick() {
  arrangeWindows(true);
}
