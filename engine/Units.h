// Unit conversions and legacy constants of the engine, each named once.
//
// Where the engine converts "the same" quantity with two spellings of a factor
// (a load in kN is pounds x 4.448 / 1000 in the load-settlement rows, pounds /
// 224.8 in the load distribution and pounds / 224.82014 in the design charts),
// each spelling is kept under a name of its own: the files carry the digits
// they give. The conversion functions keep the order of the arithmetic of the
// files (x * 4.448 / 1000 is not x * 0.004448 in the last digit).
#pragma once

namespace kelda {

// ---- Lengths ----
inline constexpr double kInchesPerFoot = 12.0;
// Feet per metre: SI input, the capacity report, rock-socket movements.
inline constexpr double kFeetPerMetre = 3.2808;
// Metres per foot: the shaft lines of the listings.
inline constexpr double kMetresPerFoot = 0.3048;
// Metres per inch: depths and movements of the curve listings.
inline constexpr double kMetresPerInch = 0.0254;
// Inches per metre: movements of the load-settlement rows, design charts.
inline constexpr double kInchesPerMetre = 39.37;
// Millimetres per inch: slump of an SI project (entered in m).
inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kMillimetresPerMetre = 1000.0;
// Millimetres per foot, as the weak-rock base formula takes movements.
inline constexpr double kMillimetresPerFoot = 304.8;

// ---- Areas and volumes ----
inline constexpr double kSquareInchesPerSquareFoot = 144.0;
inline constexpr double kSquareMetresPerSquareInch = 0.00064516;
inline constexpr double kCubicFeetPerCubicYard = 27.0;
inline constexpr double kCubicYardsPerCubicMetre = 1.3078;

// ---- Forces ----
inline constexpr double kPoundsPerTon = 2000.0;
// Tons per kN: SI input and the capacity report.
inline constexpr double kTonsPerKilonewton = 0.1124;
// kN per ton: the rock-socket load-settlement curves.
inline constexpr double kKilonewtonsPerTon = 8.896;
// kN per 1000 lb: the load-settlement rows and the q-w curves of SI projects.
inline constexpr double kKilonewtonsPerKip = 4.448;
inline constexpr double kPoundsPerKip = 1000.0;
// Pounds per kN: the load distribution of SI projects.
inline constexpr double kPoundsPerKilonewton = 224.8;
// Pounds per kN: the design charts of SI projects.
inline constexpr double kPoundsPerKilonewtonInCharts = 224.82014;

// ---- Stresses and unit weights ----
// lb/sq ft per kN/sq m (kPa): SI stresses, strengths and moduli.
inline constexpr double kPsfPerKPa = 20.885;
// kPa per lb/sq in: unit load transfer of the SI listings.
inline constexpr double kKPaPerPsi = 6.895;
// kN/sq m per lb/sq in: the concrete modulus of an SI project in the load-transfer analysis.
inline constexpr double kKPaPerPsiOfModulus = 6.894;
// lb/cu ft per kN/cu m.
inline constexpr double kPcfPerKnPerCubicMetre = 6.3659;
// (tons/cu yd) per (kN/cu m): capacity per volume in SI.
inline constexpr double kTonsPerCubicYardPerKnPerCubicMetre = 0.08594586;
inline constexpr double kWaterUnitWeight = 62.4;  // lb/cu ft
// One atmosphere, lb/sq ft, in the soil rules ...
inline constexpr double kAtmosphere = 2116.8;
// ... and in the intermediate-geomaterial rules.
inline constexpr double kGeomaterialAtmosphere = 2115.7;
// Concrete: 150 lb/cu ft, 4050 lb per cu yd.
inline constexpr double kConcreteUnitWeight = 150.0;
inline constexpr double kConcretePerCubicYard = 4050.0;

// ---- pi as the formulas spell it ----
// The capacity side: base areas, volumes, perimeters.
inline constexpr double kPi = 3.142;
// The load-transfer and weak-rock formulas.
inline constexpr double kSettlementPi = 3.1416;
// pi / 4 of the socket and load-transfer areas.
inline constexpr double kQuarterPi = 0.7854;
// pi / 2 of the weak-rock socket perimeter (taken twice).
inline constexpr double kHalfPi = 1.5708;
// Degrees per radian as the soil formulas convert angles.
inline constexpr double kDegreesPerRadian = 57.29;
inline constexpr double kDegreesPerHalfTurn = 180.0;

// ---- Conversions (internal units to report units and back) ----
inline constexpr double feetToInches(double feet) {
  return feet * kInchesPerFoot;
}
inline constexpr double tonsToPounds(double tons) {
  return tons * kPoundsPerTon;
}
inline constexpr double poundsToTons(double pounds) {
  return pounds / kPoundsPerTon;
}
// lb/sq ft to tons/sq ft.
inline constexpr double psfToTsf(double psf) {
  return psf / kPoundsPerTon;
}
// lb in kN, as the load-settlement rows and q-w curves convert them.
inline constexpr double poundsToKilonewtons(double pounds) {
  return pounds * kKilonewtonsPerKip / kPoundsPerKip;
}
// tons/sq ft in lb/sq in.
inline constexpr double kPsiPerTsf = kPoundsPerTon / kSquareInchesPerSquareFoot;

}  // namespace kelda
