// The parameters of each soil model as the soil parameter dialog shows them: caption, unit
// codes and what the value is (its range, and through the layer columns where it is kept).
#pragma once

#include <span>

#include "data/InputRanges.h"

namespace kelda {

struct TSoilParameter {
  const char* caption;  // as shown on the page, with its number ("1. Total Unit Weight")
  const char* units;    // unit codes of the field's label
  TInputField field;    // what the value is
};

// The pages of the soil parameter dialog: 0 sand, 1 clay and shale, 2 strong rock,
// 3 decomposed rock, 4 weak rock, 5 gravelly sand and gravel. The page of a soil model
// (1 to 9; any other number gives page 5).
int SoilPageOf(int model);

// The numeric parameters of a page, in the order shown. The weak rock page also has the
// interface condition (a choice of 1 to 4), and the sand page the side-friction method.
std::span<const TSoilParameter> SoilPageParameters(int page);

}  // namespace kelda
