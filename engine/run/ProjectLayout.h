// Which value stands where on a soil layer's lines of the project data file.
// The engine's reader, and the project file reader and writer of the window
// program, take the layout from here.
//
// A layer is written as its soil code and bottom depth on one line, then one
// row line for the top and one for the bottom of the layer, each holding the
// values of rowValues(code) in order, then for sand the side-friction method
// on a line of its own and for every code with a coefficient line
// (coefficientLine) that coefficient at the top and at the bottom.
#pragma once

#include <span>

#include "Problem.h"

namespace kelda::layout {

// One value of a row line: either a value at the top and the bottom of the
// layer (`pair`, index kTop or kBottom by the row) or one of the whole layer
// (`single`; the bottom row's value is the one kept).
struct RowValue {
  EndPair SoilLayer::* pair = nullptr;
  double SoilLayer::* single = nullptr;
  // The window program keeps it as a whole number (a count or a choice).
  bool wholeNumber = false;
  // A slot the soil model does not use: the window program writes "0.0" and
  // reads any word there.
  bool unused = false;
  // The LRFD resistance factors close every row line; lines written before
  // them end without them.
  bool resistanceFactor = false;
};

namespace detail {
using L = SoilLayer;
inline constexpr RowValue kMaxSide{nullptr, &L::maxSideResistance};
inline constexpr RowValue kMaxEnd{nullptr, &L::maxEndBearing};
inline constexpr RowValue kSideFactor{nullptr, &L::lrfdSideFactor, false, false, true};
inline constexpr RowValue kTipFactor{nullptr, &L::lrfdTipFactor, false, false, true};

// Sand: Nc is not used (written 0.0); shearStrength holds the interface
// friction angle.
inline constexpr RowValue kSandRow[] = {
    {&L::Nc, nullptr, false, true}, {&L::unitWeight},       {&L::frictionAngle},
    {&L::shearStrength},            {&L::blowCount, nullptr, true},
    kMaxSide,                       kMaxEnd,                kSideFactor,
    kTipFactor};
// Clay and clay-shale: the friction angle is not used (written 0.0).
inline constexpr RowValue kClayRow[] = {
    {&L::Nc},      {&L::unitWeight}, {&L::frictionAngle, nullptr, false, true},
    {&L::shearStrength}, {&L::blowCount, nullptr, true},
    kMaxSide,      kMaxEnd,          kSideFactor,
    kTipFactor};
inline constexpr RowValue kStrongRockRow[] = {
    {&L::rockStrength},   {&L::concreteStrength}, {&L::discontinuitySpacing},
    {&L::discontinuityThickness}, {&L::socketDiameter}, kMaxSide,
    {&L::rockModulus},    {&L::RQD},              kMaxEnd,
    kSideFactor,          kTipFactor};
inline constexpr RowValue kDecomposedRockRow[] = {
    {&L::unitWeight}, {&L::blowCount, nullptr, true}, {&L::poissonRatio}, {&L::youngsModulus},
    {&L::socketDiameter}, kMaxSide, kMaxEnd, kSideFactor, kTipFactor};
inline constexpr RowValue kWeakRockRow[] = {
    {&L::rockStrength},   {&L::interfaceCondition, nullptr, true}, {&L::slump},
    {&L::interfaceAngle}, {&L::socketDiameter},                    kMaxSide,
    {&L::rockModulus},    {&L::RQD},                               kMaxEnd,
    kSideFactor,          kTipFactor};
inline constexpr RowValue kGravelRow[] = {
    {&L::unitWeight}, {&L::blowCount, nullptr, true}, {&L::beta}, kMaxSide, kMaxEnd,
    kSideFactor,      kTipFactor};
}  // namespace detail

// The values of each row line of a layer of soil code `code`, in file order;
// none for a code outside 1..9 (such a layer has its code line alone).
inline std::span<const RowValue> rowValues(int code) {
  switch (code) {
    case kSand:
      return detail::kSandRow;
    case kClay:
    case kClayShale:
      return detail::kClayRow;
    case kStrongRock:
    case kStrongRockSideAndEnd:
      return detail::kStrongRockRow;
    case kDecomposedRock:
      return detail::kDecomposedRockRow;
    case kWeakRock:
      return detail::kWeakRockRow;
    case kGravellySand:
    case kGravel:
      return detail::kGravelRow;
    default:
      return {};
  }
}

// The coefficient given at the top and the bottom on a line of its own after
// the row lines: the side-friction method's coefficient of sand (after the
// method line), the adhesion factor alpha of clay and clay-shale; none for
// the other codes.
inline EndPair SoilLayer::* coefficientLine(int code) {
  if (code == kSand) return &SoilLayer::methodParameter;
  if (code == kClay || code == kClayShale) return &SoilLayer::alpha;
  return nullptr;
}

// Sets one value of a row line (row kTop or kBottom) in `layer`.
inline void setRowValue(SoilLayer& layer, const RowValue& slot, int row, double value) {
  if (slot.pair)
    (layer.*slot.pair)[row] = value;
  else
    layer.*slot.single = value;
}

// One value of a row line of `layer`.
inline double rowValue(const SoilLayer& layer, const RowValue& slot, int row) {
  return slot.pair ? (layer.*slot.pair)[row] : layer.*slot.single;
}

}  // namespace kelda::layout
