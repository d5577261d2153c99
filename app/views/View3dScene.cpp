/*
 * Turns the shaft input into a scene of shapes and labels in model units, with z = 0 at the ground
 * and depth along -z, and holds the view arithmetic that goes with it. `buildScene` fills
 * `scene.shaft`, which is drawn opaque, and `scene.soil`, which is drawn translucent; water and
 * layers span the block from `computeExtents`, which must be computed first. `frameModelView`
 * builds column-major matrices as OpenGL does, and `projectToWindow` applies them, so labels land
 * where the canvas draws. `ViewController` saves its state on a left press, and each move or
 * release recomputes pan, zoom or rotation from that saved state and the press point, not step by
 * step.
 */
#include "views/View3dScene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kelda::views {

namespace {

constexpr Rgba kBlue{0, 0, 1, 1};
constexpr Rgba kBlack{0, 0, 0, 1};
constexpr Rgba kRing{1, 0.5f, 0, 1};
constexpr Rgba kShaft{0.25f, 0.25f, 0.25f, 1};
constexpr Rgba kZoneBelled{0.25f, 0.25f, 0, 1};
constexpr Rgba kZoneStraight{0.5f, 0.5f, 0, 1};
// In the order of `addDiagrams`' `shown` array: skin friction, tip resistance, total capacity.
constexpr std::array<Rgba, 3> kCurveColors{Rgba{1, 0, 0, 1}, Rgba{0, 1, 0, 1}, Rgba{0, 0, 1, 1}};
// The labels of the largest values in the diagrams' colours, the green
// darkened so that its text reads on a light ground.
constexpr std::array<Rgba, 3> kValueColors{Rgba{1, 0, 0, 1}, Rgba{0, 0.5f, 0, 1}, Rgba{0, 0, 1, 1}};

// Locale-independent formatting; `result.ptr` marks the end of the written characters.
std::string toChars(double v, std::chars_format format, int precision) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v, format, precision);
  return std::string(buffer, result.ptr);
}

// A water plane over the whole block at the water depth, plus a 5 x 5 grid of pyramids with apexes
// on the plane, inset by half a diameter from the edges. With sizeX 25 and s 0.5 the apexes step
// (25 - 1) / 4 = 6 units apart.
void addWater(Scene& scene, const ShaftViewInput& in, const Extents& e) {
  const double z = -in.waterDepth;
  scene.soil.push_back(SceneRect{z, e.minX, e.maxX, e.minY, e.maxY, kBlue, kBlue.withAlpha(0.75f)});
  const double s = in.diameter / 2;
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j) {
      const Vec3 apex{e.minX + s + i * (e.sizeX - 2 * s) / 4,
                      e.minY + s + j * (e.sizeY - 2 * s) / 4, z};
      scene.soil.push_back(ScenePyramid{apex, s, s, kBlue, kBlue.withAlpha(0.5f)});
    }
}

// Each layer is a box from the previous layer's bottom (0 for the first) down to its own bottom,
// coloured by row with half-alpha faces. Depth labels mark every top, and the bottom of the last
// layer as well.
void addLayers(Scene& scene, const ShaftViewInput& in, const SceneOptions& options,
               const Extents& e) {
  for (std::size_t r = 0; r < in.layers.size(); ++r) {
    const double zTop = r == 0 ? 0.0 : -in.layers[r - 1].bottomDepth;
    const double zBot = -in.layers[r].bottomDepth;
    const Rgba color = layerColor(static_cast<int>(r));
    scene.soil.push_back(
        SceneBox{{e.minX, e.minY, zBot}, {e.maxX, e.maxY, zTop}, color, color.withAlpha(0.5f)});
    if (options.showSoilLayerDepthLabels) {
      // A boundary too close to the one above for its label is left out.
      scene.labels.push_back(
          {{e.minX, e.minY, zTop}, DepthLabel(-zTop, in.units), kBlack, LabelFit::LeaveOut});
      if (r + 1 == in.layers.size())
        scene.labels.push_back(
            {{e.minX, e.minY, zBot}, DepthLabel(-zBot, in.units), kBlack, LabelFit::LeaveOut});
    }
    if (options.showSoilLayerLabels)
      scene.labels.push_back({{e.maxX, e.maxY, (zTop + zBot) / 2},
                              layerLabelName(in.layers[r].model, static_cast<int>(r)),
                              kBlack});
  }
}

void addDiagrams(Scene& scene, const ShaftViewInput& in, const CombinedCurves& curves,
                 const SceneOptions& options) {
  const double B = in.diameter;
  const double Lle = in.bottomExclusion;
  // Curve y is read as an elevation when `useElevation` is 1: valElevation 100 and y 80 give depth
  // 20, less a bottom exclusion of 2 gives 18; negative results become 0.
  auto depthOf = [&](const PlotPoint& p) {
    double d = in.useElevation == 1 ? in.valElevation - p.y : p.y;
    if (Lle > 0) d -= Lle;
    return d < 0 ? 0.0 : d;
  };
  double vmax = 0;
  // Starting each curve's maximum at -1 means its first point is always taken, even with value 0.
  std::array<PlotPoint, 3> largest{};  // per curve: signed value, depth
  for (int k = 0; k < 3; ++k) {
    double curveMax = -1;
    for (const PlotPoint& p : curves[k]) {
      vmax = std::max(vmax, std::abs(p.x));
      if (std::abs(p.x) > curveMax) {
        curveMax = std::abs(p.x);
        largest[k] = {p.x, depthOf(p)};
      }
    }
  }
  // With every value 0 the diagrams have no scale: nothing is drawn.
  if (!(vmax > 0) || !std::isfinite(vmax)) return;
  // The largest |value| of all curves is drawn 2B times the factor wide, out from x = B: B = 1,
  // factor 1.5, vmax 500 and a value of 250 give x = 1 + 0.5 * 3 = 2.5.
  const double m = 2 * B * options.ultimateEffectsFactor;
  const std::array<bool, 3> shown{options.showSkinFriction, options.showTipResistance,
                                  options.showTotalCapacity};
  for (int k = 0; k < 3; ++k) {
    if (!shown[k]) continue;
    const auto& points = curves[k];
    for (std::size_t j = 0; j + 1 < points.size(); ++j) {
      const double d1 = depthOf(points[j]), d2 = depthOf(points[j + 1]);
      const double x1 = points[j].x, x2 = points[j + 1].x;
      // Each segment is an outline from the shaft line x = B out to the two scaled values and
      // back; the last segment also closes back to the shaft line at its lower depth.
      SceneStrip strip{
          {{B, 0, -d2}, {B, 0, -d1}, {B + x1 / vmax * m, 0, -d1}, {B + x2 / vmax * m, 0, -d2}},
          kCurveColors[k]};
      if (j + 2 == points.size()) strip.points.push_back({B, 0, -d2});
      scene.shaft.push_back(std::move(strip));
    }
    // The largest values often lie at one depth (the tip): their labels
    // move apart rather than overlap.
    if (options.showUltimateEffectsValues && !points.empty())
      scene.labels.push_back({{1.5 * B + largest[k].x / vmax * m, 0, -largest[k].y},
                              MaximumLabel(largest[k].x, in.units),
                              kValueColors[k],
                              LabelFit::MoveDown});
  }
}

// Stacks the shaft from the ground down: upper exclusion zone, the middle, lower exclusion zone,
// bell. L 20, Lue 1.5, Lle 1, Hb 2 give Lm 15.5; the middle ends at -17, the lower zone runs to
// -18, the bell to -20.
void addShaft(Scene& scene, const ShaftViewInput& in, const CombinedCurves& curves,
              const SceneOptions& options) {
  const double B = in.diameter;
  const double L = in.wallLength();
  const double Lue = in.topExclusion;
  const double Lle = in.bottomExclusion;
  // A bell is drawn only when both ratio and angle are positive; otherwise the base keeps the
  // shaft diameter.
  const bool belled = in.bellRatio > 0 && in.bellAngle > 0;
  const double Bb = belled ? in.bellRatio * B : B;
  const double Hb = belled ? GetBellLength(B, in.bellRatio, in.bellAngle) : 0.0;
  const double Lm = L - Lue - Lle - Hb;
  const Rgba zone = belled ? kZoneBelled : kZoneStraight;
  auto& s = scene.shaft;

  // Orange rings mark the head and every boundary between pieces.
  s.push_back(SceneRing{0, B, kRing});
  s.push_back(SceneDisc{0, B, kShaft});
  if (Lue > 0) {
    s.push_back(SceneRing{-Lue, B, kRing});
    s.push_back(SceneFrustum{0, -Lue, B, B, zone});
  }
  s.push_back(SceneFrustum{-Lue, -Lue - Lm, B, B, kShaft});
  if (Lle > 0) {
    s.push_back(SceneRing{-L + Hb + Lle, B, kRing});
    s.push_back(SceneFrustum{-L + Hb + Lle, -L + Hb, B, B, zone});
  }
  if (belled) {
    s.push_back(SceneFrustum{-L + Hb, -L, B, Bb, kShaft});
    s.push_back(SceneDisc{-L, Bb, kShaft});
    s.push_back(SceneRing{-L, Bb, kRing});
    s.push_back(SceneRing{-L + Hb, B, kRing});
  } else {
    s.push_back(SceneDisc{-L, B, kShaft});
    s.push_back(SceneRing{-L, B, kRing});
  }
  // The diagrams go into the shaft list and are drawn with it.
  if (options.showUltimateEffects) addDiagrams(scene, in, curves, options);
}

// Column-major: element (row, column) sits at column * 4 + row. The product a * b applies b to a
// vertex first, as glMultMatrix does.
Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 r{};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[c * 4 + k];
      r[c * 4 + row] = sum;
    }
  return r;
}

Matrix4 identity() {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Rotation by `degrees` about axis 0 (x), 1 (y) or 2 (z), as glRotate builds it.
Matrix4 rotation(double degrees, int axis) {
  const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
  Matrix4 m = identity();
  // i and j are the other two axes in cyclic order: for axis 0, i = 1 and j = 2, giving cos at [5]
  // and [10], sin at [6] and -sin at [9].
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  m[i * 4 + i] = c;
  m[j * 4 + j] = c;
  m[i * 4 + j] = s;   // column i, row j
  m[j * 4 + i] = -s;  // column j, row i
  return m;
}

Matrix4 scaling(double s) {
  Matrix4 m = identity();
  m[0] = m[5] = m[10] = s;
  return m;
}

Matrix4 translation(double x, double y, double z) {
  Matrix4 m = identity();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

}  // namespace

Extents computeExtents(const ShaftViewInput& in) {
  Extents e;
  // Half-width of the block, 12.5 diameters (15 for B = 1.2); x is widened to the water depth when
  // that is larger.
  const double b = 5 * 2.5 * in.diameter;
  e.maxX = std::max(b, in.waterDepth > 0 ? in.waterDepth : 0.0);
  e.minX = -e.maxX;
  e.maxY = b;
  e.minY = -b;
  // The block reaches the deeper of the shaft's bottom and the last layer's bottom.
  e.maxZ = std::max(in.wallLength(), in.lastLayerBottom());
  e.minZ = -e.maxZ;
  e.sizeX = e.maxX - e.minX;
  e.sizeY = e.maxY - e.minY;
  e.sizeZ = e.maxZ - e.minZ;
  e.maxDim = 0;
  // The largest absolute coordinate or depth size, used by `orthoDepthRange`.
  for (double v : {e.sizeZ, e.maxX, e.maxY, e.maxZ, e.minX, e.minY, e.minZ})
    e.maxDim = std::max(e.maxDim, std::abs(v));
  e.maxSizeXY = std::max(e.sizeX, e.sizeY);
  e.centerX = (e.minX + e.maxX) / 2;
  e.centerY = (e.minY + e.maxY) / 2;
  // Halfway between the ground (0) and the bottom (minZ).
  e.centerZ = e.minZ / 2;
  return e;
}

Rgba layerColor(int row) {
  static const std::array<Rgba, 10> colors{
      Rgba{0.8f, 0.55f, 0, 1},    Rgba{0.55f, 0.4f, 0.2f, 1}, Rgba{0.4f, 0.4f, 0.2f, 1},
      Rgba{0.4f, 0.4f, 0.55f, 1}, Rgba{0, 0.5f, 0.5f, 1},     Rgba{0.2f, 0.2f, 0.55f, 1},
      Rgba{0.8f, 0, 0.8f, 1},     Rgba{0.4f, 0.4f, 0.55f, 1}, Rgba{0.15f, 0.15f, 0.45f, 1},
      Rgba{0.65f, 0.4f, 0.2f, 1}};
  // The colours repeat every 10 rows; the double modulo also maps negative rows, -1 to 9.
  return colors[static_cast<std::size_t>(((row % 10) + 10) % 10)];
}

std::string layerLabelName(int model, int row) {
  static const char* names[] = {
      "Sand",        "Clay",          "Shale", "Strong Rock(FHWA)", "Decomposed Rock", "Weak Rock",
      "Strong Rock", "Gravelly Sand", "Gravel"};
  // Models 1..9 have names; any other model gets "Layer n" counted from 1.
  if (model >= 1 && model <= 9) return names[model - 1];
  return "Layer " + std::to_string(row + 1);
}

namespace {

// v with `decimals` decimals, trailing zeros (and a bare point) removed.
std::string trimmedFixed(double v, int decimals) {
  // 2.50 becomes "2.5", 3.00 becomes "3", and -0.00 becomes "0".
  std::string text = toChars(v, std::chars_format::fixed, decimals);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

}  // namespace

std::string DepthLabel(double depth, int units) {
  return trimmedFixed(depth, 2) + (units == 1 ? " ft" : " m");
}

std::string MaximumLabel(double value, int units) {
  const double a = std::abs(value);
  // Fewer decimals for larger values: 1234.6 gives "1235", 12.34 gives "12.3", 3.456 gives "3.46".
  const int decimals = a >= 100 ? 0 : a >= 10 ? 1 : 2;
  return trimmedFixed(value, decimals) + (units == 1 ? " tons" : " kN");
}

// Half the widening of the diameter over the tangent of the angle, taken in degrees: B 1, ratio 3
// and 45 degrees give about 1.
double GetBellLength(double diameter, double ratio, double angleDegrees) {
  return std::abs(ratio * diameter - diameter) / 2 / std::tan(3.14 * angleDegrees / 180);
}

Scene buildScene(const ShaftViewInput& input, const CombinedCurves& curves,
                 const SceneOptions& options, const Extents& extents) {
  Scene scene;
  // The shaft and its diagrams first, then water and layers; each part is added only when its
  // option is on.
  if (options.showShaft) addShaft(scene, input, curves, options);
  if (options.showWaterLevel) addWater(scene, input, extents);
  if (options.showSoilLayers) addLayers(scene, input, options, extents);
  return scene;
}

// Steps the leading digit of a positive value within its power of ten: 0.3 goes up to 0.4 and down
// to 0.2, 1 goes down to 0.9 and up to 2. A value that is not positive or not finite gives 1.
double stepSizeFactor(double value, bool up) {
  double v = value;
  if (!(v > 0) || !std::isfinite(v)) return 1.0;
  const double lg = std::log10(v);
  // The floor of log10 for positive and negative logarithms alike; when that lands one power low,
  // e comes out 10 and the d * 20 and d * 9 branches keep the same steps.
  const int p = static_cast<int>(std::trunc(lg)) - (lg < 0 ? 1 : 0);
  const double d = std::pow(10.0, p);
  // A small allowance keeps 0.3 / 0.1 from truncating to 2.
  const int e = static_cast<int>(std::floor(v / d + 1e-9));
  if (up)
    v = e == 10 ? d * 20 : d * (e + 1);
  else
    v = e == 1 ? d * 0.9 : d * (e - 1);
  // Keep the shortest decimal form (0.3, not 0.30000000000000004).
  char buffer[32];
  // Twelve significant digits and a read-back drop the binary noise of the multiplication.
  std::snprintf(buffer, sizeof buffer, "%.12g", v);
  double rounded = v;
  std::from_chars(buffer, buffer + std::char_traits<char>::length(buffer), rounded);
  return rounded;
}

double orthoDepthRange(const Extents& e, int w, int h) {
  // With no horizontal size, half the larger window side is the range; otherwise 40 / 30 * 300 *
  // 640 = 256000 for maxDim 40, maxSizeXY 30 and an 800 x 600 window.
  if (e.maxSizeXY == 0) return std::max(w, h) / 2.0;
  return (e.maxDim / e.maxSizeXY) * (std::min(w, h) / 2.0) * 640;
}

double computeBaseScale(const Extents& e, int cw, int ch) {
  // Seen from the front the model spans the block across and the depth
  // from the ground to its deepest point down.
  const double height = e.maxZ;
  if (!(e.sizeX > 0) && !(height > 0)) return 1.0;
  const double across = e.sizeX > 0 ? cw / e.sizeX : HUGE_VAL;
  const double down = height > 0 ? ch / height : HUGE_VAL;
  // 0.8 leaves a margin: sizeX 30, depth 20, 800 x 600 pixels give min(26.7, 30) * 0.8 = 21.3
  // pixels per unit.
  const double scale = 0.8 * std::min(across, down);
  return scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

// Earlier labels win: each box is tested only against the boxes before it. A box's top is the
// projected y less the ascent, so its baseline sits on the point. A label outside the window is
// hidden; LeaveOut hides a label on any overlap; MoveDown puts it below the box it meets and tests
// all boxes again; Overlap is never adjusted.
std::vector<LabelBox> placeLabels(const std::vector<SceneLabel>& labels, const Matrix4& modelView,
                                  int w, int h,
                                  const std::function<double(const std::string&)>& textWidth,
                                  double ascent, double descent) {
  std::vector<LabelBox> boxes;
  boxes.reserve(labels.size());
  const double gap = 2;
  for (const SceneLabel& label : labels) {
    const Vec3 p = projectToWindow(modelView, label.at, w, h);
    LabelBox box{p.x, p.y - ascent, textWidth(label.text), ascent + descent, true};
    if (!(p.x >= 0 && p.x < w && p.y >= 0 && p.y < h)) box.shown = false;  // outside
    if (box.shown && label.fit != LabelFit::Overlap) {
      for (bool moved = true; moved && box.shown;) {
        moved = false;
        for (const LabelBox& other : boxes) {
          if (!other.shown || !box.overlaps(other)) continue;
          if (label.fit == LabelFit::LeaveOut) {
            box.shown = false;
          } else {
            box.y = other.y + other.height + gap;
            moved = true;
          }
          break;
        }
      }
    }
    boxes.push_back(box);
  }
  return boxes;
}

Matrix4 frameModelView(const ViewState& v, const Extents& e) {
  // Read right to left on a vertex: pan, centre the depth, base scale, zoom, rotations about z, y
  // and x, then -90 degrees about x, which turns model z into window up so the ground lies above
  // the depths.
  Matrix4 m = rotation(-90, 0);
  m = multiply(m, rotation(v.rotX, 0));
  m = multiply(m, rotation(v.rotY, 1));
  m = multiply(m, rotation(v.rotZ, 2));
  m = multiply(m, scaling(v.zoom));
  m = multiply(m, scaling(v.baseScale));
  m = multiply(m, translation(0, 0, -e.centerZ));
  m = multiply(m, translation(v.panX, v.panY, v.panZ));
  return m;
}

Vec3 projectToWindow(const Matrix4& m, const Vec3& p, int w, int h) {
  // No perspective divide: with `glOrtho` at one unit per pixel, eye x and y are pixels from the
  // centre; window y is flipped to grow downwards.
  const double ex = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  const double ey = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  const double ez = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
  return {ex + w / 2.0, h / 2.0 - ey, ez};
}

// Pan centres the block across x and y; the stored matrix is refreshed for the new state.
void ViewController::reset(const Extents& extents) {
  extents_ = extents;
  state_ = ViewState{};
  state_.panX = -extents.centerX;
  state_.panY = -extents.centerY;
  state_.panZ = 0;
  dragState_ = 0;
  drawingWindow_ = false;
  captureModelView();
}

// Unlike `reset`, keeps the base scale and the extents.
void ViewController::restartView() {
  state_.rotX = state_.rotY = state_.rotZ = 0;
  state_.zoom = 1;
  state_.panX = -extents_.centerX;
  state_.panY = -extents_.centerY;
  state_.panZ = 0;
}

// The stored matrix is s times a rotation, so its transpose equals s squared times its inverse;
// dividing by s * s as the callers do turns a window vector into model units.
Vec3 ViewController::transposeTimes(const Vec3& v) const {
  const Matrix4& m = modelView_;
  // Row i of the transpose is column i of the upper-left 3 x 3 block.
  return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
          m[8] * v.x + m[9] * v.y + m[10] * v.z};
}

bool ViewController::press(int x, int y, bool leftButton) {
  // Only the left button drags: another button released elsewhere would
  // otherwise make the view jump on release.
  if (!leftButton) {
    dragState_ = 0;
    drawingWindow_ = false;
    return false;
  }
  // dragState 1 marks a drag; moves and the release are measured from this point and `saved_`.
  dragState_ = 1;
  x0_ = x1_ = x;
  y0_ = y1_ = y;
  saved_ = state_;
  if (zoomWindowBoxEnabled) drawingWindow_ = true;
  return false;
}

bool ViewController::move(int x, int y, bool leftHeld, bool shift, int w, int h) {
  // In zoom-window mode only the box corner follows the mouse; a repaint is asked for only while
  // the box is being drawn.
  if (!leftHeld) return false;
  if (zoomWindowBoxEnabled) {
    x1_ = x;
    y1_ = y;
    return drawingWindow_;
  }
  return update(x, y, shift, w, h);
}

bool ViewController::release(int x, int y, bool shift, int w, int h) {
  if (dragState_ == 0) return false;
  // State 3 lets `update` run once more for the final position before the drag ends.
  dragState_ = 3;
  bool repaint = false;
  if (zoomWindowBoxEnabled) {
    x1_ = x;
    y1_ = y;
    const bool wasDrawing = drawingWindow_;
    drawingWindow_ = false;
    repaint = wasDrawing;
    // The zoom window needs width and height, which also keeps the ratios from dividing by zero.
    // The box centre moves to the window centre, and the zoom takes the smaller ratio so the whole
    // box fits: 800 x 600 and a 200 x 100 box give min(6, 4) = 4.
    if (wasDrawing && x != x0_ && y != y0_) {
      const double s = state_.baseScale * state_.zoom;
      const Vec3 c{w / 2.0 - (x + x0_) / 2.0, (y + y0_) / 2.0 - h / 2.0, 0};
      const Vec3 t = transposeTimes(c);
      state_.panX = saved_.panX + t.x / (s * s);
      state_.panY = saved_.panY + t.y / (s * s);
      state_.panZ = saved_.panZ + t.z / (s * s);
      state_.zoom =
          saved_.zoom * std::min(double(h) / std::abs(y - y0_), double(w) / std::abs(x - x0_));
    }
  } else {
    repaint = update(x, y, shift, w, h);
  }
  dragState_ = 0;
  return repaint;
}

bool ViewController::update(int x, int y, bool shift, int w, int h) {
  // Runs only during a drag (1) or at its release (3).
  if (dragState_ != 1 && dragState_ != 3) return false;
  if (w <= 0 || h <= 0) return false;
  const double s = state_.baseScale * state_.zoom;
  switch (static_cast<MouseMode>(mouseOption)) {
    case MouseMode::Pan: {
      double dx = x - x0_, dy = y0_ - y;
      // With Shift the drag keeps only its larger direction.
      if (shift) {
        if (std::abs(dy) >= std::abs(dx))
          dx = 0;
        else
          dy = 0;
      }
      if (s == 0) return false;
      const Vec3 t = transposeTimes({dx, dy, 0});
      state_.panX = saved_.panX + t.x / (s * s);
      state_.panY = saved_.panY + t.y / (s * s);
      state_.panZ = saved_.panZ + t.z / (s * s);
      return true;
    }
    case MouseMode::Zoom:
      // Dragging down by a quarter of the height (150 of 600) gives 0.75 times the saved zoom;
      // dragging up enlarges it.
      state_.zoom = saved_.zoom * (1 - double(y - y0_) / h);
      return true;
    case MouseMode::Rotate: {
      // A drag of the full window height turns by 90 degrees. Vertical drags turn about the
      // window's x axis, horizontal ones about its y axis; the axis is taken into model axes and
      // the total angle is shared among rotX, rotY and rotZ.
      double a = (y - y0_) * 90.0 / h, b = (x - x0_) * 90.0 / w;
      if (shift) {
        if (std::abs(b) >= std::abs(a))
          a = 0;
        else
          b = 0;
      }
      const Vec3 v = transposeTimes({a, b, 0});
      const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
      const double amount = std::sqrt(a * a + b * b);
      if (length > 0) {
        state_.rotX = saved_.rotX + amount * v.x / length;
        state_.rotY = saved_.rotY + amount * v.y / length;
        state_.rotZ = saved_.rotZ + amount * v.z / length;
      } else {
        state_.rotX = saved_.rotX + v.x;
        state_.rotY = saved_.rotY + v.y;
        state_.rotZ = saved_.rotZ + v.z;
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kelda::views
