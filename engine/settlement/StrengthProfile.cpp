#include "settlement/StrengthProfile.h"

#include "run/Format.h"

namespace kelda::settlement {

double intervalValue(const ProfilePoint& a, const ProfilePoint& b, double x) {
  const double dx = b.depth - a.depth;
  if (dx <= 0.0) return (a.value + b.value) / 2.0;
  return a.value + (x - a.depth) * (b.value - a.value) / dx;
}

std::optional<double> layerProfileValue(const std::vector<ProfilePoint>& profile, double x) {
  const size_t n = profile.size();
  if (n == 0) return std::nullopt;
  if (n == 1) {
    if (x - profile[0].depth < 0.1) return profile[0].value;
    return std::nullopt;
  }
  for (size_t i = 1; i < n; ++i) {
    if (profile[i].depth > x) return intervalValue(profile[i - 1], profile[i], x);
  }
  if (x - profile[n - 1].depth < 0.1) return intervalValue(profile[n - 2], profile[n - 1], x);
  return std::nullopt;
}

double fineProfileValue(const std::vector<ProfilePoint>& profile, double x) {
  ProfilePoint previous{0.0, 0.0};
  for (const ProfilePoint& point : profile) {
    if (point.depth > x) return intervalValue(previous, point, x);
    previous = point;
  }
  return previous.value;
}

bool tipBeyondLayerProfile(const std::vector<ProfilePoint>& profile, double tipDepth) {
  if (profile.empty()) return true;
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
