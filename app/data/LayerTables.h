// The soil layer table D and its per-layer parameter tables as typed soil
// layers: which column of which table holds which value of a layer.
#pragma once

#include "kelda/kelda.h"

class TGridTable;

// The columns of the soil layer table D.
enum TSoilLayerColumn {
  kSoilType = 0,
  kBottomDepth = 1,
  kLayerData = 2,
  kMaxSideFriction = 3,
  kMaxEndBearing = 4,
  kSideResistanceFactor = 5,
  kEndResistanceFactor = 6,
};

// The layer of row `row` of the soil layer table d: its soil code, bottom,
// limits and factors from d, its parameters from the row's parameter table.
kelda::SoilLayer LayerFromTables(const TGridTable& d, int row);

// Puts `layer` into row `row` of d: the soil code first (which gives the row a
// fresh parameter table of that code), then the values; a parameter table
// gets its minimum row count and the row's number as its ID.
void LayerToTables(const kelda::SoilLayer& layer, TGridTable& d, int row);

// A layer of the soil code with the values of a new row of d and of a new
// parameter table of that code (`parameterTemplate`, may be null).
kelda::SoilLayer DefaultLayer(const TGridTable& d, const TGridTable* parameterTemplate, int code);
