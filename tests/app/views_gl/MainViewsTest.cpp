// The views opened from the main window: existence flags, the "Show 3D View"
// menu's options and the 3D buttons.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolBar>

#include "app/main/MainTestSupport.h"
#include "data/DataUnit.h"
#include "main/MainWindow.h"
#include "views/CombinedPlotsDialog.h"
#include "views/ElevationView.h"
#include "views/View3dCanvas.h"
#include "views/View3dWindow.h"

using namespace kelda::views;

TEST(MainViews, ElevationAndThreeDViewsOpenOnceAndClearTheirFlags) {
  kelda_test::application();
  MainWindow form;
  form.show();
  form.StartUp({});

  form.ViewElevationClick();
  EXPECT_TRUE(form.ElevationViewOpen());
  form.ViewElevationClick();
  int elevations = 0;
  for (QMdiSubWindow* sub : form.MdiArea()->subWindowList())
    elevations += qobject_cast<ElevationView*>(sub->widget()) != nullptr;
  EXPECT_EQ(elevations, 1);

  form.Open3DView();
  ASSERT_TRUE(form.View3dOpen());
  View3dWindow* view = form.FindChild<View3dWindow>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(form.Get3DOption(Show3DShaft));
  form.Toggle3DOption(Show3DShaft);
  EXPECT_FALSE(form.Get3DOption(Show3DShaft));
  EXPECT_FALSE(form.Get3DOption(Show3DLayerLabels));
  form.Toggle3DOption(Show3DLayerLabels);
  EXPECT_TRUE(view->options().showSoilLayerLabels);

  form.Set3DMouseOption(1, false);
  EXPECT_EQ(view->controller().mouseOption, 1);
  const double zoom = view->controller().state().zoom;
  form.Zoom3D(1.4142);
  EXPECT_DOUBLE_EQ(view->controller().state().zoom, zoom * 1.4142);
  form.Restart3DView();
  EXPECT_DOUBLE_EQ(view->controller().state().zoom, 1.0);

  form.CombinedPlots3DClick();
  EXPECT_NE(view->pileDiagrams(), nullptr);

  // On a 1366-pixel screen every button is shown, none behind the overflow mark.
  form.resize(1366, 740);
  QApplication::processEvents();
  ASSERT_TRUE(form.Actions().View3DToolBar->isVisible());
  for (QToolBar* bar : {form.Actions().ToolBar, form.Actions().View3DToolBar}) {
    for (QAction* action : bar->actions()) {
      if (!action->isVisible() || action->isSeparator()) continue;
      QWidget* button = bar->widgetForAction(action);
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(button->isVisible()) << action->text().toStdString();
    }
  }

  // New closes the 3D view; its flag clears.
  form.Close3DViewWindow();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(form.View3dOpen());
  EXPECT_EQ(form.FindChild<View3dWindow>(), nullptr);
  EXPECT_FALSE(form.Get3DOption(Show3DShaft));
  EXPECT_FALSE(form.Actions().View3DToolBar->isVisible());
}

namespace {

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A plot data file of one curve of three points: depth, then side, tip and
// total resistance, ultimate and divided by the factors of safety, the last
// at `lastDepth`; then the 15 points of the load-settlement curve.
QString writePlotFile(const QTemporaryDir& dir, const QString& name, int lastDepth) {
  QByteArray plot = "1 3 1\n0 0 0 0 0 0 0\n10 20 5 25 8 2 10\n" + QByteArray::number(lastDepth) +
                    " 60 30 90 24 12 36\n";
  for (int k = 1; k <= 15; ++k) plot += QByteArray::number(5 * k) + " 0.1 0 0\n";
  const QString path = dir.filePath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(plot);
  return path;
}

// Starts the main window on a copy of an example in `dir`.
void StartOnExample(MainWindow& form, const QTemporaryDir& dir, const char* example) {
  const QString path = dir.filePath(example);
  ASSERT_TRUE(QFile::copy(QString(KELDA_SOURCE_DIR "/examples/") + example, path));
  form.show();
  form.StartUp({path});
}

}  // namespace

// A design-load project opened with the elevation view at start-up, then
// shown in the 3D view, is saved exactly as it was read: the views never
// write a shaft length, switch the method or mark the project changed.
TEST(MainViews, ViewsLeaveADesignLoadProjectAsItWas) {
  kelda_test::application();
  for (const char* example : {"sand-over-clay.kd8d", "si-sand-lrfd.kd8d"}) {
    QTemporaryDir dir;
    const QString path = dir.filePath(example);
    ASSERT_TRUE(QFile::copy(QString(KELDA_SOURCE_DIR "/examples/") + example, path));
    const QByteArray original = fileBytes(path);
    MainWindow form;
    form.show();
    form.StartUp({path});
    ElevationView* side = form.FindChild<ElevationView>();
    ASSERT_NE(side, nullptr);
    side->FormActivate();
    form.Open3DView();
    View3dWindow* block = form.FindChild<View3dWindow>();
    ASSERT_NE(block, nullptr);
    block->FormActivate();
    block->GL()->grabFramebuffer();
    QApplication::processEvents();
    EXPECT_FALSE(form.GetDataChanged()) << example;
    EXPECT_EQ(form.Project()->METHOD, 1) << example;
    EXPECT_EQ(form.Project()->PD, 0) << example;
    form.Save();
    EXPECT_EQ(fileBytes(path), original) << example;
  }
}

// Before a run the shaft of a design-load project reaches the last layer
// bottom; with results it ends at the design length of the first case.
TEST(MainViews, DesignLoadShaftIsDrawnToTheResultsDesignLength) {
  kelda_test::application();
  QTemporaryDir dir;
  MainWindow form;
  StartOnExample(form, dir, "sand-over-clay.kd8d");
  ElevationView* side = form.FindChild<ElevationView>();
  ASSERT_NE(side, nullptr);
  side->FormActivate();
  // B = 3 ft: the ground lies at 6 ft in view coordinates; no bell.
  ASSERT_EQ(side->layout().pieces().size(), 4u);
  EXPECT_DOUBLE_EQ(side->layout().pieces()[3].p2.y(), 6 + 70.0);

  const QString plotFile = writePlotFile(dir, "sand-over-clay.kd8p", 23);
  const bool read = form.ReadPlotData(plotFile, false);
  form.SetResultState(read, form.TzCurvesShown(), form.LoadCurvesShown());
  ASSERT_TRUE(form.ResultsShown());
  side->FormActivate();
  EXPECT_DOUBLE_EQ(side->layout().pieces()[3].p2.y(), 6 + 23.0);
  EXPECT_EQ(form.Project()->PD, 0);
  EXPECT_FALSE(form.GetDataChanged());
}

namespace {

// The line strips of the 3D scene in one colour.
std::vector<SceneStrip> stripsOf(const Scene& scene, const Rgba& color) {
  std::vector<SceneStrip> strips;
  for (const SceneShape& shape : scene.shaft) {
    if (const auto* strip = std::get_if<SceneStrip>(&shape); strip && strip->color == color)
      strips.push_back(*strip);
  }
  return strips;
}

const SceneLabel* labelOf(const Scene& scene, const Rgba& color) {
  for (const SceneLabel& label : scene.labels)
    if (label.color == color) return &label;
  return nullptr;
}

}  // namespace

TEST(MainViews, ThreeDDiagramsShowTheLoadedCombinedPlots) {
  kelda_test::application();
  QTemporaryDir dir;
  const QString plotFile = writePlotFile(dir, "pier.kd8p", 20);
  MainWindow form;
  form.show();
  TProgramData* p = form.Project();
  p->DSTART = 3;  // B
  p->BS = 2;      // the diagrams start below the lower exclusion zone
  p->PD = 40;
  p->IChart = 0;
  p->Yesnewversion = 1;
  ASSERT_TRUE(form.ReadPlotData(plotFile, false));

  form.Open3DView();
  View3dWindow* view = form.FindChild<View3dWindow>();
  ASSERT_NE(view, nullptr);
  form.CombinedPlots3DClick();
  CombinedPlotsDialog* dialog = view->pileDiagrams();
  ASSERT_NE(dialog, nullptr);
  dialog->ShowPlots->setChecked(true);
  dialog->CheckBoxDistValues->setChecked(true);
  view->GL()->grabFramebuffer();

  // Largest value 90 with B = 3: m = 2 B = 6 units for 90; depths less BS.
  const Rgba blue{0, 0, 1, 1}, red{1, 0, 0, 1};
  std::vector<SceneStrip> total = stripsOf(view->GL()->scene(), blue);
  ASSERT_EQ(total.size(), 2u);
  const std::vector<Vec3>& last = total[1].points;
  ASSERT_EQ(last.size(), 5u);
  const double expected[5][2] = {{3, -18}, {3, -8}, {3 + 25.0 / 90 * 6, -8}, {9, -18}, {3, -18}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(last[i].x, expected[i][0], 1e-9) << i;
    EXPECT_NEAR(last[i].z, expected[i][1], 1e-9) << i;
  }
  EXPECT_NEAR(total[0].points[0].z, -8, 1e-9);
  EXPECT_NEAR(total[0].points[1].z, 0, 1e-9);  // depth 0 - BS stays at the ground
  ASSERT_EQ(stripsOf(view->GL()->scene(), red).size(), 2u);
  EXPECT_NEAR(stripsOf(view->GL()->scene(), red)[1].points[3].x, 3 + 60.0 / 90 * 6, 1e-9);
  const SceneLabel* label = labelOf(view->GL()->scene(), blue);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "90 tons");
  EXPECT_NEAR(label->at.x, 1.5 * 3 + 6, 1e-9);
  EXPECT_NEAR(label->at.z, -18, 1e-9);

  // The values divided by the factors of safety: largest 36.
  dialog->asdButton->setChecked(true);
  view->GL()->grabFramebuffer();
  total = stripsOf(view->GL()->scene(), blue);
  ASSERT_EQ(total.size(), 2u);
  EXPECT_NEAR(total[1].points[2].x, 3 + 10.0 / 36 * 6, 1e-9);
  EXPECT_NEAR(total[1].points[3].x, 9, 1e-9);
  label = labelOf(view->GL()->scene(), blue);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "36 tons");

  form.SetDataChanged(false);
}

// The 3D view opens within the workspace, follows a switch to SI units
// (depths in metres, the ground as 0, the largest values in kN apart from
// each other) and gives pictures to print and save.
TEST(MainViews, ThreeDViewOpensInTheWorkspaceFollowsSIAndPrints) {
  kelda_test::application();
  QTemporaryDir dir;
  MainWindow form;
  form.resize(1366, 740);
  StartOnExample(form, dir, "sand-over-clay.kd8d");
  const QString plotFile = writePlotFile(dir, "sand-over-clay.kd8p", 23);
  const bool read = form.ReadPlotData(plotFile, false);
  form.SetResultState(read, form.TzCurvesShown(), form.LoadCurvesShown());
  ASSERT_TRUE(form.ResultsShown());

  form.Open3DView();
  View3dWindow* view = form.FindChild<View3dWindow>();
  ASSERT_NE(view, nullptr);
  QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
  ASSERT_NE(sub, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(form.MdiArea()->viewport()->rect().contains(sub->geometry()))
      << sub->geometry().x() << "," << sub->geometry().y() << " " << sub->width() << "x"
      << sub->height();

  view->options().showSoilLayerDepthLabels = true;
  view->options().showUltimateEffects = true;
  view->options().showUltimateEffectsValues = true;
  view->RedrawComplete();
  view->GL()->grabFramebuffer();
  auto texts = [&] {
    QStringList out;
    for (const SceneLabel& label : view->GL()->scene().labels)
      out << QString::fromStdString(label.text);
    return out;
  };
  EXPECT_EQ(texts(), (QStringList{"60 tons", "30 tons", "90 tons", "0 ft", "20 ft", "70 ft"}));
  EXPECT_DOUBLE_EQ(view->controller().extents().maxZ, 70);

  form.Actions().UnitsSIItem->trigger();
  view->GL()->grabFramebuffer();
  // 60, 30 and 90 tons of 2000 lb in kN.
  EXPECT_EQ(texts(), (QStringList{"534 kN", "267 kN", "801 kN", "0 m", "6.1 m", "21.34 m"}));
  EXPECT_NEAR(view->controller().extents().maxZ, 70 * 0.3048, 1e-9);
  // The shaft ends at the design length of the results, 23 ft, in metres.
  double deepest = 0;
  for (const SceneShape& shape : view->GL()->scene().shaft)
    if (const auto* disc = std::get_if<SceneDisc>(&shape)) deepest = std::min(deepest, disc->z);
  EXPECT_NEAR(deepest, -23 * 0.3048, 1e-9);

  // A picture of 6 x 4 inches at 100 pixels per inch, and a printed page.
  const QImage image = view->RenderImage(4, 6, 100);
  ASSERT_EQ(image.size(), QSize(600, 400));
  int coloured = 0;
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4) coloured += image.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(coloured, 1000);
  const QString pdf = dir.filePath("view.pdf");
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    EXPECT_TRUE(view->PrintTo(printer));
  }
  EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF"));
  form.SetDataChanged(false);
}
