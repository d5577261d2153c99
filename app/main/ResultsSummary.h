// "Results Summary": one row per shaft case of the last run (stem and base
// diameter, design length, QS, QB, QU, the allowable or factored capacity,
// the concrete volume and the head movement at the design load), with the
// most efficient shaft highlighted. The figures are those of the results
// record read from the plot data file (TResultGraphs::Results); the table can
// be copied as tab-separated text and printed, and a double-click opens the
// case's load-settlement graph.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "graphs/ResultGraphs.h"

class QLabel;
class QPrinter;
class QPushButton;
class QTableWidget;

// One row of the summary, in the project's units.
struct TSummaryRow {
  int caseNumber = 1;
  int lengthCase = 1;
  int diameterCase = 1;
  double stemDiameter = 0;
  double baseDiameter = 0;
  double designLength = 0;
  double QS = 0, QB = 0, QU = 0;
  double designCapacity = 0;  // QDN, or LRFD QU
  double volume = 0;          // concrete, cu yd or cu m
  double perVolume = 0;       // QU / volume
  double designLoad = 0;      // the load at which the movements are read
  // Head movement at the design load on the trend line, the upper and the
  // lower bound; none when the line was not computed or the load lies beyond
  // its last point (then `beyond` is set).
  std::optional<double> movement[3];
  bool computed[3] = {false, false, false};
  bool beyond[3] = {false, false, false};
};

// Concrete volume of a shaft of stem diameter `stem` and length `length`
// (ft, cu yd), bell included, reckoned as the engine reckons it: the bell of
// a belled shaft (RATIO not 0 or 1) has a toe of 0.25 ft (0.5 ft for a stem
// over 3.52 ft) and flares at BELANGL degrees from the vertical; pi is 3.142.
double ConcreteVolume(double stem, double length, double ratio, double bellAngle);

// The head movement at `load` on a curve of 15 (load, movement) points that
// starts at (0, 0), linear between the points; none when the load lies
// beyond the last point that carries it.
std::optional<double> MovementAtLoad(const std::vector<TFloatPoint>& curve, double load);

// The summary table of a run.
class TResultsSummary {
 public:
  TResultsSummary() = default;
  // The cases of the results read, in the units and with the design method
  // of the project they were read with (results.results.project), and the
  // project's title.
  explicit TResultsSummary(const kelda::core::PlotDataRead& results,
                           const QString& title = QString());

  const std::vector<TSummaryRow>& Rows() const { return rows_; }
  // Index into Rows() of the most efficient shaft (largest QU per volume of
  // concrete, the earlier case on a tie); -1 when there is none.
  int MostEfficient() const { return mostEfficient_; }
  // True when some case has the upper- and lower-bound lines.
  bool HasBounds() const { return hasBounds_; }

  // The columns shown: captions with line breaks for the window's header
  // (Header) and on one line (HeaderLine), and the text of a cell.
  int ColumnCount() const;
  QString Header(int column) const;
  QString HeaderLine(int column) const;
  QString Cell(int row, int column) const;

  // The sentences above the table: the project, the load at which the
  // movements are read, and the most efficient shaft.
  QStringList Notes() const;

  // The header line and the given rows (all when empty) as tab-separated
  // lines, "." for the decimal point, ready to paste into a spreadsheet.
  QString TabSeparated(const std::vector<int>& rows = {}) const;
  // The notes and the table as an HTML page for printing.
  QString Html() const;

 private:
  kelda::Project project_;
  QString title_;
  std::vector<TSummaryRow> rows_;
  int mostEfficient_ = -1;
  bool hasBounds_ = false;
  std::vector<int> columns_;  // the columns shown (the bounds only when computed)
};

// A figure as the plot data file holds it: three significant digits, no
// exponent ("4380", "215", "0.0790").
QString SummaryFigure(double value);

// The window: notes, the table, and Copy, Print, Load-Settlement Graph and
// Show in Report buttons.
class TResultsSummaryWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TResultsSummaryWindow(QWidget* parent = nullptr);

  // Shows a new summary (the selection goes).
  void SetSummary(const TResultsSummary& summary);
  const TResultsSummary& Summary() const { return summary_; }
  // The size that shows every column and up to a dozen rows.
  QSize PreferredSize() const;
  QTableWidget* Table() const { return table_; }

  // Opens the load-settlement graph of a case (index into the summary's rows).
  std::function<void(int row)> OpenCaseGraph;
  // Shows the case's section of the report.
  std::function<void(int caseNumber)> ShowCaseInReport;
  // The PDF file proposed when no printer is installed.
  std::function<QString()> SuggestedPdf;

  // Copies the selected rows (all rows when none is selected) with the
  // header line to the clipboard as tab-separated text.
  void CopyClick();
  // The print dialog, then printing (also the main window's Print of the
  // active window).
  Q_INVOKABLE void Print();
  // Prints the notes and the table on a printer that is set up.
  void PrintTo(QPrinter& printer) const;
  void GraphClick();
  void ReportClick();

 private:
  std::vector<int> selectedRows() const;
  int currentRow() const;

  TResultsSummary summary_;
  QLabel* notes_;
  QTableWidget* table_;
  QPushButton* graphButton_;
  QPushButton* reportButton_;
  QWidget* buttonRow_;
};
