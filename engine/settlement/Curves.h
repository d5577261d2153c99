#pragma once

// Normalised t-z (side) and q-w (base) curves of the load-transfer analysis.
//
// Every curve shape exists in three lines: the trend (averaged) line, the
// upper-bound line and the lower-bound line. Units inside the load-settlement
// analysis: inches for lengths and movements, pounds for loads, psi for unit
// load transfer.

#include <array>

#include "kelda/kelda.h"

namespace kelda::settlement {

// The curve records and line numbers of the results (kelda/kelda.h).
using kelda::kCurvePoints;
using kelda::kLowerLine;
using kelda::kTipSteps;
using kelda::kTrendLine;
using kelda::kUpperLine;
using kelda::Line;
using kelda::QwCurve;
using kelda::TzCurve;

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
