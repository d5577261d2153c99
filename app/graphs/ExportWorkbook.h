// Writing result graphs into a spreadsheet workbook: an index sheet "Legend"
// with links, and for each graph a data sheet "Page_k" followed by a chart
// sheet "Plot_k" holding an XY scatter chart of its curves.
//
// This unit knows nothing of the window program: it takes the graphs as plain
// values (UTF-8 text, points as read from the plot data) so that it can be
// used and tested on its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kelda::xlsx {

struct ExportPoint {
  long double x = 0;
  long double y = 0;
};

struct ExportCurve {
  std::string name;
  std::vector<ExportPoint> points;
  // Colour of the series' line and markers as 0xRRGGBB; -1 leaves the
  // spreadsheet's own colour.
  long color = -1;
};

struct ExportGraph {
  std::string caption;
  std::string xTitle;  // axis caption with its expanded units, e.g. "Load (tons)"
  std::string yTitle;
  bool xOnTop = false;  // the y values grow downwards: the value axis is reversed
  std::vector<ExportCurve> curves;
};

// A chart holds at most this many series; further curves are written to the
// data sheet only.
constexpr int kMaxSeries = 255;

struct ExportOutcome {
  bool written = false;    // the workbook is complete at the requested path
  bool cancelled = false;  // the progress callback asked to stop; nothing written
  bool more255 = false;    // some graph had more curves than a chart can hold
  std::string error;       // why nothing was written, when it failed
};

// Called before graph k (from 1) is written; returns false to cancel.
using ExportProgress = std::function<bool(int k, const std::string& caption)>;

// Writes the workbook for `graphs` (in the order given) to `path`. The file is
// written under a temporary name in the same folder and renamed over `path`
// only when complete, so a failure or a cancel leaves no partial file and an
// existing file at `path` untouched. With `markers` false every series is
// drawn without markers.
ExportOutcome WriteExportWorkbook(const std::string& path, const std::vector<ExportGraph>& graphs,
                                  bool markers, const ExportProgress& progress = {});

// Spreadsheet column letters of column c (from 1): "A".."Z" up to 26, two
// letters up to 702 ("AA" is 27, "BA" is 53); empty beyond.
std::string ColumnLetters(int c);

// The value that the shortest decimal form of v denotes, as a double: a point
// read as 12.345 is written as 12.345, not as the nearest extended value.
double ShortestDecimalValue(long double v);

// The series range of one column of data sheet `sheet`, from row 6 down to
// `lastRow`, e.g. "=Page_3!$C$6:$C$25".
std::string SeriesRange(const std::string& sheet, int column, int lastRow);

}  // namespace kelda::xlsx
