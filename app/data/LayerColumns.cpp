#include "data/LayerColumns.h"

#include <algorithm>

namespace {

using kelda::SoilLayer;
using F = kelda::TInputField;
using L = TProjectLayer;

constexpr TLayerColumn kLayerColumns[] = {{kBottomDepth, &L::bottom},
                                          {kMaxSideFriction, &L::maxSideResistance},
                                          {kMaxEndBearing, &L::maxEndBearing},
                                          {kSideResistanceFactor, &L::lrfdSideFactor},
                                          {kEndResistanceFactor, &L::lrfdTipFactor}};

// Sand keeps its interface friction angle where clay keeps its cohesion (shearStrength).
constexpr TParameterColumn kSandColumns[] = {{0, &L::unitWeight, false, F::UnitWeight},
                                             {1, &L::frictionAngle, false, F::FrictionAngle},
                                             {2, &L::blowCount, true, F::BlowCounts},
                                             {3, &L::koCoefficient, false, F::Ko},
                                             {4, &L::betaCoefficient, false, F::Beta},
                                             {5, &L::sideFrictionMethod, true, std::nullopt},
                                             {6, &L::shearStrength, false, F::InterfaceAngle},
                                             {7, &L::exponentM, false, F::OcrExponent}};
constexpr TParameterColumn kClayColumns[] = {{0, &L::unitWeight, false, F::UnitWeight},
                                             {1, &L::shearStrength, false, F::Cohesion},
                                             {2, &L::blowCount, true, F::BlowCounts},
                                             {3, &L::alpha, false, F::Alpha},
                                             {4, &L::Nc, false, F::Nc}};
constexpr TParameterColumn kStrongRockColumns[] = {
    {0, &L::rockStrength, false, F::RockStrength},
    {1, &L::concreteStrength, false, F::ConcreteStrength},
    {2, &L::discontinuitySpacing, false, F::Spacing},
    {3, &L::discontinuityThickness, false, F::Thickness},
    {4, &L::socketDiameter, false, F::SocketDiameter},
    {5, &L::rockModulus, false, F::RockModulus},
    {6, &L::RQD, false, F::Rqd}};
constexpr TParameterColumn kDecomposedRockColumns[] = {
    {0, &L::unitWeight, false, F::UnitWeight},
    {1, &L::blowCount, true, F::BlowCounts},
    {2, &L::poissonRatio, false, F::PoissonRatio},
    {3, &L::youngsModulus, false, F::YoungModulus},
    {4, &L::socketDiameter, false, F::SocketDiameter}};
constexpr TParameterColumn kWeakRockColumns[] = {{0, &L::rockStrength, false, F::RockStrength},
                                                 {1, &L::interfaceCondition, true, std::nullopt},
                                                 {2, &L::slump, false, F::Slump},
                                                 {3, &L::interfaceAngle, false, F::InterfaceAngle},
                                                 {4, &L::socketDiameter, false, F::SocketDiameter},
                                                 {5, &L::rockModulus, false, F::RockModulus},
                                                 {6, &L::RQD, false, F::Rqd}};
constexpr TParameterColumn kGravelColumns[] = {{0, &L::unitWeight, false, F::UnitWeight},
                                               {1, &L::blowCount, true, F::BlowCounts},
                                               {2, &L::beta, false, F::Beta}};

// The coefficient of a sand side-friction method.
kelda::EndPair TProjectLayer::*CoefficientOf(int method) {
  return method == kelda::kKoMethod     ? &L::koCoefficient
         : method == kelda::kBetaMethod ? &L::betaCoefficient
                                        : &L::exponentM;
}

// What a parameter carries into another soil model: the modulus of decomposed rock (Young's)
// and of rock are one quantity.
std::optional<F> CarriedAs(std::optional<F> field) {
  if (field == F::YoungModulus) return F::RockModulus;
  return field;
}

// The sand values the file holds as a method and its coefficient only.
bool IsSandMethodValue(kelda::EndPair TProjectLayer::*value) {
  return value == &L::koCoefficient || value == &L::betaCoefficient || value == &L::exponentM ||
         value == &L::sideFrictionMethod;
}

}  // namespace

std::span<const TLayerColumn> LayerColumns() {
  return kLayerColumns;
}

const TLayerColumn* LayerColumnAt(int column) {
  for (const TLayerColumn& c : kLayerColumns) {
    if (c.column == column) return &c;
  }
  return nullptr;
}

std::span<const TParameterColumn> ParameterColumns(int code) {
  switch (code) {
    case kelda::kSand:
      return kSandColumns;
    case kelda::kClay:
    case kelda::kClayShale:
      return kClayColumns;
    case kelda::kStrongRock:
    case kelda::kStrongRockSideAndEnd:
      return kStrongRockColumns;
    case kelda::kDecomposedRock:
      return kDecomposedRockColumns;
    case kelda::kWeakRock:
      return kWeakRockColumns;
    case kelda::kGravellySand:
    case kelda::kGravel:
      return kGravelColumns;
    default:
      return {};
  }
}

const TParameterColumn* ParameterColumnAt(int code, int column) {
  for (const TParameterColumn& c : ParameterColumns(code)) {
    if (c.column == column) return &c;
  }
  return nullptr;
}

const TParameterColumn* ParameterColumnOf(int code, kelda::TInputField field) {
  for (const TParameterColumn& c : ParameterColumns(code)) {
    if (c.field == field) return &c;
  }
  return nullptr;
}

double* ParameterValue(TProjectLayer& layer, int column, int end) {
  const TParameterColumn* c = ParameterColumnAt(layer.code, column);
  if (!c || (end != kelda::kTop && end != kelda::kBottom)) return nullptr;
  return &(layer.*c->value)[static_cast<size_t>(end)];
}

const double* ParameterValue(const TProjectLayer& layer, int column, int end) {
  return ParameterValue(const_cast<TProjectLayer&>(layer), column, end);
}

SoilLayer EngineLayer(const TProjectLayer& layer) {
  // Only the values of the layer's columns; slicing drops the sand coefficients.
  TProjectLayer kept;
  kept.code = layer.code;
  for (const TLayerColumn& c : kLayerColumns) kept.*c.value = layer.*c.value;
  for (const TParameterColumn& c : ParameterColumns(layer.code)) kept.*c.value = layer.*c.value;
  SoilLayer soil = kept;
  if (layer.code == kelda::kSand) {
    soil.sandMethod = static_cast<int>(layer.sideFrictionMethod[kelda::kBottom]);
    soil.methodParameter = layer.*CoefficientOf(soil.sandMethod);
  }
  return soil;
}

TProjectLayer ProjectLayerFrom(const SoilLayer& read, TProjectLayer fresh) {
  TProjectLayer from;
  static_cast<SoilLayer&>(from) = read;
  TProjectLayer& layer = fresh;
  layer.code = read.code;
  for (const TLayerColumn& c : kLayerColumns) layer.*c.value = from.*c.value;
  for (const TParameterColumn& c : ParameterColumns(read.code)) {
    if (!IsSandMethodValue(c.value)) layer.*c.value = from.*c.value;
  }
  if (read.code == kelda::kSand) {
    const double method = read.sandMethod;
    layer.sideFrictionMethod = {method, method};
    layer.*CoefficientOf(read.sandMethod) = read.methodParameter;
  }
  return layer;
}

void ChangeSoilModel(TProjectLayer& layer, const TProjectLayer& fresh) {
  if (layer.code == fresh.code) return;
  TProjectLayer changed = fresh;
  for (const TLayerColumn& c : kLayerColumns) changed.*c.value = layer.*c.value;
  const auto oldColumns = ParameterColumns(layer.code);
  for (const TParameterColumn& c : ParameterColumns(fresh.code)) {
    if (c.field == F::OcrExponent) continue;  // keeps its fresh value
    const auto like = std::find_if(oldColumns.begin(), oldColumns.end(), [&](const auto& old) {
      return c.field && CarriedAs(old.field) == CarriedAs(c.field);
    });
    changed.*c.value = like == oldColumns.end() ? kelda::EndPair{} : layer.*like->value;
  }
  layer = changed;
}
