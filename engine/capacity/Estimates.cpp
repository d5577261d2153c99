/*
 * Supplies stateless empirical estimates of soil parameters. The friction angle is read from three
 * phi-N charts by linear interpolation in N, then blended linearly in effective stress between the
 * 0, 20 and 40 lb/sq in charts, or toward 30 or 45 degrees where a chart does not cover N. The
 * beta, alpha and Nc formulas clamp or cap their results so that extreme depths or strengths stay
 * within fixed bounds.
 */
#include "capacity/Estimates.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "Problem.h"

namespace kelda {

namespace {

struct ChartPoint {
  double n;
  double phi;
};

// phi against N at an effective stress of 0, 20 and 40 lb/sq in.
constexpr ChartPoint kChart0[] = {{0, 0}, {2, 32}, {4, 34}, {6, 36}, {10, 38}, {15, 42}, {20, 45}};
constexpr ChartPoint kChart20[] = {{6, 30},  {10, 32}, {15, 34}, {20, 36}, {25, 37}, {30, 39},
                                   {35, 40}, {40, 41}, {45, 42}, {50, 44}, {55, 45}};
constexpr ChartPoint kChart40[] = {{10, 31}, {15, 32}, {20, 34}, {25, 35}, {30, 36}, {35, 36},
                                   {40, 37}, {45, 38}, {50, 39}, {55, 39}, {60, 40}, {65, 41},
                                   {70, 42}, {75, 42}, {80, 43}, {85, 44}, {90, 44}};

// Linear interpolation in a chart; outside it, the end value.
double chartValue(std::span<const ChartPoint> chart, double n) {
  // Below the first node, the first angle holds. The loop then finds the first node whose N is at
  // or above n and interpolates from the node before it.
  if (n <= chart.front().n) return chart.front().phi;
  for (size_t i = 1; i < chart.size(); ++i) {
    if (n <= chart[i].n) {
      const ChartPoint& a = chart[i - 1];
      const ChartPoint& b = chart[i];
      return a.phi + (b.phi - a.phi) * (n - a.n) / (b.n - a.n);
    }
  }
  return chart.back().phi;
}

}  // namespace

double frictionAngleFromBlowCount(double n, double effectiveStress) {
  // Dividing by the square inches in a square foot turns lb/sq ft into lb/sq in, which is the unit
  // that labels the charts.
  const double p = effectiveStress / kSquareInchesPerSquareFoot;  // lb/sq in
  if (p <= 20.0) {
    if (n < 6.0) {
      const double f = chartValue(kChart0, n);
      // Blends the 0 lb/sq in chart toward 30 degrees as p rises. For example, N = 4 and p = 10
      // give 34 - 0.5 (34 - 30) = 32.
      return f - p / 20.0 * (f - 30.0);
    }
    if (n <= 20.0) {
      const double c0 = chartValue(kChart0, n);
      return c0 - p * (c0 - chartValue(kChart20, n)) / 20.0;
    }
    if (n <= 55.0) {
      const double c20 = chartValue(kChart20, n);
      // The 20 lb/sq in value is raised toward 45 degrees as p falls. For example, N = 30 and p =
      // 10 give 39 + 10 x 6 / 20 = 42.
      return c20 + (20.0 - p) * (45.0 - c20) / 20.0;
    }
    return 45.0;
  }
  if (p < 40.0) {
    // For low N at these stresses the angle is linear from 0 at N = 0 to 30 at N = 6, then rises
    // by half a degree per blow up to N = 10.
    if (n <= 6.0) return 30.0 * n / 6.0;
    if (n < 10.0) return 30.0 + 0.5 * (n - 6.0);
    if (n <= 55.0) {
      const double c20 = chartValue(kChart20, n);
      return c20 - (p - 20.0) * (c20 - chartValue(kChart40, n)) / 20.0;
    }
    if (n <= 90.0) {
      const double c40 = chartValue(kChart40, n);
      return c40 + (40.0 - p) * (45.0 - c40) / 20.0;
    }
    return 45.0;
  }
  // At 40 lb/sq in and above only the 40 chart is used, with a linear ramp to 30 degrees at N =
  // 10.
  if (n <= 10.0) return 30.0 * n / 10.0;
  if (n <= 90.0) return chartValue(kChart40, n);
  return 45.0;
}

double sandBeta(double depth, double n) {
  double beta = 1.5 - 0.135 * std::sqrt(std::max(depth, 0.0));
  // A blow count of zero or below leaves beta unreduced. For example, z = 16 ft and N = 10 give
  // (1.5 - 0.54) x 10 / 15 = 0.64.
  if (n > 0.0 && n < 15.0) beta *= n / 15.0;
  return std::clamp(beta, 0.25, 1.2);
}

double gravellySandBeta(double depth) {
  // A negative depth is treated as zero before conversion to metres.
  const double zm = std::max(depth, 0.0) * kMetresPerFoot;
  return std::clamp(2.0 - 0.15 * std::pow(zm, 0.75), 0.25, 1.8);
}

double gravelBeta(double depth) {
  const double zm = std::max(depth, 0.0) * kMetresPerFoot;
  return std::clamp(3.4 * std::exp(-0.085 * zm), 0.25, 3.0);
}

double estimatedAlpha(double shearStrength) {
  const double r = shearStrength / kAtmosphere;
  // r is cu expressed in atmospheres.
  if (r <= 1.5) return 0.55;
  if (r < 2.5) return 0.55 - 0.1 * (r - 1.5);
  return 0.4;
}

double boundedAlpha(double alpha) {
  return std::clamp(alpha, 0.25, 1.2);
}

double estimatedNc(double depth, double minimumDiameter, int soilCode) {
  const double cap = soilCode == kClayShale ? 7.0 : 9.0;
  // The negated test also sends a zero, negative or NaN diameter to the cap. For example, z = 10
  // ft and DSTART = 2 ft give 6 x 2 = 12, which is capped to 9 for clay.
  if (!(minimumDiameter > 0.0)) return cap;
  return std::min(6.0 * (1.0 + 0.2 * depth / minimumDiameter), cap);
}

double fallbackNc(double cu, double r) {
  double ncStar;
  if (cu <= 500.0)
    ncStar = 6.5;
  else if (cu <= 1000.0)
    ncStar = 6.5 + 1.5 * (cu - 500.0) / 500.0;
  else if (cu <= 2000.0)
    ncStar = 8.0 + (cu - 1000.0) / 1000.0;
  else
    ncStar = 9.0;
  if (r >= 3.0) return ncStar;
  // For example, cu = 750 and r = 1.5 give Nc* = 7.25 and Nc = 1.25 x 2/3 x 7.25 = 6.04.
  return (1.0 + r / 6.0) * 2.0 / 3.0 * ncStar;
}

}  // namespace kelda
