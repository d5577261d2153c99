// The views opened from the main window: existence flags, the "Show 3D View"
// menu's options and the 3D buttons.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/main/MainTestSupport.h"
#include "main/Main.h"
#include "views/PileSide.h"
#include "views/View3dUnit1.h"

using namespace kelda::views;

TEST(MainViews, ElevationAndThreeDViewsOpenOnceAndClearTheirFlags) {
  kelda_test::application();
  TMainForm form;
  form.show();
  form.StartUp({});

  form.ViewElevationClick();
  EXPECT_TRUE(form.SideExists);
  form.ViewElevationClick();
  int elevations = 0;
  for (QMdiSubWindow* sub : form.MdiArea()->subWindowList())
    elevations += qobject_cast<TDlgSideView*>(sub->widget()) != nullptr;
  EXPECT_EQ(elevations, 1);

  form.Open3DView();
  ASSERT_TRUE(form.BlockExists);
  TDlgBlock* view = form.FindChild<TDlgBlock>();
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

  // New closes the 3D view; its flag clears.
  form.Close3DViewWindow();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(form.BlockExists);
  EXPECT_EQ(form.FindChild<TDlgBlock>(), nullptr);
  EXPECT_FALSE(form.Get3DOption(Show3DShaft));
}
