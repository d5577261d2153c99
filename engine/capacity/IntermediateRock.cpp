/*
 * Computes the unit side and base resistance of decomposed rock and weak rock. geomaterialStep
 * copies a capacity depth step and the shaft case into a GeomaterialStep. decomposedRockResistance
 * derives a friction angle and overconsolidation from the blow count and effective stress.
 * weakRockResistance locates the socket, evaluates the table look-ups through evaluateWeakRock,
 * then derives stiffness, mobilised side and base resistance and adds warnings. Both model classes
 * compute side and base in unitSideResistance and cache them in last_, so baseResistance returns
 * the result of the latest side call. WeakRockModel's accumulators persist between calls.
 */
#include "capacity/IntermediateRock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "run/Format.h"

namespace kelda {

namespace {

constexpr double kPa = kGeomaterialAtmosphere;
// Dividing by tan 30 degrees makes the smooth-interface strength scale as tan(interface angle) /
// tan 30, which equals 1 at 30 degrees.
constexpr double kTan30 = 0.5773518681526184;
// 0.2 atmosphere, lb/sq ft.
constexpr double kFifthAtmosphere = 423.14;

// Index i of the bracket [x[i], x[i+1]] holding v and the fraction within it;
// outside the table the end value holds.
struct Bracket {
  size_t index;
  double fraction;
};

// Expects at least two ascending entries. Outside the table the index and fraction are clamped to
// the end bracket. For example, x = {20, 50, 70, 100} and v = 60 give index 1 and fraction 0.5.
Bracket bracket(std::span<const double> x, double v) {
  if (v <= x.front()) return {0, 0.0};
  if (v >= x.back()) return {x.size() - 2, 1.0};
  size_t i = 0;
  while (v > x[i + 1]) ++i;
  return {i, (v - x[i]) / (x[i + 1] - x[i])};
}

double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

double interpolate(std::span<const double> x, std::span<const double> y, double v) {
  const Bracket b = bracket(x, v);
  return lerp(y[b.index], y[b.index + 1], b.fraction);
}

// Linear in each direction over a table of rows (values[row][column]).
template <size_t R, size_t C>
double interpolate2(const std::array<double, R>& rows, const std::array<double, C>& columns,
                    const std::array<std::array<double, C>, R>& values, double row, double column) {
  // First interpolates along the column in each of the two bracketing rows, then interpolates
  // between those rows.
  const Bracket r = bracket(rows, row);
  const Bracket c = bracket(columns, column);
  const auto at = [&](size_t i) {
    return lerp(values[i][c.index], values[i][c.index + 1], c.fraction);
  };
  return lerp(at(r.index), at(r.index + 1), r.fraction);
}

// Rows are depth (ft) and columns slump (in). At depth 6.56 ft and slump 5 in the factor is
// halfway from 1.0 to 0.52, that is 0.76.
constexpr std::array<double, 4> kPressureDepths{0.0, 13.12, 26.25, 39.37};
constexpr std::array<double, 3> kSlumps{5.0, 6.89, 8.86};
constexpr std::array<std::array<double, 3>, 4> kPressureFactors{{
    {1.0, 1.0, 1.0},
    {0.52, 0.96, 1.0},
    {0.47, 0.75, 1.0},
    {0.35, 0.65, 0.9},
}};

// Rows are rock strength qu (lb/sq ft) and columns the normal stress in atmospheres.
constexpr std::array<double, 6> kAlphaStrengths{10415, 20830, 41660, 62490, 83320, 104150};
constexpr std::array<double, 7> kAlphaStressRatios{1, 2, 3, 4, 5, 6, 7};
constexpr std::array<std::array<double, 7>, 6> kAlphas{{
    {0.2, 0.34, 0.45, 0.5, 0.5, 0.5, 0.5},
    {0.145, 0.235, 0.3, 0.36, 0.4, 0.44, 0.47},
    {0.107, 0.16, 0.208, 0.245, 0.26, 0.275, 0.29},
    {0.085, 0.14, 0.16, 0.185, 0.21, 0.22, 0.225},
    {0.07, 0.118, 0.14, 0.155, 0.16, 0.168, 0.172},
    {0.066, 0.1, 0.122, 0.14, 0.15, 0.153, 0.156},
}};

// Rows are qu in atmospheres; columns are Em over sigma_n, both in lb/sq ft.
constexpr std::array<double, 6> kNStrengthRatios{5, 14, 24, 28, 36, 48};
// From 3000 on the last column holds.
constexpr std::array<double, 7> kNStiffnessRatios{400, 500, 600, 1000, 1500, 2000, 3000};
constexpr std::array<std::array<double, 7>, 6> kNs{{
    {0.5, 0.5, 0.5, 0.46, 0.42, 0.405, 0.4},
    {0.5, 0.48, 0.45, 0.38, 0.35, 0.375, 0.24},
    {0.472, 0.42, 0.375, 0.29, 0.255, 0.145, 0.075},
    {0.458, 0.4, 0.345, 0.26, 0.22, 0.11, 0},
    {0.43, 0.36, 0.29, 0.18, 0.15, 0.04, 0},
    {0.4, 0.3, 0.21, 0.08, 0.05, 0.018, 0},
}};

// RQD (%) against Em / Ei, with one column for closed joints and one for open joints.
constexpr std::array<double, 4> kRqds{20, 50, 70, 100};
constexpr std::array<double, 4> kModulusRatiosClosed{0.05, 0.15, 0.7, 1.0};
constexpr std::array<double, 4> kModulusRatiosOpen{0.05, 0.1, 0.3, 0.6};

constexpr std::array<double, 6> kReductionRatios{0.02, 0.05, 0.1, 0.3, 0.5, 1.0};
constexpr std::array<double, 6> kReductions{0.3, 0.45, 0.55, 0.7, 0.8, 1.0};

// Interface conditions 2 and 4 are smooth sockets (closed and open joints);
// 1 and 3 are rough.
bool smoothInterface(int code) {
  return code == 2 || code == 4;
}

double finiteOrZero(double v) {
  // Divisions by a zero modulus, strength or gamma give infinities or NaN; these become zero
  // resistance instead of propagating into the sums.
  return std::isfinite(v) ? v : 0.0;
}

// Adds the warning, shown in the runtime file every time and in the rock
// messages the first time in the case.
void warn(NoteSink notes, NoteKind kind, bool& mark, const std::string& valueLine,
          const char* line1, const char* line2 = nullptr) {
  // With no sink, no note is added but the mark is still set. A later call in the case would then
  // skip the rock messages.
  if (notes) {
    Note note;
    note.kind = kind;
    // The rock messages are targeted only while the mark is still false.
    note.targets = kToRuntime | (mark ? 0u : kToRockMessages);
    note.lines = {"                     WARNING MESSAGE                ",
                  "   ------------------------------------------------------------", valueLine,
                  line1};
    if (line2) note.lines.emplace_back(line2);
    note.lines.insert(note.lines.end(), {"", ""});
    notes->push_back(std::move(note));
  }
  mark = true;
}

}  // namespace

double concretePressureFactor(double depth, double slump) {
  return interpolate2(kPressureDepths, kSlumps, kPressureFactors, depth, slump);
}

double weakRockAlpha(double rockStrength, double stressRatio) {
  return interpolate2(kAlphaStrengths, kAlphaStressRatios, kAlphas, rockStrength, stressRatio);
}

double weakRockN(double strengthRatio, double stiffnessRatio) {
  return interpolate2(kNStrengthRatios, kNStiffnessRatios, kNs, strengthRatio, stiffnessRatio);
}

double massModulusRatio(double rqd, int interfaceCode) {
  // Codes 3 and 4 take the open-joint column.
  const bool openJoints = interfaceCode == 3 || interfaceCode == 4;
  return interpolate(kRqds, openJoints ? kModulusRatiosOpen : kModulusRatiosClosed, rqd);
}

double modulusReduction(double modulusRatio) {
  return interpolate(kReductionRatios, kReductions, modulusRatio);
}

double GeomaterialStep::fraction() const {
  const double thickness = layer().bottom - layer().top;
  return thickness > 0.0 ? position / thickness : 0.0;
}

double GeomaterialStep::socketDiameter() const {
  const double socket = valueAt(layer().socketDiameter, fraction()) * socketRatio;
  // A socket below 0.001 ft counts as blank.
  return socket < 0.001 ? minDiameter * socketRatio : socket;
}

// Adds mean unit weight times thickness for each layer above, plus half of the current layer.
// Water pressure is subtracted only when mid-layer lies at or below the water table. For example,
// 10 ft at 120 above and 10 ft at 110 give 1200 + 550, less the pressure of any water above
// mid-layer.
double midLayerEffectiveStress(const std::vector<SoilLayer>& layers, int layerIndex,
                               double waterTableDepth) {
  double total = 0.0;
  for (int i = 0; i < layerIndex; ++i) {
    const SoilLayer& above = layers[i];
    total +=
        (above.unitWeight[kTop] + above.unitWeight[kBottom]) / 2.0 * (above.bottom - above.top);
  }
  const SoilLayer& layer = layers[layerIndex];
  const double thickness = layer.bottom - layer.top;
  total += thickness / 2.0 * (layer.unitWeight[kTop] + layer.unitWeight[kBottom]) / 2.0;
  const double middle = layer.bottom - thickness / 2.0;
  const double water =
      middle >= waterTableDepth ? kWaterUnitWeight * (middle - waterTableDepth) : 0.0;
  return total - water;
}

GeomaterialResistance decomposedRockResistance(const GeomaterialStep& step) {
  const SoilLayer& layer = step.layer();
  const double fraction = step.fraction();
  double sigma = midLayerEffectiveStress(*step.layers, step.layerIndex, step.waterTableDepth);
  // A blank socket diameter is the stem's, for the stress and for the base.
  const double socket = step.socketDiameter();
  // Above the level two socket diameters below the current length the stress
  // at the step itself counts.
  if (step.shaftLength + 2.0 * socket > step.depth) sigma = step.effectiveStress;
  const double n = valueAt(layer.blowCount, fraction);
  // No stress or no blow count gives zero side and base resistance.
  if (sigma <= 0.0 || n <= 0.0) return {};

  // phi (radians) comes from N and the stress in atmospheres. The overconsolidation ratio is 0.2
  // atm x N / sigma', and the earth-pressure coefficient is (1 - sin phi) x OCR^sin phi.
  const double phi = std::atan(std::pow(n / (12.2 + 20.3 * sigma / kPa), 0.34));
  const double overconsolidation = kFifthAtmosphere * n / sigma;
  const double k = (1.0 - std::sin(phi)) * std::pow(overconsolidation, std::sin(phi));
  GeomaterialResistance result;
  result.unitSide = k * sigma * std::tan(0.75 * phi);
  // Base resistance grows with sigma', OCR^0.8 and the square of the socket diameter; it is
  // converted from pounds to tons.
  result.base =
      poundsToTons(1.6853898 * sigma * std::pow(overconsolidation, 0.8) * socket * socket);
  return result;
}

WeakRockSocket weakRockSocket(const std::vector<SoilLayer>& layers, double position,
                              double shaftLength) {
  WeakRockSocket socket;
  bool topFound = false;
  // Scans from the top. The first weak-rock or strong-rock side-and-end layer fixes the socket
  // top, and the first such layer reaching the position ends the scan. If none reaches it, top and
  // span remain from the defaults.
  for (const SoilLayer& layer : layers) {
    if (layer.code != kWeakRock && layer.code != kStrongRockSideAndEnd) continue;
    if (!topFound) socket.top = layer.top;
    topFound = true;
    // The layer bottom is compared with the position within the current layer.
    if (layer.bottom >= position) {
      socket.length = std::max(layer.socketDiameter[kBottom], position - socket.top);
      socket.span = shaftLength - socket.top;
      break;
    }
  }
  // A socket without length is taken as one foot long.
  if (socket.length <= 0.0) socket.length = 1.0;
  return socket;
}

WeakRockSocket weakRockTipSocket(const std::vector<SoilLayer>& layers, double position,
                                 double shaftLength) {
  WeakRockSocket socket = weakRockSocket(layers, position, shaftLength);
  // The length is clamped to at most L - T_s but never below one foot, and the one-foot floor wins
  // when L - T_s is shorter.
  socket.length = std::max(1.0, std::min(socket.length, shaftLength - socket.top));
  return socket;
}

WeakRockState evaluateWeakRock(const GeomaterialStep& step, double socketLength, double zc,
                               WeakRockAccumulators& accumulators) {
  const SoilLayer& layer = step.layer();
  const double fraction = step.fraction();
  WeakRockState s;
  s.slump = valueAt(layer.slump, fraction);
  // An SI slump in metres is converted to inches for the pressure table.
  if (step.siUnits) s.slump *= kMillimetresPerMetre / kMillimetresPerInch;
  s.rqd = valueAt(layer.RQD, fraction);
  s.interfaceFriction =
      valueAt(layer.interfaceAngle, fraction) * kSettlementPi / kDegreesPerHalfTurn;
  s.rockStrength = valueAt(layer.rockStrength, fraction);
  // The modulus is entered in lb/sq in (kN/sq m); the method works in tons/sq ft.
  s.intactModulus = psfToTsf(modulusPsf(valueAt(layer.rockModulus, fraction), step.siUnits));
  s.socketDiameter = step.socketDiameter();
  // The count is raised before use, so the mean below never divides by zero.
  ++accumulators.calls;
  accumulators.intactModulusSum += s.intactModulus;

  // Fluid concrete of 150 lb/cu ft at the middle of the socket.
  s.normalStress = kConcreteUnitWeight * zc * concretePressureFactor(zc, s.slump);
  const int code = step.interfaceCode();
  // A smooth socket takes table alpha x qu x tan(angle) / tan 30; a rough socket takes half of qu.
  if (smoothInterface(code)) {
    s.sideStrength = weakRockAlpha(s.rockStrength, s.normalStress / kPa) * s.rockStrength *
                     std::tan(s.interfaceFriction) / kTan30;
  } else {
    s.sideStrength = 0.5 * s.rockStrength;
  }
  s.modulusRatio = massModulusRatio(s.rqd, code);
  s.reductionFactor = modulusReduction(s.modulusRatio);
  s.reducedStrength = s.reductionFactor * s.sideStrength;
  // Em uses the running mean of Ei over every call so far in the case, so it depends on how many
  // steps were evaluated before.
  s.massModulus = accumulators.intactModulusSum / accumulators.calls * s.modulusRatio;
  if (smoothInterface(code)) {
    // A smooth socket reads n from the table using qu / pa and Em (in lb/sq ft) / sigma_n; a rough
    // socket uses sigma_n / qu.
    s.n = weakRockN(s.rockStrength / kPa, tonsToPounds(s.massModulus) / s.normalStress);
  } else {
    s.n = s.normalStress / s.rockStrength;
  }
  s.slenderness = socketLength / s.socketDiameter;
  const double r = std::sqrt(s.slenderness);
  const double g = std::log10(step.concreteModulus / s.massModulus);
  // For example, lambda = 4 and Ec / Em = 100 give r = 2 and g = 2, so omega = 1.74 and Gamma =
  // 0.57.
  s.omega = 1.14 * r - 0.44 - 0.05 * (r - 1.0) * g;
  s.gamma = 0.37 * r + 0.13 - 0.15 * (r - 1.0) * g;
  return s;
}

double weakRockStiffness(const WeakRockState& s, double socketLength, double movement) {
  // K = Em x Omega x w / (pi x Ls x f_aa x Gamma), with Em in lb/sq ft.
  return finiteOrZero(tonsToPounds(s.massModulus) * s.omega * movement /
                      (kSettlementPi * socketLength * s.reducedStrength * s.gamma));
}

double weakRockMobilisedSide(const WeakRockState& s, double k) {
  const double n = s.n;
  // The response is linear up to K = n, then hyperbolic toward f_aa. For example, n = 0.3 and K =
  // 1 give 0.3 + 0.49 / 1.4 = 0.65 of f_aa.
  if (k <= n) return s.reducedStrength * k;
  return finiteOrZero(s.reducedStrength * (n + (k - n) * (1.0 - n) / ((1.0 - n) - n + k)));
}

double weakRockBaseFactor(const WeakRockState& s, double socketLength) {
  // The negated test also returns zero for a NaN gamma.
  if (!(s.gamma > 0.0)) return 0.0;
  const double lambda = s.slenderness;
  const double t =
      200.0 * (1.0 + lambda) * (std::sqrt(lambda) - s.omega) / (957.5597 * socketLength * s.gamma);
  if (!(t > 0.0)) return 0.0;
  return finiteOrZero(2.0 * s.massModulus * 0.64159197 * lambda * std::pow(t, 0.67) /
                      (1.0 + lambda));
}

GeomaterialResistance weakRockResistance(const GeomaterialStep& step,
                                         WeakRockAccumulators& accumulators, NoteSink notes) {
  const WeakRockSocket socket = weakRockSocket(*step.layers, step.position, step.shaftLength);
  // The fluid-concrete depth is the middle of the socket, at most 40 ft.
  const double zc = std::min(40.0, (step.shaftLength + socket.top) / 2.0);
  const WeakRockState s = evaluateWeakRock(step, socket.length, zc, accumulators);
  const double ds = s.socketDiameter;
  // The stiffness is taken at a head movement of 5% of the socket diameter.
  const double k = weakRockStiffness(s, socket.length, 0.05 * ds);

  // Both slenderness checks share one mark.
  if (socket.span / ds <= 2.0) {
    warn(notes, NoteKind::kWeakRockSlenderness, accumulators.slendernessWarned,
         "                SOCKET LENGTH/SOCKET DIAMETER = " + fixedField(socket.span / ds, 9, 2),
         "     L/D SHOULD BE GREATER THAN 2.0 AND LESS THAN 20.0");
  }
  if (socket.length / ds > 20.0) {
    warn(notes, NoteKind::kWeakRockSlenderness, accumulators.slendernessWarned,
         "                SOCKET LENGTH/SOCKET DIAMETER = " + fixedField(socket.length / ds, 9, 2),
         "     L/D SHOULD BE GREATER THAN 2.0 AND LESS THAN 20.0");
  }
  const double modulusRatio = step.concreteModulus / s.massModulus;
  if (modulusRatio < 10.0 || modulusRatio > 500.0) {
    warn(notes, NoteKind::kWeakRockModulusRatio, accumulators.modulusRatioWarned,
         "                         Ec/Em = " + fixedField(modulusRatio, 9, 2),
         "     Ec/Em SHOULD BE GREATER THAN 10.0 AND LESS THAN 500.0");
  }
  if (ds < 1.64 || ds > 5.0) {
    warn(notes, NoteKind::kWeakRockDiameter, accumulators.diameterWarned,
         "                         Diameter (FT) = " + fixedField(ds, 9, 2),
         "     SOCKET DIAMETER SHOULD BE GREATER THAN 0.5 m or 1.64 ft",
         "     AND LESS THAN 1.53 m or 5 ft.");
  }

  GeomaterialResistance result;
  // u is the 0.05 Ds movement in millimetres raised to 0.67. The unit base is the lesser of 2.5 qu
  // and the socket-factor value.
  const double u = std::pow(kMillimetresPerFoot * 0.05 * ds, 0.67);
  const double unitBase =
      std::min(2.5 * s.rockStrength, 20.88 * u * weakRockBaseFactor(s, socket.length));
  // Multiplies by the base area pi Ds^2 / 4 and converts pounds to tons.
  result.base = finiteOrZero(poundsToTons(kQuarterPi * ds * ds * unitBase));
  result.unitSide = finiteOrZero(
      smoothInterface(step.interfaceCode()) ? s.reducedStrength : weakRockMobilisedSide(s, k));
  return result;
}

GeomaterialStep geomaterialStep(const DepthStep& step, const CapacityState& state) {
  GeomaterialStep g;
  // g.layers points at the state's profile, so the step is valid only while that profile lives.
  g.layers = state.layers;
  g.layerIndex = step.layerIndex;
  g.position = step.position;
  g.shaftLength = state.shaft.shaftLength;
  g.minDiameter = state.shaft.minDiameter;
  g.socketRatio = state.shaft.socketRatio;
  g.depth = step.depth;
  g.effectiveStress = step.effectiveStress;
  g.waterTableDepth = state.shaft.waterTableDepth;
  g.concreteModulus = state.shaft.concreteModulus;
  g.siUnits = state.shaft.siUnits;
  return g;
}

namespace {

// Geomaterial unit side resistance (lb/sq ft) in tons/sq ft with the uplift
// factors of rock.
double capacitySide(double unitSide, const ShaftCase& shaft) {
  // Converts to tons/sq ft and then multiplies by rockUpliftFactor of the shaft case.
  return psfToTsf(unitSide) * rockUpliftFactor(shaft);
}

}  // namespace

double DecomposedRockModel::unitSideResistance(const DepthStep& step) {
  last_ = decomposedRockResistance(geomaterialStep(step, state_));
  return capacitySide(last_.unitSide, shaft());
}

// Ignores its argument and returns the base cached by the latest unitSideResistance call. The side
// call must therefore come first at the same step.
double DecomposedRockModel::baseResistance(const DepthStep&) {
  return last_.base;
}

double WeakRockModel::unitSideResistance(const DepthStep& step) {
  // The model's own accumulators carry the running modulus mean and the warning marks from one
  // step to the next.
  last_ = weakRockResistance(geomaterialStep(step, state_), accumulators_, state_.notes);
  return capacitySide(last_.unitSide, shaft());
}

double WeakRockModel::baseResistance(const DepthStep&) {
  return last_.base;
}

}  // namespace kelda
