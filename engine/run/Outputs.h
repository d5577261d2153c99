// The texts of the files of one run, as the writers fill them from the
// results, and the writers' bookkeeping.
#pragma once

#include <functional>
#include <string>

#include "Problem.h"
#include "run/TextOut.h"

namespace kelda {

struct RunOutputs {
  TextOut report;     // .kd8o
  TextOut plot;       // .kd8p, before its sections are appended
  TextOut runtime;    // .kd8r
  TextOut tzListing;  // .kd8z, before the q-w listing is appended
  TextOut qwListing;  // .kd8w
  TextOut plotT;      // .kd8t
  TextOut plotQ;      // .kd8q
  TextOut plotL;      // .kd8l
  TextOut chart;      // CHART.DAT
  TextOut console;
  TextOut loadTransferListing;  // TZDATA.DAT
  bool hasLoadTransferListing = false;

  // Bookkeeping of the plot sections: the q-w blocks written so far (the
  // diameter count, TZDIAM.DAT), and whether .kd8t holds its curve counts.
  int qwCurveBlocks = 0;
  bool tzCountsWritten = false;

  // Called after each case has been written. The engine's run hands the long
  // texts on to their files there and empties them, so that their room does
  // not grow with the number of cases; unset, every text is kept whole.
  std::function<void(RunOutputs&)> afterCase;
};

// Fills every text of the run from the results (header: the title, file-name
// and date blocks of the report and the listing).
void writeRunOutputs(const Results& results, const RunHeader& header, RunOutputs& out);

// The texts after the input section: the options echo, the cases, the notes
// and design charts after them, and the listing of the last load-transfer
// call.
void writeSweepOutputs(const Results& results, RunOutputs& out);

// The diameter count file (TZDIAM.DAT): the number of q-w blocks, or nothing.
std::string diameterCountText(const RunOutputs& out);

// The plot data file with .kd8t, TZDIAM.DAT, .kd8q and .kd8l appended, and
// the listing with .kd8w appended, every appended line as an 80-character
// field, as the run merges them; and the appended parts alone.
std::string mergedPlotData(const RunOutputs& out);
std::string mergedListing(const RunOutputs& out);
std::string plotDataSections(const RunOutputs& out);
std::string listingSections(const RunOutputs& out);

// Appends every line of text to `to` as an 80-character field (longer lines
// cut, shorter ones padded with blanks); a last line without a line end
// counts as a line.
void appendLinesAsFields(TextOut& to, std::string_view text);

}  // namespace kelda
