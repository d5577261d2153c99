#include "data/LayerTables.h"

#include <span>

#include "data/ColumnTypes.h"
#include "data/Table.h"

namespace {

using kelda::EndPair;
using kelda::SoilLayer;

// One column of a parameter table and the value it holds, at the top (row 0)
// and the bottom (row 1) of the layer.
struct TParameterColumn {
  int column;
  EndPair SoilLayer::*value;
};

constexpr TParameterColumn kSandColumns[] = {{0, &SoilLayer::unitWeight},
                                             {1, &SoilLayer::frictionAngle},
                                             {2, &SoilLayer::blowCount},
                                             {6, &SoilLayer::shearStrength}};
constexpr TParameterColumn kClayColumns[] = {{0, &SoilLayer::unitWeight},
                                             {1, &SoilLayer::shearStrength},
                                             {2, &SoilLayer::blowCount},
                                             {3, &SoilLayer::alpha},
                                             {4, &SoilLayer::Nc}};
constexpr TParameterColumn kStrongRockColumns[] = {
    {0, &SoilLayer::rockStrength},   {1, &SoilLayer::concreteStrength},
    {2, &SoilLayer::discontinuitySpacing}, {3, &SoilLayer::discontinuityThickness},
    {4, &SoilLayer::socketDiameter}, {5, &SoilLayer::rockModulus},
    {6, &SoilLayer::RQD}};
constexpr TParameterColumn kDecomposedRockColumns[] = {{0, &SoilLayer::unitWeight},
                                                       {1, &SoilLayer::blowCount},
                                                       {2, &SoilLayer::poissonRatio},
                                                       {3, &SoilLayer::youngsModulus},
                                                       {4, &SoilLayer::socketDiameter}};
constexpr TParameterColumn kWeakRockColumns[] = {
    {0, &SoilLayer::rockStrength},   {1, &SoilLayer::interfaceCondition},
    {2, &SoilLayer::slump},          {3, &SoilLayer::interfaceAngle},
    {4, &SoilLayer::socketDiameter}, {5, &SoilLayer::rockModulus},
    {6, &SoilLayer::RQD}};
constexpr TParameterColumn kGravelColumns[] = {
    {0, &SoilLayer::unitWeight}, {1, &SoilLayer::blowCount}, {2, &SoilLayer::beta}};

// Sand: the side-friction method (the same at both rows) and the column of
// each method's coefficient: Ko (1), beta (2), the exponent of every other method.
constexpr int kSandMethodColumn = 5;
int SandCoefficientColumn(int method) {
  return method == kelda::kKoMethod ? 3 : method == kelda::kBetaMethod ? 4 : 7;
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

// The layer-wide values in the columns of d.
struct TLayerColumn {
  int column;
  double SoilLayer::*value;
};
constexpr TLayerColumn kLayerColumns[] = {{kBottomDepth, &SoilLayer::bottom},
                                          {kMaxSideFriction, &SoilLayer::maxSideResistance},
                                          {kMaxEndBearing, &SoilLayer::maxEndBearing},
                                          {kSideResistanceFactor, &SoilLayer::lrfdSideFactor},
                                          {kEndResistanceFactor, &SoilLayer::lrfdTipFactor}};

bool IsReal(const TGridTable& table, int column) {
  return table.GetColumn(column)->TypeCode() == 2;
}

double Cell(const TGridTable& table, int column, int row) {
  return IsReal(table, column) ? table.GetFloatValue(column, row)
                               : table.GetIntValue(column, row);
}

void SetCell(TGridTable& table, int column, int row, double value) {
  if (IsReal(table, column))
    table.SetFloatValue(column, row, value);
  else
    table.SetIntValue(column, row, static_cast<int>(value));
}

// The value a new row of a column takes.
double ColumnDefault(const TGridTable& table, int column) {
  const TColumn* c = table.GetColumn(column);
  if (auto* real = dynamic_cast<const TFloatColumn*>(c)) return real->Default;
  if (auto* whole = dynamic_cast<const TIntColumn*>(c)) return whole->Default;
  return 1;  // a choice starts at its first name
}

void ReadParameters(const TGridTable& table, int code, SoilLayer& layer) {
  for (int row : {kelda::kTop, kelda::kBottom}) {
    for (const TParameterColumn& c : ParameterColumns(code))
      (layer.*c.value)[row] = Cell(table, c.column, row);
  }
  if (code == kelda::kSand) {
    layer.sandMethod = table.GetIntValue(kSandMethodColumn, kelda::kBottom);
    const int column = SandCoefficientColumn(layer.sandMethod);
    for (int row : {kelda::kTop, kelda::kBottom})
      layer.methodParameter[row] = table.GetFloatValue(column, row);
  }
}

}  // namespace

SoilLayer LayerFromTables(const TGridTable& d, int row) {
  SoilLayer layer;
  layer.code = d.GetIntValue(kSoilType, row);
  for (const TLayerColumn& c : kLayerColumns) layer.*c.value = d.GetFloatValue(c.column, row);
  const TGridTable* parameters =
      layer.code >= 1 && layer.code <= 9 ? d.GetDataValue(kLayerData, row) : nullptr;
  if (parameters && parameters->RowCount() >= 2) ReadParameters(*parameters, layer.code, layer);
  return layer;
}

void LayerToTables(const SoilLayer& layer, TGridTable& d, int row) {
  d.SetIntValue(kSoilType, row, layer.code);
  for (const TLayerColumn& c : kLayerColumns) d.SetFloatValue(c.column, row, layer.*c.value);
  if (layer.code < 1 || layer.code > 9) return;
  TGridTable* parameters = d.GetDataValue(kLayerData, row);
  if (!parameters) return;
  parameters->SetID(row + 1);
  parameters->SetRowCount(parameters->MinRows());
  for (int end : {kelda::kTop, kelda::kBottom}) {
    for (const TParameterColumn& c : ParameterColumns(layer.code))
      SetCell(*parameters, c.column, end, (layer.*c.value)[end]);
  }
  if (layer.code == kelda::kSand) {
    const int column = SandCoefficientColumn(layer.sandMethod);
    for (int end : {kelda::kTop, kelda::kBottom}) {
      parameters->SetIntValue(kSandMethodColumn, end, layer.sandMethod);
      parameters->SetFloatValue(column, end, layer.methodParameter[end]);
    }
  }
}

SoilLayer DefaultLayer(const TGridTable& d, const TGridTable* parameterTemplate, int code) {
  SoilLayer layer;
  layer.code = code;
  for (const TLayerColumn& c : kLayerColumns) layer.*c.value = ColumnDefault(d, c.column);
  if (!parameterTemplate) return layer;
  for (int row : {kelda::kTop, kelda::kBottom}) {
    for (const TParameterColumn& c : ParameterColumns(code))
      (layer.*c.value)[row] = ColumnDefault(*parameterTemplate, c.column);
  }
  if (code == kelda::kSand) {
    layer.sandMethod = static_cast<int>(ColumnDefault(*parameterTemplate, kSandMethodColumn));
    const int column = SandCoefficientColumn(layer.sandMethod);
    layer.methodParameter = {ColumnDefault(*parameterTemplate, column),
                             ColumnDefault(*parameterTemplate, column)};
  }
  return layer;
}
