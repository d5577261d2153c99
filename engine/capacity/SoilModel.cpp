#include "capacity/SoilModel.h"

#include "run/RunFiles.h"

namespace kelda {

double SoilModel::perimeter(const DepthStep&) const {
  return kPi * shaft().stemDiameter;
}

double socketPerimeter(const DepthStep& step, const ShaftCase& shaft) {
  const double socket = step.at(step.layer->socketDiameter) * shaft.socketRatio;
  return kPi * (socket < 0.001 ? shaft.stemDiameter : socket);
}

double rockUpliftFactor(const ShaftCase& shaft) {
  if (!shaft.uplift) return 1.0;
  return shaft.upliftFactor * (shaft.belled() ? shaft.bellRatio : 1.0);
}

void writeMessageBlock(TextOut* out, std::initializer_list<const char*> lines) {
  if (!out) return;
  out->emptyLines(2);
  for (const char* text : lines) out->line(text);
  out->emptyLines(2);
}

}  // namespace kelda
