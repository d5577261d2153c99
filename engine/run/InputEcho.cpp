/*
 * Writes the input section of a run's output. The title, the design load or depth, the layer count
 * and the water table go to the console and the report as the project gives them, the tzListing
 * stream gets the title and its note, and two kinds of input warning go to the runtime and report
 * streams. The echo of safety factors, layers and shaft data then reads the problem in internal
 * units, so shown values pass through inProjectUnits and labels through labelFor to print in
 * metres and kilonewtons for an SI project. layerLines builds each layer end's lines as ValueLine
 * records, and writeValueLines prints them with the estimate marks.
 */
#include "run/InputEcho.h"

#include <string>
#include <vector>

#include "run/Format.h"

namespace kelda {

namespace {

// How a value is converted back from internal units for an SI report.
enum class Quantity { kNone, kLength, kUnitWeight, kStress };

// Dividing by the factor undoes the conversion into internal units: a length held as kFeetPerMetre
// feet prints as 1 m. kNoLimit is a marker rather than a quantity, so it passes through unchanged.
double inProjectUnits(double value, Quantity quantity, bool si) {
  if (!si || value == kNoLimit) return value;
  switch (quantity) {
    case Quantity::kLength:
      return value / kFeetPerMetre;
    case Quantity::kUnitWeight:
      return value / kPcfPerKnPerCubicMetre;
    case Quantity::kStress:
      return value / kPsfPerKPa;
    default:
      return value;
  }
}

// The English label with the unit names of an SI report; the "=" stays in its column.
std::string labelFor(const std::string& english, bool si) {
  if (!si) return english;
  // Order matters, because only the first entry that matches is used: "LB/SQ IN." comes before
  // "LB/SQ IN" so the period is replaced with the rest, and ", FT" comes before ",FT".
  static const std::pair<const char*, const char*> kUnits[] = {
      {"LB/SQ IN.", "KN/SQ M"}, {"LB/SQ IN", "KN/SQ M"}, {"LB/SQ FT", "KN/SQ M"},
      {"LB/CU FT", "KN/CU M"},  {", FT", ", M"},         {",FT", ",M"}};
  // The trailing "=" is cut off and trailing blanks are trimmed, so a unit can only be replaced
  // where it ends the label text. Expects a non-empty label that ends in "=".
  std::string body(trimmedRight(english.substr(0, english.size() - 1)));
  for (const auto& [from, to] : kUnits) {
    const size_t at = body.find(from);
    if (at != std::string::npos && at + std::string(from).size() == body.size()) {
      body.replace(at, std::string(from).size(), to);
      break;
    }
  }
  // Padding back to the old width less one and adding "=" gives the SI label the English label's
  // length: "DEPTH, FT ... =" becomes "DEPTH, M" followed by blanks and "=".
  return paddedField(body, static_cast<int>(english.size()) - 1) + "=";
}

// One value line of a layer: 7 blanks, label, E10.3, marker when it has one.
struct ValueLine {
  std::string label;
  double value;
  Quantity quantity = Quantity::kNone;
  int marker = -1;  // the EstimatedParameter whose mark follows the value, or none
};

void writeValueLines(TextOut& out, const std::vector<ValueLine>& lines, const SoilLayer& layer,
                     int end, bool si) {
  for (const ValueLine& v : lines) {
    std::string text = blanks(7) + labelFor(v.label, si) +
                       scientificField(inProjectUnits(v.value, v.quantity, si), 10, 3);
    // A marked line always ends in one of the two marks, chosen by whether the layer estimated
    // that parameter at this end. An unmarked line ends at its value.
    if (v.marker >= 0)
      text += layer.estimated(static_cast<EstimatedParameter>(v.marker), end) ? kEstimateMark
                                                                              : kNoEstimateMark;
    out.line(text);
  }
}

// Both strong-rock codes print the same name, and an unknown code prints an empty name after the
// layer header.
const char* reportName(int code) {
  switch (code) {
    case kSand:
      return "SAND";
    case kClay:
      return "CLAY";
    case kClayShale:
      return "CLAY SHALE";
    case kStrongRock:
    case kStrongRockSideAndEnd:
      return "STRONG ROCK";
    case kDecomposedRock:
      return "DECOMPOSED ROCK";
    case kWeakRock:
      return "WEAK ROCK";
    case kGravellySand:
      return "GRAVELLEY SAND";
    case kGravel:
      return "GRAVEL";
    default:
      return "";
  }
}

const std::string kBlowCount = "BLOWS PER FOOT FROM STANDARD PENETRATION TEST     =";
const std::string kUnitWeight = "SOIL UNIT WEIGHT, LB/CU FT                        =";
const std::string kMaxTransfer = "MAXIMUM LOAD TRANSFER FOR SOIL, LB/SQ FT          =";
const std::string kDepth = "DEPTH, FT                                         =";
// The rock labels are one column wider than the soil labels, so kRockDepth has one more blank than
// kDepth to keep its "=" in line with the other rock lines.
const std::string kRockDepth = "DEPTH, FT                                          =";
const std::string kSocket = "DIAMETER OF SOCKET, FT                             =";
const std::string kRockStrength = "UNIAXIAL COMPRESSION STRENGTH OF ROCK,LB/SQ FT     =";
const std::string kRockModulus = "ELASTIC MODULUS FOR THE INTACT ROCK, LB/SQ IN.     =";
const std::string kRQD = "ROCK QUALITY DESIGNATION (RQD) %                   =";

// The value lines of one end of a layer.
std::vector<ValueLine> layerLines(const SoilLayer& l, int end, std::vector<std::string>& texts) {
  // end selects one element of each per-end pair, while maxSideResistance is a single value per
  // layer and shows the same at both ends.
  const double depth = end == kTop ? l.top : l.bottom;
  const auto marker = [](EstimatedParameter p) { return static_cast<int>(p); };
  using Q = Quantity;
  std::vector<ValueLine> lines;
  switch (l.code) {
    case kSand:
      // The sand heading and first value depend on the side-friction method: any method other than
      // Ko or beta is reported as Kulhawy and Chen. The heading goes into texts, which print
      // before the value lines.
      if (l.sandMethod == kKoMethod) {
        texts.push_back("SIDE FRICTION PROCEDURE: Ko METHOD");
        lines.push_back(
            {"LATERAL EARTH-PRESSURE COEFFICIENT - Ko           =", l.methodParameter[end]});
      } else if (l.sandMethod == kBetaMethod) {
        texts.push_back("SIDE FRICTION PROCEDURE, BETA METHOD");
        // Sand in the beta method shows echoedBeta, while gravelly sand and gravel show beta
        // itself.
        lines.push_back({"SKIN FRICTION COEFFICIENT- BETA                   =", l.echoedBeta[end],
                         Q::kNone, marker(kMarkBeta)});
      } else {
        texts.push_back("SIDE FRICTION PROCEDURE, KULHAWY AND CHEN METHOD");
        lines.push_back({"PRECONSOLIDATION STRESS EXPONENT - M              =",
                         l.methodParameter[end], Q::kNone, marker(kMarkExponentM)});
      }
      lines.push_back({"INTERNAL FRICTION ANGLE, DEG.                     =", l.frictionAngle[end],
                       Q::kNone, marker(kMarkFrictionAngle)});
      lines.push_back({kBlowCount, l.blowCount[end]});
      lines.push_back({kUnitWeight, l.unitWeight[end], Q::kUnitWeight});
      lines.push_back({kMaxTransfer, l.maxSideResistance, Q::kStress});
      lines.push_back({kDepth, depth, Q::kLength});
      break;
    case kClay:
    case kClayShale:
      // An estimated alpha shows the working value, and an input alpha shows the value as given.
      lines.push_back({"STRENGTH REDUCTION FACTOR-ALPHA                   =",
                       l.estimated(kMarkAlpha, end) ? l.workingAlpha[end] : l.alpha[end], Q::kNone,
                       marker(kMarkAlpha)});
      lines.push_back({"END BEARING COEFFICIENT-Nc                        =", l.Nc[end], Q::kNone,
                       marker(kMarkNc)});
      lines.push_back({"UNDRAINED SHEAR STRENGTH, LB/SQ FT                =", l.shearStrength[end],
                       Q::kStress});
      lines.push_back({kBlowCount, l.blowCount[end]});
      lines.push_back({kUnitWeight, l.unitWeight[end], Q::kUnitWeight});
      lines.push_back({kMaxTransfer, l.maxSideResistance, Q::kStress});
      lines.push_back({kDepth, depth, Q::kLength});
      break;
    case kStrongRock:
    case kStrongRockSideAndEnd:
      lines.push_back({kSocket, l.socketDiameter[end], Q::kLength});
      lines.push_back({"SPACING OF DISCONTINUITIES,FT                      =",
                       l.discontinuitySpacing[end], Q::kLength});
      lines.push_back({"THICKNESS OF INDIVIDUAL DISCONTINUITIES,FT         =",
                       l.discontinuityThickness[end], Q::kLength});
      lines.push_back({kRockStrength, l.rockStrength[end], Q::kStress});
      lines.push_back({"UNIAXIAL COMPRESSION STRENGTH OF CONCRETE,LB/SQ FT =",
                       l.concreteStrength[end], Q::kStress});
      lines.push_back({kRockModulus, l.rockModulus[end]});
      lines.push_back({kRQD, l.RQD[end]});
      lines.push_back({kRockDepth, depth, Q::kLength});
      break;
    case kDecomposedRock:
      lines.push_back(
          {"ELASTIC MODULUS OF GRAVEL, LB/SQ IN               =", l.youngsModulus[end]});
      lines.push_back({"POISSION RATIO OF GRAVEL                          =", l.poissonRatio[end]});
      lines.push_back({kBlowCount, l.blowCount[end]});
      lines.push_back({kUnitWeight, l.unitWeight[end], Q::kUnitWeight});
      lines.push_back({kMaxTransfer, l.maxSideResistance, Q::kStress});
      lines.push_back({kDepth, depth, Q::kLength});
      break;
    case kWeakRock:
      lines.push_back({kSocket, l.socketDiameter[end], Q::kLength});
      lines.push_back({"SLUMP OF CONCRETE, IN                              =", l.slump[end]});
      lines.push_back(
          {"ANGLE OF INTERFACE FRICTION, DEG.                  =", l.interfaceAngle[end]});
      lines.push_back({kRockStrength, l.rockStrength[end], Q::kStress});
      lines.push_back({kRockModulus, l.rockModulus[end]});
      lines.push_back({kRQD, l.RQD[end]});
      lines.push_back({kRockDepth, depth, Q::kLength});
      break;
    case kGravellySand:
    case kGravel:
      lines.push_back({"SKIN FRICTION COEFFICIENT- BETA                   =", l.beta[end], Q::kNone,
                       marker(kMarkBeta)});
      lines.push_back({kBlowCount, l.blowCount[end]});
      lines.push_back({kUnitWeight, l.unitWeight[end], Q::kUnitWeight});
      lines.push_back({kMaxTransfer, l.maxSideResistance, Q::kStress});
      lines.push_back({kDepth, depth, Q::kLength});
      break;
    // An unknown code gives no value lines at all.
    default:
      break;
  }
  return lines;
}

// A layer's echo, followed by its notes (warnings of the echo).
void writeLayer(TextOut& out, const SoilLayer& l, int number, bool si, bool lrfd,
                const std::vector<Note>& notes) {
  const bool soilOfFirstKind = l.isSand() || l.isClayType();
  // Sand and clay-type layers indent their header by five blanks, and the others by four.
  out.line(blanks(soilOfFirstKind ? 5 : 4) + "LAYER NO" + integerField(number, 3) + "----" +
           reportName(l.code));
  // Only codes from kSand through kGravel get their two ends echoed; any other code prints just
  // its header and the layer's notes.
  const bool known = l.code >= kSand && l.code <= kGravel;
  if (known) {
    for (int end : {kTop, kBottom}) {
      out.line();
      out.line(blanks(7) + (end == kTop ? "AT THE TOP" : "AT THE BOTTOM"));
      out.line();
      std::vector<std::string> texts;
      auto lines = layerLines(l, end, texts);
      for (const std::string& text : texts) out.line(blanks(7) + text);
      writeValueLines(out, lines, l, end, si);
    }
    // The LRFD factors print once per layer, after both ends, without unit conversion.
    if (lrfd) {
      out.line(blanks(7) + "LRFD RESISTANCE FACTOR (SIDE FRICTION)            =" +
               scientificField(l.lrfdSideFactor, 10, 3));
      out.line(blanks(7) + "LRFD RESISTANCE FACTOR (TIP RESISTANCE)           =" +
               scientificField(l.lrfdTipFactor, 10, 3));
    }
  }
  out.emptyLines(2);
  for (const Note& note : notes) {
    // Notes are matched by the 1-based layer number, the same number the header shows.
    if (note.layer != number) continue;
    for (const std::string& text : note.lines) out.line(text);
  }
}

// The label of a control value, underlined, as the report shows it.
void writeUnderlined(TextOut& out, const std::string& label, const std::string& value) {
  out.line(blanks(5) + label + value);
  // The underline covers only the label, not the value after it.
  out.line(blanks(5) + repeated('-', static_cast<int>(label.size())));
}

// The same line to the report and the console.
void both(RunOutputs& out, std::string_view text) {
  out.report.line(text);
  out.console.line(text);
}

// The input echo: safety factors, soil information per layer with its
// warnings, the note on estimated values and the shaft data.
void writeInputEcho(const Problem& p, const std::vector<Note>& notes, RunOutputs& out) {
  const bool si = p.isSI();
  TextOut& report = out.report;
  // Safety factors are echoed only when NLRFD is other than 1; with LRFD on, the per-layer
  // resistance factors appear instead. The underline lengths are fixed here rather than taken from
  // the labels.
  if (p.NLRFD != 1) {
    both(out, "");
    both(out, blanks(5) + "FACTOR OF SAFETY APPLIED TO THE ULTIMATE SIDE " +
                  "FRICTION CAPACITY =" + fixedField(p.FST, 5, 2));
    both(out, blanks(5) + repeated('-', 55));
    both(out, blanks(5) + "FACTOR OF SAFETY APPLIED TO THE ULTIMATE BASE CAPACITY =" +
                  fixedField(p.FSB, 5, 2));
    both(out, blanks(5) + repeated('-', 54));
  }

  report.emptyLines(2);
  report.line(blanks(5) + "SOIL INFORMATION");
  report.line(blanks(5) + repeated('-', 15));
  report.line();
  bool anyEstimate = false;
  for (size_t k = 0; k < p.layers.size(); ++k) {
    const SoilLayer& layer = p.layers[k];
    writeLayer(report, layer, static_cast<int>(k) + 1, si, p.NLRFD == 1, notes);
    // Every estimate flag of every layer is checked, so the (*) footnote appears once after all
    // layers whenever any value was estimated.
    for (const auto& pair : layer.estimates)
      for (bool estimated : pair) anyEstimate = anyEstimate || estimated;
  }
  if (anyEstimate) {
    report.line();
    report.line(blanks(5) + "(*) ESTIMATED BY THE PROGRAM BASED ON OTHER PARAMETERS");
    report.line();
  }

  const std::string length = si ? "M" : "FT.";
  // Each shaft line is a blank and five more blanks, the label, the value as F9.3, two blanks and
  // the unit text.
  const auto shaftLine = [&](const char* label, double value, const std::string& unit) {
    both(out, " " + blanks(5) + label + fixedField(value, 9, 3) + "  " + unit);
  };
  const auto lengthOf = [&](double feet) { return inProjectUnits(feet, Quantity::kLength, si); };
  both(out, "");
  both(out, "");
  both(out, blanks(5) + "INPUT DRILLED SHAFT INFORMATION");
  both(out, blanks(5) + repeated('-', 30));
  both(out, "");
  shaftLine("MINIMUM SHAFT DIAMETER    =", lengthOf(p.DSTART), length);
  shaftLine("MAXIMUM SHAFT DIAMETER    =", lengthOf(p.DIALIM), length);
  shaftLine("RATIO BASE/SHAFT DIAMETER =", p.RATIO, length);
  shaftLine("ANGLE OF BELL             =", p.BELANGL, "DEG.");
  shaftLine("IGNORED TOP PORTION       =", lengthOf(p.TOPLENG), length);
  shaftLine("IGNORED BOTTOM PORTION    =", lengthOf(p.BS), length);
  both(out, " " + blanks(5) + "ELASTIC MODULUS, Ec       =" + scientificField(p.EPILE, 10, 3) +
                " " + (si ? "KN/SQ M" : "LB/SQ IN"));
  both(out, "");
  both(out, "");
}

}  // namespace

void writeInputSection(const Results& results, RunOutputs& out) {
  // The heading values below come from results.project and print in the project's own units, while
  // the echo at the end reads results.problem, which holds internal units and is converted back.
  const Project& project = results.project;
  const bool si = project.isSI();

  // Title.
  const std::string titleLine = blanks(5) + paddedField(project.Title, 72);
  // The title is cut or padded to 72 characters, so every stream gets a line of the same width.
  out.report.line(titleLine);
  out.tzListing.line();
  out.tzListing.line(titleLine);
  out.tzListing.emptyLines(2);
  out.tzListing.line(blanks(5) + "NOTE: TZ AND QW CURVES DATA ARE AVAILABLE ONLY " +
                     "FOR SAND AND CLAY LAYERS.");
  out.tzListing.emptyLines(2);
  out.console.line(titleLine);

  // Design load or depth, in the project's units.
  TextOut* consoleAndReport[] = {&out.console, &out.report};
  for (TextOut* to : consoleAndReport) {
    // With a method other than 1 or 2, neither stream gets anything here. Otherwise each stream
    // gets two blank lines, the underlined load (method 1) or depth (method 2), and two more blank
    // lines.
    if (project.METHOD != 1 && project.METHOD != 2) break;
    to->emptyLines(2);
    if (project.METHOD == 1)
      writeUnderlined(*to, "TOTAL LOAD =", fixedField(project.LPD, 10, 1) + (si ? " KN" : " TONS"));
    else
      writeUnderlined(*to, "PROPOSED DEPTH =", fixedField(project.PD, 10, 1) + (si ? " M" : " FT"));
    to->emptyLines(2);
  }
  // The uplift reduction factor goes only to the report, and only when KCYCL is 2.
  if (project.KCYCL == 2) {
    writeUnderlined(out.report, "REDUCTION FACTOR APPLIED FOR UPLIFT FRICTION =",
                    fixedField(project.RCYCL, 6, 3));
    out.report.line();
  }
  for (TextOut* to : consoleAndReport) {
    writeUnderlined(
        *to, "NUMBER OF LAYERS =", integerField(static_cast<long long>(project.layers.size()), 5));
    to->line();
    writeUnderlined(*to,
                    "WATER TABLE DEPTH =", fixedField(project.WTD, 10, 1) + (si ? " M" : " FT."));
    to->line();
  }

  // The input's warnings: the soil depth and the shaft modulus.
  for (const Note& note : results.notes) {
    // Only these two kinds of note are written here. For each note, its runtime lines come before
    // its report lines, and each set is written only when targets has that stream's bit.
    if (note.kind != NoteKind::kProfileEndsAboveDesignDepth &&
        note.kind != NoteKind::kShaftModulusNotPositive)
      continue;
    for (const std::string& text : note.lines) {
      if (note.targets & kToRuntime) out.runtime.line(text);
    }
    for (const std::string& text : note.lines) {
      if (note.targets & kToReport) out.report.line(text);
    }
  }

  // The echo receives all notes, and writeLayer picks out those belonging to each layer.
  writeInputEcho(results.problem, results.notes, out);
}

}  // namespace kelda
