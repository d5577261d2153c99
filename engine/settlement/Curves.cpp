/*
 * Builds the side (t-z) and base (q-w) load-transfer curves of one line from fixed tables of
 * normalised movements and load ratios, and reads values back off them by linear interpolation.
 * buildSideCurve scales a movement row by the shaft diameter and a transfer row by the curve's
 * fMax. buildBaseCurve scales the base movement row by the larger of the base and shaft diameters,
 * and a load row by the ultimate base load. Line numbers outside 1 to 3 are clamped to a valid
 * row.
 */
#include "settlement/Curves.h"

#include <algorithm>

namespace kelda::settlement {
namespace {

using Ratios = std::array<double, kCurvePoints>;

// Movement ratios z / shaft diameter, shared by the three lines of a family. Clay and sand differ
// only in the last point (0.02 against 0.1). Every row starts at 0, so each curve starts at zero
// movement with zero transfer.
constexpr Ratios kClayMovement = {0, 0.001, 0.002, 0.003, 0.005, 0.006, 0.008, 0.012, 0.016, 0.02};
constexpr Ratios kSandMovement = {0, 0.001, 0.002, 0.003, 0.005, 0.006, 0.008, 0.012, 0.016, 0.1};
constexpr Ratios kGravelMovement = {0, 0.001, 0.002, 0.003, 0.005, 0.008, 0.012, 0.016, 0.022, 0.1};

// Load-transfer ratios t / fMax, indexed by line - 1.
constexpr std::array<Ratios, 3> kClayTransfer = {{
    {0, 0.51, 0.72, 0.90, 0.925, 0.945, 0.955, 0.925, 0.90, 0.835},
    {0, 0.74, 0.92, 0.97, 1.01, 1.02, 1.02, 1.0, 0.96, 0.92},
    {0, 0.29, 0.52, 0.70, 0.84, 0.87, 0.89, 0.85, 0.80, 0.75},
}};
constexpr std::array<Ratios, 3> kSandTransfer = {{
    {0, 0.335, 0.58, 0.72, 0.86, 0.91, 0.95, 0.965, 0.96, 0.95},
    {0, 0.45, 0.76, 0.90, 0.98, 1.0, 1.0, 1.0, 1.0, 1.0},
    {0, 0.22, 0.40, 0.54, 0.74, 0.82, 0.90, 0.93, 0.92, 0.90},
}};
// Gravel (the family built for soil code 7 in the curve tables).
constexpr std::array<Ratios, 3> kGravelTransfer = {{
    {0, 0.15, 0.25, 0.34, 0.52, 0.67, 0.81, 0.88, 0.97, 0.999},
    {0, 0.32, 0.43, 0.52, 0.67, 0.80, 0.90, 0.95, 1.0, 1.0},
    {0, 0.06, 0.15, 0.22, 0.33, 0.49, 0.65, 0.75, 0.88, 1.0},
}};
constexpr std::array<Ratios, 3> kGravellySandTransfer = {{
    {0, 0.23, 0.36, 0.44, 0.58, 0.70, 0.82, 0.90, 0.999, 0.999},
    {0, 0.30, 0.45, 0.55, 0.74, 0.86, 0.92, 0.97, 1.0, 1.0},
    {0, 0.15, 0.29, 0.36, 0.46, 0.57, 0.70, 0.82, 0.96, 0.99},
}};

// Base movement ratios w / b, where b is the larger of the base and shaft diameters; with b = 36
// in. the last point lies at 3.6 in.
constexpr Ratios kBaseMovement = {0, 0.005, 0.01, 0.015, 0.025, 0.03, 0.04, 0.05, 0.07, 0.1};
// Base load ratios q / ultimate base load, indexed by line - 1.
constexpr std::array<Ratios, 3> kClayBase = {{
    {0, 0.395, 0.56, 0.70, 0.865, 0.90, 0.95, 0.97, 0.98, 0.991},
    {0, 0.59, 0.75, 0.86, 0.96, 0.98, 0.995, 0.995, 0.994, 0.992},
    {0, 0.20, 0.37, 0.54, 0.77, 0.82, 0.90, 0.94, 0.97, 0.99},
}};
// Sand rows pass 1 at large movements, so the sand base curve ends above the ultimate base load
// (1.46 times it on the trend line).
constexpr std::array<Ratios, 3> kSandBase = {{
    {0, 0.175, 0.345, 0.485, 0.64, 0.73, 0.88, 1.015, 1.195, 1.46},
    {0, 0.25, 0.48, 0.67, 0.76, 0.84, 0.96, 1.08, 1.28, 1.61},
    {0, 0.10, 0.21, 0.30, 0.52, 0.62, 0.80, 0.95, 1.11, 1.32},
}};

int lineIndex(int line) {
  return std::clamp(line, 1, 3) - 1;
}

}  // namespace

// Starts from the clay family and switches only for codes 1, 8 and 9. Example: a 36 in. shaft in
// sand, trend line, fMax 10 psi: point 4 is z = 36 × 0.005 = 0.18 in. and t = 10 × 0.86 = 8.6 psi.
void buildSideCurve(TzCurve& curve, double shaftDiameter, int line) {
  const Ratios* movement = &kClayMovement;
  const Ratios* transfer = &kClayTransfer[lineIndex(line)];
  if (curve.soilCode == 1) {
    movement = &kSandMovement;
    transfer = &kSandTransfer[lineIndex(line)];
  } else if (curve.soilCode == 8) {
    movement = &kGravelMovement;
    transfer = &kGravellySandTransfer[lineIndex(line)];
  } else if (curve.soilCode == 9) {
    movement = &kGravelMovement;
    transfer = &kGravelTransfer[lineIndex(line)];
  }
  for (int k = 0; k < kCurvePoints; ++k) {
    curve.z[k] = shaftDiameter * (*movement)[k];
    curve.t[k] = curve.fMax * (*transfer)[k];
  }
}

// The same codes that leave the clay family for the side curves.
bool usesSandBaseCurve(int tipCode) {
  return tipCode == 1 || tipCode == 8 || tipCode == 9;
}

QwCurve buildBaseCurve(int tipCode, double ultimateBaseLoad, double baseDiameter,
                       double shaftDiameter, int line) {
  // A base narrower than the shaft, or of diameter 0, still scales movements by the shaft
  // diameter.
  const double b = std::max(baseDiameter, shaftDiameter);
  const Ratios& load =
      usesSandBaseCurve(tipCode) ? kSandBase[lineIndex(line)] : kClayBase[lineIndex(line)];
  QwCurve base;
  for (int k = 0; k < kCurvePoints; ++k) {
    base.w[k] = b * kBaseMovement[k];
    base.q[k] = ultimateBaseLoad * load[k];
  }
  return base;
}

// The first twelve steps are fixed; the last three scale with the diameter. w12 below 0.5 becomes
// 0.625, and w13 and w14 are raised to 1.25 times the step before when smaller. Example: 24 in.
// gives 0.625, 0.78125 (0.6 raised) and 1.2.
std::array<double, kTipSteps> tipMovementSteps(double shaftDiameter) {
  std::array<double, kTipSteps> w = {0.00001, 0.00005, 0.0001, 0.005, 0.0075, 0.01, 0.025, 0.05,
                                     0.075,   0.1,     0.25,   0.5,   0,      0,    0};
  w[12] = 0.01 * shaftDiameter;
  if (w[12] < 0.5) w[12] = 0.625;
  w[13] = 0.025 * shaftDiameter;
  if (w[13] < w[12]) w[13] = 1.25 * w[12];
  w[14] = 0.05 * shaftDiameter;
  if (w[14] < w[13]) w[14] = 1.25 * w[13];
  return w;
}

double curveValue(const TzCurve& curve, double z) {
  if (z <= curve.z[0]) return curve.t[0];
  for (int k = 1; k < kCurvePoints; ++k) {
    if (z < curve.z[k]) {
      const double dz = curve.z[k] - curve.z[k - 1];
      return curve.t[k - 1] + (curve.t[k] - curve.t[k - 1]) * (z - curve.z[k - 1]) / dz;
    }
    if (z == curve.z[k]) return curve.t[k];
  }
  return curve.t[kCurvePoints - 1];
}

// Takes the first point at or beyond w; a zero-width interval returns that point's load instead of
// dividing. There is no clamp below the first point, so a negative w extrapolates along the first
// interval.
double baseLoad(const QwCurve& base, double w) {
  for (int i = 1; i < kCurvePoints; ++i) {
    if (base.w[i] >= w) {
      const double dw = base.w[i] - base.w[i - 1];
      if (dw <= 0.0) return base.q[i];
      return base.q[i - 1] + (base.q[i] - base.q[i - 1]) * (w - base.w[i - 1]) / dw;
    }
  }
  return base.q[kCurvePoints - 1];
}

}  // namespace kelda::settlement
