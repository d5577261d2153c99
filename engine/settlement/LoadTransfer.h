#pragma once

// Load-transfer analysis of one drilled shaft on one load-settlement line.
//
// The shaft is cut into N segments; a sequence of 15 tip movements is imposed
// and, for each, the solver works upward from the tip: every segment carries
// the unit load transfer of its t-z curve at its mid movement and shortens
// elastically, and the base follows its q-w curve. Each tip movement yields one
// point of the load-settlement curve. Units: inches, pounds, psi.

#include <array>
#include <string>
#include <vector>

#include "settlement/Curves.h"
#include "settlement/StrengthProfile.h"

namespace kelda::settlement {

// A soil layer as the load-transfer analysis receives it: depths in inches.
struct ShaftLayer {
  double top = 0.0;
  double bottom = 0.0;
  int soilCode = 0;
};

struct LoadTransferInput {
  int line = kTrendLine;
  double length = 0.0;                     // L, inches
  double shaftDiameter = 0.0;              // D, inches
  double baseDiameter = 0.0;               // Db, inches (D for a straight shaft)
  double modulus = 0.0;                    // E of the shaft concrete, psi
  int segments = 1;                        // N
  double bellZone = 0.0;                   // zone above the base without side resistance, inches
  double topIgnored = 0.0;                 // ignored top portion, inches
  std::vector<ShaftLayer> layers;          // first layer down to the tip layer
  std::vector<ProfilePoint> layerProfile;  // top and bottom of every layer
  std::vector<ProfilePoint> fineProfile;   // one point per computed length
  double ultimateBaseLoad = 0.0;           // lb
};

// Error codes of a call.
enum LoadTransferError : int {
  kNoError = 0,
  kBeyondStrengthCurve = 2,  // a t-z depth lies below the layer profile
  kTipBeyondStrengthCurve = 4,
};

using kelda::LoadSettlementCurve;
using kelda::LoadSettlementPoint;  // head load and movement, tip load and movement
using kelda::SegmentRecord;        // the converged state of one segment

// Result of one march up the shaft.
struct MarchResult {
  LoadSettlementPoint point;
  SegmentRecord topSegment;
  bool converged = true;      // false when some segment hit the pass limit
  double stalledDepth = 0.0;  // mid depth of the first segment that did
};

// The layers as the curves see them: a layer thinner than 1e-12 inch is given
// a thickness of 0.1 inch, and every layer after the first starts at the
// bottom of the layer above it.
std::vector<ShaftLayer> curveLayers(const std::vector<ShaftLayer>& layers);

// Builds the regular t-z curves: five per layer at the top (12.01 inches below
// the top for all but the first layer), quarter, middle, three-quarter depth and
// 0.01 inch above the bottom, with fMax from the layer profile (range checked)
// replaced by the fine profile for all but the last curve. On a range failure
// returns kBeyondStrengthCurve and sets *failedDepth; the curves built so far
// are kept.
int placeTzCurves(const LoadTransferInput& input, std::vector<TzCurve>& curves,
                  double* failedDepth);

// fMax at depth x for a curve; `keepLayerValue` skips the fine profile.
int sideResistanceAt(const std::vector<ProfilePoint>& layerProfile,
                     const std::vector<ProfilePoint>& fineProfile, double x, bool keepLayerValue,
                     double* fMax);
// The same with a cursor in each profile.
int sideResistanceAt(const std::vector<ProfilePoint>& layerProfile,
                     const std::vector<ProfilePoint>& fineProfile, double x, bool keepLayerValue,
                     ProfileCursor& layerCursor, ProfileCursor& fineCursor, double* fMax);

class LoadTransferSolver {
 public:
  // Builds the curves, the base curve and the per-segment look-up state.
  explicit LoadTransferSolver(const LoadTransferInput& input);
  // The same shaft on another line: what does not depend on the line (the
  // places and fMax of the curves, their order, the segments between them,
  // an error of the placement or of the tip) is taken from `other`; the load
  // transfers of the curves, the base curve and the pieces are built for
  // `line`. Equals the solver built from other.input() with that line.
  LoadTransferSolver(const LoadTransferSolver& other, int line);

  int error() const { return error_; }
  double errorDepth() const { return errorDepth_; }
  bool baseCurveBuilt() const { return baseBuilt_; }
  const LoadTransferInput& input() const { return input_; }
  const std::vector<TzCurve>& curves() const { return curves_; }
  const QwCurve& baseCurve() const { return base_; }
  double segmentLength() const { return segmentLength_; }

  // Marches up the shaft from a tip at `tipMovement` carrying `tipLoad`.
  // Segments whose middle lies in the bottom zone (deeper than L - bellZone)
  // carry no side load; `ignoreTop` leaves segments above the ignored top
  // portion without side load as well; `maxPasses` (0: no limit) bounds the
  // passes of one segment. When `records` is given, one record per segment
  // from the tip is appended.
  //
  // Each segment's load transfer is linear in the mid movement between the
  // points of its two curves, so a pass is one multiplication and one
  // addition on the segment's precomputed pieces; the values agree with
  // marchPointByPoint to within rounding. A march in which some segment does
  // not converge, or any value is not finite, is made again point by point,
  // so that its notes and values are those of the listed curves.
  MarchResult march(double tipMovement, double tipLoad, bool ignoreTop, int maxPasses,
                    std::vector<SegmentRecord>* records) const;

  // The same march with the load transfer interpolated on the curves as
  // listed in every pass (segmentTransfer) and the movements divided by the
  // stiffness: the reference of march.
  MarchResult marchPointByPoint(double tipMovement, double tipLoad, bool ignoreTop, int maxPasses,
                                std::vector<SegmentRecord>* records) const;

  // Unit load transfer at the middle of segment e (0 from the tip) and
  // movement z.
  double segmentTransfer(int e, double z) const;

 private:
  struct SegmentState {
    double midDepth;
    double stiffness;   // AE at the middle
    int upper;          // index into order_ of the shallower curve (or the only one)
    int lower;          // -1 when one curve alone applies
    double offset;      // midDepth - depth(upper)
    double span;        // depth(lower) - depth(upper)
    bool aboveTop;      // middle above the ignored top portion
    bool inBottomZone;  // middle deeper than L - bellZone: no side load
    // The load transfer as pieces t = intercept + slope * z, piece k for
    // pieceStart[k] <= z < pieceStart[k + 1]; none when the segment has no
    // curve.
    int firstPiece;
    int pieceCount;
    // Shortening under the average load: pavg * s / AE; mid movement of a
    // pass: wb + (2 pb + t * side area / 2) * s / 4 / AE.
    double flexibility;          // s / AE
    double quarterFlexibility;   // s / 4 / AE
    double transferFlexibility;  // side area * s / 8 / AE
  };

  double stiffnessAt(double y) const;
  const TzCurve& sortedCurve(int i) const { return curves_[order_[i]]; }
  // The segments' places between the curves and their flexibilities.
  void placeSegments();
  // The pieces of every segment (and whether march works on them).
  void addPieces();
  // Appends the pieces of the segment's load transfer; false when its curves
  // do not allow them (movements not increasing, values not finite).
  bool addPieces(SegmentState& state);
  bool marchOnPieces(double tipMovement, double tipLoad, bool ignoreTop, int maxPasses,
                     std::vector<SegmentRecord>* records, MarchResult& result) const;

  LoadTransferInput input_;
  int error_ = kNoError;
  double errorDepth_ = 0.0;
  bool baseBuilt_ = false;
  std::vector<TzCurve> curves_;
  std::vector<int> order_;  // curve indices by depth; equal depths keep table order
  QwCurve base_;
  double segmentLength_ = 0.0;
  double sideArea_ = 0.0;
  std::vector<SegmentState> segments_;
  bool flexible_ = false;  // every segment's flexibilities are finite
  bool onPieces_ = false;  // march works on the pieces
  // Per piece of every segment: the movement where it starts (minus infinity
  // for the first; a piece ends where the next one starts, the last one at
  // infinity), and t = intercept + slope * z on it.
  std::vector<double> pieceStart_;
  std::vector<double> intercept_;
  std::vector<double> slope_;
};

// The main pass: 15 tip movements, unbounded passes but stopped after
// kMaxMainPasses with a note. Result of one line.
struct LoadTransferResult {
  std::array<LoadSettlementPoint, kTipSteps> steps{};
  std::vector<SegmentRecord> records;  // kTipSteps blocks of N records, tip first
  std::vector<std::string> notes;      // runtime-file lines
};

inline constexpr int kMaxMainPasses = 100;
inline constexpr int kMaxChartPasses = 100;

LoadTransferResult solveMainPass(const LoadTransferSolver& solver);
// The same into `result`, whose room is reused.
void solveMainPass(const LoadTransferSolver& solver, LoadTransferResult& result);

// Tip movement (report units) that matches a defined head settlement, from the
// 15 pairs of head and tip movement of the trend line (report units).
double tipMovementForSettlement(const std::array<LoadSettlementPoint, kTipSteps>& steps,
                                double settlement);

}  // namespace kelda::settlement
