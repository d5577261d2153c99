/*
 * Sets up and runs the load-transfer march of a drilled shaft. Five t-z curves are placed per
 * layer and take fMax from the strength profiles. The shaft is cut into equal segments, and each
 * segment is tied to the one or two curves around its middle. A march starts at the tip with a
 * movement and a base load, climbs segment by segment to the head, and iterates each middle
 * movement against the side transfer. The march runs on precomputed linear pieces when they could
 * all be built, and otherwise, or when that gives up, point by point.
 */
#include "settlement/LoadTransfer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Units.h"
#include "run/Format.h"

namespace kelda::settlement {

namespace {

// A t-z curve read at movements that never decrease, with the values of
// curveValue: the search for the bracket goes on from the last one. Expects
// the curve's movements to increase.
struct CurveWalk {
  const TzCurve& curve;
  // Upper index of the last bracket; it only moves forward, so at() must be called with movements
  // that never decrease.
  int k = 1;
  double at(double z) {
    if (z <= curve.z[0]) return curve.t[0];
    while (k < kCurvePoints && z > curve.z[k]) ++k;
    // Past the last point the last transfer holds, as in curveValue.
    if (k == kCurvePoints) return curve.t[kCurvePoints - 1];
    if (z == curve.z[k]) return curve.t[k];
    const double dz = curve.z[k] - curve.z[k - 1];
    return curve.t[k - 1] + (curve.t[k] - curve.t[k - 1]) * (z - curve.z[k - 1]) / dz;
  }
};

}  // namespace

// Single look-up with fresh cursors.
int sideResistanceAt(const std::vector<ProfilePoint>& layerProfile,
                     const std::vector<ProfilePoint>& fineProfile, double x, bool keepLayerValue,
                     double* fMax) {
  ProfileCursor layerCursor, fineCursor;
  return sideResistanceAt(layerProfile, fineProfile, x, keepLayerValue, layerCursor, fineCursor,
                          fMax);
}

// The layer profile is read first on every call, so a depth beyond it fails with fMax 0 even when
// the fine profile's value would have been used.
int sideResistanceAt(const std::vector<ProfilePoint>& layerProfile,
                     const std::vector<ProfilePoint>& fineProfile, double x, bool keepLayerValue,
                     ProfileCursor& layerCursor, ProfileCursor& fineCursor, double* fMax) {
  const std::optional<double> layerValue = layerProfileValue(layerProfile, x, layerCursor);
  if (!layerValue) {
    *fMax = 0.0;
    return kBeyondStrengthCurve;
  }
  *fMax = keepLayerValue ? *layerValue : fineProfileValue(fineProfile, x, fineCursor);
  return kNoError;
}

// Returns a copy in which every layer is at least 0.1 thick and starts at the bottom of the layer
// above, so curve depths fall in no gap. Example: layers 0-120 and 130-130 become 0-120 and
// 120-130.1.
std::vector<ShaftLayer> curveLayers(const std::vector<ShaftLayer>& layers) {
  std::vector<ShaftLayer> adjusted = layers;
  for (size_t j = 0; j < adjusted.size(); ++j) {
    ShaftLayer& layer = adjusted[j];
    // The thickness test uses the layer's own top, before it is moved.
    if (layer.bottom - layer.top < 1e-12) layer.bottom = layer.top + 0.1;
    if (j > 0) layer.top = adjusted[j - 1].bottom;
  }
  return adjusted;
}

// Curves go at the top, quarter, middle, three-quarter point and 0.01 above the bottom of each
// layer; layers after the first start 12.01 below their top. Example: a first layer 0-100 gives
// depths 0, 25, 50, 74.995 and 99.99.
int placeTzCurves(const LoadTransferInput& input, std::vector<TzCurve>& curves,
                  double* failedDepth) {
  curves.clear();
  const std::vector<ShaftLayer> layers = curveLayers(input.layers);
  curves.reserve(5 * layers.size());
  for (size_t j = 0; j < layers.size(); ++j) {
    const double top = layers[j].top;
    const double bottom = layers[j].bottom;
    const double mid = (top + bottom) / 2.0;
    const double nearBottom = bottom - 0.01;
    const double depths[5] = {j == 0 ? top : top + 12.01, (top + mid) / 2.0, mid,
                              (mid + nearBottom) / 2.0, nearBottom};
    for (double depth : depths) {
      TzCurve curve;
      curve.number = static_cast<int>(curves.size()) + 1;
      curve.depth = depth;
      curve.soilCode = layers[j].soilCode;
      curves.push_back(curve);
    }
  }
  ProfileCursor layerCursor{depthsAscending(input.layerProfile)};
  ProfileCursor fineCursor{depthsAscending(input.fineProfile)};
  for (size_t i = 0; i < curves.size(); ++i) {
    // Only the deepest curve keeps the layer profile's value; every other curve takes the fine
    // profile's.
    const bool last = i + 1 == curves.size();
    if (sideResistanceAt(input.layerProfile, input.fineProfile, curves[i].depth, last, layerCursor,
                         fineCursor, &curves[i].fMax) != kNoError) {
      *failedDepth = curves[i].depth;
      // The failing curve stays in the list without its load transfer built; the line-copy
      // constructor relies on that to skip it.
      curves.resize(i + 1);
      return kBeyondStrengthCurve;
    }
    buildSideCurve(curves[i], input.shaftDiameter, input.line);
  }
  return kNoError;
}

LoadTransferSolver::LoadTransferSolver(const LoadTransferInput& input) : input_(input) {
  // A segment count below 1 becomes 1. Example: 600 in. in 20 segments gives segments of 30 in.
  const int n = std::max(1, input_.segments);
  input_.segments = n;
  segmentLength_ = input_.length / n;
  sideArea_ = kSettlementPi * input_.shaftDiameter * segmentLength_;

  // A failed placement returns before the base curve, order, segments and pieces are made; error_
  // and errorDepth_ report it.
  error_ = placeTzCurves(input_, curves_, &errorDepth_);
  if (error_ != kNoError) return;

  // With no layers the tip is taken as code 1.
  const int tipCode = input_.layers.empty() ? 1 : input_.layers.back().soilCode;
  if (tipCode != 1) {
    // The clay base curve is built first and needs the tip inside the profile.
    if (tipBeyondLayerProfile(input_.layerProfile, input_.length)) {
      error_ = kTipBeyondStrengthCurve;
      errorDepth_ = input_.length;
      return;
    }
  }
  base_ = buildBaseCurve(tipCode, input_.ultimateBaseLoad, input_.baseDiameter,
                         input_.shaftDiameter, input_.line);
  baseBuilt_ = true;

  // Look-ups walk the curves in depth order; equal depths keep table order.
  order_.resize(curves_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  std::stable_sort(order_.begin(), order_.end(),
                   [this](int a, int b) { return curves_[a].depth < curves_[b].depth; });
  // Segments must come first: addPieces reads each segment's curve brackets and flexible_.
  placeSegments();
  addPieces();
}

// Reuses another solver's placement, depth order and segments, and rebuilds only what depends on
// the line: the side curves, the base curve and the pieces. Curve depths and fMax are copied,
// since they do not depend on the line.
LoadTransferSolver::LoadTransferSolver(const LoadTransferSolver& other, int line)
    : input_(other.input_),
      error_(other.error_),
      errorDepth_(other.errorDepth_),
      curves_(other.curves_),
      order_(other.order_),
      segmentLength_(other.segmentLength_),
      sideArea_(other.sideArea_),
      segments_(other.segments_),
      flexible_(other.flexible_) {
  input_.line = line;
  // A curve whose depth lies beyond the profile stopped the placement before
  // its load transfer was built.
  const size_t built = curves_.size() - (error_ == kBeyondStrengthCurve ? 1 : 0);
  for (size_t i = 0; i < built; ++i) buildSideCurve(curves_[i], input_.shaftDiameter, line);
  // A copy of a failed solver stays failed, with no base curve and no pieces.
  if (error_ != kNoError) return;
  const int tipCode = input_.layers.empty() ? 1 : input_.layers.back().soilCode;
  base_ = buildBaseCurve(tipCode, input_.ultimateBaseLoad, input_.baseDiameter,
                         input_.shaftDiameter, line);
  baseBuilt_ = true;
  addPieces();
}

// Segment e counts up from the tip: its middle is length − (e + 0.5) × segment length, so with 600
// in. in 20 segments e = 0 lies at 585 and e = 19 at 15. The loop runs from the head down.
void LoadTransferSolver::placeSegments() {
  const int n = input_.segments;
  const int count = static_cast<int>(order_.size());
  segments_.resize(n);
  // From the top segment down the middles deepen, and the first curve at or
  // below a middle never lies above the one of a shallower middle: the search
  // goes on from there.
  int from = 0;
  double previousDepth = std::numeric_limits<double>::quiet_NaN();
  for (int e = n - 1; e >= 0; --e) {
    SegmentState& state = segments_[e];
    const double y = input_.length - (e + 0.5) * segmentLength_;
    state.midDepth = y;
    state.stiffness = stiffnessAt(y);
    state.aboveTop = y < input_.topIgnored;
    state.inBottomZone = y > input_.length - input_.bellZone;
    state.upper = -1;
    state.lower = -1;
    state.offset = 0.0;
    state.span = 0.0;
    // The saved index is reused only when this middle is not shallower. The NaN start makes the
    // first comparison false, so the first search begins at 0.
    int i = y >= previousDepth ? from : 0;
    for (; i < count; ++i) {
      // A middle above the first curve takes that curve alone; one between two curves takes both.
      // Example: curves at 50 and 74.995 with a middle at 60 give offset 10 and span 24.995, and
      // span is positive because the lower curve lies below the middle. A middle exactly on a
      // curve, or below the last one, takes that curve alone.
      const double d = y - sortedCurve(i).depth;
      if (d < 0.0) {
        if (i == 0) {
          state.upper = 0;  // above the first curve: the first curve alone
        } else {
          state.upper = i - 1;
          state.lower = i;
          state.offset = y - sortedCurve(i - 1).depth;
          state.span = sortedCurve(i).depth - sortedCurve(i - 1).depth;
        }
        break;
      }
      if (d == 0.0 || i == count - 1) {
        state.upper = i;
        break;
      }
    }
    // Bounded to the last curve, and to 0 when there are no curves; with no curves every segment
    // keeps upper = -1 and carries no side load.
    from = std::min(i, std::max(count - 1, 0));
    previousDepth = y;
  }

  // The flexibilities, worked out once for the segments of one stiffness.
  flexible_ = std::isfinite(segmentLength_) && segmentLength_ > 0.0 && std::isfinite(sideArea_);
  const SegmentState* previous = nullptr;
  // The loop stops at the first segment whose stiffness is not positive or whose flexibilities are
  // not finite. flexible_ then stays false, and no pieces are made.
  for (int e = 0; e < n && flexible_; ++e) {
    SegmentState& state = segments_[e];
    const double ae = state.stiffness;
    // Consecutive segments of equal stiffness, such as the stem above the bell zone, copy the
    // values before them.
    if (previous && previous->stiffness == ae) {
      state.flexibility = previous->flexibility;
      state.quarterFlexibility = previous->quarterFlexibility;
      state.transferFlexibility = previous->transferFlexibility;
    } else {
      state.flexibility = segmentLength_ / ae;
      state.quarterFlexibility = segmentLength_ / 4.0 / ae;
      // g = sideArea × s / (8 AE), the factor of t in the middle-movement formula of
      // marchOnPieces.
      state.transferFlexibility = sideArea_ * state.quarterFlexibility / 2.0;
    }
    flexible_ = std::isfinite(ae) && ae > 0.0 && std::isfinite(state.flexibility) &&
                std::isfinite(state.quarterFlexibility) && std::isfinite(state.transferFlexibility);
    previous = &state;
  }
}

void LoadTransferSolver::addPieces() {
  const int n = input_.segments;
  // If any segment's pieces cannot be built, onPieces_ ends false and every march runs point by
  // point.
  onPieces_ = flexible_;
  // Room for the most pieces a segment can have (the points of two curves
  // and the two ends), so that the tables are never moved while they grow.
  const size_t reserve = static_cast<size_t>(n) * (2 * kCurvePoints + 1);
  pieceStart_.reserve(reserve);
  intercept_.reserve(reserve);
  slope_.reserve(reserve);
  for (int e = 0; e < n && onPieces_; ++e) onPieces_ = addPieces(segments_[e]);
}

// Writes the segment's transfer t(z) as linear pieces. A flat piece from −∞ holds t[0], each
// interval between points gets one piece, and a flat piece from the last point on matches
// curveValue holding its end values. Returns false for any non-finite value or movements that do
// not strictly increase.
bool LoadTransferSolver::addPieces(SegmentState& state) {
  state.firstPiece = static_cast<int>(intercept_.size());
  state.pieceCount = 0;
  // A segment with no curve gets zero pieces, which marchOnPieces treats as no side load.
  if (state.upper < 0) return true;
  // The points of the segment's load transfer: those of its curve, or of its
  // two curves with the values interpolated in depth.
  constexpr int kMostPoints = 2 * kCurvePoints;
  double z[kMostPoints];
  double t[kMostPoints];
  int count = 0;
  const TzCurve& a = sortedCurve(state.upper);
  if (state.lower < 0) {
    for (int k = 0; k < kCurvePoints; ++k, ++count) {
      z[count] = a.z[k];
      t[count] = a.t[k];
    }
  } else {
    const TzCurve& b = sortedCurve(state.lower);
    const auto between = [&](double ta, double tb) {
      return ta + state.offset * (tb - ta) / state.span;
    };
    // Equal movement arrays: one point list, with the transfer interpolated in depth.
    if (a.z == b.z) {
      for (int k = 0; k < kCurvePoints; ++k, ++count) {
        z[count] = a.z[k];
        t[count] = between(a.t[k], b.t[k]);
      }
    } else {
      // Merges the two movement lists in order, taking a movement found in both only once, and
      // reads both curves at each point. Because x never decreases, both walkers only move
      // forward.
      CurveWalk onA{a}, onB{b};
      int i = 0, j = 0;
      while (i < kCurvePoints || j < kCurvePoints) {
        double x = 0.0;
        if (j == kCurvePoints || (i < kCurvePoints && a.z[i] < b.z[j])) {
          x = a.z[i++];
        } else if (i == kCurvePoints || b.z[j] < a.z[i]) {
          x = b.z[j++];
        } else if (a.z[i] == b.z[j]) {
          x = a.z[i++];
          ++j;
        } else {
          return false;  // a movement that is not a number
        }
        z[count] = x;
        t[count] = between(onA.at(x), onB.at(x));
        ++count;
      }
    }
  }
  for (int k = 0; k < count; ++k) {
    if (!std::isfinite(z[k]) || !std::isfinite(t[k])) return false;
    // Strictly increasing movements keep every piece's slope finite.
    if (k > 0 && !(z[k] > z[k - 1])) return false;
  }
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const auto add = [this](double start, double intercept, double slope) {
    pieceStart_.push_back(start);
    intercept_.push_back(intercept);
    slope_.push_back(slope);
  };
  add(-kInfinity, t[0], 0.0);
  for (int k = 1; k < count; ++k) {
    // A piece starting at z[k-1] gives t = intercept + slope × z. Example: points (0.072, 5.8) and
    // (0.108, 7.2) give a slope of 38.89 and an intercept of 3.0.
    const double slope = (t[k] - t[k - 1]) / (z[k] - z[k - 1]);
    const double intercept = t[k - 1] - slope * z[k - 1];
    if (!std::isfinite(slope) || !std::isfinite(intercept)) return false;
    add(z[k - 1], intercept, slope);
  }
  add(z[count - 1], t[count - 1], 0.0);
  // count − 1 interval pieces plus the two flat ends.
  state.pieceCount = count + 1;
  return true;
}

// Above the bell zone AE is the stem's; within it AE rises linearly to the base's at the tip.
// Example: a 60 in. zone of a 600 in. shaft, middle at 585: 45/60 = 0.75 of the way to the base
// value. A zero bell zone never reaches the division.
double LoadTransferSolver::stiffnessAt(double y) const {
  const double area = kQuarterPi * input_.shaftDiameter * input_.shaftDiameter;
  const double baseArea = kQuarterPi * input_.baseDiameter * input_.baseDiameter;
  const double stem = input_.modulus * area;
  const double bellTop = input_.length - input_.bellZone;
  if (y <= bellTop) return stem;
  const double base = input_.modulus * baseArea;
  return stem + (y - bellTop) * (base - stem) / (input_.length - bellTop);
}

// Reads the curves directly: the upper curve alone, or both curves interpolated by offset / span,
// as the pieces encode them.
double LoadTransferSolver::segmentTransfer(int e, double z) const {
  const SegmentState& state = segments_[e];
  if (state.upper < 0) return 0.0;
  const double ta = curveValue(sortedCurve(state.upper), z);
  if (state.lower < 0) return ta;
  const double tb = curveValue(sortedCurve(state.lower), z);
  return ta + state.offset * (tb - ta) / state.span;
}

MarchResult LoadTransferSolver::march(double tipMovement, double tipLoad, bool ignoreTop,
                                      int maxPasses, std::vector<SegmentRecord>* records) const {
  if (onPieces_) {
    const size_t kept = records ? records->size() : 0;
    MarchResult result;
    // If the piece march gives up, the records it appended are cut back to their count on entry
    // and the march is redone point by point, so callers get a single set of records.
    if (marchOnPieces(tipMovement, tipLoad, ignoreTop, maxPasses, records, result)) return result;
    if (records) records->resize(kept);
  }
  return marchPointByPoint(tipMovement, tipLoad, ignoreTop, maxPasses, records);
}

// For each segment from the tip up, the middle movement solves wm = wb + (2 pb + dp / 2) × s / (4
// AE), with dp = t(wm) × sideArea. On one piece t is linear in wm, so each pass lands on that
// piece's fixed point and the passes only move between pieces.
bool LoadTransferSolver::marchOnPieces(double tipMovement, double tipLoad, bool ignoreTop,
                                       int maxPasses, std::vector<SegmentRecord>* records,
                                       MarchResult& result) const {
  // Without a limit of its own a march gives up here and is made point by point.
  constexpr int kPassLimit = 1000;
  // With maxPasses of 0 or less the point march has no pass limit, so here the march hands over to
  // it after 1000 passes.
  const int limit = maxPasses > 0 ? maxPasses : kPassLimit;
  const double s = segmentLength_;
  double pb = tipLoad;
  double wb = tipMovement;
  SegmentRecord record;
  // Kept across segments, since the middle movement changes little from one segment to the next.
  int k = 0;  // the piece of the last mid movement, where the next search starts
  for (int e = 0; e < input_.segments; ++e) {
    const SegmentState& state = segments_[e];
    const double ae = state.stiffness;
    double t = 0.0, wmNew = 0.0;
    // A segment with no pieces, in the bell zone or above the ignored top carries no side load; t
    // stays 0 and wmNew has a closed form.
    if (state.pieceCount == 0 || state.inBottomZone || (ignoreTop && state.aboveTop)) {
      // No side load: the second pass repeats the first.
      const double pt = pb + t * sideArea_;
      wmNew = wb + ((pb + pt) / 2.0 + pb) * (s / 4.0) / ae;
      // Hands over to the point march exactly where that march would report non-convergence (a
      // one-pass limit) or where the movement is not finite.
      if (!(std::fabs(wmNew - wb) <= 0.00001) && (limit == 1 || !std::isfinite(wmNew)))
        return false;
    } else {
      const double* start = &pieceStart_[state.firstPiece];
      const double* intercept = &intercept_[state.firstPiece];
      const double* slope = &slope_[state.firstPiece];
      const int last = state.pieceCount - 1;
      // wmNew = w0 + g t(wm), t linear on the piece of wm.
      const double w0 = wb + (pb + pb) * state.quarterFlexibility;
      const double g = state.transferFlexibility;
      double wm = wb;
      // The previous segment may have had more pieces.
      k = std::min(k, last);
      // The two whiles move k to the piece holding wm (start[k] ≤ wm < start[k+1]); wmNew is then
      // that piece's formula at wm.
      for (int pass = 1;; ++pass) {
        while (k > 0 && wm < start[k]) --k;
        while (k < last && wm >= start[k + 1]) ++k;
        wmNew = (w0 + g * intercept[k]) + (g * slope[k]) * wm;
        if (std::fabs(wmNew - wm) <= 0.00001) break;
        // Giving up returns false before any result is used; march drops the records already
        // pushed.
        if (pass >= limit) return false;
        wm = wmNew;
      }
      t = intercept[k] + slope[k] * wm;
    }
    const double dp = t * sideArea_;
    const double pt = pb + dp;
    const double pavg = pb + dp / 2.0;
    const double delta = pavg * state.flexibility;
    const double wt = wb + delta;
    // The record holds the depth of the segment's lower end, its loads and movements at both ends,
    // the transfer, the average load and the shortening.
    record = {input_.length - e * s, pb, wb, state.midDepth, t, dp, pavg, delta, wmNew, pt, wt};
    if (records) records->push_back(record);
    pb = pt;
    wb = wt;
  }
  // The head values after the last segment, with the tip values the march began from.
  result.point = {pb, wb, tipLoad, tipMovement};
  result.topSegment = record;
  return true;
}

// Reads the curves at each pass. When maxPasses is above 0 and a segment reaches it, the segment
// keeps its last pass and the result is marked not converged. The march then goes on to the head.
MarchResult LoadTransferSolver::marchPointByPoint(double tipMovement, double tipLoad,
                                                  bool ignoreTop, int maxPasses,
                                                  std::vector<SegmentRecord>* records) const {
  MarchResult result;
  const double s = segmentLength_;
  double pb = tipLoad;
  double wb = tipMovement;
  double wm = wb;
  SegmentRecord record;
  for (int e = 0; e < input_.segments; ++e) {
    const SegmentState& state = segments_[e];
    const double ae = state.stiffness;
    double t = 0.0, dp = 0.0, pt = 0.0, pavg = 0.0, delta = 0.0, wt = 0.0, wmNew = 0.0;
    for (int pass = 1;; ++pass) {
      t = (state.inBottomZone || (ignoreTop && state.aboveTop)) ? 0.0 : segmentTransfer(e, wm);
      dp = t * sideArea_;
      pt = pb + dp;
      pavg = pb + dp / 2.0;
      delta = s * pavg / ae;
      wt = wb + delta;
      wmNew = wb + ((pb + pt) / 2.0 + pb) * (s / 4.0) / ae;
      if (std::fabs(wmNew - wm) <= 0.00001) break;
      if (maxPasses > 0 && pass >= maxPasses) {
        // Only the first non-converged depth is kept.
        if (result.converged) result.stalledDepth = state.midDepth;
        result.converged = false;
        break;
      }
      wm = wmNew;
    }
    record = {input_.length - e * s, pb, wb, state.midDepth, t, dp, pavg, delta, wmNew, pt, wt};
    if (records) records->push_back(record);
    pb = pt;
    wb = wt;
    // The next segment's first middle movement is this segment's head movement.
    wm = wt;
  }
  result.point = {pb, wb, tipLoad, tipMovement};
  result.topSegment = record;
  return result;
}

LoadTransferResult solveMainPass(const LoadTransferSolver& solver) {
  LoadTransferResult result;
  solveMainPass(solver, result);
  return result;
}

// Clears the result, then marches the 15 tip movements with the top zone ignored, each starting
// from the base-curve load at that movement. Records of every segment of every step are appended
// in step order, and each non-converged step adds one note.
void solveMainPass(const LoadTransferSolver& solver, LoadTransferResult& result) {
  result.steps = {};
  result.records.clear();
  result.notes.clear();
  const LoadTransferInput& input = solver.input();
  const std::array<double, kTipSteps> movements = tipMovementSteps(input.shaftDiameter);
  result.records.reserve(static_cast<size_t>(kTipSteps) * input.segments);
  static const char* const kLineNames[] = {"TREND", "UPPER-BOUND", "LOWER-BOUND"};
  for (int k = 0; k < kTipSteps; ++k) {
    const double tipLoad = baseLoad(solver.baseCurve(), movements[k]);
    const MarchResult march =
        solver.march(movements[k], tipLoad, true, kMaxMainPasses, &result.records);
    result.steps[k] = march.point;
    if (!march.converged) {
      result.notes.push_back(blanks(5) + "LOAD TRANSFER NOT CONVERGED IN " +
                             std::to_string(kMaxMainPasses) + " PASSES, " +
                             kLineNames[std::clamp(input.line, 1, 3) - 1] +
                             " LINE, TIP MOVEMENT =" + scientificField(movements[k], 11, 4) +
                             " IN., DEPTH =" + scientificField(march.stalledDepth, 11, 4) + " IN.");
    }
  }
}

// Inverts the 15 steps through 1-based top and tip: the tip movement whose head movement equals
// the settlement, linear between steps. A settlement below step 1 gives 0; one above step 15
// extrapolates along the last two steps.
double tipMovementForSettlement(const std::array<LoadSettlementPoint, kTipSteps>& steps,
                                double settlement) {
  auto top = [&](int k) { return steps[k - 1].topMovement; };
  auto tip = [&](int k) { return steps[k - 1].tipMovement; };
  if (settlement < top(1)) return 0.0;
  if (settlement > top(15)) {
    // Equal head movements of the last two steps give no slope to extend.
    if (top(15) == top(14)) return tip(15);
    return tip(15) + (settlement - top(15)) * (tip(15) - tip(14)) / (top(15) - top(14));
  }
  // j ends at the first step from 2 to 15 whose head movement is at least the settlement.
  int j = 2;
  if (settlement > top(2)) {
    for (j = 3; j < 15 && settlement > top(j); ++j) {
    }
  }
  if (settlement == top(15)) return tip(j);
  if (settlement == top(j)) {
    // A head movement shared by steps j and j + 1 gives the mean of their tip movements.
    if (j < 15 && top(j + 1) == top(j)) return (tip(j) + tip(j + 1)) / 2.0;
    return tip(j);
  }
  // Example: head movements 0.2 and 0.4 with tip movements 0.1 and 0.25, settlement 0.3: 0.1 + 0.1
  // × 0.15 / 0.2 = 0.175.
  return tip(j - 1) + (settlement - top(j - 1)) * (tip(j) - tip(j - 1)) / (top(j) - top(j - 1));
}

}  // namespace kelda::settlement
