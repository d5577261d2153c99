#include "data/SoilParameters.h"

namespace kelda {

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

constexpr TSoilParameter kSandPage[] = {
    {"1. Total Unit Weight", "F/L2^3", 0, false, F::UnitWeight},
    {"2. Coefficient of Lateral Earth Pressure, Ko", "", 3, false, F::Ko},
    {"3. Beta Value (*)", "", 4, false, F::Beta},
    {"4. Preconsolidation Stress Exponent (**) (m)", "", 7, false, F::OcrExponent},
    {"5. Blow Counts from SPT", "", 2, true, F::BlowCounts},
    {"6. Friction Angle (***)", "Deg", 1, false, F::FrictionAngle},
    {"7. Interface Angle (****)", "Deg", 6, false, F::InterfaceAngle}};
constexpr TSoilParameter kClayPage[] = {
    {"1. Total Unit Weight", "F/L2^3", 0, false, F::UnitWeight},
    {"2. Cohesion", "F/L2^2", 1, false, F::Cohesion},
    {"3. Blow Counts from SPT (*)", "", 2, true, F::BlowCounts},
    {"4. Alpha Factor (**)", "", 3, false, F::Alpha},
    {"5. Bearing Capacity Coefficient, Nc (**)", "", 4, false, F::Nc}};
constexpr TSoilParameter kStrongRockPage[] = {
    {"1. Rock Compressive Strength", "F/L2^2", 0, false, F::RockStrength},
    {"2. Concrete Compressive Strength", "F/L2^2", 1, false, F::ConcreteStrength},
    {"3. Discontinuity Spacing", "L2", 2, false, F::Spacing},
    {"4. Discontinuity Thickness", "L2", 3, false, F::Thickness},
    {"5. Socket Diameter", "L2", 4, false, F::SocketDiameter},
    {"6. Elastic Modulus", "F/L^2", 5, false, F::RockModulus},
    {"7. RQD, %", "", 6, false, F::Rqd}};
constexpr TSoilParameter kDecomposedRockPage[] = {
    {"1. Total Unit Weight", "F/L2^3", 0, false, F::UnitWeight},
    {"2. Blow Counts from SPT", "", 1, true, F::BlowCounts},
    {"3. Poisson Ratio", "", 2, false, F::PoissonRatio},
    {"5. Socket Diameter", "L2", 4, false, F::SocketDiameter},
    {"6. Young Modulus (optional)", "F/L^2", 3, false, F::YoungModulus}};
constexpr TSoilParameter kWeakRockPage[] = {
    {"2. Rock Compressive Strength", "F/L2^2", 0, false, F::RockStrength},
    {"3. Concrete Slump", "L", 2, false, F::Slump},
    {"4. Interface Friction Angle", "Deg", 3, false, F::InterfaceAngle},
    {"5. Socket Diameter", "L2", 4, false, F::SocketDiameter},
    {"6. Elastic Modulus of Rock Core", "F/L^2", 5, false, F::RockModulus},
    {"7. RQD, %", "", 6, false, F::Rqd}};
constexpr TSoilParameter kGravelPage[] = {
    {"1. Total Unit Weight", "F/L2^3", 0, false, F::UnitWeight},
    {"2. Blow Counts from SPT", "", 1, true, F::BlowCounts},
    {"3. Beta Value", "", 2, false, F::Beta}};

constexpr std::span<const TSoilParameter> kPages[6] = {
    kSandPage, kClayPage, kStrongRockPage, kDecomposedRockPage, kWeakRockPage, kGravelPage};

}  // namespace

std::span<const TSoilParameter> SoilPageParameters(int page) {
  return kPages[page >= 0 && page < 6 ? page : 5];
}

}  // namespace kelda
