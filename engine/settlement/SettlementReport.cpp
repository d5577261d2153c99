/*
 * Writes the load-settlement results of each case and the run's design charts to the report, the
 * runtime output and the plot and listing files held in RunOutputs. writeCaseSettlement takes one
 * case: a rock-socket case gets its single curve, while a load-transfer case gets its additional
 * t-z curves, then one section per line record through writeLoadTransferLine. That function also
 * feeds the t-z, q-w and load-distribution plot and listing files for the first case or the first
 * length of a diameter. The plot files are read back in order, so their counts and blocks depend
 * on the order in which cases are written and on the tzCountsWritten and qwCurveBlocks fields
 * shared across calls. writeDesignCharts and writeLoadTransferListing work from run-wide results
 * instead of one case.
 */
#include "settlement/SettlementReport.h"

#include <algorithm>
#include <cmath>

#include "run/Format.h"

namespace kelda {

namespace {

// Any line value other than upper or lower gets the trend heading.
const char* lineHeading(int line) {
  switch (line) {
    case kUpperLine:
      return "RESULT FROM UPPER-BOUND LINE";
    case kLowerLine:
      return "RESULT FROM LOWER-BOUND LINE";
    default:
      return "RESULT FROM TREND (AVERAGED) LINE";
  }
}

void writeLineHeading(TextOut& out, int line) {
  out.emptyLines(2);
  out.line(blanks(8) + lineHeading(line));
}

// The heading of the 15 rows of head load, head movement, tip load, tip movement.
void writeResultHeading(TextOut& out, const ListingUnits& units) {
  out.line();
  out.line(blanks(8) + "TOP  LOAD     TOP MOVEMENT       TIP LOAD  " + blanks(4) + "TIP  MOVEMENT");
  out.line(blanks(11) + units.load() + blanks(13) + units.movement() + blanks(14) + units.load() +
           blanks(12) + units.movement());
}

// One result row: four scientific fields, 17 columns then three of 16, each with 4 digits.
void writeResultRow(TextOut& out, const LoadSettlementPoint& row) {
  std::string& text = out.str();
  appendScientific(text, row.topLoad, 17, 4);
  appendScientific(text, row.topMovement, 16, 4);
  appendScientific(text, row.tipLoad, 16, 4);
  appendScientific(text, row.tipMovement, 16, 4);
  text += '\n';
}

// The t-z curve heading; `depthLabel` is "FT." / " M." in the report and the
// listing file, the length label in the scratch listing.
void writeTzHeading(TextOut& out, const ListingUnits& units, const char* depthLabel) {
  out.emptyLines(2);
  out.line(blanks(8) + "T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD " + "TRANSFER   PILE MOVEMENT");
  out.line(blanks(11) + "NO." + blanks(6) + "POINTS" + blanks(8) + depthLabel + blanks(14) +
           units.transfer() + blanks(13) + units.movement());
  out.line();
}

// Curve number in 5 columns, its point count in 11, then the depth the caller has already
// converted.
void writeTzCurveHeader(TextOut& out, const TzCurve& curve, double depth) {
  std::string& text = out.str();
  appendBlanks(text, 8);
  appendInteger(text, curve.number, 5);
  appendInteger(text, kCurvePoints, 11);
  appendScientific(text, depth, 16, 4);
  text += '\n';
}

// Point k of the curve: t in transfer units and z in listing length units, indented 40 columns
// under the header.
void writeTzCurvePoint(TextOut& out, const TzCurve& curve, int k, const ListingUnits& units) {
  std::string& text = out.str();
  appendBlanks(text, 40);
  appendScientific(text, units.transferOf(curve.t[k]), 17, 4);
  appendScientific(text, units.listedLength(curve.z[k]), 16, 4);
  text += '\n';
}

// Every curve of a table as the report and the t-z listing file show it.
void writeTzCurves(TextOut& out, const std::vector<TzCurve>& curves, const ListingUnits& units,
                   bool depthInInches) {
  for (const TzCurve& curve : curves) {
    // depthInInches picks listedLength for the depth, the scratch listing's unit, instead of the
    // report's depth unit.
    const double depth =
        depthInInches ? units.listedLength(curve.depth) : units.depthOf(curve.depth);
    writeTzCurveHeader(out, curve, depth);
    for (int k = 0; k < kCurvePoints; ++k) writeTzCurvePoint(out, curve, k, units);
  }
}

// A point of a curve in the plot section: t and z, or Q and w.
void writeCurvePointRecord(TextOut& out, double value, double movement) {
  // One free-format record of the pair, ended by a line break.
  appendFreeRecord(out.str(), {value, movement});
  out.endLine();
}

// The base-curve listing of the q-w listing file and the scratch listing.
void writeBaseCurve(TextOut& out, const QwCurve& base, const ListingUnits& units) {
  out.line();
  out.line(blanks(8) + "TIP   LOAD" + blanks(8) + "TIP MOVEMENT");
  out.line(blanks(12) + units.load() + blanks(15) + units.movement());
  out.line();
  std::string& text = out.str();
  for (int k = 0; k < kCurvePoints; ++k) {
    appendScientific(text, units.loadOf(base.q[k]), 18, 4);
    appendScientific(text, units.listedLength(base.w[k]), 19, 4);
    text += '\n';
  }
}

// Reads the length from the case's last row, so the case needs at least one row; feet become
// metres in SI.
void writeShaftLines(TextOut& out, const CaseResult& c, const ListingUnits& units) {
  const double factor = units.si ? kMetresPerFoot : 1.0;
  const char* unit = units.si ? "M" : "FT";
  out.line(blanks(8) + "SHAFT DIAMETER           =" +
           fixedField(c.shaft.stemDiameter * factor, 10, 4) + blanks(2) + unit);
  out.line(blanks(8) + "SHAFT LENGTH             =" +
           fixedField(c.rows.back().length * factor, 10, 4) + blanks(2) + unit);
}

void writeNoteLines(TextOut& out, const Note& note) {
  for (const std::string& text : note.lines) out.line(text);
}

// The case's note of `kind` for `line` in `target`, if any.
void writeLineNotes(TextOut& out, const CaseResult& c, NoteKind kind, int line, unsigned target) {
  // A note is written when its kind, line and target bit all match; several matching notes are
  // written in stored order.
  for (const Note& note : c.notes)
    if (note.kind == kind && note.line == line && (note.targets & target))
      writeNoteLines(out, note);
}

void writeAxialHeading(TextOut& report) {
  report.emptyLines(3);
  report.line(blanks(5) + "AXIAL LOAD VS SETTLEMENT CURVES");
  report.line(blanks(5) + repeated('-', 31));
}

// The rock-socket section: the heading of the method and the 15 points.
void writeRockSocket(const Results& results, const CaseResult& c, TextOut& report) {
  report.emptyLines(2);
  report.line(blanks(15) + "       LOAD SETTLEMENT RELATIONSHIP      ");
  report.line(blanks(15) + repeated('-', 42) + "   ");
  report.line();
  if (results.problem.isSI()) {
    report.line(blanks(22) + "TOP  LOAD     TOP MOVEMENT        ");
    report.line(blanks(22) + "   kN              M             ");
  } else {
    report.line(blanks(22) + "TOP  LOAD     TOP MOVEMENT     ");
    report.line(blanks(22) + "   TONS             IN.       ");
  }
  // The headings are written even without a curve; only the first curve is listed, the one a
  // socket method produces.
  if (c.curves.empty()) return;
  std::string& text = report.str();
  for (const LoadSettlementPoint& point : c.curves.front()) {
    appendBlanks(text, 13);
    appendScientific(text, point.topLoad, 17, 4);
    appendScientific(text, point.topMovement, 17, 4);
    text += '\n';
  }
}

// The additional t-z curves of one line (first case).
void writeAdditionalCurves(const Results& results, const CaseResult& c, const AdditionalTzCurves& a,
                           RunOutputs& out) {
  const ListingUnits units{results.problem.isSI()};
  const bool trend = a.line == kTrendLine;
  // For the trend line the count of requested depths goes to plotT before any curve, even when the
  // table failed, so the reader finds the count it expects.
  if (trend) out.plotT.line(" " + freeValue(static_cast<int>(results.problem.tzDepths.size())));
  // A failed table writes only its range note to the report; no heading or curve follows.
  if (a.error != 0) {
    writeLineNotes(out.report, c, NoteKind::kAdditionalCurveBeyondProfile, a.line, kToReport);
    return;
  }
  TextOut& report = out.report;
  writeLineHeading(report, a.line);
  writeTzHeading(report, units, units.si ? " M." : "FT.");
  for (const TzCurve& curve : a.curves) {
    const double depth = units.depthOf(curve.depth);
    writeTzCurveHeader(report, curve, depth);
    // Only the trend line's curves go to plotT; every line's curves go to the report.
    if (trend) writeTzCurveHeader(out.plotT, curve, depth);
    for (int k = 0; k < kCurvePoints; ++k) {
      writeTzCurvePoint(report, curve, k, units);
      if (trend) {
        writeCurvePointRecord(out.plotT, units.transferOf(curve.t[k]),
                              units.listedLength(curve.z[k]));
      }
    }
  }
}

// The defined settlements of the trend line (design charts): CHART.DAT and
// the report's "RESULT FOR DEFINED SETTLEMENTS".
void writeDefinedSettlements(const Results& results, const CaseResult& c,
                             const LoadTransferLine& line, RunOutputs& out) {
  const ListingUnits units{results.problem.isSI()};
  const double shaftDiameter = feetToInches(c.shaft.stemDiameter);
  const double baseDiameter = feetToInches(c.shaft.baseDiameter);
  // The base area uses the larger of the stem and base diameters, in sq in. Example: a 36 in stem
  // with a 48 in bell gives pi/4 x 2304, about 1809.6 sq in.
  const double baseArea = kQuarterPi * std::pow(std::max(shaftDiameter, baseDiameter), 2);
  std::string& chart = out.chart.str();
  // CHART.DAT header: settlement count, segment count, stem diameter and line length in inches,
  // then the diameter and length case.
  chart += ' ';
  appendFreeValue(chart, static_cast<int>(c.definedSettlements.size()));
  chart += ' ';
  appendFreeValue(chart, line.segments);
  appendFreeRecord(chart, {shaftDiameter, line.length});
  chart += ' ';
  appendFreeValue(chart, c.diameterCase);
  chart += ' ';
  appendFreeValue(chart, c.lengthCase);
  chart += '\n';
  TextOut& report = out.report;
  report.emptyLines(2);
  report.line(blanks(8) + "RESULT FOR DEFINED SETTLEMENTS ");
  writeResultHeading(report, units);
  for (const DefinedSettlement& d : c.definedSettlements) {
    chart += ' ';
    appendFreeValue(chart, c.diameterCase);
    // Per defined settlement: the diameter case, stem diameter, the tip movement in the solver's
    // inches and the base area, then the top segment's mid-depth, average load and mid-movement
    // without unit conversion.
    appendFreeRecord(chart, {shaftDiameter, d.tipMovement, baseArea});
    chart += '\n';
    const SegmentRecord& top = d.topSegment;
    for (double value : {top.midDepth, top.averageLoad, top.midMovement})
      appendScientific(chart += "   ", value, 10, 3);
    chart += '\n';
    // The report row shows the head point already converted to report units.
    writeResultRow(report, d.point);
  }
}

// One line of the load-transfer analysis with its sections and files, as far
// as the line went.
void writeLoadTransferLine(const Results& results, const CaseResult& c, const LoadTransferLine& l,
                           RunOutputs& out) {
  const Problem& problem = results.problem;
  const ListingUnits units{problem.isSI()};
  const int line = l.line;
  const bool trend = line == kTrendLine;
  // The first length of a diameter feeds the q-w files; the first case, the first length of the
  // first diameter, also feeds the t-z files.
  const bool firstLength = c.lengthCase == 1;
  const bool firstCase = firstLength && c.diameterCase == 1;
  const double diameterOut =
      units.si ? c.shaft.stemDiameter * kMetresPerFoot : c.shaft.stemDiameter;
  if (trend && firstLength) {
    // The plot data file is read back in order: t-z counts before the q-w
    // blocks, and as many q-w blocks as the diameter-count file says. When the
    // first case ended in rock, its t-z sections are empty; when a diameter of
    // the first length ended in rock, it has no q-w block.
    if (!out.tzCountsWritten) {
      // Placeholder zero counts for a first case without t-z curves: one for the additional curves
      // when they were requested, then one for the regular curves, in the order
      // writeAdditionalCurves and writeCaseSettlement write them for a soil case.
      if (problem.PrintTZCurves == 1) out.plotT.line(" " + freeValue(0));
      out.plotT.line(" " + freeValue(0));
      out.tzCountsWritten = true;
    }
    // Each q-w block is counted and starts with the diameter case, the stem diameter in ft or m
    // and the point count.
    ++out.qwCurveBlocks;
    out.plotQ.line(integerField(c.diameterCase, 5) + fixedField(diameterOut, 10, 2) +
                   integerField(kCurvePoints, 5));
    out.qwListing.emptyLines(3);
    out.qwListing.line(blanks(8) + "VARIATION DIAMETER       =" + integerField(c.diameterCase, 10));
    writeShaftLines(out.qwListing, c, units);
  }
  // Every line of a first-length case gets a heading in the q-w listing, even one that failed its
  // range check.
  if (firstLength) writeLineHeading(out.qwListing, line);
  if (firstCase) {
    if (trend) writeShaftLines(out.tzListing, c, units);
    writeLineHeading(out.tzListing, line);
  }
  // A failed line writes only its range notes, both kinds to the report and the tip note to the
  // runtime output; no curves, tables or result rows follow.
  if (l.error != 0) {
    writeLineNotes(out.report, c, NoteKind::kCurveBeyondProfile, line, kToReport);
    writeLineNotes(out.report, c, NoteKind::kTipBeyondProfile, line, kToReport);
    writeLineNotes(out.runtime, c, NoteKind::kTipBeyondProfile, line, kToRuntime);
    return;
  }

  if (firstCase) {
    writeTzHeading(out.tzListing, units, units.si ? " M." : "FT.");
    // With depthInInches false the t-z listing shows depths in the report's depth unit.
    writeTzCurves(out.tzListing, l.tzCurves, units, false);
    if (trend) {
      for (const TzCurve& curve : l.tzCurves) {
        out.plotT.line(integerField(curve.number, 5) + integerField(kCurvePoints, 5) +
                       fixedField(units.depthOf(curve.depth), 10, 2));
        for (int k = 0; k < kCurvePoints; ++k) {
          writeCurvePointRecord(out.plotT, units.transferOf(curve.t[k]),
                                units.listedLength(curve.z[k]));
        }
      }
    }
  }
  // The base curve goes to plotQ for the trend line only, and to the q-w listing for every line.
  if (firstLength) {
    if (trend) {
      for (int k = 0; k < kCurvePoints; ++k) {
        writeCurvePointRecord(out.plotQ, units.loadOf(l.baseCurve.q[k]),
                              units.listedLength(l.baseCurve.w[k]));
      }
    }
    writeBaseCurve(out.qwListing, l.baseCurve, units);
  }
  // Convergence notes go to the runtime output for every line that got past its range check.
  writeLineNotes(out.runtime, c, NoteKind::kLoadTransferNotConverged, line, kToRuntime);

  if (trend && firstCase) {
    std::string& text = out.plotL.str();
    for (const SegmentRecord& record : l.loadDistribution) {
      // Loads are stored in pounds; the plotted load is in kN or tons, while the mid-movement is
      // written unconverted.
      const double load =
          units.si ? record.averageLoad / kPoundsPerKilonewton : poundsToTons(record.averageLoad);
      for (double value : {units.depthOf(record.midDepth), load, record.midMovement})
        appendScientific(text += "   ", value, 10, 3);
      text += '\n';
    }
  }

  writeLineHeading(out.report, line);
  writeResultHeading(out.report, units);
  // Result rows come from the case curve at this line's 1-based index; an index outside the curves
  // leaves only the heading.
  if (line >= 1 && line <= static_cast<int>(c.curves.size())) {
    for (const LoadSettlementPoint& point : c.curves[line - 1]) writeResultRow(out.report, point);
  }
  // Defined settlements follow the trend line's rows when design charts are requested.
  if (trend && problem.IChart > 0) writeDefinedSettlements(results, c, l, out);
}

}  // namespace

// The note of a case whose load-settlement lines hold no numbers.
void writeNotComputedNote(const CaseResult& c, RunOutputs& out) {
  writeLineNotes(out.report, c, NoteKind::kSettlementNotComputed, 0, kToReport);
  writeLineNotes(out.runtime, c, NoteKind::kSettlementNotComputed, 0, kToRuntime);
}

void writeCaseSettlement(const Results& results, const CaseResult& c, RunOutputs& out) {
  if (c.settlementMethod == SettlementMethod::kNone) return;
  TextOut& report = out.report;
  // Every method other than load transfer is a rock socket with one curve and no line records.
  if (c.settlementMethod != SettlementMethod::kLoadTransfer) {
    writeAxialHeading(report);
    writeRockSocket(results, c, report);
    writeNotComputedNote(c, out);
    return;
  }
  const bool firstCase = c.diameterCase == 1 && c.lengthCase == 1;
  // Additional curves exist only for the first case when requested; the tables of all lines share
  // one section.
  if (!c.additionalTzCurves.empty()) {
    report.emptyLines(3);
    report.line(blanks(5) + "ADDITIONAL TZ CURVES");
    report.line(blanks(5) + repeated('-', 20));
    report.emptyLines(2);
    report.line(blanks(5) + "NOTE: TZ AND QW CURVES DATA ARE AVAILABLE ONLY " +
                "FOR SAND AND CLAY LAYERS.");
    report.emptyLines(2);
    for (const AdditionalTzCurves& a : c.additionalTzCurves)
      writeAdditionalCurves(results, c, a, out);
  }
  writeAxialHeading(report);
  if (firstCase) {
    out.qwListing.emptyLines(2);
    out.qwListing.line(blanks(8) + "QW CURVE DATA");
    out.qwListing.line(blanks(8) + repeated('-', 13));
    out.tzListing.emptyLines(2);
    out.tzListing.line(blanks(8) + "TZ CURVE DATA");
    out.tzListing.line(blanks(8) + repeated('-', 13));
    out.tzListing.emptyLines(2);
    // The number of regular t-z curves: five for every layer down to the tip.
    out.plotT.line(" " + freeValue(5 * (c.tipLayer + 1)));
    // Example: tipLayer 2 gives 15 regular curves. Setting the flag keeps writeLoadTransferLine
    // from writing its placeholder zeros.
    out.tzCountsWritten = true;
  }
  // Each stored line record is written in order, including a failed one, which writes only its
  // headings and notes.
  for (const LoadTransferLine& l : c.lines) writeLoadTransferLine(results, c, l, out);
  writeNotComputedNote(c, out);
}

void writeDesignCharts(const Results& results, RunOutputs& out) {
  const DesignChart& chart = results.designChart;
  if (!chart.computed) return;
  const bool si = results.problem.isSI();
  const int settlements = static_cast<int>(chart.settlements.size());
  const int diameters = static_cast<int>(chart.diameters.size());
  const int lengths = static_cast<int>(chart.lengths.size());
  // Axes are stored in inches and loads in pounds; the report divides them into ft or m and tons
  // or kN.
  const double lengthDivisor = si ? kInchesPerMetre : kInchesPerFoot;
  const double loadDivisor = si ? kPoundsPerKilonewtonInCharts : kPoundsPerTon;

  TextOut& report = out.report;
  report.emptyLines(3);
  report.line(blanks(5) + "DESIGN CHART CURVES");
  report.line(blanks(5) + repeated('-', 19));
  for (int i = 0; i < settlements; ++i) {
    report.emptyLines(2);
    report.line(blanks(5) + "- SETTLEMENT, " + fixedField(chart.settlements[i], 9, si ? 4 : 3) +
                (si ? " M" : " IN"));
    // Diameters are printed seven columns to a block. Example: 10 diameters give blocks 1-7 and
    // 8-10, each with the full length table.
    for (int first = 1; first <= diameters; first += 7) {
      const int last = std::min(diameters, first + 6);
      report.line();
      report.line(blanks(3) + "LENGTH" + blanks(10) + (si ? "DIAMETER, M" : "DIAMETER, FT"));
      std::string& text = report.str();
      text += blanks(3) + (si ? "  (M) " : " (FT) ");
      for (int d = first; d <= last; ++d)
        appendFixed(text, chart.diameters[d - 1] / lengthDivisor, 9, 2);
      text += '\n';
      report.line(blanks(19) + (si ? "TOP LOAD, KN" : "TOP LOAD, TONS"));
      // Lengths are listed from the last index up to the first.
      for (int l = lengths; l >= 1; --l) {
        appendFixed(text, chart.lengths[l - 1] / lengthDivisor, 9, 2);
        for (int d = first; d <= last; ++d)
          appendFixed(text, chart.headLoads[i][d - 1][l - 1] / loadDivisor, 9, 2);
        text += '\n';
      }
    }
  }

  TextOut& plot = out.plot;
  // The plot file gets the three counts, then per settlement the settlement, each diameter (m in
  // SI, else inches) and one length/load pair per length in the stored inches and pounds.
  plot.line(" " + freeValue(settlements) + " " + freeValue(diameters) + " " + freeValue(lengths));
  std::string& text = plot.str();
  for (int i = 0; i < settlements; ++i) {
    appendFreeRecord(text, {chart.settlements[i]});
    text += '\n';
    for (int d = 1; d <= diameters; ++d) {
      const double diameter = chart.diameters[d - 1];
      appendFixed(text, si ? diameter / kInchesPerMetre : diameter, 10, 4);
      text += '\n';
      for (int l = 1; l <= lengths; ++l) {
        appendFreeRecord(text, {chart.lengths[l - 1], chart.headLoads[i][d - 1][l - 1]});
        text += '\n';
      }
    }
  }
}

void writeLoadTransferListing(const Results& results, RunOutputs& out) {
  const LoadTransferCall& call = results.lastLoadTransfer;
  // Nothing is written when no load-transfer call recorded a valid case index.
  if (call.caseIndex < 0 || call.caseIndex >= static_cast<int>(results.cases.size())) return;
  const CaseResult& c = results.cases[call.caseIndex];
  const LoadTransferLine& l = call.line;
  out.hasLoadTransferListing = true;
  TextOut& listing = out.loadTransferListing;
  const ListingUnits units{results.problem.isSI()};
  listing.line(blanks(5) + "NOTE: TZ CURVE DATA ARE AVAILABLE FOR SAND " + "AND CLAY LAYERS ONLY.");
  listing.emptyLines(2);
  // A failed or empty last call ends the listing after its note.
  if (l.error != 0 || l.tzCurves.empty()) return;
  writeTzHeading(listing, units, units.length());
  writeTzCurves(listing, l.tzCurves, units, true);
  if (l.loadDistribution.empty()) return;
  // The base curve appears only when the call's case is of the first length.
  if (c.lengthCase == 1) writeBaseCurve(listing, l.baseCurve, units);

  std::string& text = listing.str();
  auto bound = [&](double depth, double load, double movement) {
    appendBlanks(text, 3);
    appendFixed(text, units.listedLength(depth), 7, 2);
    appendBlanks(text, 19);
    appendScientific(text, units.loadOf(load), 10, 3);
    appendBlanks(text, 20);
    appendScientific(text, units.listedLength(movement), 10, 3);
    text += '\n';
  };
  // Each tip step owns a block of n consecutive records, at least one even when segments is 0 or
  // less.
  const size_t n = static_cast<size_t>(std::max(1, l.segments));
  for (int k = 0; k < kTipSteps; ++k) {
    listing.line("1");
    listing.emptyLines(3);
    listing.line(blanks(8) + "ASSUMED TIP MOVEMENT" + blanks(8) + "TIP   LOAD");
    listing.line(blanks(17) + units.movement() + blanks(20) + units.load());
    appendScientific(text, units.listedLength(l.steps[k].tipMovement), 23, 4);
    appendScientific(text, units.loadOf(l.steps[k].tipLoad), 23, 4);
    text += '\n';
    listing.emptyLines(3);
    listing.line(blanks(5) + "DEPTH   LOAD" + blanks(5) + "LOAD" + blanks(6) + "TOTAL" + blanks(6) +
                 "AVG" + blanks(5) + "COMP" + blanks(7) + "TOTAL     AVG");
    listing.line(blanks(11) + "TRANSFER   INCR" + blanks(6) + "LOAD" + blanks(7) + "LOAD" +
                 blanks(4) + "OF INCR    MVMNT     MVMNT");
    listing.line(blanks(6) + units.length() + blanks(6) + units.transfer() + blanks(7) +
                 units.load() + blanks(7) + units.load() + blanks(7) + units.load() + blanks(7) +
                 units.movement() + blanks(7) + units.movement() + blanks(7) + units.movement());
    // Block k covers records k*n to k*n + n - 1, and a shorter table ends the block early.
    // Example: n = 10 puts step 2 at records 20 to 29.
    const size_t first = k * n;
    for (size_t e = first; e < first + n && e < l.loadDistribution.size(); ++e) {
      const SegmentRecord& r = l.loadDistribution[e];
      // Each record prints its bottom bound first, then its mid-segment row.
      bound(r.bottomDepth, r.bottomLoad, r.bottomMovement);
      appendBlanks(text, 3);
      appendFixed(text, units.listedLength(r.midDepth), 7, 2);
      appendFixed(text, units.transferOf(r.transfer), 9, 2);
      appendScientific(text, units.loadOf(r.loadIncrement), 10, 3);
      appendBlanks(text, 10);
      appendScientific(text, units.loadOf(r.averageLoad), 10, 3);
      appendScientific(text, units.listedLength(r.shortening), 10, 3);
      appendBlanks(text, 10);
      appendScientific(text, units.listedLength(r.midMovement), 10, 3);
      text += '\n';
      // After the block's last record its top bound is written one segment length, length / n,
      // above its bottom. Example: 480 in over 10 segments puts it 48 in higher.
      if (e + 1 == first + n) bound(r.bottomDepth - l.length / n, r.topLoad, r.topMovement);
    }
  }
  listing.line("1");
}

}  // namespace kelda
