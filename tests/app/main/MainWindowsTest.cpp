// The main window's toolbars, shortcuts and child-window arrangement.
#include <gtest/gtest.h>

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QToolBar>

#include "MainTestSupport.h"
#include "dialogs/InputDialogs.h"
#include "graphs/GraphWindow.h"
#include "main/MainWindow.h"
#include "main/PlotResults.h"
#include "main/WindowArrange.h"

using kelda_test::MainWindowFixture;

namespace {

class MainWindows : public MainWindowFixture {};

// True when the icon draws something at toolbar size.
bool DrawsSomething(const QIcon& icon) {
  const QImage image = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

// A graph of three straight curves over loads of five digits.
void FillGraph(TGraphPlot& g) {
  g.SetLineCount(3);
  g.SetCount(2);
  for (int i = 0; i < 3; ++i) {
    g.Data(i, 0) = TFloatPoint{0, 0};
    g.Data(i, 1) = TFloatPoint{12000.0 + 1000 * i, 40};
  }
}

}  // namespace

TEST_F(MainWindows, EveryToolbarButtonHasAPictureAndAHint) {
  // No icon theme offscreen: the generic commands fall back on the
  // program's own pictures.
  for (QToolBar* bar : {form->Actions().ToolBar, form->Actions().View3DToolBar}) {
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    for (QAction* action : bar->actions()) {
      if (action->isSeparator()) continue;
      EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
      EXPECT_TRUE(DrawsSomething(action->icon())) << action->text().toStdString();
      EXPECT_FALSE(action->toolTip().isEmpty()) << action->text().toStdString();
    }
  }
  EXPECT_EQ(form->Actions().NewButton->toolTip(), "New File");
  EXPECT_EQ(form->Actions().SoilLayersButton->toolTip(), "Soil Layer Data");
}

TEST_F(MainWindows, StandardShortcutsAreTakenOnceEach) {
  const std::pair<QAction*, const char*> expected[] = {
      {form->Actions().FileNewItem, "Ctrl+N"},  {form->Actions().FileOpenItem, "Ctrl+O"},
      {form->Actions().FileSaveItem, "Ctrl+S"}, {form->Actions().FilePrintItem, "Ctrl+P"},
      {form->Actions().CompRunItem, "F5"},      {form->Actions().UsersManualItem, "F1"}};
  for (auto [action, keys] : expected) EXPECT_EQ(action->shortcut(), QKeySequence(keys)) << keys;
  // An ambiguous shortcut does nothing at all: no two actions share one.
  QSet<QString> taken;
  for (QAction* action : form->findChildren<QAction*>()) {
    if (action->shortcut().isEmpty()) continue;
    const QString keys = action->shortcut().toString();
    EXPECT_FALSE(taken.contains(keys)) << keys.toStdString();
    taken.insert(keys);
  }
  // Print follows the active window: none, nothing to print.
  EXPECT_FALSE(form->Actions().FilePrintItem->isEnabled());
  EXPECT_FALSE(form->Actions().PrintButton->isEnabled());
}

// Graphs open maximised; a dialog opened over them keeps its own size and its
// title bar; Cascade and Tile then leave every window large enough to read,
// with the graphs' legends inside their frames.
TEST_F(MainWindows, CascadeAndTileKeepMaximisedWindowsReadable) {
  form->resize(1366, 740);
  form->show();
  QApplication::processEvents();
  TResultGraphs& graphs = form->Graphs();
  for (TGraphPlot* g : {&graphs.pltSkin, &graphs.pltAxial, &graphs.pltCombine}) FillGraph(*g);
  for (int index : {pltSkinIndex, pltAxialIndex, pltCombineIndex}) form->ShowGraph(index);
  QApplication::processEvents();
  for (QMdiSubWindow* sub : form->MdiArea()->subWindowList())
    if (qobject_cast<TGraphWindow*>(sub->widget())) {
      EXPECT_TRUE(sub->isMaximized());
    }

  form->DataShaftClick();
  QApplication::processEvents();
  auto* dialog = form->InputDialogs()->Dialog(kelda::InputDialogs::kShaftProperties);
  ASSERT_NE(dialog, nullptr);
  QMdiSubWindow* dialogWindow = dialog->SubWindow();
  ASSERT_NE(dialogWindow, nullptr);
  EXPECT_FALSE(dialogWindow->isMaximized());
  EXPECT_FALSE(dialogWindow->windowFlags() & Qt::WindowMaximizeButtonHint);
  const QRect room = form->MdiArea()->viewport()->rect();
  EXPECT_TRUE(room.contains(dialogWindow->geometry()));
  EXPECT_NEAR(dialogWindow->geometry().center().x(), room.center().x(), 2);
  // The graphs behind it stay maximised rather than shrink to a corner.
  for (QMdiSubWindow* sub : form->MdiArea()->subWindowList())
    if (qobject_cast<TGraphWindow*>(sub->widget())) {
      EXPECT_TRUE(sub->isMaximized());
    }

  for (bool tile : {false, true}) {
    tile ? form->TileClick() : form->CascadeClick();
    QApplication::processEvents();
    for (QMdiSubWindow* sub : form->MdiArea()->subWindowList()) {
      const std::string name = sub->windowTitle().toStdString();
      EXPECT_FALSE(sub->isMaximized()) << name;
      // The title bar stays within the workspace.
      EXPECT_GE(sub->y(), 0) << name;
      EXPECT_GE(sub->x(), 0) << name;
      EXPECT_LT(sub->y(), room.height()) << name;
      if (sub == dialogWindow) {
        EXPECT_EQ(sub->size(), sub->minimumSize()) << name;
        continue;
      }
      EXPECT_GE(sub->width(), kelda::kReadableWindowSize.width()) << name;
      EXPECT_GE(sub->height(), kelda::kReadableWindowSize.height()) << name;
      if (auto* plot = qobject_cast<TGraphWindow*>(sub->widget())) {
        const QRect legend = plot->LegendWidget()->geometry();
        const TPixelRect G = plot->DrawWindow().GraphArea;
        EXPECT_TRUE(QRect(G.left, G.top, G.Width(), G.Height()).contains(legend)) << name;
      }
    }
    // The window the user worked in stays the active one, on top.
    EXPECT_EQ(form->MdiArea()->currentSubWindow(), dialogWindow);
  }
}

TEST(WindowArrange, CascadeAndTileGiveEveryWindowItsReadableSize) {
  const QRect area(0, 0, 1366, 640);
  const kelda::TArrangedWindow graph{kelda::kReadableWindowSize, false};
  const kelda::TArrangedWindow dialog{QSize(980, 550), true};
  for (int n : {1, 2, 5, 12, 30}) {
    std::vector<kelda::TArrangedWindow> windows(static_cast<size_t>(n), graph);
    windows.back() = dialog;
    for (const auto& places :
         {kelda::CascadeLayout(area, windows, 28), kelda::TileLayout(area, windows)}) {
      ASSERT_EQ(places.size(), windows.size());
      for (size_t i = 0; i < places.size(); ++i) {
        const QSize least = windows[i].minimum;
        if (windows[i].fixedSize)
          EXPECT_EQ(places[i].size(), least);
        else
          EXPECT_TRUE(places[i].width() >= least.width() && places[i].height() >= least.height())
              << n << " windows, window " << i;
        EXPECT_GE(places[i].left(), 0);
        EXPECT_GE(places[i].top(), 0);
      }
    }
  }
  // Cascade: each window one step right of and below the one before.
  const std::vector<QRect> three = kelda::CascadeLayout(area, {graph, graph, graph}, 28);
  EXPECT_EQ(three[1].topLeft() - three[0].topLeft(), QPoint(28, 28));
  EXPECT_EQ(three[0].size(), QSize(1366 - 56, 640 - 56));
  // Tile: nearly square cells, so four windows on a wide area take three
  // columns of two rows; on a square one two by two.
  const std::vector<QRect> four = kelda::TileLayout(area, {graph, graph, graph, graph});
  EXPECT_EQ(four[3], QRect(0, 320, 455, 320));
  const std::vector<QRect> square =
      kelda::TileLayout(QRect(0, 0, 900, 900), {graph, graph, graph, graph});
  EXPECT_EQ(square[3], QRect(450, 450, 450, 450));
}
