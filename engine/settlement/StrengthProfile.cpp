/*
 * Looks up the side resistance at a depth by linear interpolation between profile points. A layer
 * profile returns nothing below its range, and a fine profile holds its end values. Both look-ups
 * find their interval through firstDeeper, which can resume from the index saved in a
 * ProfileCursor when the profile is ascending. Helpers check the depth order and whether the tip
 * lies below the layer profile, and they format the range warnings.
 */
#include "settlement/StrengthProfile.h"

#include <algorithm>
#include <cmath>

#include "run/Format.h"

namespace kelda::settlement {

double intervalValue(const ProfilePoint& a, const ProfilePoint& b, double x) {
  const double dx = b.depth - a.depth;
  // A zero or negative span would divide by zero or reverse the slope, so the mean is taken: (120
  // in, 5 psi) and (120 in, 7 psi) give 6 psi at any x.
  if (dx <= 0.0) return (a.value + b.value) / 2.0;
  return a.value + (x - a.depth) * (b.value - a.value) / dx;
}

namespace {

// The index of the first point from `from` on that lies deeper than x (the
// size of the profile when none does).
size_t firstDeeper(const std::vector<ProfilePoint>& profile, size_t from, double x,
                   ProfileCursor* cursor) {
  const size_t n = profile.size();
  size_t i = from;
  if (cursor && cursor->ascending) {
    // std::max keeps the upper bound of the clamp at or above `from`. The loop then steps back
    // while the point before is deeper than x, so a shallower look-up still lands on the right
    // interval.
    i = std::clamp(cursor->index, from, std::max(from, n));
    while (i > from && profile[i - 1].depth > x) --i;
  }
  while (i < n && !(profile[i].depth > x)) ++i;
  if (cursor) cursor->index = i;
  return i;
}

std::optional<double> layerValue(const std::vector<ProfilePoint>& profile, double x,
                                 ProfileCursor* cursor) {
  const size_t n = profile.size();
  if (n == 0) return std::nullopt;
  if (n == 1) {
    // A single point gives its value at any depth above it and up to 0.1 inch below it.
    if (x - profile[0].depth < 0.1) return profile[0].value;
    return std::nullopt;
  }
  // The search starts at 1 so that i - 1 is always valid. For the points (0,2), (120,4), (120,6),
  // (240,8) and x = 120, i is 3, giving 6 psi from the layer below.
  const size_t i = firstDeeper(profile, 1, x, cursor);
  if (i < n) return intervalValue(profile[i - 1], profile[i], x);
  if (x - profile[n - 1].depth < 0.1) return intervalValue(profile[n - 2], profile[n - 1], x);
  return std::nullopt;
}

double fineValue(const std::vector<ProfilePoint>& profile, double x, ProfileCursor* cursor) {
  const size_t i = firstDeeper(profile, 0, x, cursor);
  // A depth above the first point interpolates from an implicit point (0, 0).
  const ProfilePoint previous = i == 0 ? ProfilePoint{0.0, 0.0} : profile[i - 1];
  if (i < profile.size()) return intervalValue(previous, profile[i], x);
  return previous.value;
}

}  // namespace

bool depthsAscending(const std::vector<ProfilePoint>& profile) {
  for (size_t i = 0; i < profile.size(); ++i) {
    // Comparisons with NaN are false, so without this check a NaN would pass the order test.
    if (std::isnan(profile[i].depth)) return false;
    if (i > 0 && profile[i].depth < profile[i - 1].depth) return false;
  }
  return true;
}

std::optional<double> layerProfileValue(const std::vector<ProfilePoint>& profile, double x) {
  return layerValue(profile, x, nullptr);
}

std::optional<double> layerProfileValue(const std::vector<ProfilePoint>& profile, double x,
                                        ProfileCursor& cursor) {
  return layerValue(profile, x, &cursor);
}

double fineProfileValue(const std::vector<ProfilePoint>& profile, double x) {
  return fineValue(profile, x, nullptr);
}

double fineProfileValue(const std::vector<ProfilePoint>& profile, double x, ProfileCursor& cursor) {
  return fineValue(profile, x, &cursor);
}

bool tipBeyondLayerProfile(const std::vector<ProfilePoint>& profile, double tipDepth) {
  if (profile.empty()) return true;
  // Any point after the first that is deeper than the tip settles the answer as false; the strict
  // comparison below then needs the tip to be past the last depth.
  for (size_t i = 1; i < profile.size(); ++i) {
    if (profile[i].depth > tipDepth) return false;
  }
  return profile.back().depth < tipDepth;
}

std::string sideRangeWarning(double depth) {
  std::string text = "\n" + blanks(29) + "**** WARNING ****\n";
  text += blanks(5) + "THE VALUE OF X =" + scientificField(depth, 10, 3) +
          " IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE 1\n";
  return text;
}

std::string tipRangeWarning(double tipDepth) {
  std::string text = "\n" + blanks(29) + "**** WARNING ****\n";
  text += blanks(5) + "THE VALUE OF X =" + scientificField(tipDepth, 9, 2) +
          " IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE\n";
  return text;
}

}  // namespace kelda::settlement
