/*
 * Formats the capacity results of each shaft case into the report, console and runtime text
 * outputs and the plot data file, converting the internal feet, cubic yards and tons to SI through
 * ReportUnits when the problem is SI. A run calls writeSweepHeading once, then writeCaseCapacity
 * and writeCaseEnd for every case, and writeSweepEnd last. writeCaseEnd appends the
 * load-settlement records right after the case's capacity records in the plot file. Case notes
 * carry a kind and a bitmask of targets, and each section picks the notes it shows by both.
 * appendResultRow writes table rows straight into the output buffers, and incrementRows adds
 * report rows interpolated at every multiple of PINC.
 */
#include "capacity/CapacityReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "run/Format.h"
#include "run/ValueLimits.h"

namespace kelda {

namespace {

// Only the SI flag is copied; every unit conversion and unit label in this file goes through the
// returned ReportUnits.
ReportUnits unitsOf(const Problem& problem) {
  return ReportUnits{problem.isSI()};
}

void toReportAndConsole(RunOutputs& out, const std::string& text) {
  out.report.line(text);
  out.console.line(text);
}

void emptyLinesReportAndConsole(RunOutputs& out, int n) {
  out.report.emptyLines(n);
  out.console.emptyLines(n);
}

// A line made of blank runs and texts: {5, "LENGTH"} is 5 blanks then LENGTH.
std::string spaced(std::initializer_list<std::pair<int, const char*>> parts) {
  std::string text;
  for (const auto& [gap, word] : parts) text += blanks(gap) + word;
  return text;
}

// A labelled value line of the shaft data: label, value (9.3), 2 blanks, unit.
std::string valueLine(const char* label, double value, const char* unit) {
  return blanks(6) + label + fixedField(value, 9, 3) + "  " + unit;
}

void writeComputationResultsHeading(RunOutputs& files) {
  emptyLinesReportAndConsole(files, 4);
  toReportAndConsole(files, blanks(5) + "COMPUTATION RESULTS");
  // Each underline in this file has as many dashes as its title has characters, here 19, so change
  // both together.
  toReportAndConsole(files, blanks(5) + repeated('-', 19));
}

// Echoes only the options that are switched on: IPENT 1 prints the length variation block and
// IChart 1 prints the chart block with the diameter increment and settlement points. With both
// set, both blocks appear.
void writeOptionsEcho(const Problem& problem, RunOutputs& files) {
  const ReportUnits units = unitsOf(problem);
  const auto lengths = [&](std::initializer_list<std::pair<const char*, double>> values) {
    for (const auto& [label, value] : values) {
      toReportAndConsole(files, valueLine(label, units.length(value), units.lengthUnit()));
    }
  };
  if (problem.IPENT == 1) {
    emptyLinesReportAndConsole(files, 2);
    toReportAndConsole(files, blanks(5) + "VARY SHAFT LENGTH FOR INITIAL DIAMETER");
    toReportAndConsole(files, blanks(5) + repeated('-', 38));
    emptyLinesReportAndConsole(files, 1);
    lengths({{"MAXIMUM SHAFT LENGTH      =", problem.PD},
             {"MINIMUM SHAFT LENGTH      =", problem.PDMIN},
             {"SHAFT LENGTH INCREMENT    =", problem.PDINCR}});
    emptyLinesReportAndConsole(files, 2);
  }
  if (problem.IChart == 1) {
    emptyLinesReportAndConsole(files, 2);
    toReportAndConsole(files, blanks(5) + "COMPUTATION OF LRFD CHARTS");
    toReportAndConsole(files, blanks(5) + repeated('-', 26));
    emptyLinesReportAndConsole(files, 1);
    lengths({{"MAXIMUM SHAFT LENGTH      =", problem.PD},
             {"MINIMUM SHAFT LENGTH      =", problem.PDMIN},
             {"SHAFT LENGTH INCREMENT    =", problem.PDINCR},
             {"DIAMETER INCREMENT        =", problem.DIAMINCR}});
    emptyLinesReportAndConsole(files, 1);
    // Only the unit label follows the SI flag; the PDSETT values below are printed as stored, with
    // no conversion.
    toReportAndConsole(files,
                       blanks(6) + "   POINT    SETTLEMENT VALUES, " + (units.si ? "M" : "IN"));
    // Points are numbered from 1 although the vector starts at 0; an empty PDSETT leaves only the
    // header line.
    for (size_t i = 0; i < problem.PDSETT.size(); ++i) {
      toReportAndConsole(files, blanks(7) + integerField(static_cast<long long>(i + 1), 5) +
                                    blanks(5) + fixedField(problem.PDSETT[i], 9, 4));
    }
  }
}

// Writes the same three heading lines, after three empty lines, to the console, report and runtime
// outputs in that order; only the runtime output then gets one more bare line.
void writeCaseHeading(RunOutputs& files, int caseNumber, int lengthCase, int diameterCase) {
  const std::string lines[] = {
      blanks(5) + "- CASE ANALYZED      : " + integerField(caseNumber, 5),
      blanks(5) + "  VARIATION LENGTH   : " + integerField(lengthCase, 5),
      blanks(5) + "  VARIATION DIAMETER : " + integerField(diameterCase, 5)};
  for (TextOut* out : {&files.console, &files.report, &files.runtime}) {
    out->emptyLines(3);
    for (const std::string& text : lines) out->line(text);
  }
  files.runtime.line();
}

// Lengths held in feet print in metres under SI, and the steel area is multiplied from square
// inches to square metres. Ec prints as stored, with only its unit label switched. The full block
// goes to report and console, while the runtime output gets just the stem and base lines.
void writeShaftData(const Problem& problem, RunOutputs& files, const CaseResult& c) {
  const ShaftGeometry& g = c.shaft;
  const ReportUnits u = unitsOf(problem);
  const char* length = u.lengthUnit();
  emptyLinesReportAndConsole(files, 3);
  toReportAndConsole(files, blanks(5) + "DRILLED SHAFT INFORMATION");
  emptyLinesReportAndConsole(files, 1);
  toReportAndConsole(files, blanks(5) + repeated('-', 25));
  emptyLinesReportAndConsole(files, 1);
  const std::string stem =
      valueLine("DIAMETER OF STEM          =", u.length(g.stemDiameter), length);
  const std::string base =
      valueLine("DIAMETER OF BASE          =", u.length(g.baseDiameter), length);
  const double epile = problem.EPILE;
  const std::string lines[] = {
      stem,
      base,
      valueLine("END OF STEM TO BASE       =", u.length(g.bellHeight), length),
      valueLine("ANGLE OF BELL             =", problem.BELANGL, "DEG."),
      valueLine("IGNORED TOP PORTION       =", u.length(problem.TOPLENG), length),
      valueLine("IGNORED BOTTOM PORTION    =", u.length(c.ignoredBottomShown), length),
      valueLine("AREA OF ONE PERCENT STEEL =",
                u.si ? g.steelArea * kSquareMetresPerSquareInch : g.steelArea,
                u.si ? "SQ. M" : "SQ.IN."),
      blanks(6) + "ELASTIC MODULUS, Ec       =" + scientificField(epile, 10, 3) + " " +
          (u.si ? "KN/SQ M" : "LB/SQ IN"),
      valueLine("VOLUME OF UNDERREAM       =", u.volume(g.bellVolume), u.si ? "CU. M" : "CU.YDS."),
  };
  for (const std::string& text : lines) toReportAndConsole(files, text);
  files.runtime.line(stem);
  files.runtime.line(base);
  // Under METHOD 2 the design shaft length goes to the runtime output and the report, but not to
  // the console.
  if (problem.METHOD == 2) {
    const std::string text =
        valueLine("SHAFT LENGTH              =", u.length(c.designDepth), length);
    files.runtime.line(text);
    files.report.line(text);
  }
}

// NLRFD 1 selects the LRFD legend and columns, and KCYCL 2 (uplift) renames the QB column to WT;
// in LRFD uplift the LRFD QB title also becomes WT. The title and unit gaps are set here apart
// from the row widths in appendResultRow, so a width change there needs matching gaps here.
void writeLegendAndTableHeader(const Problem& problem, RunOutputs& files) {
  const bool lrfd = problem.NLRFD == 1;
  const bool uplift = problem.KCYCL == 2;
  const bool si = problem.isSI();
  emptyLinesReportAndConsole(files, lrfd ? 2 : 3);
  toReportAndConsole(files, blanks(5) + "PREDICTED RESULTS");
  toReportAndConsole(files, blanks(5) + repeated('-', 17));
  emptyLinesReportAndConsole(files, 1);
  static constexpr const char* kAsdLegend[] = {
      "QS     = ULTIMATE SIDE RESISTANCE;",
      "QB     = ULTIMATE BASE RESISTANCE;",
      "WT     = WEIGHT OF DRILLED SHAFT (FOR UPLIFT CAPACITY ONLY);",
      "QU     = TOTAL ULTIMATE RESISTANCE;",
      "QBD    = TOTAL ALLOWABLE LOAD USING A FACTOR OF SAFETY",
      "         APPLIED TO THE ULTIMATE BASE RESISTANCE;",
      "QDN    = TOTAL ALLOWABLE LOAD USING FACTORS OF SAFETY",
      "         APPLIED TO THE ULTIMATE SIDE RESISTANCE AND",
      "         THE ULTIMATE BASE RESISTANCE."};
  static constexpr const char* kLrfdLegend[] = {
      "QS      = ULTIMATE SIDE RESISTANCE;",
      "QB      = ULTIMATE BASE RESISTANCE;",
      "WT      = WEIGHT OF DRILLED SHAFT (UPLIFT CAPACITY ONLY);",
      "QU      = TOTAL ULTIMATE RESISTANCE;",
      "LRFD QS = TOTAL SIDE FRICTION USING LRFD RESISTANCE FACTOR",
      "          TO THE ULTIMATE SIDE RESISTANCE;",
      "LRFD QB = TOTAL BASE BEARING USING LRFD RESISTANCE FACTOR",
      "          TO THE ULTIMATE BASE RESISTANCE",
      "LRFD QU = TOTAL CAPACITY WITH LRFD RESISTANCE FACTOR."};
  if (lrfd) {
    for (const char* text : kLrfdLegend) toReportAndConsole(files, blanks(5) + text);
  } else {
    for (const char* text : kAsdLegend) toReportAndConsole(files, blanks(5) + text);
  }

  // This is a heading only: the row below it still prints row.base in that column.
  const char* qb = uplift ? "WT" : "QB";
  std::string title;
  std::string units;
  if (!si) {
    title = lrfd ? spaced({{5, "LENGTH"},
                           {2, "VOLUME"},
                           {5, "QS"},
                           {6, qb},
                           {6, "QU"},
                           {5, "LRFD QS"},
                           uplift ? std::pair{6, "WT"} : std::pair{2, "LRFD QB"},
                           {3, "LRFD QU"}})
                 : spaced({{5, "LENGTH"},
                           {2, "VOLUME"},
                           {5, "QS"},
                           {6, qb},
                           {6, "QU"},
                           {7, "QBD"},
                           {6, "QDN"},
                           {6, "QU/VOLUME"}});
    // Seven unit tags are shared by both modes; the last one is a force for LRFD QU, or a force
    // per volume for QU/VOLUME.
    units = spaced({{5, " (FT) "},
                    {2, "(CU.YDS)"},
                    {1, "(TONS)"},
                    {3, "(TONS)"},
                    {2, "(TONS)"},
                    {3, "(TONS)"},
                    {3, "(TONS)"}}) +
            (lrfd ? spaced({{4, "(TONS)"}}) : spaced({{2, "(TONS/CU.YDS)"}}));
  } else {
    title = lrfd ? spaced({{5, "LENGTH"},
                           {2, "VOLUME"},
                           {4, "QS"},
                           {5, qb},
                           {8, "QU"},
                           {6, "LRFD QS"},
                           uplift ? std::pair{6, "WT"} : std::pair{2, "LRFD QB"},
                           {3, "LRFD QU"}})
                 : spaced({{5, "LENGTH"},
                           {2, "VOLUME"},
                           {4, "QS"},
                           {5, qb},
                           {8, "QU"},
                           {7, "QBD"},
                           {5, "QDN"},
                           {5, "QU/VOLUME"}});
    units = spaced({{6, "( M ) "},
                    {1, "(CU.M ) "},
                    {1, "( KN )"},
                    {3, "( KN )"},
                    {2, "( KN )"},
                    {3, "( KN )"},
                    {3, "( KN )"}}) +
            (lrfd ? spaced({{2, "( KN ) "}}) : spaced({{2, "( KN /CU.M) "}}));
  }
  emptyLinesReportAndConsole(files, 1);
  toReportAndConsole(files, title);
  toReportAndConsole(files, units);
}

}  // namespace

// A row is a blank, length (8 wide, 1 decimal), a blank, volume (8 wide), five forces (9 wide
// each), a blank and the last value (9 wide, 2 decimals): 73 characters when no field overflows.
// Volume and forces take 1 decimal under SI and 2 in English. The fourth and fifth forces are the
// LRFD side and base, or the allowable base and total.
void appendResultRow(std::string& text, const Problem& problem, const CapacityRow& row) {
  const ReportUnits u = unitsOf(problem);
  const int d = u.si ? 1 : 2;
  const bool lrfd = problem.NLRFD == 1;
  text += ' ';
  appendFixed(text, u.length(row.length), 8, 1);
  text += ' ';
  appendFixed(text, u.volume(row.volume), 8, d);
  const double forces[] = {row.side, row.base, row.total, lrfd ? row.lrfdSide : row.allowableBase,
                           lrfd ? row.lrfdBase : row.allowable};
  for (double f : forces) appendFixed(text, u.force(f), 9, d);
  const double last = lrfd ? u.force(row.lrfdTotal) : u.perVolume(row.perVolume);
  text += ' ';
  appendFixed(text, last, 9, 2);
}

std::string resultRow(const Problem& problem, const CapacityRow& row) {
  std::string text;
  text.reserve(80);
  appendResultRow(text, problem, row);
  return text;
}

std::vector<CapacityRow> incrementRows(const Problem& problem, const std::vector<CapacityRow>& rows,
                                       double bottomLength, double bellHeight, double designDepth) {
  std::vector<CapacityRow> printed;
  // No computed rows, or a PINC that is zero, negative or NaN, gives an empty list.
  if (rows.empty() || !(problem.PINC > 0.0)) return printed;
  const bool si = problem.isSI();
  // PINC is given in report units while the computed lengths are in feet, so an SI step is
  // converted first.
  const double step = si ? problem.PINC * kFeetPerMetre : problem.PINC;
  const double ignored = bottomLength + bellHeight + problem.TOPLENG;
  // Printed lengths must exceed the ignored bottom, bell and top lengths, and in English that sum
  // is rounded to the nearest foot. For example, 2 + 1.5 + 3 = 6.5 becomes 7, so with PINC 5 the
  // first printed length is 10.
  const double shortest = si ? ignored : std::floor(ignored + 0.5);
  const double longest = rows.back().length;
  // At most one row per tenth of a foot of the computed lengths.
  const int most = wholePart(std::min(longest / 0.1, 1e6)) + 1;
  // The printed lengths grow with k, so the search for the computed rows
  // around them goes on from where the last one stopped.
  size_t i = 0;
  for (int k = 1; k <= most; ++k) {
    const double length = k * step;
    if (length > longest + 1e-9) break;
    // Under SI with METHOD 2, printing also stops past the design depth, compared in metres
    // against the unscaled PINC.
    if (si && problem.METHOD == 2 && k * problem.PINC > designDepth / kFeetPerMetre + 1e-9) break;
    if (length < bottomLength + problem.TOPLENG || length <= shortest) continue;
    // The computed rows around the printed length (the first two below them).
    while (i + 2 < rows.size() && rows[i + 1].length < length) ++i;
    // With rows at 8, 9, 10 and 11 ft and a length of 10, the search stops at i = 1: a is the 9 ft
    // row, b the 10 ft row, and t = 1. The loop condition keeps i + 1 in range, and a single
    // computed row pairs with itself at t = 0.
    const CapacityRow& a = rows[i];
    const CapacityRow& b = rows.size() > 1 ? rows[i + 1] : rows[i];
    // Equal lengths give t = 0 instead of a division by zero; a length below the first computed
    // row gives t below 0, extending the first segment's line.
    const double t = b.length > a.length ? (length - a.length) / (b.length - a.length) : 0.0;
    const auto mix = [t](double x, double y) { return x + (y - x) * t; };
    // Fields not set here, such as the safety-factor quotients, keep CapacityRow's defaults;
    // appendResultRow does not print them.
    CapacityRow row;
    row.length = length;
    row.volume = mix(a.volume, b.volume);
    row.side = mix(a.side, b.side);
    row.base = mix(a.base, b.base);
    row.total = mix(a.total, b.total);
    row.allowableBase = mix(a.allowableBase, b.allowableBase);
    row.allowable = mix(a.allowable, b.allowable);
    row.perVolume = mix(a.perVolume, b.perVolume);
    row.lrfdSide = mix(a.lrfdSide, b.lrfdSide);
    row.lrfdBase = mix(a.lrfdBase, b.lrfdBase);
    row.lrfdTotal = mix(a.lrfdTotal, b.lrfdTotal);
    row.unitSide = mix(a.unitSide, b.unitSide);
    // Near the top, where no side resistance is counted yet, half of the
    // allowable loads of the third computed length.
    if (rows.size() > 2 && length <= rows[1].length && row.side < 1e-5) {
      row.allowableBase = rows[2].allowableBase / 2.0;
      row.allowable = rows[2].allowable / 2.0;
    }
    printed.push_back(row);
  }
  return printed;
}

namespace {

// Each line follows an empty line. SI puts a blank between label and value and uses unit text that
// carries its own leading blank, while English adds a blank before the label and one before the
// unit. Diameters take 1 decimal under SI and 2 in English.
void writeMostEfficientShaft(const Problem& problem, RunOutputs& files,
                             const EfficientShaft& best) {
  const ReportUnits u = unitsOf(problem);
  emptyLinesReportAndConsole(files, 3);
  toReportAndConsole(files, std::string(" THE MOST EFFICIENT SHAFT FOR THIS SOIL PROFILE") +
                                (u.si ? " " : "") + " APPEARS TO BE THE FOLLOWING ONE:");
  struct Line {
    const char* label;
    std::string value;
    const char* english;
    const char* si;
  };
  const int diameterDecimals = u.si ? 1 : 2;
  const Line lines[] = {
      {" DIAMETER OF STEM       =", fixedField(u.length(best.stemDiameter), 5, diameterDecimals),
       "FT.", " M"},
      {" DIAMETER OF BASE       =", fixedField(u.length(best.baseDiameter), 5, diameterDecimals),
       "FT.", " M"},
      {" ESTIMATED SHAFT LENGTH =", fixedField(u.length(best.length), 5, 0), "FT.", " M"},
      {" VOLUME OF CONCRETE     =", fixedField(u.volume(best.volume), 7, 2), "CU.YDS.", " CU.M"},
      {" ULTIMATE LOAD CAPACITY =", fixedField(u.force(best.total), 10, 2), "TONS", " KN  "},
      {" QU/VOLUME OF CONCRETE  =", fixedField(u.perVolume(best.perVolume), 7, 2), "TONS/CU.YD.",
       " KN /CU.M"},
  };
  for (const Line& line : lines) {
    emptyLinesReportAndConsole(files, 1);
    toReportAndConsole(files,
                       u.si ? std::string(line.label) + " " + line.value + line.si
                            : " " + std::string(line.label) + line.value + " " + line.english);
  }
}

// Capacity records of a case in the plot data file: the three integers, the
// two fixed rows and the length rows.
void writePlotCase(const Problem& problem, TextOut& plot, int count, int currentLine,
                   const std::vector<CapacityRow>& rows) {
  // The first record holds the count, the number of rows that follow and the line selector; the
  // row number includes the two fixed rows, so ten computed rows give 12. The fixed rows are a row
  // of zeros and a row with the first computed length, which is 0.0 when there are none. Each
  // computed row then takes two records: five values, then two.
  const ReportUnits u = unitsOf(problem);
  const bool lrfd = problem.NLRFD == 1;
  std::string& text = plot.str();
  text += ' ';
  appendFreeValue(text, count);
  text += ' ';
  appendFreeValue(text, static_cast<int>(rows.size()) + 2);
  text += ' ';
  appendFreeValue(text, currentLine);
  text += "\n   0.0  0.0  0.0  0.0  0.0 0.0  0.0  \n ";
  const double first = rows.empty() ? 0.0 : u.length(rows.front().length);
  appendScientific(text, first, 10, 3);
  text += "   0.0   0.0  0.0 0.0  0.0  0.0 \n";
  // The lambda appends a blank and then formats into the same string, since += returns text
  // itself.
  const auto field = [&text](double v) { appendScientific(text += ' ', v, 10, 3); };
  for (const CapacityRow& row : rows) {
    const double values[] = {u.length(row.length),
                             u.force(row.side),
                             u.force(row.base),
                             u.force(row.total),
                             u.force(lrfd ? row.lrfdSide : row.sideOverSafetyFactor),
                             u.force(lrfd ? row.lrfdBase : row.baseOverSafetyFactor),
                             u.force(lrfd ? row.lrfdTotal : row.allowable)};
    for (int i = 0; i < 5; ++i) field(values[i]);
    text += '\n';
    field(values[5]);
    field(values[6]);
    text += '\n';
  }
}

// The load-settlement records of the case: 15 points of every line (three
// for a base in soil, one for a rock base), in report units.
void writeSettlementPlotRecords(const CaseResult& c, TextOut& plot) {
  // Values are written as the curve points hold them, with no ReportUnits conversion, one line of
  // four values per point.
  std::string& text = plot.str();
  for (const LoadSettlementCurve& curve : c.curves) {
    for (const LoadSettlementPoint& point : curve) {
      for (double value : {point.topLoad, point.topMovement, point.tipLoad, point.tipMovement})
        appendScientific(text += ' ', value, 10, 3);
      text += '\n';
    }
  }
}

// The lines of the case's notes of the given kinds that show in `target`.
template <class Kinds>
void writeNotes(TextOut& out, const std::vector<Note>& notes, unsigned target, const Kinds& kinds) {
  // A note is shown when its target bits include target and its kind is listed; notes keep their
  // stored order, and every line of a chosen note is written.
  for (const Note& note : notes) {
    if (!(note.targets & target)) continue;
    if (std::find(kinds.begin(), kinds.end(), note.kind) == kinds.end()) continue;
    for (const std::string& text : note.lines) out.line(text);
  }
}

// These notes are raised while stepping down the profile; they go to the report and, together with
// kNoLengthFits, to the runtime output.
constexpr std::array<NoteKind, 6> kSteppingNotes = {
    NoteKind::kUnitWeightMissing,         NoteKind::kSandStrengthMissing,
    NoteKind::kClayStrengthFromBlowCount, NoteKind::kWeakRockSlenderness,
    NoteKind::kWeakRockModulusRatio,      NoteKind::kWeakRockDiameter};

}  // namespace

void writeSweepHeading(const Problem& problem, RunOutputs& out) {
  writeOptionsEcho(problem, out);
  writeComputationResultsHeading(out);
}

void writeCaseCapacity(const Problem& problem, const CaseResult& c, RunOutputs& out) {
  writeCaseHeading(out, c.number, c.lengthCase, c.diameterCase);
  writeShaftData(problem, out, c);
  writeLegendAndTableHeader(problem, out);

  // The notes of the depth stepping, then "INCREASE THE SOIL DEPTH ...".
  writeNotes(out.report, c.notes, kToReport, kSteppingNotes);
  // A single pass keeps stepping notes and kNoLengthFits notes in their stored order among
  // themselves, which two writeNotes calls would regroup by kind.
  for (const Note& note : c.notes) {
    if ((note.targets & kToRuntime) && (note.kind == NoteKind::kNoLengthFits ||
                                        std::find(kSteppingNotes.begin(), kSteppingNotes.end(),
                                                  note.kind) != kSteppingNotes.end())) {
      for (const std::string& text : note.lines) out.runtime.line(text);
    }
  }

  // Every computed row to the console; to the report as computed (METHOD 1),
  // or at the printing increments.
  for (const CapacityRow& row : c.rows) {
    // The row is formatted once into the console buffer; under METHOD 1 the slice from start
    // onward is copied to the report, so both outputs get identical text.
    std::string& console = out.console.str();
    const size_t start = console.size();
    appendResultRow(console, problem, row);
    if (problem.METHOD == 1) out.report << std::string_view(console).substr(start);
    out.console.endLine();
    if (problem.METHOD == 1) out.report.endLine();
  }
  // Increment rows are added to the report unless METHOD 1 reached the design load; METHOD 1
  // without it prints both the computed and the increment rows.
  if (!(problem.METHOD == 1 && c.designLoadReached)) {
    for (const CapacityRow& row :
         incrementRows(problem, c.rows, c.ignoredBottom, c.shaft.bellHeight, c.designDepth)) {
      appendResultRow(out.report.str(), problem, row);
      out.report.endLine();
    }
  }

  // The rock messages of the case, each line as an 80-character field after
  // an empty one.
  out.report.line(paddedField("", 80));
  for (const Note& note : c.notes) {
    if (!(note.targets & kToRockMessages)) continue;
    for (const std::string& text : note.lines) out.report.line(paddedField(text, 80));
  }

  // Each output receives the kNeedAnotherSoilLayer notes whose target bit matches it, in the order
  // console, runtime, report.
  for (TextOut* to : {&out.console, &out.runtime, &out.report})
    writeNotes(*to, c.notes,
               to == &out.console   ? kToConsole
               : to == &out.runtime ? kToRuntime
                                    : kToReport,
               std::array{NoteKind::kNeedAnotherSoilLayer});
}

void writeCaseEnd(const Results& results, const CaseResult& c, RunOutputs& out) {
  const Problem& problem = results.problem;
  // The most efficient shaft so far is printed only once a length case has run its last diameter.
  if (c.lastDiameterOfLengthCase) writeMostEfficientShaft(problem, out, c.mostEfficientSoFar);
  // With length variation, the count is the number of lengths from PDMIN to the design depth. For
  // example, design depth 50, PDMIN 30 and PDINCR 5 give the whole part of 4.001 plus 1, which is
  // 5; the 0.001 keeps a quotient just under a whole number from losing a length.
  const int count = problem.IPENT > 0 && problem.PDINCR > 0.0
                        ? wholePart((c.designDepth - problem.PDMIN) / problem.PDINCR + 0.001) + 1
                        : results.diameterCaseCount;
  const int currentLine =
      c.settlementMethod == SettlementMethod::kLoadTransfer ? kLowerLine : kTrendLine;
  // The capacity records must precede the load-settlement records of the same case in the plot
  // file.
  writePlotCase(problem, out.plot, count, currentLine, c.rows);
  writeSettlementPlotRecords(c, out.plot);
  writeNotes(out.console, c.notes, kToConsole, std::array{NoteKind::kDesignDepthBeyondLengths});
}

void writeSweepEnd(const Results& results, RunOutputs& out) {
  // Only the report shows the run-level weak-strong rock notes.
  writeNotes(out.report, results.notes, kToReport, std::array{NoteKind::kWeakStrongRock});
}

}  // namespace kelda
