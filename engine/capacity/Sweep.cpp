#include "capacity/Sweep.h"

#include <algorithm>
#include <cmath>

#include "capacity/Cohesionless.h"
#include "capacity/Cohesive.h"
#include "capacity/DiameterCases.h"
#include "capacity/IntermediateRock.h"
#include "capacity/Profile.h"
#include "capacity/SoilModel.h"
#include "capacity/StrongRock.h"
#include "run/Format.h"
#include "run/ValueLimits.h"
#include "settlement/Settlement.h"

namespace kelda {

namespace {

// Buoyancy of the stem below the water table, tons per ft per sq ft of D^2.
constexpr double kBuoyancyPerFoot = 0.02450448;
// Below a stem of 1 ft the base takes the first step of the zone below it.
constexpr double kAveragingDiameter = 1.0;
constexpr int kMaxLengthCases = 100;
constexpr double kDeepestProfile = 1e6;

// What the stepping stores under a storage index (the length L of the shaft
// whose side resistance ends at the step).
struct StoredStep {
  bool stored = false;
  double side = 0.0;      // running side resistance, tons
  double lrfdSide = 0.0;  // running factored side resistance, tons
  double unitSide = 0.0;  // tons/sq ft
  double base = 0.0;      // tons
  bool rock = false;      // at or below the first strong-rock step of the run
};

bool usesUnitWeight(int code) {
  return code == kSand || code == kClay || code == kClayShale || code == kDecomposedRock;
}

// A note of the case from fixed lines.
Note caseNote(NoteKind kind, unsigned targets, std::vector<std::string> lines) {
  Note note;
  note.kind = kind;
  note.targets = targets;
  note.lines = std::move(lines);
  return note;
}

}  // namespace

ShaftGeometry caseGeometry(const Problem& p, double stem) {
  ShaftGeometry g;
  g.stemDiameter = stem;
  g.baseDiameter = stem;
  if (p.RATIO != 0.0) {
    g.baseDiameter = stem * p.RATIO;
    g.toeHeight = stem <= 3.52 ? 0.25 : 0.5;
    // The bell flares at BELANGL from the vertical, up to 90 degrees (where
    // 90 / 57.29 rad lies just past a right angle and the flare adds a hair
    // less than nothing). An angle of 0 or less, or beyond 90, has no flare of
    // its own (tan 0 would divide by zero): the bell is the toe alone.
    const bool flared = p.BELANGL > 0.0 && p.BELANGL <= 90.0;
    const double flare =
        flared ? (g.baseDiameter - stem) / (2.0 * std::tan(p.BELANGL / kDegreesPerRadian)) : 0.0;
    g.bellHeight = flare + g.toeHeight;
  }
  g.baseArea = kPi / 4.0 * g.baseDiameter * g.baseDiameter;
  g.steelArea = 0.36 * kPi * stem * stem;
  if (p.RATIO != 0.0) {
    const double d = stem;
    const double db = g.baseDiameter;
    g.bellVolume = (g.baseArea * g.toeHeight + kPi / 3.0 * (g.bellHeight - g.toeHeight) *
                                                   (d * d / 4.0 + db * db / 4.0 + d * db / 4.0)) /
                   kCubicFeetPerCubicYard;
  }
  return g;
}

namespace {

class CapacitySweep {
 public:
  CapacitySweep(const Problem& problem, Results& results, const AnalysisOptions& options)
      : p_(problem),
        results_(results),
        options_(options),
        settlement_(results.cases, options.curvesOfEveryCase),
        sand_(state_),
        gravellySand_(state_, false),
        gravel_(state_, true),
        clay_(state_, false),
        shale_(state_, true),
        rockSideOrEnd_(state_, true),
        rock_(state_, false),
        decomposed_(state_),
        weak_(state_) {}

  void run();

 private:
  SoilModel* modelFor(int code);
  int runCase();
  void stepProfile(const ShaftGeometry& g);
  void storeStep(int index, const StoredStep& step);
  const StoredStep& storedAt(int index) const;
  void setZone(int n);
  double zoneBase(int start) const;
  CapacityRow lengthRow(int length, const ShaftGeometry& g);
  // The first layer whose bottom is deeper than the length, searched from
  // layer `from` on (lengths only grow within a case).
  int tipLayerOf(double length, int from = 0) const;
  int loadSettlement(const ShaftGeometry& g);
  SettlementCase settlementCase(const ShaftGeometry& g, const CapacityRow& row, int tip);
  bool lastDiameterOfLengthCase() const;
  CaseResult& current() { return results_.cases.back(); }

  Problem p_;  // the sweep's own copy: it rounds the layer depths per case
  Results& results_;
  AnalysisOptions options_;
  SettlementRun settlement_;
  CapacityState state_;
  SandModel sand_;
  GravelModel gravellySand_;
  GravelModel gravel_;
  CohesiveModel clay_;
  CohesiveModel shale_;
  StrongRockModel rockSideOrEnd_;
  StrongRockModel rock_;
  DecomposedRockModel decomposed_;
  WeakRockModel weak_;

  // Run-wide.
  double diameterStep_ = 0.5;
  int diameterCount_ = 1;
  int caseNumber_ = 0;
  bool rockReached_ = false;
  double sideAboveWeakRock_ = 0.0;
  EfficientShaft best_;

  // The current case.
  int lengthCase_ = 1;
  int diameterCase_ = 1;
  double stem_ = 0.0;
  double designDepth_ = 0.0;
  StressTable stress_{{}, 0.0};
  std::vector<StoredStep> steps_;
  int lastIndex_ = -1;
  std::vector<double> zoneWeights_;
  double zoneWeightSum_ = 0.0;
  int tipHint_ = 0;
  // Per layer: whether it had a step, and the unit side resistance of its
  // first and last step (tons/sq ft).
  std::vector<int> layerSteps_;
  std::vector<double> firstStepSide_;
  std::vector<double> lastStepSide_;
  // Per layer: the running side resistance after its last step (tons), or
  // the total reached above it when it had no step. A step belongs to the
  // layer whose parameters computed it, also when it ends below the layer's
  // bottom (the steps run from a fractional ignored top portion).
  std::vector<double> sideAtLayerEnd_;
  // The case's last step: its layer position, depth and effective stress.
  double lastPosition_ = 0.0;
  double lastDepth_ = 0.0;
  double lastStress_ = 0.0;
};

SoilModel* CapacitySweep::modelFor(int code) {
  switch (code) {
    case kSand:
      return &sand_;
    case kClay:
      return &clay_;
    case kClayShale:
      return &shale_;
    case kStrongRock:
      return &rockSideOrEnd_;
    case kDecomposedRock:
      return &decomposed_;
    case kWeakRock:
      return &weak_;
    case kStrongRockSideAndEnd:
      return &rock_;
    case kGravellySand:
      return &gravellySand_;
    case kGravel:
      return &gravel_;
    default:
      return nullptr;
  }
}

void CapacitySweep::run() {
  const bool charts = p_.IChart > 0;
  diameterStep_ = diameterStep(charts, p_.DIAMINCR);
  diameterCount_ = wholePart((p_.DIALIM - p_.DSTART) / diameterStep_ + 0.001) + 1;
  results_.diameterCaseCount = diameterCount_;
  state_.layers = &p_.layers;
  state_.stress = &stress_;
  state_.profileLacksNc = std::any_of(p_.layers.begin(), p_.layers.end(),
                                      [](const SoilLayer& l) { return !l.isClayType(); });

  stem_ = p_.DSTART;
  designDepth_ = p_.PD;
  int result = 0;
  while (true) {
    if (lengthCase_ > kMaxLengthCases || (charts && diameterCase_ > kMaxChartDiameters)) break;
    result = runCase();
    if (result != 0) break;
    if (anotherDiameterCase(stem_, diameterStep_, p_.DIALIM)) {
      stem_ += diameterStep_;
      ++diameterCase_;
      continue;
    }
    if (!(p_.IPENT > 0 || charts)) break;
    designDepth_ -= p_.PDINCR;
    stem_ = p_.DSTART;
    diameterCase_ = 1;
    if (!(designDepth_ > p_.PDMIN - 0.02) || !(p_.PDINCR > 0.0)) break;
    ++lengthCase_;
  }
  results_.mostEfficient = best_;
  results_.code = result;
  // The listing of the last load-transfer call stands unless the soil ran out.
  if (result != kNeedAnotherSoilLayer) results_.lastLoadTransfer = settlement_.lastCall();
  if (result != 0) return;

  if (state_.weakCode4RockMet) {
    results_.notes.push_back(caseNote(
        NoteKind::kWeakStrongRock, kToReport,
        {"", "", blanks(5) + "ROCK WITH COMPRESSIVE STRENGTH LESS THAN 1000 PSI (6894 kPA)",
         blanks(5) + "IF THE SETTLEMENT IS LESS THAN 0.4 IN. (10 mm), THE LOAD IS",
         blanks(5) + "CARRIED ENTIRELY IN SIDE RESISTANCE.  IF THE SETTLEMENT IS",
         blanks(5) + "GREATER THAN 0.4 IN. (10 MM), THE LOAD IS CARRIED ENTIRELY",
         blanks(5) + "IN END BEARING."}));
  }
  if (options_.loadSettlement && charts) results_.designChart = settlement_.designChart(p_);
  results_.completed = true;
}

void CapacitySweep::storeStep(int index, const StoredStep& step) {
  if (index < 0) return;
  if (index >= static_cast<int>(steps_.size())) steps_.resize(index + 1);
  steps_[index] = step;
  steps_[index].stored = true;
  lastIndex_ = index;
}

const StoredStep& CapacitySweep::storedAt(int index) const {
  static const StoredStep kNone;
  // A length between stored steps carries the step above it.
  for (int i = std::min(index, static_cast<int>(steps_.size()) - 1); i >= 0; --i) {
    if (steps_[i].stored) return steps_[i];
  }
  return kNone;
}

void CapacitySweep::stepProfile(const ShaftGeometry& g) {
  steps_.assign(steps_.size(), StoredStep{});
  lastIndex_ = -1;
  layerSteps_.assign(p_.layers.size(), 0);
  firstStepSide_.assign(p_.layers.size(), 0.0);
  lastStepSide_.assign(p_.layers.size(), 0.0);
  sideAtLayerEnd_.assign(p_.layers.size(), 0.0);
  const double offset = p_.BS + g.bellHeight;
  double running = 0.0;
  double runningLrfd = 0.0;
  for (int k = 0; k < static_cast<int>(p_.layers.size()); ++k) {
    const SoilLayer& layer = p_.layers[k];
    sideAtLayerEnd_[k] = running;
    if (!(layer.bottom > p_.TOPLENG)) continue;
    const double start = std::max(layer.top, p_.TOPLENG);
    // Absurd depths are bounded: a profile has at most a few thousand feet.
    const int count = wholePart(std::min(layer.bottom, kDeepestProfile)) -
                      wholePart(std::min(start, kDeepestProfile));
    SoilModel* model = modelFor(layer.code);
    const double thickness = layer.bottom - layer.top;
    const double maxSide = psfToTsf(layer.maxSideResistance);
    const double maxEnd = psfToTsf(layer.maxEndBearing);
    // The geomaterial routines take the current length: the design depth, or,
    // while the length is sought, the middle of the layer below the ignored top.
    state_.shaft.shaftLength =
        p_.METHOD == 2 ? designDepth_ : (layer.top + layer.bottom) / 2.0 + p_.TOPLENG;
    for (int i = 1; i <= count; ++i) {
      DepthStep step;
      step.layerIndex = k;
      step.layer = &layer;
      step.depth = start + i;
      step.position = step.depth - layer.top;
      step.fraction = thickness > 0.0 ? step.position / thickness : 0.0;
      step.effectiveStress = stress_.at(step.depth);
      step.shaftLength = step.depth + offset;
      if (usesUnitWeight(layer.code) && step.at(layer.unitWeight) < 50.0) {
        addMessageBlock(state_.notes, NoteKind::kUnitWeightMissing, kToRuntime,
                        {"*********************ERROR**********************",
                         "PLEASE INPUT THE TOTAL UNIT WEIGHT FOR THE SOIL.  THE PROGRAM",
                         "WILL CONSIDER THE SUBMERGED UNIT WEIGHT INTERNALLY IF THE SOIL",
                         "IS BELOW THE WATER TABLE WHICH SHOULD BE ENTERED BY THE USER"});
      }
      double unitSide = 0.0;
      double base = 0.0;
      double perimeter = kPi * stem_;
      if (model) {
        // A step that ends below its layer's bottom takes the layer's values
        // there, continued past the bottom; where that turns a value to the
        // wrong sign the layer resists nothing, rather than pulling.
        unitSide = std::max(model->unitSideResistance(step), 0.0);
        if (maxSide > 5e-8) unitSide = std::min(unitSide, maxSide);
        perimeter = model->perimeter(step);
        base = model->baseResistance(step);
        const double area = state_.shaft.baseArea;
        base = maxEnd < -1e-6 ? -maxEnd * area : std::min(base, area * maxEnd);
        if (p_.KCYCL == 2) base = 0.0;
      }
      const double side = unitSide * perimeter;
      running += side;
      runningLrfd += side * layer.lrfdSideFactor;
      if (layer.isStrongRock()) rockReached_ = true;
      if (layer.code == kWeakRock && sideAboveWeakRock_ < 1e-5) sideAboveWeakRock_ = running;

      StoredStep stored;
      stored.side = running;
      stored.lrfdSide = runningLrfd;
      stored.unitSide = unitSide;
      stored.base = base;
      stored.rock = rockReached_;
      const double index = std::floor(step.shaftLength + 0.5);
      if (index >= 0.0 && index < 2.0 * kDeepestProfile) storeStep(static_cast<int>(index), stored);

      if (!layerSteps_[k]) firstStepSide_[k] = unitSide;
      ++layerSteps_[k];
      lastStepSide_[k] = unitSide;
      sideAtLayerEnd_[k] = running;
      lastPosition_ = step.position;
      lastDepth_ = step.depth;
      lastStress_ = step.effectiveStress;
    }
  }
}

void CapacitySweep::setZone(int n) {
  // Weights rise from 0 at the base to 0.6 at one diameter below it and fall
  // to 0.4 at two diameters.
  zoneWeights_.assign(std::max(n, 0), 0.0);
  zoneWeightSum_ = 0.0;
  for (int k = 0; k < n; ++k) {
    const double x = static_cast<double>(k) / n;
    zoneWeights_[k] = x <= 0.5 ? 1.2 * x : 0.4 * (2.0 - x);
    zoneWeightSum_ += zoneWeights_[k];
  }
}

double CapacitySweep::zoneBase(int start) const {
  const StoredStep& first = storedAt(start);
  if (stem_ < kAveragingDiameter || !(zoneWeightSum_ > 0.0)) return first.base;
  const bool soilBase = !first.rock;
  double lastSoil = first.base;
  double weighted = 0.0;
  for (size_t k = 0; k < zoneWeights_.size(); ++k) {
    const StoredStep& step = storedAt(start + static_cast<int>(k));
    double q = step.base;
    // Below a soil base, rock steps count with the last soil value above them.
    if (soilBase) {
      if (step.rock) {
        q = lastSoil;
      } else {
        lastSoil = step.base;
      }
    }
    weighted += zoneWeights_[k] * q;
  }
  return weighted / zoneWeightSum_;
}

int CapacitySweep::tipLayerOf(double length, int from) const {
  for (int k = std::max(from, 0); k < static_cast<int>(p_.layers.size()); ++k) {
    if (p_.layers[k].bottom > length) return k;
  }
  return static_cast<int>(p_.layers.size()) - 1;
}

CapacityRow CapacitySweep::lengthRow(int length, const ShaftGeometry& g) {
  const int shift = wholePart(p_.BS + g.bellHeight);
  const StoredStep& at = storedAt(length);
  CapacityRow row;
  row.length = length;
  row.volume =
      (length - g.bellHeight) * kPi / 4.0 * stem_ * stem_ / kCubicFeetPerCubicYard + g.bellVolume;
  row.side = at.side;
  row.lrfdSide = at.lrfdSide;
  row.unitSide = at.unitSide;
  const double fsb = safetyFactor(p_.FSB);
  const double fst = safetyFactor(p_.FST);
  if (p_.KCYCL == 2) {
    const double submerged = std::max(0.0, length - p_.WTD);
    row.base = poundsToTons(row.volume * kConcretePerCubicYard) -
               kBuoyancyPerFoot * stem_ * stem_ * submerged;
    row.lrfdBase = row.base;
  } else {
    row.base = zoneBase(length + shift + 1);
    const int tip = tipHint_ = tipLayerOf(length, tipHint_);
    row.lrfdBase = tip >= 0 ? row.base * p_.layers[tip].lrfdTipFactor : row.base;
  }
  row.total = row.side + row.base;
  row.allowableBase = row.side + row.base / fsb;
  row.allowable = row.side / fst + row.base / fsb;
  row.sideOverSafetyFactor = row.side / fst;
  row.baseOverSafetyFactor = p_.KCYCL == 2 ? row.base : row.base / fsb;
  row.perVolume = row.volume > 0.0 ? row.total / row.volume : 0.0;
  row.lrfdTotal = row.lrfdSide + row.lrfdBase;
  return row;
}

bool CapacitySweep::lastDiameterOfLengthCase() const {
  return !anotherDiameterCase(stem_, diameterStep_, p_.DIALIM);
}

int CapacitySweep::runCase() {
  ++caseNumber_;
  const ShaftGeometry g = caseGeometry(p_, stem_);
  CaseResult& c = results_.cases.emplace_back();
  c.number = caseNumber_;
  c.lengthCase = lengthCase_;
  c.diameterCase = diameterCase_;
  c.designDepth = designDepth_;
  c.shaft = g;
  c.ignoredBottomShown = p_.BS;
  roundLayerDepths(p_);
  c.ignoredBottom = p_.BS;
  if (p_.KCYCL == 2) p_.FSB = 1.0;

  // The case's shaft for the soil models.
  ShaftCase& shaft = state_.shaft;
  shaft = ShaftCase{};
  shaft.stemDiameter = stem_;
  shaft.baseDiameter = g.baseDiameter;
  shaft.bellHeight = g.bellHeight;
  shaft.baseArea = g.baseArea;
  shaft.bellRatio = p_.RATIO;
  shaft.minDiameter = p_.DSTART;
  shaft.socketRatio = p_.DSTART > 0.0 ? stem_ / p_.DSTART : 1.0;
  shaft.concreteModulus = concreteModulusTsf(p_);
  shaft.waterTableDepth = p_.WTD;
  shaft.uplift = p_.KCYCL == 2;
  shaft.upliftFactor = p_.RCYCL;
  shaft.reduceSandBase = p_.IMOD == 1;
  shaft.siUnits = p_.isSI();
  state_.strongRockSocket = 0.0;
  state_.lastNc = 0.0;
  state_.notes = &c.notes;
  weak_.accumulators() = WeakRockAccumulators{};
  // Rounding again changes nothing: the stress table of the first case holds.
  if (caseNumber_ == 1) stress_ = StressTable(p_.layers, p_.WTD);

  stepProfile(g);
  c.strongRockSocket = state_.strongRockSocket;

  // Lengths: from one foot below the ignored portions down to where two base
  // diameters (two socket diameters below strong rock) remain below the base.
  const double ignored = p_.BS + g.bellHeight;
  const int shift = wholePart(ignored);
  const int shortest = wholePart(std::floor(ignored + p_.TOPLENG + 0.5)) + 1;
  const double zoneDiameter =
      state_.strongRockSocket > 0.0 ? state_.strongRockSocket : g.baseDiameter;
  const int zone = wholePart(2.0 * zoneDiameter);
  const int longest = lastIndex_ - shift - zone - 1;
  if (longest < 0) {
    c.notes.push_back(
        caseNote(NoteKind::kNoLengthFits, kToRuntime,
                 {blanks(7) + "INCREASE THE SOIL DEPTH TO GIVE ENOUGH LENGTH FOR",
                  blanks(7) + "COMPUTING THE BASE RESISTANCE- AT LEAST TWO DIAMETER"}));
  }
  std::vector<CapacityRow>& rows = c.rows;
  setZone(zone);
  tipHint_ = 0;
  bool reached = false;
  for (int length = shortest; length <= longest; ++length) {
    rows.push_back(lengthRow(length, g));
    const CapacityRow& row = rows.back();
    if (p_.METHOD == 1 && row.allowable > p_.LPD) {
      reached = true;
      break;
    }
    if (p_.METHOD == 2 && length >= designDepth_ - 1e-9) break;
  }
  c.designLoadReached = reached;
  if ((p_.METHOD == 1 && !reached) || rows.empty()) {
    c.notes.push_back(caseNote(NoteKind::kNeedAnotherSoilLayer, kToConsole | kToRuntime | kToReport,
                               {"", "   *********** NEED ANOTHER SOIL LAYER ************"}));
    return kNeedAnotherSoilLayer;
  }
  c.designLength = rows.back().length;

  return loadSettlement(g);
}

SettlementCase CapacitySweep::settlementCase(const ShaftGeometry& g, const CapacityRow& row,
                                             int tip) {
  SettlementCase c;
  c.diameterIndex = diameterCase_;
  c.lengthIndex = lengthCase_;
  c.diameter = stem_;
  c.baseDiameter = g.baseDiameter;
  c.bottomZone = g.bellHeight + p_.BS;
  c.length = row.length;
  c.baseResistance = p_.KCYCL == 2 ? 0.0 : row.base;
  c.sideResistance = row.side;
  for (const CapacityRow& r : current().rows) {
    c.rowLengths.push_back(r.length);
    c.rowUnitSide.push_back(r.unitSide);
  }
  for (int k = 0; k <= tip; ++k) {
    const SoilLayer& layer = p_.layers[k];
    SettlementLayer l;
    l.code = layer.code;
    l.top = layer.top;
    l.bottom = layer.bottom;
    l.firstStepSide = layerSteps_[k] ? firstStepSide_[k] : 0.0;
    l.lastStepSide = layerSteps_[k] ? lastStepSide_[k] : 0.0;
    // The side resistance at the tip is QS of the design length, which ends
    // above the ignored bottom portion and the bell; no layer above counts more.
    l.cumulativeSide = k == tip ? row.side : std::min(sideAtLayerEnd_[k], row.side);
    c.layers.push_back(l);
  }
  c.socketRatio = state_.shaft.socketRatio;
  c.sweepPosition = lastPosition_;
  c.sweepDepth = lastDepth_;
  c.sweepStress = lastStress_;
  c.sideAboveWeakSocket = sideAboveWeakRock_;
  if (p_.layers[tip].code == kWeakRock) {
    // The weak-rock quantities at the tip, with the socket of the position the
    // sweep left, counted into the case's accumulators at every call.
    const double length = row.length;
    const double position = lastPosition_;
    c.weakRockAtTip = [this, tip, length, position]() {
      const WeakRockSocket socket = weakRockTipSocket(p_.layers, position, length);
      GeomaterialStep step;
      step.layers = &p_.layers;
      step.layerIndex = tip;
      step.position = length - p_.layers[tip].top;
      step.shaftLength = length;
      step.minDiameter = p_.DSTART;
      step.socketRatio = state_.shaft.socketRatio;
      step.depth = length;
      step.waterTableDepth = p_.WTD;
      step.concreteModulus = state_.shaft.concreteModulus;
      step.siUnits = p_.isSI();
      const double zc = std::min(40.0, length - socket.length / 2.0);
      const WeakRockState s = evaluateWeakRock(step, socket.length, zc, weak_.accumulators());
      settlement::WeakRockSocketState out;
      out.socketDiameter = s.socketDiameter;
      out.socketLength = socket.length;
      out.rockStrength = s.rockStrength;
      out.reducedSide = s.reducedStrength;
      out.massModulus = s.massModulus;
      out.n = s.n;
      out.omega = s.omega;
      out.gamma = s.gamma;
      out.baseFactor = weakRockBaseFactor(s, socket.length);
      return out;
    };
  }
  return c;
}

int CapacitySweep::loadSettlement(const ShaftGeometry& g) {
  CaseResult& c = current();
  const CapacityRow& row = c.rows.back();
  const int tip = tipLayerOf(row.length);
  if (tip < 0) return 0;
  c.tipLayer = tip;
  c.tipCode = p_.layers[tip].code;
  SettlementOutcome outcome;
  outcome.baseDiameter = g.baseDiameter;
  if (options_.loadSettlement) {
    outcome = settlement_.analyse(p_, settlementCase(g, row, tip));
    if (outcome.result > 0) return outcome.result;
  }
  c.settlementBaseDiameter = outcome.baseDiameter;

  // The most efficient shaft: the largest capacity per volume, the earlier
  // case on a tie.
  if (row.perVolume > best_.perVolume) {
    best_.stemDiameter = stem_;
    best_.baseDiameter =
        outcome.rockBase && outcome.baseDiameter > 0.0 ? outcome.baseDiameter : g.baseDiameter;
    best_.length = row.length;
    best_.volume = row.volume;
    best_.total = row.total;
    best_.perVolume = row.perVolume;
  }
  c.mostEfficientSoFar = best_;
  c.lastDiameterOfLengthCase = lastDiameterOfLengthCase();
  c.completed = true;
  if (p_.METHOD == 2 && row.length < designDepth_ - 1e-9) {
    c.notes.push_back(caseNote(NoteKind::kDesignDepthBeyondLengths, kToConsole,
                               {"", "", " NOTE: Please add at least 2-diameter depth to the ",
                                "       soil profile for program to compute the tip",
                                "       resistance at the proposed shaft length."}));
  }
  return 0;
}

}  // namespace

void runCapacitySweep(const Problem& problem, Results& results, const AnalysisOptions& options) {
  CapacitySweep sweep(problem, results, options);
  sweep.run();
}

}  // namespace kelda
