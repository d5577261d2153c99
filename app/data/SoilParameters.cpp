/*
 * Maps soil model numbers to the pages of the soil parameter dialog and gives each page's numeric
 * parameters as a span over a fixed table. SoilPageOf picks the page, and SoilPageParameters turns
 * that page number into its parameter list, so a caller normally chains the two.
 */
#include "data/SoilParameters.h"

namespace kelda {

// Models 2 and 3 share the clay page and models 4 and 7 share the strong rock page. Any number not
// listed, such as 8, 9, 0 or a negative one, falls to page 5.
int SoilPageOf(int model) {
  switch (model) {
    case 1:
      return 0;
    case 2:
    case 3:
      return 1;
    case 4:
    case 7:
      return 2;
    case 5:
      return 3;
    case 6:
      return 4;
    default:
      return 5;
  }
}

namespace {

using F = TInputField;

// Each page is a static constexpr array, so the spans returned over it stay valid for the whole
// run.
constexpr TSoilParameter kSandPage[] = {
    {"1. Total Unit Weight", "F/L2^3", F::UnitWeight},
    {"2. Coefficient of Lateral Earth Pressure, Ko", "", F::Ko},
    {"3. Beta Value (*)", "", F::Beta},
    {"4. Preconsolidation Stress Exponent (**) (m)", "", F::OcrExponent},
    {"5. Blow Counts from SPT", "", F::BlowCounts},
    {"6. Friction Angle (***)", "Deg", F::FrictionAngle},
    {"7. Interface Angle (****)", "Deg", F::InterfaceAngle}};
constexpr TSoilParameter kClayPage[] = {{"1. Total Unit Weight", "F/L2^3", F::UnitWeight},
                                        {"2. Cohesion", "F/L2^2", F::Cohesion},
                                        {"3. Blow Counts from SPT (*)", "", F::BlowCounts},
                                        {"4. Alpha Factor (**)", "", F::Alpha},
                                        {"5. Bearing Capacity Coefficient, Nc (**)", "", F::Nc}};
constexpr TSoilParameter kStrongRockPage[] = {
    {"1. Rock Compressive Strength", "F/L2^2", F::RockStrength},
    {"2. Concrete Compressive Strength", "F/L2^2", F::ConcreteStrength},
    {"3. Discontinuity Spacing", "L2", F::Spacing},
    {"4. Discontinuity Thickness", "L2", F::Thickness},
    {"5. Socket Diameter", "L2", F::SocketDiameter},
    {"6. Elastic Modulus", "F/L^2", F::RockModulus},
    {"7. RQD, %", "", F::Rqd}};
constexpr TSoilParameter kDecomposedRockPage[] = {
    {"1. Total Unit Weight", "F/L2^3", F::UnitWeight},
    {"2. Blow Counts from SPT", "", F::BlowCounts},
    {"3. Poisson Ratio", "", F::PoissonRatio},
    {"5. Socket Diameter", "L2", F::SocketDiameter},
    {"6. Young Modulus (optional)", "F/L^2", F::YoungModulus}};
constexpr TSoilParameter kWeakRockPage[] = {
    {"2. Rock Compressive Strength", "F/L2^2", F::RockStrength},
    {"3. Concrete Slump", "L", F::Slump},
    {"4. Interface Friction Angle", "Deg", F::InterfaceAngle},
    {"5. Socket Diameter", "L2", F::SocketDiameter},
    {"6. Elastic Modulus of Rock Core", "F/L^2", F::RockModulus},
    {"7. RQD, %", "", F::Rqd}};
constexpr TSoilParameter kGravelPage[] = {{"1. Total Unit Weight", "F/L2^3", F::UnitWeight},
                                          {"2. Blow Counts from SPT", "", F::BlowCounts},
                                          {"3. Beta Value", "", F::Beta}};

// The position in this array is the page number SoilPageOf returns, so the order must match its
// cases.
constexpr std::span<const TSoilParameter> kPages[6] = {
    kSandPage, kClayPage, kStrongRockPage, kDecomposedRockPage, kWeakRockPage, kGravelPage};

}  // namespace

std::span<const TSoilParameter> SoilPageParameters(int page) {
  // An out-of-range page gives the gravel page rather than an empty span, as with SoilPageOf's
  // default: -1 and 6 both give page 5.
  return kPages[page >= 0 && page < 6 ? page : 5];
}

}  // namespace kelda
