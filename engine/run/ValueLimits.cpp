#include "run/ValueLimits.h"

#include <cmath>

#include "Units.h"
#include "run/Format.h"

namespace kelda {

namespace {

// A limit as the messages print it: 10000, 0.01, 3000, 20000000.
std::string limitText(double limit) {
  return limit == std::trunc(limit) && std::fabs(limit) < 1e15
             ? freeValue(static_cast<long long>(limit))
             : freeValue(limit);
}

}  // namespace

std::string messageValue(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0.0 ? "Infinity" : "-Infinity";
  return freeValue(value);
}

ValueLimits::ValueLimits(bool si)
    : limits_(si ? kSiProjectLimits : kEnglishProjectLimits),
      lengthUnit_(si ? "M" : "FT"),
      unitWeightUnit_(si ? "KN/CU M" : "LB/CU FT"),
      strengthUnit_(si ? "KN/SQ M" : "LB/SQ FT"),
      modulusUnit_(si ? "KN/SQ M" : "LB/SQ IN") {}

std::string ValueLimits::withUnit(double value, std::string_view unit) {
  std::string text = messageValue(value);
  if (!unit.empty()) text += " " + std::string(unit);
  return text;
}

std::string ValueLimits::finite(std::string_view what, double value) const {
  if (std::isfinite(value)) return {};
  return std::string(what) + " = " + messageValue(value) + " IS NOT A FINITE NUMBER";
}

std::string ValueLimits::within(std::string_view what, double value, std::string_view unit,
                                double low, double high, bool highIncluded) const {
  const bool inside = value >= low && (highIncluded ? value <= high : value < high);
  if (inside) return {};
  const std::string unitText = unit.empty() ? "" : " " + std::string(unit);
  const std::string start = std::string(what) + " = " + messageValue(value) + unitText;
  if (!std::isfinite(value)) return start + " IS NOT A FINITE NUMBER";
  if (value < low) return start + (low == 0.0 ? " IS NEGATIVE" : " IS BEYOND " + limitText(low) + unitText);
  return start + (highIncluded ? " IS BEYOND " : " IS NOT BELOW ") + limitText(high) + unitText;
}

std::string ValueLimits::beyond(std::string_view what, double value, double limit) const {
  if (!std::isfinite(value))
    return std::string(what) + " = " + withUnit(value, lengthUnit_) + " IS NOT A FINITE NUMBER";
  if (std::fabs(value) <= limit) return {};
  return std::string(what) + " = " + withUnit(value, lengthUnit_) + " IS BEYOND " +
         (value < 0.0 ? "-" : "") + limitText(limit) + " " + lengthUnit_;
}

std::string ValueLimits::length(std::string_view what, double value) const {
  return beyond(what, value, limits_.length);
}

std::string ValueLimits::diameter(std::string_view what, double value) const {
  return beyond(what, value, limits_.diameter);
}

std::string ValueLimits::stemDiameter(std::string_view what, double value) const {
  if (std::isfinite(value) && !(value > 0.0))
    return std::string(what) + " = " + withUnit(value, lengthUnit_) + " IS NOT POSITIVE";
  return diameter(what, value);
}

std::string ValueLimits::increment(std::string_view what, double value, double largest) const {
  if (value > 0.0 && value < limits_.increment)
    return std::string(what) + " = " + withUnit(value, lengthUnit_) + " IS BELOW " +
           limitText(limits_.increment) + " " + lengthUnit_;
  return beyond(what, value, largest);
}

std::string ValueLimits::bell(double largestStem, double ratio, double angle) const {
  if (ratio == 0.0 || ratio == 1.0) return {};
  const std::string shaft = "THE " + messageValue(largestStem) + " " + lengthUnit_ + " SHAFT";
  const double base = largestStem * ratio;
  if (!(std::fabs(base) <= limits_.diameter))
    return "THE RATIO BASE/SHAFT DIAMETER RATIO = " + messageValue(ratio) +
           " MAKES THE BASE OF " + shaft + " WIDER THAN " + limitText(limits_.diameter) + " " +
           lengthUnit_;
  // The bell flares at `angle` from the vertical (only 0 < angle <= 90 flares).
  if (!(angle > 0.0 && angle <= 90.0)) return {};
  const double flare =
      std::fabs(base - largestStem) / (2.0 * std::fabs(std::tan(angle / kDegreesPerRadian)));
  if (flare <= limits_.length) return {};
  return "THE ANGLE OF BELL BELANGL = " + messageValue(angle) + " DEG. MAKES THE BELL OF " +
         shaft + " (RATIO " + messageValue(ratio) + ") HIGHER THAN " +
         limitText(limits_.length) + " " + lengthUnit_;
}

std::string ValueLimits::socketDiameter(std::string_view what, double value,
                                        double socketRatio) const {
  const std::string own = diameter(what, value);
  if (!own.empty()) return own;
  if (std::fabs(value * socketRatio) <= limits_.diameter) return {};
  return std::string(what) + " = " + withUnit(value, lengthUnit_) +
         " GROWS WITH THE SHAFT DIAMETER (" + messageValue(socketRatio) + " TIMES) BEYOND " +
         limitText(limits_.diameter) + " " + lengthUnit_;
}

std::string ValueLimits::unitWeight(std::string_view what, double value) const {
  return within(what, value, unitWeightUnit_, 0.0, limits_.unitWeight);
}

std::string ValueLimits::strength(std::string_view what, double value) const {
  return within(what, value, strengthUnit_, 0.0, limits_.strength);
}

std::string ValueLimits::modulus(std::string_view what, double value) const {
  return within(what, value, modulusUnit_, 0.0, limits_.modulus);
}

std::string ValueLimits::blowCount(std::string_view what, double value) const {
  return within(what, value, "", 0.0, limits_.blowCount);
}

std::string ValueLimits::frictionAngle(std::string_view what, double value) const {
  return within(what, value, "DEG.", 0.0, limits_.frictionAngle, false);
}

std::string ValueLimits::resistanceLimit(std::string_view what, double value) const {
  return within(what, value, strengthUnit_, -limits_.strength, kNoLimit);
}

int wholePart(double x) {
  if (!(x == x)) return 0;
  if (x >= kLargestWholeNumber) return static_cast<int>(kLargestWholeNumber);
  if (x <= -kLargestWholeNumber) return -static_cast<int>(kLargestWholeNumber);
  return static_cast<int>(x);
}

}  // namespace kelda
