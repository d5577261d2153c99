// The notes of the soil models as one place shows them (the report, the run
// notes, the rock messages), for reading back in a test.
#pragma once

#include <string>
#include <vector>

#include "Problem.h"

namespace kelda {

class NoteText {
 public:
  NoteText(const std::vector<Note>& notes, unsigned target) : notes_(notes), target_(target) {}
  // Every line of the notes that show in the target, each with its line end.
  std::string str() const {
    std::string text;
    for (const Note& note : notes_)
      if (note.targets & target_)
        for (const std::string& line : note.lines) text += line + "\n";
    return text;
  }

 private:
  const std::vector<Note>& notes_;
  unsigned target_;
};

}  // namespace kelda
