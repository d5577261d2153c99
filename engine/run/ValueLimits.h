// The values a drilled shaft, its soil profile and its concrete can have, and
// whole numbers taken from reals without leaving the range of an int.
//
// A value that is not a finite number, a length or depth beyond 10,000 ft
// (3,000 m), a diameter beyond 100 ft (30 m), a positive increment below
// 0.01 ft (0.003 m), a stem diameter of 0 or less, or a strength, modulus,
// unit weight, friction angle or blow count that no soil, rock or concrete
// can have (ProjectLimits of kelda/kelda.h) describes no shaft: the run
// refuses the project before it writes any of the analysis (result 15)
// instead of stepping through billions of feet or computing with it.
#pragma once

#include <string>
#include <string_view>

#include "kelda/kelda.h"

namespace kelda {

// A value as the messages print it: "2.5", "1E+308", "NaN", "Infinity".
std::string messageValue(double value);

// Checks of the values as the project gives them (before any conversion).
// Each returns the complaint about the value, naming it, or "" when a shaft
// can have it. `what` names the value as the report does ("THE IGNORED BOTTOM
// PORTION BS"). Every check refuses a value that is not a finite number.
class ValueLimits {
 public:
  explicit ValueLimits(bool si);

  // Any value: a finite number.
  std::string finite(std::string_view what, double value) const;
  // A length or depth: within +-limits.length.
  std::string length(std::string_view what, double value) const;
  // A diameter: within +-limits.diameter.
  std::string diameter(std::string_view what, double value) const;
  // The minimum stem diameter: positive and within limits.diameter.
  std::string stemDiameter(std::string_view what, double value) const;
  // An increment: 0 or negative (no increment, or the default) passes; a
  // positive one is at least limits.increment; either is within +-largest.
  std::string increment(std::string_view what, double value, double largest) const;
  // The bell of the largest stem (largestStem, ratio base/stem, angle in
  // degrees from the vertical): its base diameter within limits.diameter and
  // its flare within limits.length. A ratio of 0 or 1 is a straight shaft.
  std::string bell(double largestStem, double ratio, double angle) const;
  // A socket diameter of a rock layer, scaled by the largest stem over the
  // smallest (socketRatio) as the analysis scales it: within limits.diameter.
  std::string socketDiameter(std::string_view what, double value, double socketRatio) const;
  // A unit weight, strength, elastic modulus (of concrete, rock or soil) or
  // blow count: from 0 to its limit.
  std::string unitWeight(std::string_view what, double value) const;
  std::string strength(std::string_view what, double value) const;
  std::string modulus(std::string_view what, double value) const;
  std::string blowCount(std::string_view what, double value) const;
  // A friction angle: from 0 up to, not including, limits.frictionAngle.
  std::string frictionAngle(std::string_view what, double value) const;
  // A maximum unit side resistance or end bearing: up to kNoLimit (a large
  // value means no limit), and not below -limits.strength (a negative maximum
  // end bearing is the base resistance itself).
  std::string resistanceLimit(std::string_view what, double value) const;

  const ProjectLimits& limits() const { return limits_; }

 private:
  // The value with its unit: "3.0 FT", "NaN LB/SQ FT", "0.5".
  static std::string withUnit(double value, std::string_view unit);
  // From `low` to `high` (where `high` itself is allowed when `highIncluded`);
  // a limit of 0 below reads "IS NEGATIVE".
  std::string within(std::string_view what, double value, std::string_view unit, double low,
                     double high, bool highIncluded = true) const;
  std::string beyond(std::string_view what, double value, double limit) const;

  const ProjectLimits& limits_;
  const char* lengthUnit_;       // "FT" or "M"
  const char* unitWeightUnit_;   // "LB/CU FT" or "KN/CU M"
  const char* strengthUnit_;     // "LB/SQ FT" or "KN/SQ M"
  const char* modulusUnit_;      // "LB/SQ IN" or "KN/SQ M"
};

// The largest magnitude of a whole number that the engine takes from a real.
inline constexpr double kLargestWholeNumber = 1e9;

// x truncated toward zero as an int, saturated at -1e9 and 1e9; 0 when x is
// not a number. Every conversion of a real to an int goes through it.
int wholePart(double x);

}  // namespace kelda
