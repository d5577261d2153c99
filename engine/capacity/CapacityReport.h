// The capacity sections of the output report and the capacity records of the
// plot data file, in English or SI units.
#pragma once

#include <string>
#include <vector>

#include "Problem.h"
#include "capacity/Sweep.h"

namespace kelda {

struct RunFiles;
class TextOut;

// Report units of a project: internal English values converted for printing.
struct ReportUnits {
  bool si = false;
  double length(double feet) const { return si ? feet / kFeetPerMetre : feet; }
  double volume(double cubicYards) const { return si ? cubicYards / 1.3078 : cubicYards; }
  double force(double tons) const { return si ? tons / kTonsPerKn : tons; }
  double perVolume(double tonsPerCubicYard) const {
    return si ? tonsPerCubicYard / 0.08594586 : tonsPerCubicYard;
  }
  const char* lengthUnit() const { return si ? "M" : "FT."; }
};

// A factor of safety that is not positive counts as 1.
inline double safetyFactor(double fs) {
  return fs > 0.0 ? fs : 1.0;
}

// The geometry of a case as the shaft data print it (internal units).
struct CaseGeometry {
  double stemDiameter = 0.0;
  double baseDiameter = 0.0;
  double bellHeight = 0.0;
  double toeHeight = 0.0;
  double baseArea = 0.0;
  double steelArea = 0.0;   // sq in
  double bellVolume = 0.0;  // cu yd
};

// The most efficient shaft over the cases so far.
struct EfficientShaft {
  double stemDiameter = 0.0;
  double baseDiameter = 0.0;
  double length = 0.0;
  double volume = 0.0;
  double total = 0.0;
  double perVolume = 0.0;
};

void writeComputationResultsHeading(RunFiles& files);
void writeOptionsEcho(const Problem& problem, RunFiles& files);
void writeCaseHeading(RunFiles& files, int caseNumber, int lengthCase, int diameterCase);
void writeShaftData(const Problem& problem, RunFiles& files, const CaseGeometry& geometry,
                    double designDepth);
void writeLegendAndTableHeader(const Problem& problem, RunFiles& files);

// One row of the results table.
std::string resultRow(const Problem& problem, const CapacityRow& row);

// The rows at every multiple of PINC (METHOD 2, or a design load never
// reached), interpolated between the computed rows.
std::vector<CapacityRow> incrementRows(const Problem& problem, const std::vector<CapacityRow>& rows,
                                       double bottomLength, double bellHeight, double designDepth);

void writeNeedAnotherLayer(RunFiles& files);
void writeMostEfficientShaft(const Problem& problem, RunFiles& files, const EfficientShaft& best);
void writeShortProfileNote(RunFiles& files);
void writeWeakRockNote(RunFiles& files);

// Capacity records of a case in the plot data file: the three integers, the
// two fixed rows and the length rows.
void writePlotCase(const Problem& problem, TextOut& plot, int count, int currentLine,
                   const std::vector<CapacityRow>& rows);

}  // namespace kelda
