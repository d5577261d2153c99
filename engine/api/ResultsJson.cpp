// The JSON document of a run's results (writeJson): the project as read, every
// case with its shaft, capacity rows, load-settlement lines and curves, the
// design charts, the notes and the result. The layout is the one described by
// kelda-results.schema.json; keep the two together.
//
// Every value is in the project's unit system, and the unit is the last word
// of its key (length_ft or length_m). The values are those of the report and
// the plot data file, converted with the same factors, but never rounded:
// numbers are written in the shortest form that reads back to the same double,
// and a value that is not a finite number is written as null.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <system_error>

#include "Problem.h"
#include "capacity/CapacityReport.h"
#include "run/RunFiles.h"
#include "settlement/SettlementReport.h"

namespace kelda {

namespace {

using Json = nlohmann::ordered_json;

// The version of the document's layout; a change that a reader of an earlier
// document would misread raises it.
constexpr int kFormatVersion = 1;

// The keys' unit words and the conversions from the results' units, in the
// project's unit system.
struct JsonUnits {
  // Set only when the project was read and is SI. A run that never read its project therefore uses
  // the English unit words.
  bool si = false;

  // These words become the last part of each key through key(), for example "m" or "ft" in top_m
  // or top_ft.
  const char* length() const { return si ? "m" : "ft"; }
  const char* movement() const { return si ? "m" : "in"; }
  const char* force() const { return si ? "kN" : "tons"; }
  const char* volume() const { return si ? "m3" : "cuyd"; }
  const char* area() const { return si ? "m2" : "sqft"; }
  const char* steelArea() const { return si ? "m2" : "sqin"; }
  const char* perVolume() const { return si ? "kN_per_m3" : "tons_per_cuyd"; }
  const char* unitWeight() const { return si ? "kN_per_m3" : "pcf"; }
  const char* stress() const { return si ? "kPa" : "psf"; }
  const char* modulus() const { return si ? "kPa" : "psi"; }
  const char* unitSide() const { return si ? "kPa" : "tsf"; }
  const char* transfer() const { return si ? "kPa" : "psi"; }

  // Internal ft, cu yd, tons, tons/cu yd as the report converts them.
  double lengthOf(double feet) const { return ReportUnits{si}.length(feet); }
  // Each conversion goes through the report's own ReportUnits, so a JSON value equals the report's
  // value before the report rounds it.
  double volumeOf(double cubicYards) const { return ReportUnits{si}.volume(cubicYards); }
  double forceOf(double tons) const { return ReportUnits{si}.force(tons); }
  double perVolumeOf(double tonsPerCubicYard) const {
    return ReportUnits{si}.perVolume(tonsPerCubicYard);
  }
  // Applies the length conversion twice, so the area factor is the square of the length factor.
  double areaOf(double squareFeet) const { return lengthOf(lengthOf(squareFeet)); }
  double steelAreaOf(double squareInches) const {
    // For example, 10 sq in gives 10 x 0.00064516 = 0.0064516 sq m.
    return si ? squareInches * kSquareMetresPerSquareInch : squareInches;
  }
  // tons/sq ft in kPa.
  double unitSideOf(double tsf) const { return si ? tsf * kPoundsPerTon / kPsfPerKPa : tsf; }
  // The load-transfer analysis (in, lb, lb/sq in) as the curve listings convert it.
  double curveDepthOf(double inches) const { return ListingUnits{si}.depthOf(inches); }
  // Movements use ListingUnits::listedLength, the same conversion the curve listings print with.
  double curveMovementOf(double inches) const { return ListingUnits{si}.listedLength(inches); }
  double curveLoadOf(double pounds) const { return ListingUnits{si}.loadOf(pounds); }
  double transferOf(double psi) const { return ListingUnits{si}.transferOf(psi); }
  // The design charts (in, lb) as the report converts them.
  double chartLengthOf(double inches) const {
    // For example, 120 in gives 120 / 12 = 10 ft, or 120 / 39.37 = 3.048 m.
    return inches / (si ? kInchesPerMetre : kInchesPerFoot);
  }
  double chartLoadOf(double pounds) const {
    // For example, 20000 lb gives 10 tons, or 20000 / 224.82014, about 88.96 kN, which is the
    // charts' own factor and not kPoundsPerKilonewton.
    return pounds / (si ? kPoundsPerKilonewtonInCharts : kPoundsPerTon);
  }
};

std::string key(const char* name, const char* unit) {
  // For example, key("top", "ft") gives "top_ft".
  return std::string(name) + "_" + unit;
}

// A result code that comes without an analysis: the run did not read its
// project, or stopped before it analysed anything.
bool projectNotRead(int code) {
  // With these codes the results' project holds nothing that was read. resultsDocument then writes
  // null for the project and the unit system.
  return code == kRunListUnreadable || code == kRunFileNotCreated ||
         code == kProjectFileNotOpened || code == kProjectFileTruncated ||
         code == kProjectFileNotANumber || code == kRunStoppedUnexpectedly;
}

Json pair(const EndPair& values) {
  // Always two elements, ordered by the indices kTop and kBottom.
  return Json::array({values[kTop], values[kBottom]});
}

// The layer's values are written as entered, without conversion; only the keys name the project's
// units.
Json layerJson(const SoilLayer& l, const JsonUnits& u) {
  Json j;
  j["soil_code"] = l.code;
  j[key("top", u.length())] = l.top;
  j[key("bottom", u.length())] = l.bottom;
  j[key("unit_weight", u.unitWeight())] = pair(l.unitWeight);
  j["spt_blow_count"] = pair(l.blowCount);
  j["friction_angle_deg"] = pair(l.frictionAngle);
  j["interface_friction_angle_deg"] = pair(l.interfaceAngle);
  j[key("shear_strength", u.stress())] = pair(l.shearStrength);
  j["Nc"] = pair(l.Nc);
  j["sand_method"] = l.sandMethod;
  j["method_parameter"] = pair(l.methodParameter);
  j["alpha"] = pair(l.alpha);
  j["beta"] = pair(l.beta);
  j[key("rock_strength", u.stress())] = pair(l.rockStrength);
  j[key("concrete_strength", u.stress())] = pair(l.concreteStrength);
  j[key("discontinuity_spacing", u.length())] = pair(l.discontinuitySpacing);
  j[key("discontinuity_thickness", u.length())] = pair(l.discontinuityThickness);
  j[key("socket_diameter", u.length())] = pair(l.socketDiameter);
  j[key("rock_modulus", u.modulus())] = pair(l.rockModulus);
  j["RQD_percent"] = pair(l.RQD);
  j["interface_condition"] = pair(l.interfaceCondition);
  // Slump is entered in m in an SI project but in inches otherwise, so its unit word does not come
  // from length(), which would give ft.
  j[key("slump", u.si ? "m" : "in")] = pair(l.slump);
  j["poisson_ratio"] = pair(l.poissonRatio);
  j[key("youngs_modulus", u.modulus())] = pair(l.youngsModulus);
  // These four are single values, unlike the top and bottom pairs above.
  j[key("max_side_resistance", u.stress())] = l.maxSideResistance;
  j[key("max_end_bearing", u.stress())] = l.maxEndBearing;
  j["lrfd_side_factor"] = l.lrfdSideFactor;
  j["lrfd_tip_factor"] = l.lrfdTipFactor;
  return j;
}

// The project as given, in its own units, under the names of the project
// data file.
Json projectJson(const Project& p, const JsonUnits& u) {
  // Every value is written unconverted, under the field names of the project data file, with the
  // unit appended where the value has one.
  const char* length = u.length();
  Json j;
  j["title"] = p.Title;
  j["fUnits"] = p.fUnits;
  j["METHOD"] = p.METHOD;
  j["KCYCL"] = p.KCYCL;
  j["RCYCL"] = p.RCYCL;
  j[key("PINC", length)] = p.PINC;
  j["IMOD"] = p.IMOD;
  j["NLRFD"] = p.NLRFD;
  j["IPENT"] = p.IPENT;
  j["IChart"] = p.IChart;
  j["UseElevation"] = p.UseElevation;
  j[key("ValElevation", length)] = p.ValElevation;
  j["PrintTZCurves"] = p.PrintTZCurves;
  j[key("DSTART", length)] = p.DSTART;
  j[key("DIALIM", length)] = p.DIALIM;
  j["RATIO"] = p.RATIO;
  j["BELANGL_deg"] = p.BELANGL;
  j[key("TOPLENG", length)] = p.TOPLENG;
  j[key("BS", length)] = p.BS;
  j[key("EPILE", u.modulus())] = p.EPILE;
  j[key("WTD", length)] = p.WTD;
  j[key("LPD", u.force())] = p.LPD;
  j[key("PD", length)] = p.PD;
  j["FST"] = p.FST;
  j["FSB"] = p.FSB;
  j[key("PDMIN", length)] = p.PDMIN;
  j[key("PDINCR", length)] = p.PDINCR;
  j[key("DIAMINCR", length)] = p.DIAMINCR;
  // PDSETT is a movement, so its unit is in or m rather than ft or m.
  j[key("PDSETT", u.movement())] = p.PDSETT;
  j[key("tz_depths", length)] = p.tzDepths;
  Json layers = Json::array();
  for (const SoilLayer& layer : p.layers) layers.push_back(layerJson(layer, u));
  j["layers"] = std::move(layers);
  return j;
}

Json shaftJson(const CaseResult& c, const JsonUnits& u) {
  const ShaftGeometry& g = c.shaft;
  Json j;
  // Shaft dimensions are held in internal ft and are converted here, unlike the project values
  // above.
  j[key("stem_diameter", u.length())] = u.lengthOf(g.stemDiameter);
  j[key("base_diameter", u.length())] = u.lengthOf(g.baseDiameter);
  j[key("bell_height", u.length())] = u.lengthOf(g.bellHeight);
  j[key("toe_height", u.length())] = u.lengthOf(g.toeHeight);
  j[key("base_area", u.area())] = u.areaOf(g.baseArea);
  j[key("steel_area", u.steelArea())] = u.steelAreaOf(g.steelArea);
  j[key("bell_volume", u.volume())] = u.volumeOf(g.bellVolume);
  // The ignored bottom and the rock socket diameter come from the case itself, not from its
  // geometry.
  j[key("ignored_bottom", u.length())] = u.lengthOf(c.ignoredBottom);
  j[key("rock_socket_diameter", u.length())] = u.lengthOf(c.strongRockSocket);
  return j;
}

// Converts one capacity row. Every force goes through forceOf, and the unit side resistance goes
// from tsf to kPa in SI.
Json rowJson(const CapacityRow& r, const JsonUnits& u) {
  const char* force = u.force();
  Json j;
  j[key("length", u.length())] = u.lengthOf(r.length);
  j[key("volume", u.volume())] = u.volumeOf(r.volume);
  j[key("side", force)] = u.forceOf(r.side);
  j[key("base", force)] = u.forceOf(r.base);
  j[key("total", force)] = u.forceOf(r.total);
  j[key("allowable_base", force)] = u.forceOf(r.allowableBase);
  j[key("allowable", force)] = u.forceOf(r.allowable);
  j[key("total_per_volume", u.perVolume())] = u.perVolumeOf(r.perVolume);
  j[key("lrfd_side", force)] = u.forceOf(r.lrfdSide);
  j[key("lrfd_base", force)] = u.forceOf(r.lrfdBase);
  j[key("lrfd_total", force)] = u.forceOf(r.lrfdTotal);
  j[key("unit_side_resistance", u.unitSide())] = u.unitSideOf(r.unitSide);
  return j;
}

const char* lineName(int line) {
  // Any line number other than kUpperLine or kLowerLine is named "trend".
  switch (line) {
    case kUpperLine:
      return "upper";
    case kLowerLine:
      return "lower";
    default:
      return "trend";
  }
}

const char* settlementMethodName(SettlementMethod method) {
  switch (method) {
    case SettlementMethod::kLoadTransfer:
      return "load_transfer";
    case SettlementMethod::kStrongRock:
      return "strong_rock";
    case SettlementMethod::kDecomposedRock:
      return "decomposed_rock";
    case SettlementMethod::kWeakRock:
      return "weak_rock";
    // kNone breaks out of the switch to the same "none" that any value outside the enumerators
    // gets.
    case SettlementMethod::kNone:
      break;
  }
  return "none";
}

// The curves of a case are already in report units (tons and in, or kN and m).
Json loadSettlementJson(const CaseResult& c, const JsonUnits& u) {
  Json lines = Json::array();
  for (size_t i = 0; i < c.curves.size(); ++i) {
    Json points = Json::array();
    for (const LoadSettlementPoint& point : c.curves[i]) {
      Json p;
      // The values are copied without conversion, because the case already holds them in report
      // units.
      p[key("head_load", u.force())] = point.topLoad;
      p[key("head_movement", u.movement())] = point.topMovement;
      p[key("tip_load", u.force())] = point.tipLoad;
      p[key("tip_movement", u.movement())] = point.tipMovement;
      points.push_back(std::move(p));
    }
    lines.push_back(
        Json{{"line", lineName(static_cast<int>(i) + 1)}, {"points", std::move(points)}});
  }
  return lines;
}

Json tzCurveJson(const TzCurve& curve, const JsonUnits& u) {
  Json points = Json::array();
  // Always exactly kCurvePoints points, taken from the z and t arrays at the same index.
  for (int k = 0; k < kCurvePoints; ++k) {
    Json p;
    p[key("movement", u.movement())] = u.curveMovementOf(curve.z[k]);
    p[key("transfer", u.transfer())] = u.transferOf(curve.t[k]);
    points.push_back(std::move(p));
  }
  Json j;
  j["number"] = curve.number;
  // The curve depth is held in inches and is converted with the listing factors, not with
  // lengthOf.
  j[key("depth", u.length())] = u.curveDepthOf(curve.depth);
  j["soil_code"] = curve.soilCode;
  j[key("max_transfer", u.transfer())] = u.transferOf(curve.fMax);
  j["points"] = std::move(points);
  return j;
}

Json tzCurvesJson(const std::vector<TzCurve>& curves, const JsonUnits& u) {
  Json list = Json::array();
  for (const TzCurve& curve : curves) list.push_back(tzCurveJson(curve, u));
  return list;
}

Json loadTransferJson(const CaseResult& c, const JsonUnits& u) {
  Json lines = Json::array();
  for (const LoadTransferLine& l : c.lines) {
    Json j;
    j["line"] = lineName(l.line);
    j["error"] = l.error;
    // A depth is written only for a line that reports an error; a line without an error gets null.
    j[key("error_depth", u.length())] = l.error != 0 ? Json(u.curveDepthOf(l.errorDepth)) : Json();
    j["segments"] = l.segments;
    j["tz_curves"] = tzCurvesJson(l.tzCurves, u);
    // A line whose q-w curve was never built gets null rather than an empty array, so a reader can
    // tell "not built" from "no points".
    if (l.baseCurveBuilt) {
      Json points = Json::array();
      for (int k = 0; k < kCurvePoints; ++k) {
        Json p;
        p[key("movement", u.movement())] = u.curveMovementOf(l.baseCurve.w[k]);
        p[key("load", u.force())] = u.curveLoadOf(l.baseCurve.q[k]);
        points.push_back(std::move(p));
      }
      j["qw_curve"] = std::move(points);
    } else {
      j["qw_curve"] = nullptr;
    }
    lines.push_back(std::move(j));
  }
  return lines;
}

Json additionalCurvesJson(const CaseResult& c, const JsonUnits& u) {
  Json lines = Json::array();
  // Each entry gives the line, its error (with the error depth, as for the load-transfer lines)
  // and the extra t-z curves for that line.
  for (const AdditionalTzCurves& a : c.additionalTzCurves) {
    Json j;
    j["line"] = lineName(a.line);
    j["error"] = a.error;
    j[key("error_depth", u.length())] = a.error != 0 ? Json(u.curveDepthOf(a.errorDepth)) : Json();
    j["curves"] = tzCurvesJson(a.curves, u);
    lines.push_back(std::move(j));
  }
  return lines;
}

Json caseJson(const CaseResult& c, const JsonUnits& u) {
  Json j;
  j["number"] = c.number;
  j["length_case"] = c.lengthCase;
  j["diameter_case"] = c.diameterCase;
  j["completed"] = c.completed;
  j[key("design_depth", u.length())] = u.lengthOf(c.designDepth);
  j["shaft"] = shaftJson(c, u);
  Json rows = Json::array();
  for (const CapacityRow& row : c.rows) rows.push_back(rowJson(row, u));
  j["rows"] = std::move(rows);
  // A case where no length reached the design load has no design length, and null is written.
  j[key("design_length", u.length())] =
      c.designLength ? Json(u.lengthOf(*c.designLength)) : Json();
  j["design_load_reached"] = c.designLoadReached;
  // tipLayer is zero-based, with a negative value meaning no tip layer. For example, 0 is written
  // as layer 1; a negative value makes both this field and the soil code null.
  j["tip_layer"] = c.tipLayer >= 0 ? Json(c.tipLayer + 1) : Json();
  j["tip_soil_code"] = c.tipLayer >= 0 ? Json(c.tipCode) : Json();
  j["settlement_method"] = settlementMethodName(c.settlementMethod);
  j["load_settlement_computed"] = c.loadSettlementComputed;
  j["load_settlement"] = loadSettlementJson(c, u);
  j["load_transfer"] = loadTransferJson(c, u);
  j["additional_tz_curves"] = additionalCurvesJson(c, u);
  return j;
}

Json efficientShaftJson(const EfficientShaft& e, const JsonUnits& u) {
  // An efficient shaft whose capacity per volume is zero, negative or NaN is written as null.
  if (!(e.perVolume > 0.0)) return Json();
  Json j;
  j[key("stem_diameter", u.length())] = u.lengthOf(e.stemDiameter);
  j[key("base_diameter", u.length())] = u.lengthOf(e.baseDiameter);
  j[key("length", u.length())] = u.lengthOf(e.length);
  j[key("volume", u.volume())] = u.volumeOf(e.volume);
  j[key("total", u.force())] = u.forceOf(e.total);
  j[key("total_per_volume", u.perVolume())] = u.perVolumeOf(e.perVolume);
  return j;
}

// One curve per settlement and diameter case: the head load against the
// length of every length case.
Json designChartJson(const DesignChart& chart, const JsonUnits& u) {
  if (!chart.computed) return Json();
  Json curves = Json::array();
  // Settlements form the outer loop and diameters the inner one. For example, 2 settlements and 3
  // diameters give 6 curves, ordered s0d0, s0d1, s0d2, s1d0 and so on.
  for (size_t s = 0; s < chart.settlements.size(); ++s) {
    for (size_t d = 0; d < chart.diameters.size(); ++d) {
      Json points = Json::array();
      for (size_t l = 0; l < chart.lengths.size(); ++l) {
        // A head load missing from a shorter row of headLoads is written as 0, so every curve
        // still has one point per length.
        double load = 0.0;
        if (s < chart.headLoads.size() && d < chart.headLoads[s].size() &&
            l < chart.headLoads[s][d].size())
          load = chart.headLoads[s][d][l];
        Json p;
        p[key("length", u.length())] = u.chartLengthOf(chart.lengths[l]);
        p[key("head_load", u.force())] = u.chartLoadOf(load);
        points.push_back(std::move(p));
      }
      Json curve;
      // The settlement is written as the chart holds it, with no conversion.
      curve[key("settlement", u.movement())] = chart.settlements[s];
      curve["diameter_case"] = static_cast<int>(d) + 1;
      curve[key("stem_diameter", u.length())] = u.chartLengthOf(chart.diameters[d]);
      curve["points"] = std::move(points);
      curves.push_back(std::move(curve));
    }
  }
  return curves;
}

const char* noteKindName(NoteKind kind) {
  switch (kind) {
    case NoteKind::kProfileEndsAboveDesignDepth:
      return "profile_ends_above_design_depth";
    case NoteKind::kShaftModulusNotPositive:
      return "shaft_modulus_not_positive";
    case NoteKind::kClayStrengthHigh:
      return "clay_strength_high";
    case NoteKind::kGravelBlowCountOver50:
      return "gravel_blow_count_over_50";
    case NoteKind::kGravelBlowCountAtMost25:
      return "gravel_blow_count_at_most_25";
    case NoteKind::kUnitWeightMissing:
      return "unit_weight_missing";
    case NoteKind::kSandStrengthMissing:
      return "sand_strength_missing";
    case NoteKind::kClayStrengthFromBlowCount:
      return "clay_strength_from_blow_count";
    case NoteKind::kWeakRockSlenderness:
      return "weak_rock_slenderness";
    case NoteKind::kWeakRockModulusRatio:
      return "weak_rock_modulus_ratio";
    case NoteKind::kWeakRockDiameter:
      return "weak_rock_diameter";
    case NoteKind::kNoLengthFits:
      return "no_length_fits";
    case NoteKind::kNeedAnotherSoilLayer:
      return "need_another_soil_layer";
    case NoteKind::kAdditionalCurveBeyondProfile:
      return "additional_curve_beyond_profile";
    case NoteKind::kCurveBeyondProfile:
      return "curve_beyond_profile";
    case NoteKind::kTipBeyondProfile:
      return "tip_beyond_profile";
    case NoteKind::kLoadTransferNotConverged:
      return "load_transfer_not_converged";
    case NoteKind::kSettlementNotComputed:
      return "settlement_not_computed";
    case NoteKind::kDesignDepthBeyondLengths:
      return "design_depth_beyond_lengths";
    case NoteKind::kWeakStrongRock:
      return "weak_strong_rock";
  }
  // A kind outside the enumerators is written as "other".
  return "other";
}

Json noteJson(const Note& note, int caseNumber) {
  Json targets = Json::array();
  // Each target bit set in note.targets adds one name, so a note can list several destinations or
  // none.
  if (note.targets & kToReport) targets.push_back("report");
  if (note.targets & kToRuntime) targets.push_back("run_notes");
  if (note.targets & kToRockMessages) targets.push_back("rock_messages");
  if (note.targets & kToConsole) targets.push_back("console");
  Json j;
  j["kind"] = noteKindName(note.kind);
  // A case number of 0 marks a note of the whole run, written as null. A layer or line of 0 or
  // less is written as null too.
  j["case"] = caseNumber > 0 ? Json(caseNumber) : Json();
  j["layer"] = note.layer > 0 ? Json(note.layer) : Json();
  j["line"] = note.line > 0 ? Json(lineName(note.line)) : Json();
  j["targets"] = std::move(targets);
  j["lines"] = note.lines;
  return j;
}

// The notes in the order they arose: those of the input, the cases in turn,
// then those after the last case.
Json notesJson(const Results& results) {
  Json notes = Json::array();
  // Notes of the kind kWeakStrongRock arise after the last case. They are held back from the first
  // pass so they come after the case notes.
  const auto afterCases = [](const Note& note) { return note.kind == NoteKind::kWeakStrongRock; };
  for (const Note& note : results.notes)
    if (!afterCases(note)) notes.push_back(noteJson(note, 0));
  for (const CaseResult& c : results.cases)
    for (const Note& note : c.notes) notes.push_back(noteJson(note, c.number));
  for (const Note& note : results.notes)
    if (afterCases(note)) notes.push_back(noteJson(note, 0));
  return notes;
}

Json resultsDocument(const Results& results) {
  const bool read = !projectNotRead(results.code);
  // When the project was not read, the document uses the English unit words.
  const JsonUnits u{read && results.project.isSI()};
  Json doc;
  doc["format"] = "kelda-results";
  doc["format_version"] = kFormatVersion;
  doc["program_version"] = kVersion;
  doc["unit_system"] = read ? Json(u.si ? "SI" : "English") : Json();
  // An empty error text becomes null, so a reader does not have to test for "".
  doc["result"] = Json{{"code", results.code},
                       {"meaning", resultMeaning(results.code)},
                       {"error", results.error.empty() ? Json() : Json(results.error)}};
  doc["completed"] = results.completed;
  doc["ok"] = results.ok();
  doc["project"] = read ? projectJson(results.project, u) : Json();
  Json cases = Json::array();
  for (const CaseResult& c : results.cases) cases.push_back(caseJson(c, u));
  doc["cases"] = std::move(cases);
  doc["most_efficient_shaft"] = efficientShaftJson(results.mostEfficient, u);
  doc["design_chart"] = designChartJson(results.designChart, u);
  doc["notes"] = notesJson(results);
  return doc;
}

// ---- Text ----

// The shortest text that reads back to the same double; null for NaN and
// infinities, which JSON cannot hold.
void appendNumber(std::string& text, double value) {
  // std::isfinite rejects NaN and both infinities; any finite double goes on to std::to_chars.
  if (!std::isfinite(value)) {
    text += "null";
    return;
  }
  char buffer[32];
  // std::to_chars without a precision gives the shortest round-trip form. Its longest output, a
  // sign, 17 digits and an exponent, fits well within 32 bytes.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, error == std::errc() ? end : buffer);
}

void appendScalar(std::string& text, const Json& value) {
  switch (value.type()) {
    // Floats go through appendNumber instead of the library's dump, so the number text is under
    // this writer's control. Integers, booleans and null use dump.
    case Json::value_t::number_float:
      appendNumber(text, value.get<double>());
      break;
    case Json::value_t::string:
      // Text that is not UTF-8 (a title in another encoding) keeps its
      // readable part; the rest becomes U+FFFD.
      text += value.dump(-1, ' ', false, Json::error_handler_t::replace);
      break;
    default:
      text += value.dump();
  }
}

bool holdsOnlyScalars(const Json& value) {
  // Any nested array or object means the value is laid out one member a line. An empty value
  // counts as all scalars, but appendValue deals with that case first.
  for (const Json& element : value)
    if (element.is_structured()) return false;
  return true;
}

// Objects and arrays of scalars on one line, the others one member a line.
void appendValue(std::string& text, const Json& value, int depth) {
  // For example, a curve point such as {"movement_in": 0.1, "transfer_psi": 2} goes on one line.
  // The cases array goes one member a line, each member indented 2 x (depth + 1) spaces.
  if (!value.is_structured()) {
    appendScalar(text, value);
    return;
  }
  const bool object = value.is_object();
  const char* open = object ? "{" : "[";
  const char* close = object ? "}" : "]";
  // An empty object or array is written as {} or [], with no line break inside.
  if (value.empty()) {
    text += open;
    text += close;
    return;
  }
  const bool inline_ = holdsOnlyScalars(value);
  const std::string indent(2 * (depth + 1), ' ');
  text += open;
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    // Inline members are separated by ", ". Block members get a bare "," because the newline and
    // indent follow.
    if (!first) text += inline_ ? ", " : ",";
    first = false;
    if (!inline_) {
      text += '\n';
      text += indent;
    }
    if (object) {
      // The keys are this writer's own: letters, digits and "_".
      text += '"';
      text += it.key();
      text += "\": ";
    }
    appendValue(text, *it, depth + 1);
  }
  // The closing bracket of a block goes on its own line, at the indent of the value that holds it.
  if (!inline_) {
    text += '\n';
    text += std::string(2 * depth, ' ');
  }
  text += close;
}

std::string resultsJsonText(const Results& results) {
  std::string text;
  appendValue(text, resultsDocument(results), 0);
  // The document ends with one newline.
  text += '\n';
  return text;
}

}  // namespace

void writeJson(const Results& results, std::ostream& out) {
  out << resultsJsonText(results);
}

void writeJson(const Results& results, const std::string& path) {
  // The target is either the whole new document or what it was before.
  if (const int error = writeWholeFile(path, resultsJsonText(results)); error != 0)
    throw WriteError("cannot write the file " + path + " (" +
                     std::generic_category().message(error) + ")");
}

}  // namespace kelda
