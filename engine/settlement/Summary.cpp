#include "settlement/Summary.h"

#include <array>
#include <charconv>
#include <fstream>
#include <vector>

#include "run/Format.h"

namespace kelda {
namespace {

// Word-by-word reader of numbers; "." is the decimal separator whatever the
// locale.
class NumberReader {
 public:
  explicit NumberReader(const std::string& path) : in_(path) {}
  bool next(double* value) {
    std::string word;
    if (!(in_ >> word)) return false;
    const char* end = word.data() + word.size();
    return std::from_chars(word.data(), end, *value).ptr == end;
  }

 private:
  std::ifstream in_;
};

std::string trimmedLeft(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

std::optional<std::string> firstCaseSummary(const std::string& plotPath, bool si,
                                            double designLoad) {
  NumberReader reader(plotPath);
  double curves = 0, rows = 0, indicator = 0;
  if (!reader.next(&curves) || !reader.next(&rows) || !reader.next(&indicator)) return {};
  if (rows < 3 || rows > 1e6) return {};
  std::array<double, 7> last{};
  for (int r = 0; r < static_cast<int>(rows); ++r) {
    for (double& value : last) {
      if (!reader.next(&value)) return {};
    }
  }
  std::vector<std::array<double, 2>> trend;  // head load, head movement
  for (int k = 0; k < 15; ++k) {
    std::array<double, 4> point{};
    for (double& value : point) {
      if (!reader.next(&value)) return {};
    }
    trend.push_back({point[0], point[1]});
  }
  const double load = designLoad > 0.0 ? designLoad : last[6];
  const char* lengthUnit = si ? " m" : " ft";
  const char* loadUnit = si ? " kN" : " tons";
  const char* movementUnit = si ? " m" : " in";
  std::string text = "design length " + trimmedLeft(fixedField(last[0], 12, 1)) + lengthUnit +
                     ", ultimate capacity " + trimmedLeft(fixedField(last[3], 14, 2)) + loadUnit;

  // Head movement at the load, linear between the points of the trend curve.
  std::optional<double> movement;
  double previousLoad = 0.0, previousMovement = 0.0;
  for (const auto& [pointLoad, pointMovement] : trend) {
    if (pointLoad >= load && pointLoad > previousLoad) {
      movement = previousMovement + (load - previousLoad) * (pointMovement - previousMovement) /
                                        (pointLoad - previousLoad);
      break;
    }
    previousLoad = pointLoad;
    previousMovement = pointMovement;
  }
  const std::string loadText = trimmedLeft(fixedField(load, 14, 2)) + loadUnit;
  if (movement) {
    text += ", settlement " + trimmedLeft(fixedField(*movement, 14, si ? 5 : 3)) + movementUnit +
            " at " + loadText;
  } else {
    text += ", settlement beyond the computed curve at " + loadText;
  }
  return text;
}

}  // namespace kelda
