// The plot data file (.kd8p): its one reader, into the engine's results
// record. The engine's run writes the file from the same record (the capacity
// and load-settlement records of every case, the design charts, the t-z and
// q-w curves and the load distribution of the first case), so what the
// window program, the Python module and the tests read of a run is the model
// the engine filled.
//
// The file holds its values in report units (ft, tons and inches, or m and
// kN); the reader converts them back into the record's own units with the
// factors the engine's writers use, and PlotUnits converts the record's
// values to report units again, giving the values of the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProjectFile.h"
#include "kelda/kelda.h"

namespace kelda::core {

// How far the reading of a plot data file went, in file order.
enum class PlotSection : int {
  kNone,              // the file could not be opened
  kHeader,            // the header N, P, B of the first case
  kCases,             // the capacity and load-settlement records of the cases
  kDesignCharts,      // the design charts (IChart 1)
  kCurves,            // the additional t-z, the t-z and the q-w curves
  kLoadDistribution,  // the load distribution of the first case
};

// What the reader made of a file, complete or not. A file that cannot be read
// to one of its regular ends keeps in `results` what was read before the
// failure: the cases read so far (the last one possibly in part), and so on.
struct PlotDataRead {
  // The values read. results.project is the project the file was read with;
  // each case has its number, length and diameter case, stem diameter
  // (stepped from DSTART as the analysis steps it), capacity rows, and its
  // load-settlement curves (three lines for a base in soil, marked
  // SettlementMethod::kLoadTransfer; the trend line alone for a rock base,
  // whose method the file does not tell: kNone). The first case's trend line
  // (lines[0]) holds the t-z curves and the load distribution; the trend line
  // of each diameter case of the first length holds its q-w curve.
  Results results;
  bool complete = false;  // read to one of its regular ends
  std::string error;      // the message for the user when not complete
  // The section being read when the reading ended (the last one present after
  // a complete read).
  PlotSection reached = PlotSection::kNone;
  int curveCount = -1;               // N of the first header; -1 when not read
  int indicator = 0;                 // B of the first header (the project's ID2)
  int firstCaseRows = 0;             // P of the first header
  bool rowsHoldDesignValues = true;  // rows of 7 values; rows of 5 carry none
  // Per case, the depths (in report units, as the file gives them) of the
  // rows without capacity that open its depth rows: the engine writes two,
  // the unloaded top (depth 0) and the shortest length. The record holds the
  // computed lengths alone.
  std::vector<std::vector<double>> openingRows;
  bool curvesRead = false;  // the t-z and q-w curves were read
  bool loadDistributionRead = false;
  std::size_t wordCount = 0;  // values in the whole file
};

// Reads the text of a plot data file written for `project` (its units, the
// design method, the variations, the design charts and the additional t-z
// curves decide what the file holds; newVersion 0 means rows of five values).
PlotDataRead readPlotDataText(std::string_view text, const ProjectFile& project);
// The same from a file; a file that cannot be opened gives "Cannot open "
// followed by the path.
PlotDataRead readPlotDataFile(const std::string& path, const ProjectFile& project);

// The report units of the plot data file: the record's values converted with
// the factors the engine's writers use. A converted value is rounded to 15
// significant digits, so that a value read from the file shows as the file
// gives it (a value converted into the record's units and back may differ in
// its last bits).
struct PlotUnits {
  bool si = false;
  // Capacity records: ft to ft or m, tons to tons or kN.
  double length(double feet) const;
  double force(double tons) const;
  // Curves and load distribution: depths (in) in ft or m, movements (in) in
  // in or m, unit load transfer (lb/sq in) in lb/sq in or kPa, base loads (lb)
  // in tons or kN, loads along the shaft (lb) in tons or kN.
  double curveDepth(double inches) const;
  double movement(double inches) const;
  double transfer(double psi) const;
  double baseLoad(double pounds) const;
  double shaftLoad(double pounds) const;
  // Design charts: the diameter (in) in in or m.
  double chartDiameter(double inches) const;
  // The stem diameter (ft) of a q-w curve in ft or m, to two decimals as the
  // file holds it.
  double curveDiameter(double feet) const;
};

// The stem diameters of the diameter cases of a length case, ft, stepped as
// the analysis steps them from DSTART (at most kMaxChartDiameters with design
// charts).
std::vector<double> stemDiameters(const Project& project);

}  // namespace kelda::core
