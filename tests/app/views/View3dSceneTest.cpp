// The 3D view's scene description and view-state arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "graphs/GraphModel.h"
#include "views/View3dScene.h"
#include "views/ViewSource.h"

using namespace kelda::views;

namespace {

// The bell widens a 2-unit shaft to 6 at 45 degrees; the 30-unit shaft stops above the 40-unit
// profile bottom, and the water lies at 10.
ShaftViewInput belledProject() {
  ShaftViewInput in;
  in.diameter = 2;
  in.bellRatio = 3;
  in.bellAngle = 45;
  in.topExclusion = 5;
  in.bottomExclusion = 2;
  in.shaftLength = 30;
  in.waterDepth = 10;
  in.layers = {{1, 20}, {2, 40}};
  return in;
}

// Keeps only the shapes of one variant alternative, in scene order, so pieces of one kind can be
// counted and checked.
template <typename T>
std::vector<T> shapes(const std::vector<SceneShape>& list) {
  std::vector<T> out;
  for (const auto& s : list)
    if (auto* p = std::get_if<T>(&s)) out.push_back(*p);
  return out;
}

}  // namespace

TEST(View3dExtents, WaterTableBeyondTwelveAndAHalfDiametersWidensOnlyX) {
  ShaftViewInput in = belledProject();
  Extents e = computeExtents(in);
  // 12.5 diameters of 2 give 25; the water depth of 10 lies inside that, so it does not widen
  // anything.
  EXPECT_DOUBLE_EQ(e.maxX, 25.0);
  EXPECT_DOUBLE_EQ(e.maxZ, 40.0);  // profile deeper than the shaft
  EXPECT_DOUBLE_EQ(e.centerZ, -20.0);
  EXPECT_DOUBLE_EQ(e.maxDim, 80.0);  // SizeZ
  // At 60 the water lies beyond 25: x widens to ±60 while y keeps ±25, so the largest horizontal
  // size becomes 120.
  in.waterDepth = 60;
  e = computeExtents(in);
  EXPECT_DOUBLE_EQ(e.maxX, 60.0);
  EXPECT_DOUBLE_EQ(e.minX, -60.0);
  EXPECT_DOUBLE_EQ(e.maxY, 25.0);
  EXPECT_DOUBLE_EQ(e.minY, -25.0);
  EXPECT_DOUBLE_EQ(e.maxSizeXY, 120.0);
  EXPECT_DOUBLE_EQ(e.centerX, 0.0);
}

TEST(View3dExtents, BaseScaleAndDepthRange) {
  const Extents e = computeExtents(belledProject());
  // The block is 50 across and 40 deep: 650 / 50 = 13 across, 450 / 40 =
  // 11.25 down; four fifths of the smaller.
  EXPECT_DOUBLE_EQ(computeBaseScale(e, 650, 450), 0.8 * 11.25);
  // 400 / 50 = 8 across and 900 / 40 = 22.5 down, so across is the smaller.
  EXPECT_DOUBLE_EQ(computeBaseScale(e, 400, 900), 0.8 * 8);
  // The expected value is maxDim 80 over the block width 50, times half the height, 225, times
  // 640.
  EXPECT_DOUBLE_EQ(orthoDepthRange(e, 650, 450), 80.0 / 50.0 * 225 * 640);
  // An empty input has no extents: the base scale falls back to 1 and the depth range to 325, half
  // of the 650-pixel width.
  const Extents empty = computeExtents(ShaftViewInput{});
  EXPECT_DOUBLE_EQ(computeBaseScale(empty, 650, 450), 1.0);
  EXPECT_DOUBLE_EQ(orthoDepthRange(empty, 650, 450), 325.0);
}

TEST(View3dExtents, TheModelFillsFourFifthsOfTheWindow) {
  // Seen from the front, the block spans the x extents across and the ground
  // down to the deepest point; the frame centres it.
  for (auto [w, h] : {std::pair{720, 520}, {400, 900}, {1200, 300}}) {
    // The second pass starts from an empty input, which is filled below as a slender shaft.
    for (ShaftViewInput in : {belledProject(), ShaftViewInput{}}) {
      if (in.layers.empty()) {  // a long slender shaft in a water-logged profile
        in.diameter = 1;
        in.shaftLength = 90;
        in.waterDepth = 30;
        in.layers = {{1, 100}};
      }
      // reset stores the extents; the base scale for this window is set afterwards, and
      // frameModelView then builds the matrix from the state and the extents.
      ViewController view;
      view.reset(computeExtents(in));
      view.state().baseScale = computeBaseScale(view.extents(), w, h);
      const Matrix4 m = frameModelView(view.state(), view.extents());
      const Extents& e = view.extents();
      // a is the ground at the left edge and b the far corner at the deepest point, so the
      // differences give the fraction of the window that the block takes up each way.
      const Vec3 a = projectToWindow(m, {e.minX, 0, 0}, w, h);
      const Vec3 b = projectToWindow(m, {e.maxX, 0, -e.maxZ}, w, h);
      const double across = (b.x - a.x) / w, down = (b.y - a.y) / h;
      // The limiting direction fills exactly four fifths; the other never fills more.
      EXPECT_NEAR(std::max(across, down), 0.8, 1e-9) << w << "x" << h;
      EXPECT_LE(std::min(across, down), 0.8 + 1e-9);
      // Centred: equal margins on both sides.
      EXPECT_NEAR(a.x, w - b.x, 1e-6);
      EXPECT_NEAR(a.y, h - b.y, 1e-6);
    }
  }
}

TEST(View3dLabels, LargestValuesMoveApartAndCrowdedDepthsAreLeftOut) {
  // Three largest values at the tip, and depth labels of boundaries 1 unit
  // apart, drawn at 10 pixels per unit.
  ViewState state;
  // Default extents with a base scale of 10 put one scene unit at 10 pixels, so boundaries 1 apart
  // are 10 pixels apart.
  state.baseScale = 10;
  Extents extents;
  const Matrix4 m = frameModelView(state, extents);
  std::vector<SceneLabel> labels = {
      {{5, 0, -20}, "151 tons", {1, 0, 0, 1}, LabelFit::MoveDown},
      {{4, 0, -20}, "64.2 tons", {0, 0.5f, 0, 1}, LabelFit::MoveDown},
      {{6, 0, -20}, "215 tons", {0, 0, 1, 1}, LabelFit::MoveDown},
      {{-20, 0, 0}, "0 ft", {}, LabelFit::LeaveOut},
      {{-20, 0, -1}, "1 ft", {}, LabelFit::LeaveOut},
      {{-20, 0, -3}, "3 ft", {}, LabelFit::LeaveOut},
      {{-20, 0, -100}, "100 ft", {}, LabelFit::LeaveOut},  // outside the window
  };
  // Each character is taken as 8 pixels wide; 11 is the label height, because a box's top lies 11
  // above its anchor point.
  auto width = [](const std::string& text) { return 8.0 * text.size(); };
  // One box comes back per label, in input order; a LeaveOut label that would overlap or fall
  // outside the window is hidden rather than moved.
  const std::vector<LabelBox> boxes = placeLabels(labels, m, 600, 500, width, 11, 3);
  ASSERT_EQ(boxes.size(), labels.size());
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(boxes[i].shown);
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << i << " " << j;
  }
  // The first stays at its point (baseline there); the others moved down.
  const Vec3 tip = projectToWindow(m, {5, 0, -20}, 600, 500);
  // The box's top lies one label height, 11, above the projected tip, so its baseline sits on the
  // point.
  EXPECT_DOUBLE_EQ(boxes[0].y, tip.y - 11);
  EXPECT_GT(boxes[1].y, boxes[0].y);
  EXPECT_TRUE(boxes[3].shown);
  EXPECT_FALSE(boxes[4].shown);  // 10 pixels below "0 ft": would overlap
  EXPECT_TRUE(boxes[5].shown);
  EXPECT_FALSE(boxes[6].shown);
}

TEST(View3dScene, BelledShaftPieces) {
  const ShaftViewInput in = belledProject();
  const Scene scene = buildScene(in, {}, SceneOptions{}, computeExtents(in));
  const auto frustums = shapes<SceneFrustum>(scene.shaft);
  ASSERT_EQ(frustums.size(), 4u);
  // The expected bell height uses π as 3.14, so hb is slightly above 2 and the zone bounds below
  // have to be worked out with it.
  const double hb = 2.0 / std::tan(3.14 * 45 / 180);
  // Upper zone, middle, lower zone, bell.
  EXPECT_DOUBLE_EQ(frustums[0].zBottom, -5.0);
  EXPECT_EQ(frustums[0].color, (Rgba{0.25f, 0.25f, 0, 1}));
  EXPECT_DOUBLE_EQ(frustums[1].zTop, -5.0);
  // The middle ends where the shaft length, less the lower zone of 2 and the bell, runs out: −5 −
  // (30 − 5 − 2 − hb).
  EXPECT_NEAR(frustums[1].zBottom, -5.0 - (30 - 5 - 2 - hb), 1e-12);
  EXPECT_NEAR(frustums[2].zTop, -30 + hb + 2, 1e-12);
  EXPECT_NEAR(frustums[2].zBottom, -30 + hb, 1e-12);
  EXPECT_DOUBLE_EQ(frustums[3].zBottom, -30.0);
  EXPECT_DOUBLE_EQ(frustums[3].diameterTop, 2.0);
  EXPECT_DOUBLE_EQ(frustums[3].diameterBottom, 6.0);
  // The middle meets the lower zone.
  EXPECT_NEAR(frustums[1].zBottom, frustums[2].zTop, 1e-12);
  // The second disc closes the bell bottom at 3 × 2 = 6 across.
  const auto discs = shapes<SceneDisc>(scene.shaft);
  ASSERT_EQ(discs.size(), 2u);
  EXPECT_DOUBLE_EQ(discs[1].diameter, 6.0);
  EXPECT_EQ(shapes<SceneRing>(scene.shaft).size(), 5u);
}

TEST(View3dScene, StraightShaftAndDesignLoadMode) {
  // A ratio of 1 or an angle of 0 each give a flat bell, so every frustum keeps the shaft
  // diameter.
  for (auto [ratio, angle] : {std::pair{1.0, 30.0}, {3.0, 0.0}}) {
    ShaftViewInput in = belledProject();
    in.bellRatio = ratio;
    in.bellAngle = angle;
    in.topExclusion = 0;
    in.bottomExclusion = 0;
    in.method = 1;  // design load: the shaft reaches the profile bottom
    const Scene scene = buildScene(in, {}, SceneOptions{}, computeExtents(in));
    const auto discs = shapes<SceneDisc>(scene.shaft);
    ASSERT_FALSE(discs.empty());
    // In design-load mode the bottom disc sits at the profile bottom, −40, and is 2 across, not 6.
    EXPECT_DOUBLE_EQ(discs.back().z, -40.0);
    EXPECT_DOUBLE_EQ(discs.back().diameter, 2.0);
    for (const auto& f : shapes<SceneFrustum>(scene.shaft)) {
      EXPECT_DOUBLE_EQ(f.diameterBottom, 2.0);
      if (angle == 0) {
        // With both exclusions at zero, the angle-0 pass has no piece in the colour that
        // BelledShaftPieces checks on the upper zone.
        EXPECT_NE(f.color, (Rgba{0.25f, 0.25f, 0, 1}));
      }
    }
  }
}

TEST(View3dScene, WaterPlaneWithTwentyFiveMarkersAndLayerBoxes) {
  ShaftViewInput in = belledProject();
  in.layers.clear();
  // Eleven layers, each 3 deep, with bottoms at 3, 6, …, 33.
  for (int i = 1; i <= 11; ++i) in.layers.push_back({1, 3.0 * i});
  const Extents e = computeExtents(in);
  SceneOptions options;
  options.showSoilLayerDepthLabels = true;
  options.showSoilLayerLabels = true;
  const Scene scene = buildScene(in, {}, options, e);
  const auto rects = shapes<SceneRect>(scene.soil);
  // One translucent water plane at the water depth of 10, its face alpha 0.75.
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_DOUBLE_EQ(rects[0].z, -10.0);
  EXPECT_FLOAT_EQ(rects[0].face.a, 0.75f);
  const auto markers = shapes<ScenePyramid>(scene.soil);
  // 25 markers, 1 high, lie 1 unit inside the x and y extents.
  ASSERT_EQ(markers.size(), 25u);
  EXPECT_DOUBLE_EQ(markers.front().apex.x, e.minX + 1);
  EXPECT_DOUBLE_EQ(markers.back().apex.x, e.maxX - 1);
  EXPECT_DOUBLE_EQ(markers.back().apex.y, e.maxY - 1);
  EXPECT_DOUBLE_EQ(markers.front().height, 1.0);
  const auto boxes = shapes<SceneBox>(scene.soil);
  ASSERT_EQ(boxes.size(), 11u);
  // The second layer's box runs from the first layer's bottom, −3, down to its own bottom, −6.
  EXPECT_DOUBLE_EQ(boxes[1].max.z, -3.0);
  EXPECT_DOUBLE_EQ(boxes[1].min.z, -6.0);
  EXPECT_FLOAT_EQ(boxes[1].face.a, 0.5f);
  // Layer 11 has the colour of layer 1.
  EXPECT_EQ(boxes[10].edge, boxes[0].edge);
  EXPECT_EQ(boxes[0].edge, (Rgba{0.8f, 0.55f, 0, 1}));
  EXPECT_EQ(layerColor(7), layerColor(3));
  // Eleven tops and the last bottom in the project's unit, the ground as 0;
  // eleven names.
  ASSERT_EQ(scene.labels.size(), 23u);
  EXPECT_EQ(scene.labels[0].text, "0 ft");
  EXPECT_EQ(scene.labels[1].text, "Sand");
  EXPECT_EQ(scene.labels.back().text, "Sand");
  EXPECT_EQ(scene.labels[scene.labels.size() - 2].text, "33 ft");
  // After a switch to SI units the same depths read in metres.
  ShaftViewInput si = in;
  si.units = 2;
  // The bottoms become metres: 3 × 0.3048 = 0.9144 reads "0.91 m" and 33 × 0.3048 = 10.0584 reads
  // "10.06 m".
  for (ViewLayer& layer : si.layers) layer.bottomDepth *= 0.3048;
  const Scene metric = buildScene(si, {}, options, computeExtents(si));
  EXPECT_EQ(metric.labels[0].text, "0 m");
  EXPECT_EQ(metric.labels[2].text, "0.91 m");
  EXPECT_EQ(metric.labels[metric.labels.size() - 2].text, "10.06 m");
  // Options off: nothing of the soil.
  options.showWaterLevel = options.showSoilLayers = false;
  // With both the water level and the soil layers switched off, the soil list is empty.
  EXPECT_TRUE(buildScene(in, {}, options, e).soil.empty());
}

TEST(View3dScene, LabelNumbersAndNames) {
  // Depths are rounded to two decimals with trailing zeros dropped; −0.0 and 0.004 both read "0
  // m".
  const std::tuple<double, int, const char*> depths[] = {
      {0.0, 1, "0 ft"},    {-0.0, 2, "0 m"},  {12.5, 1, "12.5 ft"},  {150000, 1, "150000 ft"},
      {3.81, 2, "3.81 m"}, {0.004, 2, "0 m"}, {10.059, 2, "10.06 m"}};
  for (auto [v, units, text] : depths) EXPECT_EQ(DepthLabel(v, units), text) << v;
  // The cases fit three significant digits, with the integer part never cut: 1234.567 reads 1235,
  // 88.44 reads 88.4 and 2.345 reads 2.35.
  const std::tuple<double, int, const char*> maxima[] = {{1234.567, 1, "1235 tons"},
                                                         {88.44, 2, "88.4 kN"},
                                                         {-100, 1, "-100 tons"},
                                                         {2.345, 2, "2.35 kN"},
                                                         {0, 1, "0 tons"}};
  for (auto [v, units, text] : maxima) EXPECT_EQ(MaximumLabel(v, units), text) << v;
  EXPECT_EQ(layerLabelName(4, 0), "Strong Rock(FHWA)");
  // Model 0 has no name, so the label falls back to "Layer" and the index plus one.
  EXPECT_EQ(layerLabelName(0, 6), "Layer 7");
}

TEST(View3dScene, DiagramPointsShiftedByTheLowerZone) {
  ShaftViewInput in = belledProject();
  in.bottomExclusion = 2;
  CombinedCurves curves;
  curves[0] = {{0, 1}, {50, 10}};
  curves[1] = {{0, 1}, {-100, 10}};
  curves[2] = {{0, 1}, {25, 10}};
  SceneOptions options;
  options.showUltimateEffects = true;
  options.showUltimateEffectsValues = true;
  options.ultimateEffectsFactor = 1.5;
  const Scene scene = buildScene(in, curves, options, computeExtents(in));
  const auto strips = shapes<SceneStrip>(scene.shaft);
  ASSERT_EQ(strips.size(), 3u);
  // The widest offset is diameter 2 × 2 × factor 1.5 = 6; each curve's x is scaled against the
  // largest magnitude over all curves, here 100.
  const double m = 2 * 2 * 1.5;
  // Depth 10 drawn at 8, depth 1 at the ground; closed back to the base line.
  const auto& skin = strips[0].points;
  ASSERT_EQ(skin.size(), 5u);
  EXPECT_DOUBLE_EQ(skin[0].z, -8.0);
  EXPECT_DOUBLE_EQ(skin[0].x, 2.0);
  EXPECT_DOUBLE_EQ(skin[1].z, 0.0);
  // The x of 50 is half of 100, so it lies 3 units off the base line at x = 2, reaching 5.
  EXPECT_DOUBLE_EQ(skin[3].x, 2.0 + 50.0 / 100.0 * m);
  EXPECT_DOUBLE_EQ(skin[4].x, 2.0);
  EXPECT_EQ(strips[1].color, (Rgba{0, 1, 0, 1}));
  // −100 is the largest magnitude, so it takes the full offset to the left: 2 − 6 = −4.
  EXPECT_DOUBLE_EQ(strips[1].points[3].x, 2.0 - m);
  // The largest values are written beside their points.
  ASSERT_EQ(scene.labels.size(), 3u);
  EXPECT_EQ(scene.labels[1].text, "-100 tons");
  // The label sits one unit right of its point at 2 − 6, at the point's depth of −8.
  EXPECT_DOUBLE_EQ(scene.labels[1].at.x, 3.0 - m);
  EXPECT_DOUBLE_EQ(scene.labels[1].at.z, -8.0);
  // Elevations: depth = elevation of the head - y.
  in.useElevation = 1;
  in.valElevation = 100;
  // At head elevation 100, ordinates 99 and 90 become depths 1 and 10, and depth 10 is again drawn
  // at −8.
  curves[0] = {{0, 99}, {50, 90}};
  options.showTipResistance = options.showTotalCapacity = false;
  // With two diagrams switched off only one strip is left, even with empty extents.
  const auto elevated = shapes<SceneStrip>(buildScene(in, curves, options, {}).shaft);
  ASSERT_EQ(elevated.size(), 1u);
  EXPECT_DOUBLE_EQ(elevated[0].points[0].z, -8.0);
}

// Every x is zero, so there is no magnitude to scale by: no strip and no value label.
TEST(View3dScene, AllZeroCurvesDrawNoDiagram) {
  ShaftViewInput in = belledProject();
  CombinedCurves curves;
  for (auto& c : curves) c = {{0, 0}, {0, 10}};
  SceneOptions options;
  options.showUltimateEffects = true;
  options.showUltimateEffectsValues = true;
  const Scene scene = buildScene(in, curves, options, computeExtents(in));
  EXPECT_TRUE(shapes<SceneStrip>(scene.shaft).empty());
  EXPECT_TRUE(scene.labels.empty());
}

TEST(View3dScene, SizeFactorSteps) {
  // Above 10 the step is 10 and above 100 it is 100; moving down from 1 steps by 0.1; 0 and −5
  // reset to 1.
  const std::tuple<double, bool, double> cases[] = {
      {1, true, 2},      {9, true, 10},  {10, true, 20},    {1, false, 0.9},
      {0.9, false, 0.8}, {2, false, 1},  {0.3, false, 0.2}, {0.3, true, 0.4},
      {0, true, 1},      {-5, false, 1}, {250, true, 300},  {0.1, true, 0.2}};
  for (auto [from, up, to] : cases) EXPECT_DOUBLE_EQ(stepSizeFactor(from, up), to) << from << up;
}

class View3dMouse : public ::testing::Test {
 protected:
  // The frame is captured after setting the base scale to 5, so each drag starts from a known
  // model view.
  void SetUp() override {
    controller.reset(computeExtents(belledProject()));
    controller.state().baseScale = 5;
    controller.captureModelView();
  }
  // Window position of a scene point with the current state.
  Vec3 onScreen(const Vec3& p) {
    // The frame is rebuilt from the current state on every call, so each projection reflects the
    // latest pan, zoom and rotation.
    return projectToWindow(frameModelView(controller.state(), controller.extents()), p, w, h);
  }
  ViewController controller;
  int w = 600, h = 400;
};

TEST_F(View3dMouse, FrameShowsDepthDownwardsAndCentresTheScene) {
  // The scene centre (0, 0, CenterZ) falls on the window centre; deeper is lower.
  const Vec3 centre = onScreen({0, 0, controller.extents().centerZ});
  EXPECT_NEAR(centre.x, 300, 1e-9);
  EXPECT_NEAR(centre.y, 200, 1e-9);
  // At base scale 5 and zoom 1, 10 units deeper lie 50 pixels lower on screen.
  EXPECT_NEAR(onScreen({0, 0, -30}).y - onScreen({0, 0, -20}).y, 50, 1e-9);
  EXPECT_NEAR(onScreen({10, 0, -20}).x - centre.x, 50, 1e-9);
}

TEST_F(View3dMouse, PanFollowsThePointerAndShiftKeepsOneDirection) {
  controller.state().rotZ = 30;
  controller.state().rotX = 20;
  controller.captureModelView();
  // Option 1 pans; the tests below use 2 to zoom, 3 to rotate and 4 for a zoom window.
  controller.mouseOption = 1;
  const Vec3 before = onScreen({3, 4, -12});
  controller.press(100, 100, true);
  // A drag of 30 right and 20 up moves a rotated scene point by the same pixels.
  EXPECT_TRUE(controller.move(130, 80, true, false, w, h));
  const Vec3 after = onScreen({3, 4, -12});
  EXPECT_NEAR(after.x - before.x, 30, 1e-9);
  EXPECT_NEAR(after.y - before.y, -20, 1e-9);
  // With Shift the vertical part is dropped here, and only the 30-pixel horizontal move is kept.
  controller.move(130, 80, true, true, w, h);
  const Vec3 shifted = onScreen({3, 4, -12});
  EXPECT_NEAR(shifted.x - before.x, 30, 1e-9);
  EXPECT_NEAR(shifted.y - before.y, 0, 1e-9);
  controller.release(130, 80, true, w, h);
}

TEST_F(View3dMouse, ZoomAndRotateDrags) {
  controller.mouseOption = 2;
  controller.press(10, 200, true);
  controller.move(10, 100, true, false, w, h);  // up a quarter of the height
  // Zoom changes by the drag's share of the height from the press point: 100 up of 400 gives 1.25,
  // and release 100 below the press gives 0.75.
  EXPECT_DOUBLE_EQ(controller.state().zoom, 1.25);
  controller.release(10, 300, false, w, h);
  EXPECT_DOUBLE_EQ(controller.state().zoom, 0.75);
  // Moves without the left button change nothing.
  EXPECT_FALSE(controller.move(10, 0, false, false, w, h));

  controller.mouseOption = 3;
  controller.captureModelView();
  controller.press(100, 100, true);
  // a = 40 * 90 / 400 = 9 and b = 60 * 90 / 600 = 9: with Shift only b counts.
  controller.move(160, 140, true, true, w, h);
  const ViewState& s = controller.state();
  const double turned = std::sqrt(s.rotX * s.rotX + s.rotY * s.rotY + s.rotZ * s.rotZ);
  EXPECT_NEAR(turned, 9.0, 1e-9);
  controller.release(160, 140, false, w, h);
  // On release without Shift both parts count: √(9² + 9²) = √162.
  EXPECT_NEAR(std::hypot(std::hypot(s.rotX, s.rotY), s.rotZ), std::sqrt(162.0), 1e-9);

  // zooming multiplies the current zoom, 0.75, by the factor.
  controller.zooming(1.4142);
  EXPECT_DOUBLE_EQ(s.zoom, 0.75 * 1.4142);
  // restartView sets the zoom back to 1 and every rotation back to 0.
  controller.restartView();
  EXPECT_DOUBLE_EQ(s.zoom, 1.0);
  EXPECT_DOUBLE_EQ(s.rotX + s.rotY + s.rotZ, 0.0);
}

TEST_F(View3dMouse, ZoomWindowFillsTheControlAndALineChangesNothing) {
  controller.mouseOption = 4;
  controller.zoomWindowBoxEnabled = true;
  const ViewState start = controller.state();
  // A drag of zero width and a drag of zero height each leave the zoom and the pan unchanged.
  for (auto [x, y] : {std::pair{100, 250}, {250, 100}}) {
    controller.press(100, 100, true);
    EXPECT_TRUE(controller.drawingZoomWindow());
    controller.move(x, y, true, false, w, h);
    controller.release(x, y, false, w, h);
    EXPECT_DOUBLE_EQ(controller.state().zoom, start.zoom);
    EXPECT_DOUBLE_EQ(controller.state().panX, start.panX);
    EXPECT_DOUBLE_EQ(controller.state().panZ, start.panZ);
  }
  // A 150 x 100 window around (175, 150): zoom min(400/100, 600/150) = 4, and the
  // scene point under its centre moves to the control's centre. In the unrotated
  // view window x follows scene x and window y follows -z.
  const double scale = start.baseScale * start.zoom;
  const Vec3 origin = onScreen({0, 0, 0});
  const Vec3 target{(175 - origin.x) / scale, 0, -(150 - origin.y) / scale};
  controller.press(100, 100, true);
  // A drag from (100, 100) to (250, 200) makes the 150 × 100 window around (175, 150).
  controller.release(250, 200, false, w, h);
  EXPECT_FALSE(controller.drawingZoomWindow());
  EXPECT_DOUBLE_EQ(controller.state().zoom, 4.0);
  const Vec3 now = onScreen(target);
  EXPECT_NEAR(now.x, 300, 1e-9);
  EXPECT_NEAR(now.y, 200, 1e-9);
}

TEST(View3dScene, CurvesAreReadFromTheCombinedPlotGraph) {
  TGraphPlot graph;
  graph.SetLineCount(4);
  graph.Lines(0).Points() = {{1, 2}, {3, 4}};
  graph.Lines(2).Points() = {{5, 6}};
  const CombinedCurves curves = curvesFromGraph(&graph);
  ASSERT_EQ(curves[0].size(), 2u);
  EXPECT_DOUBLE_EQ(curves[0][1].x, 3.0);
  EXPECT_DOUBLE_EQ(curves[0][1].y, 4.0);
  EXPECT_TRUE(curves[1].empty());
  EXPECT_DOUBLE_EQ(curves[2][0].y, 6.0);
  EXPECT_TRUE(curvesFromGraph(nullptr)[0].empty());
}
