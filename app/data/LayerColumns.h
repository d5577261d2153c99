// A soil layer of the project as the window program keeps it, and where each of its values
// stands: in a column of the soil layer table, or in a column of the parameter table of its
// soil model (row 0 the value at the top of the layer, row 1 at the bottom).
#pragma once

#include <optional>
#include <span>

#include "data/InputRanges.h"
#include "kelda/kelda.h"

// The engine's soil layer with what the sand parameters keep besides: the coefficient of every
// side-friction method (kept while another method is chosen) and the method chosen at each end.
// The inherited sandMethod and methodParameter stay 0 here; EngineLayer sets them.
struct TProjectLayer : kelda::SoilLayer {
  kelda::EndPair koCoefficient{};    // Ko method: coefficient of lateral earth pressure
  kelda::EndPair betaCoefficient{};  // beta method: beta
  kelda::EndPair exponentM{};        // Chen and Kulhawy method: pre-consolidation exponent m
  // Whole numbers: 1 Ko, 2 beta, any other the Chen and Kulhawy method.
  kelda::EndPair sideFrictionMethod{};
};

// The columns of the soil layer table.
enum TSoilLayerColumn {
  kSoilType = 0,
  kBottomDepth = 1,
  kLayerData = 2,
  kMaxSideFriction = 3,
  kMaxEndBearing = 4,
  kSideResistanceFactor = 5,
  kEndResistanceFactor = 6,
};

// A real column of the soil layer table and the layer-wide value it holds.
struct TLayerColumn {
  int column;
  double TProjectLayer::*value;
};
// Depth at bottom, the two limits and the two LRFD resistance factors, in column order.
std::span<const TLayerColumn> LayerColumns();
// The layer column holding table column `column`, or nullptr.
const TLayerColumn* LayerColumnAt(int column);

// A column of a layer's parameter table and the value it holds at the top and the bottom.
struct TParameterColumn {
  int column;
  kelda::EndPair TProjectLayer::*value;
  bool whole;  // kept as a whole number (a count or a choice)
  // What the value is; none for the choices (the sand side-friction method, the weak rock
  // interface condition).
  std::optional<kelda::TInputField> field;
};

// The parameter columns of soil code `code`, in column order; none outside 1..9.
std::span<const TParameterColumn> ParameterColumns(int code);
// The parameter column of a code holding table column `column`, or holding `field`; nullptr
// when there is none.
const TParameterColumn* ParameterColumnAt(int code, int column);
const TParameterColumn* ParameterColumnOf(int code, kelda::TInputField field);
// The value of `layer` in parameter column `column` at `end` (kelda::kTop or kelda::kBottom),
// or nullptr when its soil model has no such column.
double* ParameterValue(TProjectLayer& layer, int column, int end);
const double* ParameterValue(const TProjectLayer& layer, int column, int end);

// The layer as the engine and the project data file take it: only the values of its soil
// model; for sand the bottom's side-friction method and that method's coefficient.
kelda::SoilLayer EngineLayer(const TProjectLayer& layer);

// A layer read from the project data file, on `fresh` (a new layer of the same code): its
// values replace those of the code's columns; for sand the method goes to both ends and the
// coefficient to the method's own pair, the other coefficients keep their fresh values.
TProjectLayer ProjectLayerFrom(const kelda::SoilLayer& read, TProjectLayer fresh);

// `layer` given the soil model of `fresh` (a new layer of that code): the layer-wide values
// stay; each parameter that the old model also has (unit weight, blow counts, beta,
// interface angle, rock and concrete strengths, discontinuities, socket diameter, modulus,
// RQD, cohesion, alpha, Nc) keeps its top and bottom values; the others are 0, except the
// sand pre-consolidation exponent, which keeps its fresh value. The same model changes
// nothing.
void ChangeSoilModel(TProjectLayer& layer, const TProjectLayer& fresh);
