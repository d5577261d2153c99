#pragma once

// Normalised t-z (side) and q-w (base) curves of the load-transfer analysis.
//
// Every curve shape exists in three lines: the trend (averaged) line, the
// upper-bound line and the lower-bound line. Units inside the load-settlement
// analysis: inches for lengths and movements, pounds for loads, psi for unit
// load transfer.

#include <array>

namespace kelda::settlement {

// Load-settlement lines.
enum Line : int { kTrendLine = 1, kUpperLine = 2, kLowerLine = 3 };

inline constexpr int kCurvePoints = 10;
inline constexpr int kTipSteps = 15;

// One t-z curve: unit load transfer t (psi) against relative movement z (in).
struct TzCurve {
  int number = 0;      // 1-based curve number, as listed
  double depth = 0.0;  // inches below the ground surface
  int soilCode = 0;    // model code of the layer the depth lies in
  double fMax = 0.0;   // ultimate unit side resistance at the depth, psi
  std::array<double, kCurvePoints> z{};
  std::array<double, kCurvePoints> t{};
};

// The q-w curve of the base: base load Q (lb) against base movement w (in).
struct QwCurve {
  std::array<double, kCurvePoints> w{};
  std::array<double, kCurvePoints> q{};
};

// Fills z and t of `curve` for `line` from its soil code, its fMax and the
// shaft diameter (inches). Sand (code 1) takes the sand family, gravelly sand
// (code 8) the gravelly-sand family, gravel (code 9) the gravel family and every
// other code the clay family.
void buildSideCurve(TzCurve& curve, double shaftDiameter, int line);

// True when the base of a shaft whose tip lies in a layer of `tipCode` follows
// the sand base curve (sand, gravelly sand, gravel); all others follow the clay
// base curve.
bool usesSandBaseCurve(int tipCode);

// The base curve for `line`: movements scale with the larger of the base and the
// shaft diameter (inches), loads with the ultimate base load (lb).
QwCurve buildBaseCurve(int tipCode, double ultimateBaseLoad, double baseDiameter,
                       double shaftDiameter, int line);

// The 15 imposed tip movements (inches) for a shaft of `shaftDiameter` inches.
std::array<double, kTipSteps> tipMovementSteps(double shaftDiameter);

// Value of a t-z curve at movement z: linear between points, the last load
// transfer held beyond the last point.
double curveValue(const TzCurve& curve, double z);

// Base load (lb) at tip movement w: linear on the base curve, the last load held
// beyond its last point.
double baseLoad(const QwCurve& base, double w);

}  // namespace kelda::settlement
