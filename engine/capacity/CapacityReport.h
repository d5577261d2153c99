// The capacity sections of the report and the console, the case lines of the
// run notes and the capacity records of the plot data file, in English or SI
// units, written from the results.
#pragma once

#include <string>
#include <vector>

#include "Problem.h"
#include "run/Outputs.h"

namespace kelda {

// Report units of a project: internal English values converted for printing.
struct ReportUnits {
  bool si = false;
  double length(double feet) const { return si ? feet / kFeetPerMetre : feet; }
  double volume(double cubicYards) const {
    return si ? cubicYards / kCubicYardsPerCubicMetre : cubicYards;
  }
  double force(double tons) const { return si ? tons / kTonsPerKilonewton : tons; }
  double perVolume(double tonsPerCubicYard) const {
    return si ? tonsPerCubicYard / kTonsPerCubicYardPerKnPerCubicMetre : tonsPerCubicYard;
  }
  const char* lengthUnit() const { return si ? "M" : "FT."; }
};

// Before the first case: the options echo (length variation, design charts)
// and the "COMPUTATION RESULTS" heading.
void writeSweepHeading(const Problem& problem, RunOutputs& out);

// A case up to its load-settlement analysis: heading, shaft data, legend and
// table header, the notes of the depth stepping, the rows, the rock messages
// and the note that ends a case without a design length.
void writeCaseCapacity(const Problem& problem, const CaseResult& c, RunOutputs& out);

// A completed case after its load-settlement analysis: the most efficient
// shaft (after the last diameter of a length case), the capacity records of
// the plot data file and the console note on a design depth beyond the
// computed lengths. The load-settlement records follow the capacity records.
void writeCaseEnd(const Results& results, const CaseResult& c, RunOutputs& out);

// After the last case of a run whose cases completed: the run's notes (weak
// code-4 rock).
void writeSweepEnd(const Results& results, RunOutputs& out);

// One row of the results table.
std::string resultRow(const Problem& problem, const CapacityRow& row);
// The same row appended to `text`.
void appendResultRow(std::string& text, const Problem& problem, const CapacityRow& row);

// The rows at every multiple of PINC (METHOD 2, or a design load never
// reached), interpolated between the computed rows.
std::vector<CapacityRow> incrementRows(const Problem& problem, const std::vector<CapacityRow>& rows,
                                       double bottomLength, double bellHeight, double designDepth);

}  // namespace kelda
