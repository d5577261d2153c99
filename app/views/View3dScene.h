// The 3D view's scene and view state, kept apart from OpenGL.
//
// Scene coordinates: x and y horizontal, z vertical with z = -depth; the
// ground surface is z = 0 and the shaft axis is x = y = 0; lengths in the
// project's length unit. `buildScene` turns the project and the combined
// plots into a plain description of what is drawn; `ViewController` holds
// the extents, the scale, the pan, zoom and rotation and updates them from
// the mouse. The GL widget only renders the description with the matrix
// the controller gives.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "views/ViewInput.h"

namespace kelda::views {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
  Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Rgba&) const = default;
};

// Column-major 4 x 4 matrix, as OpenGL loads it.
using Matrix4 = std::array<double, 16>;

// A box over [min, max]: edges in `edge`, faces in `face` (translucent faces
// are seen from every side).
struct SceneBox {
  Vec3 min, max;
  Rgba edge, face;
};
// A horizontal rectangle at height z.
struct SceneRect {
  double z = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
  Rgba edge, face;
};
// A square pyramid with its apex at `apex` and its base of side `side`
// centred `height` above the apex (a water table marker).
struct ScenePyramid {
  Vec3 apex;
  double side = 0, height = 0;
  Rgba edge, face;
};
// A filled horizontal disc on the axis.
struct SceneDisc {
  double z = 0, diameter = 0;
  Rgba color;
};
// A circle outline on the axis.
struct SceneRing {
  double z = 0, diameter = 0;
  Rgba color;
};
// The side of a frustum (a cylinder when the diameters are equal) on the
// axis from zTop down to zBottom.
struct SceneFrustum {
  double zTop = 0, zBottom = 0, diameterTop = 0, diameterBottom = 0;
  Rgba color;
};
struct SceneStrip {
  std::vector<Vec3> points;
  Rgba color;
};
using SceneShape =
    std::variant<SceneBox, SceneRect, ScenePyramid, SceneDisc, SceneRing, SceneFrustum, SceneStrip>;

// What a label does when it would overlap one written before it.
enum class LabelFit {
  Overlap,   // written where it belongs all the same
  MoveDown,  // moved down until it overlaps none
  LeaveOut   // not written
};

struct SceneLabel {
  Vec3 at;
  std::string text;
  Rgba color;
  LabelFit fit = LabelFit::Overlap;
};

struct Scene {
  std::vector<SceneShape> shaft;   // drawn first, solid
  std::vector<SceneShape> soil;    // drawn after the shaft, translucent
  std::vector<SceneLabel> labels;  // written over the picture
};

// Display options of the 3D view.
struct SceneOptions {
  bool showShaft = true;
  bool showWaterLevel = true;
  bool showSoilLayers = true;
  bool showSoilLayerLabels = false;
  bool showSoilLayerDepthLabels = false;
  bool showLocalAxes = true;
  bool showUltimateEffects = false;
  int showUltimateResults = 0;  // 0 pltCombine, 1 pltCombineD
  bool showSkinFriction = true;
  bool showTipResistance = true;
  bool showTotalCapacity = true;
  bool showUltimateEffectsValues = false;
  double ultimateEffectsFactor = 1.0;
};

struct Extents {
  double minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
  double sizeX = 0, sizeY = 0, sizeZ = 0, maxDim = 0, maxSizeXY = 0;
  double centerX = 0, centerY = 0, centerZ = 0;
};

// Scene extents: 12.5 shaft diameters (or the water-table depth when larger)
// along x, 12.5 diameters along y, down to the shaft or profile bottom.
Extents computeExtents(const ShaftViewInput& input);

// Layer colour by row index (the ten colours repeat).
Rgba layerColor(int row);
// Soil name written beside a layer in the 3D view.
std::string layerLabelName(int model, int row);
// The depth label of a layer boundary in the project's unit (1 English, else
// SI): at most two decimals, "0 ft" at the ground, "12.5 ft", "3.81 m".
std::string DepthLabel(double depth, int units);
// The label of the largest value of a diagram with its unit: whole tons or
// kilonewtons from 100 up, else up to two decimals ("1235 tons", "88.4 kN").
std::string MaximumLabel(double value, int units);
// Bell height of the 3D view (3.14 is the constant the view uses).
double GetBellLength(double diameter, double ratio, double angleDegrees);

// The scene for the project, the options and the curves of the chosen plot.
Scene buildScene(const ShaftViewInput& input, const CombinedCurves& curves,
                 const SceneOptions& options, const Extents& extents);

// The size factor of the diagrams stepped up or down by its leading digit.
double stepSizeFactor(double value, bool up);

// Orthographic depth range: the near and far planes lie at -R and +R.
double orthoDepthRange(const Extents& extents, int w, int h);
// Pixels per length unit at zoom 1 for a client area of cw x ch pixels: the
// model (the soil block across, the ground down to the deepest point) fills
// four fifths of the area in the direction it fills first; 1 when the
// extents are empty.
double computeBaseScale(const Extents& extents, int cw, int ch);

// A label's box in window pixels (y downwards).
struct LabelBox {
  double x = 0, y = 0, width = 0, height = 0;
  bool shown = true;
  bool overlaps(const LabelBox& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

// The boxes of the labels in a w x h window for a frame's matrix: each label
// starts at its projected point (its text's baseline there), `textWidth`
// wide and `ascent` + `descent` high. Labels are placed in order; one that
// would overlap a label placed before it is moved down (LabelFit::MoveDown)
// or not shown (LabelFit::LeaveOut). Labels outside the window are not
// shown.
std::vector<LabelBox> placeLabels(const std::vector<SceneLabel>& labels, const Matrix4& modelView,
                                  int w, int h,
                                  const std::function<double(const std::string&)>& textWidth,
                                  double ascent, double descent);

struct ViewState {
  double rotX = 0, rotY = 0, rotZ = 0;
  double zoom = 1;
  double baseScale = 1;
  double panX = 0, panY = 0, panZ = 0;
};

// The model-view matrix of a frame: z turned to the screen's up direction,
// the rotations, the uniform scale, the centring and the pan.
Matrix4 frameModelView(const ViewState& view, const Extents& extents);
// Window position (pixels, y down) of a scene point in a w x h control.
Vec3 projectToWindow(const Matrix4& modelView, const Vec3& p, int w, int h);

enum class MouseMode { None = 0, Pan = 1, Zoom = 2, Rotate = 3, ZoomWindow = 4 };

// The view state and its updates from the mouse. X and Y are pixel
// positions in the control, y downwards.
class ViewController {
 public:
  // Resets the state for the extents of a new view.
  void reset(const Extents& extents);
  const Extents& extents() const { return extents_; }
  ViewState& state() { return state_; }
  const ViewState& state() const { return state_; }

  // The matrix of the last frame, used by the mouse.
  void captureModelView() { modelView_ = frameModelView(state_, extents_); }
  const Matrix4& modelView() const { return modelView_; }

  int mouseOption = 0;
  bool zoomWindowBoxEnabled = false;

  // Each returns true when the view must be repainted.
  bool press(int x, int y, bool leftButton);
  bool move(int x, int y, bool leftHeld, bool shift, int w, int h);
  bool release(int x, int y, bool shift, int w, int h);
  void zooming(double factor) { state_.zoom *= factor; }
  void restartView();

  bool drawingZoomWindow() const { return drawingWindow_; }
  // Corners of the zoom window being dragged, window pixels.
  int x0() const { return x0_; }
  int y0() const { return y0_; }
  int x1() const { return x1_; }
  int y1() const { return y1_; }

 private:
  bool update(int x, int y, bool shift, int w, int h);
  Vec3 transposeTimes(const Vec3& v) const;

  Extents extents_;
  ViewState state_;
  Matrix4 modelView_{};
  int dragState_ = 0;
  int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  bool drawingWindow_ = false;
  ViewState saved_;
};

}  // namespace kelda::views
