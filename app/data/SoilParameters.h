// The parameters of each soil model as the soil parameter dialog shows them: caption, unit
// codes, column of the layer's parameter table and the range of the entry.
#pragma once

#include <span>

#include "data/InputRanges.h"

namespace kelda {

struct TSoilParameter {
  const char* caption;  // as shown on the page, with its number ("1. Total Unit Weight")
  const char* units;    // unit codes of the field's label
  int column;           // column of the layer's parameter table (row 0 top, row 1 bottom)
  bool whole;           // stored as a whole number
  TInputField field;    // the range of the entry
};

// The pages of the soil parameter dialog: 0 sand, 1 clay and shale, 2 strong rock,
// 3 decomposed rock, 4 weak rock, 5 gravelly sand and gravel. The page of a soil model
// (1 to 9; any other number gives page 5).
int SoilPageOf(int model);

// The numeric parameters of a page, in the order shown. The weak rock page also has the
// interface condition (column 1, a choice of 1 to 4), which is not a numeric field.
std::span<const TSoilParameter> SoilPageParameters(int page);

// The column of the interface condition of weak rock, and of the side-friction method of sand.
inline constexpr int kInterfaceConditionColumn = 1;
inline constexpr int kSandMethodColumn = 5;

}  // namespace kelda
