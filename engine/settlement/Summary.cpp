#include "settlement/Summary.h"

#include <algorithm>
#include <cmath>

#include "capacity/CapacityReport.h"
#include "run/Format.h"

namespace kelda {
namespace {

// A field without its leading blanks.
std::string trimmedLeft(const std::string& field) {
  const size_t first = field.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : field.substr(first);
}

// A value with four significant digits, in fixed notation.
std::string fourDigits(double value) {
  const double magnitude = std::fabs(value);
  const int decimals = magnitude > 0.0 && std::isfinite(magnitude)
                           ? std::max(0, 3 - static_cast<int>(std::floor(std::log10(magnitude))))
                           : 4;
  return trimmedLeft(fixedField(value, 40, decimals));
}

// The head movement at `load` on the curve, linear between its points (and
// from the origin to the first); nothing when the curve ends below the load
// or its values are not finite.
std::optional<double> movementAt(const LoadSettlementCurve& curve, double load) {
  double previousLoad = 0.0, previousMovement = 0.0;
  for (const LoadSettlementPoint& point : curve) {
    if (!std::isfinite(point.topLoad) || !std::isfinite(point.topMovement)) return {};
    if (point.topLoad >= load && point.topLoad > previousLoad) {
      return previousMovement + (load - previousLoad) * (point.topMovement - previousMovement) /
                                    (point.topLoad - previousLoad);
    }
    if (point.topLoad > previousLoad) {
      previousLoad = point.topLoad;
      previousMovement = point.topMovement;
    }
  }
  return {};
}

}  // namespace

std::optional<std::string> firstCaseSummary(const Results& results) {
  if (results.cases.empty() || results.cases.front().rows.empty()) return {};
  const CaseResult& c = results.cases.front();
  const Problem& problem = results.problem;
  const ReportUnits units{problem.isSI()};
  const bool si = units.si;
  const char* lengthUnit = si ? " m" : " ft";
  const char* loadUnit = si ? " kN" : " tons";
  const char* movementUnit = si ? " m" : " in";
  // Forces as the results table prints them: the last column with two
  // decimals, the others with two (one in SI).
  const auto force = [&](double tons, bool lastColumn) {
    return trimmedLeft(fixedField(units.force(tons), 9, lastColumn || !si ? 2 : 1)) + loadUnit;
  };

  const CapacityRow& design = c.rows.back();
  const std::string length =
      trimmedLeft(fixedField(units.length(design.length), 8, 1)) + lengthUnit;
  const std::string designLoad = trimmedLeft(fixedField(results.project.LPD, 10, 1)) + loadUnit;
  if (problem.METHOD == 1 && !c.designLoadReached) {
    return "the design load " + designLoad + " is not reached: the longest shaft, " + length +
           ", carries " + force(design.total, false);
  }
  std::string text =
      "design length " + length + ", ultimate capacity " + force(design.total, false);

  // The load: the design load given, else the design capacity of the row.
  const bool lrfd = problem.NLRFD == 1;
  const bool designLoadGiven = problem.METHOD == 1 && results.project.LPD > 0.0;
  double load = 0.0;
  std::string loadName;
  if (designLoadGiven) {
    load = results.project.LPD;
    loadName = "the design load " + designLoad;
  } else {
    load = units.force(lrfd ? design.lrfdTotal : design.allowable);
    loadName =
        (lrfd ? "LRFD QU " : "QDN ") + force(lrfd ? design.lrfdTotal : design.allowable, lrfd);
  }

  if (c.curves.empty()) return text + ", head movement not computed";
  const std::optional<double> movement = movementAt(c.curves.front(), load);
  if (!movement) return text + ", head movement beyond the computed curve at " + loadName;
  return text + ", head movement " + fourDigits(*movement) + movementUnit + " at " + loadName;
}

}  // namespace kelda
