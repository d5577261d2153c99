// The input stage: reads the project data file into the problem record,
// echoes the control values, converts an SI project to internal English units,
// estimates missing soil parameters and writes the input echo.
#pragma once

#include <string>
#include <string_view>

namespace kelda {

struct Problem;
struct RunFiles;

// A project data file that cannot be read. result is a RunResult (13, 14, 15).
struct InputError {
  int result;
  std::string message;
};

// Reads and echoes the whole project from text (the project data file's
// contents). The record must have been reset. Throws InputError when the text
// ends early, holds a word that is not a number where a number is read, or
// holds a count the engine cannot hold; the lines written so far stay written.
void runInputStage(std::string_view text, Problem& problem, RunFiles& files);

// Parts of the input stage, in the order runInputStage calls them.
// Estimates the missing soil parameters of every layer and sets the markers
// (internal units).
void estimateSoilParameters(Problem& problem);
// Writes the input echo: safety factors, soil information, estimate note and
// shaft lines.
void writeInputEcho(const Problem& problem, RunFiles& files);

}  // namespace kelda
