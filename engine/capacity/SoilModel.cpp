#include "capacity/SoilModel.h"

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

void addMessageBlock(NoteSink notes, NoteKind kind, unsigned targets,
                     std::initializer_list<const char*> lines) {
  if (!notes) return;
  Note note;
  note.kind = kind;
  note.targets = targets;
  note.lines = {"", ""};
  for (const char* text : lines) note.lines.emplace_back(text);
  note.lines.insert(note.lines.end(), {"", ""});
  notes->push_back(std::move(note));
}

}  // namespace kelda
