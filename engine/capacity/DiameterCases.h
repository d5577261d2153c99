// How the diameter cases of a length case step from the minimum stem diameter
// DSTART towards the maximum DIALIM. The analysis steps them so; the window
// program, whose plot data file does not hold the diameters, steps them the
// same way to name its curves.
#pragma once

namespace kelda {

// Diameter cases of one length case with design charts, at most.
inline constexpr int kMaxChartDiameters = 20;

// The step between diameter cases, ft: the design charts' diameter increment
// (ft) when given, else half a foot.
template <class Real>
Real diameterStep(bool designCharts, Real diameterIncrement) {
  return designCharts && diameterIncrement > 0 ? diameterIncrement : Real(0.5);
}

// True when another diameter case follows the case of stem diameter `stem`
// (ft): it lies below `maximum` (DIALIM, ft) with a tolerance of 0.02 ft.
template <class Real>
bool anotherDiameterCase(Real stem, Real step, Real maximum) {
  return stem < maximum && stem + step < maximum + Real(0.02);
}

}  // namespace kelda
