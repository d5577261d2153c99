#include "settlement/RockSocket.h"

#include <algorithm>
#include <cmath>

#include "Problem.h"
#include "run/Format.h"

namespace kelda::settlement {
namespace {

// Linear interpolation in a table of increasing breakpoints; the end values
// are held outside it.
template <size_t N>
double interpolate(const std::array<double, N>& x, const std::array<double, N>& y, double at) {
  if (at <= x[0]) return y[0];
  for (size_t i = 1; i < N; ++i) {
    if (at <= x[i]) return y[i - 1] + (at - x[i - 1]) * (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
  }
  return y[N - 1];
}

constexpr std::array<double, 12> kRqd = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 100};
constexpr std::array<double, 12> kMassRatio = {0.1,  0.105, 0.11, 0.12, 0.13, 0.14,
                                               0.17, 0.2,   0.47, 0.73, 0.85, 1.0};

constexpr std::array<double, 10> kSlenderness = {0, 1, 2, 4, 5, 6, 8, 10, 12, 20};
constexpr std::array<std::array<double, 10>, 4> kInfluence = {{
    {1.1, 0.5, 0.44, 0.395, 0.385, 0.375, 0.373, 0.37, 0.367, 0.365},
    {1.1, 0.45, 0.35, 0.28, 0.26, 0.24, 0.23, 0.215, 0.205, 0.2},
    {1.1, 0.43, 0.34, 0.255, 0.235, 0.21, 0.19, 0.18, 0.16, 0.155},
    {1.1, 0.4, 0.33, 0.23, 0.21, 0.19, 0.16, 0.13, 0.11, 0.085},
}};

using SideCurve = std::array<double, 21>;
constexpr SideCurve kSandLower = {0,    0.22, 0.40, 0.54, 0.67, 0.74, 0.82, 0.87, 0.90, 0.92, 0.93,
                                  0.93, 0.93, 0.93, 0.92, 0.92, 0.92, 0.91, 0.91, 0.90, 0.90};
constexpr SideCurve kClayLower = {0,    0.29, 0.52, 0.70, 0.78, 0.84, 0.87, 0.89, 0.89, 0.88, 0.87,
                                  0.86, 0.85, 0.84, 0.83, 0.82, 0.80, 0.78, 0.77, 0.76, 0.75};
constexpr SideCurve kSandUpper = {0,   0.45, 0.76, 0.90, 0.95, 0.98, 1.0, 1.0, 1.0, 1.0, 1.0,
                                  1.0, 1.0,  1.0,  1.0,  1.0,  1.0,  1.0, 1.0, 1.0, 1.0};
constexpr SideCurve kClayUpper = {0,    0.74, 0.92, 0.97, 1.00, 1.01, 1.02, 1.02, 1.02, 1.01, 1.01,
                                  1.00, 1.00, 0.99, 0.98, 0.97, 0.96, 0.95, 0.94, 0.93, 0.92};

double meanOver(const SocketLayer& layer, double top, double bottom, double SocketLayer::*a,
                double SocketLayer::*b) {
  return (layer.*a + layer.*b) / 2.0 * (bottom - top);
}

// Converts a curve to report units: movements of points that moved to inches
// (or m), loads to kN in SI.
void toReportUnits(RockCurve& curve, bool si) {
  for (LoadSettlementPoint& point : curve) {
    if (!(point.topMovement > 0.0)) continue;
    if (si) {
      point.topMovement /= kFeetPerMetre;
      point.tipMovement /= kFeetPerMetre;
      point.topLoad *= kKilonewtonsPerTon;
      point.tipLoad *= kKilonewtonsPerTon;
    } else {
      point.topMovement *= kInchesPerFoot;
      point.tipMovement *= kInchesPerFoot;
    }
  }
}

}  // namespace

double rockMassModulusRatio(double rqd) {
  if (rqd >= 100.0) return 1.0;
  return interpolate(kRqd, kMassRatio, rqd);
}

double settlementInfluenceFactor(double x, double m) {
  auto curve = [&](int c) { return interpolate(kSlenderness, kInfluence[c], x); };
  if (m < 10.0) return x >= 20.0 ? 0.385 : curve(0);
  if (m < 50.0) return curve(0) - (m - 10.0) * (curve(0) - curve(1)) / 40.0;
  if (m < 100.0) return curve(1) - (m - 50.0) * (curve(1) - curve(2)) / 50.0;
  if (m < 5000.0) return curve(2) - (m - 100.0) * (curve(2) - curve(3)) / 4900.0;
  return curve(3);
}

double overburdenRatio(int soilCode, bool upper, double z) {
  const bool sand = soilCode == 1 || soilCode == 5 || soilCode == 8 || soilCode == 9;
  const SideCurve& curve =
      sand ? (upper ? kSandUpper : kSandLower) : (upper ? kClayUpper : kClayLower);
  // A movement that is not a number (a degenerate socket) mobilises nothing.
  if (!(z > 0.0)) return curve[0];
  if (z >= 0.020) return curve[20];
  const double position = z / 0.001;
  const int i = std::min(19, static_cast<int>(position));
  return curve[i] + (position - i) * (curve[i + 1] - curve[i]);
}

StrongRockSocket strongRockSocket(const StrongRockInput& in) {
  StrongRockSocket socket;
  const int layerCount = static_cast<int>(in.layers.size());
  if (layerCount == 0) return socket;
  const int tip = layerCount - 1;
  int rockCount = 0;
  for (const SocketLayer& layer : in.layers) {
    if (layer.soilCode > 3) ++rockCount;
  }
  rockCount = std::max(rockCount, 1);
  socket.firstLayer = layerCount - rockCount;
  socket.top = socket.firstLayer == 0 ? 0.0 : in.layers[socket.firstLayer].top;
  socket.length = in.length - socket.top;

  double modulusSum = 0.0, rqdSum = 0.0;
  for (int i = socket.firstLayer; i < layerCount; ++i) {
    const SocketLayer& layer = in.layers[i];
    const double bottom = i == tip ? in.length : layer.bottom;
    modulusSum +=
        meanOver(layer, layer.top, bottom, &SocketLayer::modulusTop, &SocketLayer::modulusBottom);
    rqdSum += meanOver(layer, layer.top, bottom, &SocketLayer::rqdTop, &SocketLayer::rqdBottom);
  }
  // A base right on the rock surface leaves no socket length to average over:
  // the tip layer's own mean values are the limit of the means for a vanishing
  // socket.
  const SocketLayer& tipLayer = in.layers[tip];
  const bool socketHasLength = socket.length > 0.0;
  socket.meanModulus = socketHasLength ? modulusSum / socket.length
                                       : (tipLayer.modulusTop + tipLayer.modulusBottom) / 2.0;
  socket.meanRqd =
      socketHasLength ? rqdSum / socket.length : (tipLayer.rqdTop + tipLayer.rqdBottom) / 2.0;
  socket.massModulus =
      rockMassModulusRatio(socket.meanRqd) * modulusPsf(socket.meanModulus, in.si) / kPoundsPerTon;
  const double ds = tipLayer.socketDiameterTop * in.socketRatio;
  socket.diameter = ds < 0.001 ? in.diameter : ds;
  return socket;
}

StrongRockResult strongRockCurve(const StrongRockInput& in) {
  StrongRockResult result;
  RockCurve& curve = result.curve;
  const int layerCount = static_cast<int>(in.layers.size());
  if (layerCount == 0) return result;
  const int tip = layerCount - 1;
  auto sideAtBottom = [&](int i) { return i < 0 ? 0.0 : in.layers[i].cumulativeSide; };

  const StrongRockSocket socket = strongRockSocket(in);
  const int first = socket.firstLayer;
  const double socketTop = socket.top;
  const double socketLength = socket.length;
  const double ds = socket.diameter;
  result.socketDiameter = ds;
  const double em = socket.massModulus;
  const double influence = settlementInfluenceFactor(socketLength / ds, in.concreteModulus / em);

  const double overburdenSide = sideAtBottom(first - 1);
  const double socketCapacity = sideAtBottom(tip) - overburdenSide + in.baseResistance;
  const double socketStiffness = kQuarterPi * in.concreteModulus * ds * ds;
  const double shaftStiffness = kQuarterPi * in.concreteModulus * in.diameter * in.diameter;
  const double ratioCap = socketCapacity * influence / (em * ds * ds);

  std::array<double, kTipSteps> ratio{};
  for (int k = 0; k < 12; ++k) ratio[k] = 0.00018 * std::pow(1.5, k);
  ratio[12] = 0.025;
  ratio[13] = 0.05;
  ratio[14] = 0.1;

  // The overburden march: from the socket top up to the head, layer by layer.
  auto march = [&](double load, double z, bool upper, double* headLoad, double* headMovement) {
    double pb = load, zb = z;
    for (int i = first - 1; i >= 0; --i) {
      const SocketLayer& layer = in.layers[i];
      double side = sideAtBottom(i) - sideAtBottom(i - 1);
      if (side < 1e-20) side = 0.0;
      const double h = layer.bottom - layer.top;
      const double tb = overburdenRatio(layer.soilCode, upper, zb);
      double p = pb + side * tb;
      const double tolerance = 0.1 * tb * side;
      double zt = zb, pNew = p;
      for (int round = 1;; ++round) {
        zt = zb + p * h / (shaftStiffness * in.diameter);
        const double tt = overburdenRatio(layer.soilCode, upper, zt);
        pNew = pb + side * (tb + tt) / 2.0;
        if (!(std::fabs(pNew - p) > tolerance && side > 1e-20) || round >= 100) break;
        p = pNew;
      }
      pb = pNew;
      zb = zt;
    }
    *headLoad = pb;
    *headMovement = zb * in.diameter;
  };

  for (int pass = 1; pass <= 2; ++pass) {
    for (int k = 0; k < kTipSteps; ++k) {
      const double r = std::min(ratio[k], ratioCap);
      const double socketLoad = r * em * ds * ds / influence;
      const double socketMovement = r * ds;
      // The socket shortens with its own section, the stem above it with the stem's.
      const double w0 = socketMovement + socketLoad * socketLength / socketStiffness +
                        socketLoad * socketTop / shaftStiffness;
      LoadSettlementPoint& point = curve[k];
      if (pass == 1) {
        point.topLoad = socketLoad;
        point.topMovement = w0;
        point.tipLoad = socketLoad;
        if (tip > 0) march(socketLoad, w0 / in.diameter, false, &point.topLoad, &point.topMovement);
      } else {
        const double mobilised = overburdenSide * std::min(1.0, point.topMovement / 0.017);
        point.topLoad = socketLoad + mobilised;
        point.tipLoad = socketLoad + mobilised;
        point.topMovement = w0;
        point.tipMovement = w0;
        if (tip > 0) march(socketLoad, w0 / in.diameter, true, &point.tipLoad, &point.tipMovement);
      }
    }
  }
  toReportUnits(curve, in.si);
  return result;
}

RockCurve decomposedRockCurve(const DecomposedRockInput& in) {
  RockCurve curve{};
  const int layerCount = static_cast<int>(in.layers.size());
  if (layerCount == 0) return curve;
  const SocketLayer& tip = in.layers.back();

  double stress = 0.0;
  for (int i = 0; i + 1 < layerCount; ++i) {
    const SocketLayer& layer = in.layers[i];
    stress += (layer.unitWeightTop + layer.unitWeightBottom) / 2.0 * (layer.bottom - layer.top);
  }
  const double thickness = tip.bottom - tip.top;
  stress += (tip.unitWeightTop + tip.unitWeightBottom) / 2.0 * thickness / 2.0;
  const double midDepth = tip.bottom - thickness / 2.0;
  if (midDepth >= in.waterTable) stress -= kWaterUnitWeight * (midDepth - in.waterTable);

  const double ds = in.socketDiameter < 0.001 ? in.diameter : in.socketDiameter;
  if (in.length + 2.0 * ds > in.sweepDepth) stress = in.sweepStress;
  const double blows = in.blows;

  double modulus, modulusRatio;
  // E in lb/sq ft: an entered modulus, or 22 pa N^0.82.
  if (tip.modulusBottom > 0.001) {
    modulus = modulusPsf(tip.modulusBottom, in.si);
    modulusRatio = (tip.modulusTop + tip.modulusBottom) / 2.0 / tip.modulusBottom;
  } else {
    modulus = 46545.3984 * std::pow(blows, 0.82);
    modulusRatio = tip.blowsTop / tip.blowsBottom;
  }

  double rockLength = layerCount == 1 ? in.length : in.length - in.layers[layerCount - 2].top;
  if (rockLength < 0.0001) rockLength = tip.bottom;
  const double slenderness = rockLength / ds;
  // lambda = Ep / G with G = E / (2 (1 + 0.3)) and Ep = 2000 Ec (Ec in tons/sq ft).
  const double lambda = 5200.0 * in.concreteModulus / modulus;
  const double zetaR = std::log(2.0 * slenderness * ((1.5 * modulusRatio - 0.25) * 2.5 + 0.25));
  const double muL = 2.0 * std::sqrt(2.0 / (zetaR * lambda)) * slenderness;
  // R = E Ds w / P from the closed-form head stiffness of a compressible shaft
  // in elastic ground, with r0 = Ds / 2 (so L / r0 = 2 lambda_L):
  //   P / (G r0 w) = [B + 2 pi rho_E tanh(muL) L / (zeta muL r0)]
  //                  / [1 + B tanh(muL) L / (pi lambda muL r0)],
  // where B = 4 / ((1 - nu) xi) is the base's share. With nu = 0.4 and
  // xi = 2.5, as zeta_R takes them, B = 4 / 1.5 = 2.666666: it stands in the
  // denominator of R as it does in its numerator (8 / 4.7124 = 2 B / pi), and
  // 12.5664 = 4 pi. G r0 = E Ds / (4 (1 + nu)) = E Ds / 5.6 gives the 5.6.
  constexpr double kBaseTerm = 2.666666;
  const double r =
      5.6 * (1.0 + 8.0 * slenderness * std::tanh(muL) / (4.7124 * lambda * muL)) /
      (12.5664 * slenderness * std::tanh(muL) * modulusRatio / (zetaR * muL) + kBaseTerm);
  const double side = kPoundsPerTon * tip.cumulativeSide;
  const double yieldLoad = side / (1.0 - r / (2.1 * std::cosh(muL)));
  const double yieldMovement = r * yieldLoad / (modulus * ds);
  for (int k = 1; k <= 10; ++k) {
    curve[k - 1].topMovement = k * yieldMovement / 10.0;
    curve[k - 1].topLoad = k * yieldLoad / 10.0 / kPoundsPerTon;
  }
  // Where the effective stress or the blow count is not positive the base
  // carries nothing, as in the capacity analysis.
  const double base =
      stress > 0.0 && blows > 0.0
          ? kQuarterPi * ds * ds * 2.1459 * stress * std::pow(423.14 * blows / stress, 0.8)
          : 0.0;
  const double extraLoad = side + base - yieldLoad;
  const double extraMovement = 0.84 * extraLoad / (ds * 0.4 * modulus);
  for (int j = 1; j <= 4; ++j) {
    curve[9 + j].topLoad = yieldLoad / kPoundsPerTon + j * 0.25 * extraLoad / kPoundsPerTon;
    curve[9 + j].topMovement = yieldMovement + j * 0.25 * extraMovement;
  }
  curve[14].topLoad = curve[13].topLoad;
  curve[14].topMovement = 1.2 * (yieldMovement + extraMovement);
  toReportUnits(curve, in.si);
  return curve;
}

// The elastic shortening of the shaft above a weak-rock socket, inches: a
// load in tons times a length in ft (x 2000 lb/ton x 12 in/ft) over Ec (lb/sq
// in) times the stem section in sq in (pi / 4 x (12 D)^2 = 36 x 3.1416 D^2).
constexpr double kPoundsFeetToInches = 24000.0;
constexpr double kSectionPerDiameterSquared = 113.0976;

RockCurve weakRockCurve(const WeakRockInput& in) {
  RockCurve curve{};
  std::array<double, kTipSteps> ratio{};
  for (int k = 0; k < 12; ++k) ratio[k] = 0.00009 * std::pow(1.5, k);
  ratio[12] = 0.0125;
  ratio[13] = 0.025;
  ratio[14] = 0.05;
  const double ecPsi = in.concreteModulus * kPoundsPerTon / kSquareInchesPerSquareFoot;
  for (int k = 0; k < kTipSteps; ++k) {
    const WeakRockSocketState s = in.evaluateAtTip ? in.evaluateAtTip() : WeakRockSocketState{};
    const double w = s.socketDiameter * ratio[k];
    const double stiffness = kPoundsPerTon * s.massModulus * s.omega * w /
                             (kSettlementPi * s.socketLength * s.reducedSide * s.gamma);
    double unitSide;
    if (stiffness <= s.n) {
      unitSide = s.reducedSide * stiffness;
    } else {
      unitSide =
          s.reducedSide * (s.n + (stiffness - s.n) * (1.0 - s.n) / ((1.0 - s.n) - s.n + stiffness));
    }
    const double unitBase = std::min(
        2.5 * s.rockStrength, 20.88 * std::pow(kMillimetresPerFoot * w, 0.67) * s.baseFactor);
    const double base = kQuarterPi * s.socketDiameter * s.socketDiameter * unitBase;
    const double side = std::min(kPoundsPerTon * in.totalSide,
                                 kPoundsPerTon * in.sideAboveSocket +
                                     2.0 * kHalfPi * s.socketDiameter * s.socketLength * unitSide);
    LoadSettlementPoint& point = curve[k];
    point.topLoad = (side + base) / kPoundsPerTon;
    point.topMovement = w;
    // Elastic shortening of the stem above the socket, inches.
    const double above = std::max(0.0, in.length - s.socketLength);
    const double shortening = kPoundsFeetToInches * point.topLoad * above /
                              (ecPsi * kSectionPerDiameterSquared * in.diameter * in.diameter);
    if (point.topMovement > 0.0) {
      if (in.si) {
        point.topMovement = w / kFeetPerMetre + kMetresPerInch * shortening;
        point.topLoad *= kKilonewtonsPerTon;
      } else {
        point.topMovement = kInchesPerFoot * w + shortening;
      }
    }
  }
  return curve;
}

}  // namespace kelda::settlement
