#include "run/ValueLimits.h"

#include <cmath>

#include "Units.h"
#include "run/Format.h"

namespace kelda {

namespace {

// A limit as the messages print it: 10000, 0.01, 3000.
std::string limitText(double limit) {
  return limit == std::trunc(limit) ? freeValue(static_cast<long long>(limit)) : freeValue(limit);
}

}  // namespace

std::string ValueLimits::beyond(std::string_view what, double value, double limit) const {
  if (std::fabs(value) <= limit) return {};
  return std::string(what) + " = " + freeValue(value) + " " + limits_.unit + " IS BEYOND " +
         (value < 0.0 ? "-" : "") + limitText(limit) + " " + limits_.unit;
}

std::string ValueLimits::length(std::string_view what, double value) const {
  return beyond(what, value, limits_.length);
}

std::string ValueLimits::diameter(std::string_view what, double value) const {
  return beyond(what, value, limits_.diameter);
}

std::string ValueLimits::stemDiameter(std::string_view what, double value) const {
  if (!(value > 0.0))
    return std::string(what) + " = " + freeValue(value) + " " + limits_.unit + " IS NOT POSITIVE";
  return diameter(what, value);
}

std::string ValueLimits::increment(std::string_view what, double value, double largest) const {
  if (value > 0.0 && value < limits_.increment)
    return std::string(what) + " = " + freeValue(value) + " " + limits_.unit + " IS BELOW " +
           limitText(limits_.increment) + " " + limits_.unit;
  return beyond(what, value, largest);
}

std::string ValueLimits::bell(double largestStem, double ratio, double angle) const {
  if (ratio == 0.0 || ratio == 1.0) return {};
  const std::string shaft = "THE " + freeValue(largestStem) + " " + limits_.unit + " SHAFT";
  const double base = largestStem * ratio;
  if (!(std::fabs(base) <= limits_.diameter))
    return "THE RATIO BASE/SHAFT DIAMETER RATIO = " + freeValue(ratio) + " MAKES THE BASE OF " +
           shaft + " WIDER THAN " + limitText(limits_.diameter) + " " + limits_.unit;
  // The bell flares at `angle` from the vertical (only 0 < angle <= 90 flares).
  if (!(angle > 0.0 && angle <= 90.0)) return {};
  const double flare =
      std::fabs(base - largestStem) / (2.0 * std::fabs(std::tan(angle / kDegreesPerRadian)));
  if (flare <= limits_.length) return {};
  return "THE ANGLE OF BELL BELANGL = " + freeValue(angle) + " DEG. MAKES THE BELL OF " + shaft +
         " (RATIO " + freeValue(ratio) + ") HIGHER THAN " + limitText(limits_.length) + " " +
         limits_.unit;
}

std::string ValueLimits::socketDiameter(std::string_view what, double value,
                                        double socketRatio) const {
  const std::string own = diameter(what, value);
  if (!own.empty()) return own;
  if (std::fabs(value * socketRatio) <= limits_.diameter) return {};
  return std::string(what) + " = " + freeValue(value) + " " + limits_.unit +
         " GROWS WITH THE SHAFT DIAMETER (" + freeValue(socketRatio) + " TIMES) BEYOND " +
         limitText(limits_.diameter) + " " + limits_.unit;
}

int wholePart(double x) {
  if (!(x == x)) return 0;
  if (x >= kLargestWholeNumber) return static_cast<int>(kLargestWholeNumber);
  if (x <= -kLargestWholeNumber) return -static_cast<int>(kLargestWholeNumber);
  return static_cast<int>(x);
}

}  // namespace kelda
