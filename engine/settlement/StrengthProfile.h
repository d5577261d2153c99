#pragma once

// The ultimate unit side resistance along the shaft as the load-transfer
// analysis reads it: a coarse layer profile (top and bottom of every layer),
// looked up with a range check, and a fine profile (one point per computed
// shaft length), looked up without one. Depths in inches, resistances in psi.

#include <optional>
#include <string>
#include <vector>

namespace kelda::settlement {

struct ProfilePoint {
  double depth = 0.0;  // inches
  double value = 0.0;  // psi
};

// Value between (x1, y1) and (x2, y2) at x; the mean of the two values when
// x2 is not beyond x1.
double intervalValue(const ProfilePoint& a, const ProfilePoint& b, double x);

// Layer profile: top and bottom of layer 1, top and bottom of layer 2, ...
// Returns the value at x; a depth exactly on a layer boundary takes the layer
// below, a depth above the first point extrapolates the first layer, and a depth
// less than 0.1 inch below the last point extrapolates the last layer. Returns
// nothing when x lies 0.1 inch or more below the last point.
std::optional<double> layerProfileValue(const std::vector<ProfilePoint>& layerProfile, double x);

// Where the look-ups in one profile stand: for a profile whose depths never
// decrease (`ascending`, see depthsAscending), the next look-up walks from
// the interval of the last one, so that look-ups at nearby depths take a few
// steps; any other profile is searched from its first point. The values are
// those of the look-ups without a cursor.
struct ProfileCursor {
  bool ascending = false;
  size_t index = 0;
};
std::optional<double> layerProfileValue(const std::vector<ProfilePoint>& layerProfile, double x,
                                        ProfileCursor& cursor);

// Fine profile with an implicit point (0, 0) before its first point; the last
// value is held below its last point.
double fineProfileValue(const std::vector<ProfilePoint>& fineProfile, double x);
double fineProfileValue(const std::vector<ProfilePoint>& fineProfile, double x,
                        ProfileCursor& cursor);

// True when the depths of the profile never decrease (and none is NaN).
bool depthsAscending(const std::vector<ProfilePoint>& profile);

// True when the tip depth (inches) lies below the last depth of the layer
// profile with no tolerance, so that the clay base curve cannot be built.
bool tipBeyondLayerProfile(const std::vector<ProfilePoint>& layerProfile, double tipDepth);

// Report lines of the range warnings (each line ends with '\n').
std::string sideRangeWarning(double depth);
std::string tipRangeWarning(double tipDepth);

}  // namespace kelda::settlement
