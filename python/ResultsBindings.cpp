// kelda.Results and what it holds: cases, capacity rows, load-settlement
// lines, t-z and q-w curves, design charts and notes. Scalars are read from
// the results record; rows and curves come as NumPy arrays (copies).
#include <pybind11/stl.h>

#include <sstream>

#include "Bindings.h"
#include "Units.h"

namespace kelda::python {

namespace {

// reference_internal: the returned Python object points into the parent's C++ data instead of
// copying it, and keeps the parent alive for as long as the object lives.
constexpr auto kInternal = py::return_value_policy::reference_internal;

// The items of a list of the results record, each referring into it (the
// record lives as long as any of them).
template <class T>
py::list referenceList(const std::vector<T>& items, py::handle parent) {
  // Each item becomes a Python object that refers to the element inside the vector rather than to
  // a copy, and each one keeps parent alive. The list itself is new on every access, and an empty
  // vector gives an empty list.
  py::list list;
  for (const T& item : items) list.append(py::cast(&item, kInternal, parent));
  return list;
}

// The curves of a load-settlement line in report units.
struct LoadSettlementLine {
  // A value built on each access of Case.load_settlement. line is the 1-based position of the
  // curve within the case, and it defaults to the trend line.
  int line = kTrendLine;
  LoadSettlementCurve points{};
};

// Column names in the order rowRecord writes the values. toRecords uses the count of names as the
// stride of a record, so the names and the values must keep the same count and order.
const std::vector<const char*> kRowNames = {
    "length_ft",         "volume_cuyd",         "side_tons",       "base_tons",
    "total_tons",        "allowable_base_tons", "allowable_tons",  "per_volume_tons_per_cuyd",
    "lrfd_side_tons",    "lrfd_base_tons",      "lrfd_total_tons", "unit_side_tsf",
    "side_over_fs_tons", "base_over_fs_tons"};
// The same columns in the same order, named for the converted values that rowRecordSI writes.
const std::vector<const char*> kRowNamesSI = {
    "length_m",        "volume_cum",        "side_kN",       "base_kN",
    "total_kN",        "allowable_base_kN", "allowable_kN",  "per_volume_kN_per_cum",
    "lrfd_side_kN",    "lrfd_base_kN",      "lrfd_total_kN", "unit_side_kPa",
    "side_over_fs_kN", "base_over_fs_kN"};
// Every field of a capacity row has its column: a new field needs its names here.
static_assert(sizeof(CapacityRow) == 14 * sizeof(double));

// Writes the 14 fields of one row into out in the column order of kRowNames; out must have room
// for 14 doubles.
void rowRecord(const CapacityRow& r, double* out) {
  const double values[] = {r.length,
                           r.volume,
                           r.side,
                           r.base,
                           r.total,
                           r.allowableBase,
                           r.allowable,
                           r.perVolume,
                           r.lrfdSide,
                           r.lrfdBase,
                           r.lrfdTotal,
                           r.unitSide,
                           r.sideOverSafetyFactor,
                           r.baseOverSafetyFactor};
  std::copy(std::begin(values), std::end(values), out);
}

// A capacity row as the report of an SI project converts it.
void rowRecordSI(const CapacityRow& r, double* out) {
  // Tons become kN by dividing by kTonsPerKilonewton. Every force column uses this, including the
  // two safety-factor columns, while length, volume and capacity per volume use their own factors.
  const auto force = [](double tons) { return tons / kTonsPerKilonewton; };
  // unitSide is in tons per sq ft: multiplying by kPoundsPerTon gives lb/sq ft, and dividing by
  // kPsfPerKPa gives kPa. So 1 tsf becomes kPoundsPerTon / kPsfPerKPa kPa.
  const double values[] = {r.length / kFeetPerMetre,
                           r.volume / kCubicYardsPerCubicMetre,
                           force(r.side),
                           force(r.base),
                           force(r.total),
                           force(r.allowableBase),
                           force(r.allowable),
                           r.perVolume / kTonsPerCubicYardPerKnPerCubicMetre,
                           force(r.lrfdSide),
                           force(r.lrfdBase),
                           force(r.lrfdTotal),
                           r.unitSide * kPoundsPerTon / kPsfPerKPa,
                           force(r.sideOverSafetyFactor),
                           force(r.baseOverSafetyFactor)};
  std::copy(std::begin(values), std::end(values), out);
}

// Builds one 11-column record per entry of the load distribution. When the count allows, it
// reshapes the flat array into one row per tip step.
py::array segmentRecords(const LoadTransferLine& l) {
  static const std::vector<const char*> names = {
      "bottom_depth_in", "bottom_load_lb",    "bottom_movement_in", "mid_depth_in",
      "transfer_psi",    "load_increment_lb", "average_load_lb",    "shortening_in",
      "mid_movement_in", "top_load_lb",       "top_movement_in"};
  const auto& d = l.loadDistribution;
  py::array records = toRecords(names, d.size(), [&](size_t i, double* out) {
    const SegmentRecord& s = d[i];
    const double values[] = {s.bottomDepth, s.bottomLoad,    s.bottomMovement, s.midDepth,
                             s.transfer,    s.loadIncrement, s.averageLoad,    s.shortening,
                             s.midMovement, s.topLoad,       s.topMovement};
    std::copy(std::begin(values), std::end(values), out);
  });
  // The reshape is row-major, so the distribution must hold all segments of the first tip step,
  // then all of the next, and so on. With 20 segments, kTipSteps * 20 entries give shape
  // (kTipSteps, 20). Any other count, including an empty distribution for a case whose curves were
  // not kept, is returned flat.
  if (l.segments > 0 && d.size() == static_cast<size_t>(kTipSteps * l.segments))
    return records.attr("reshape")(kTipSteps, l.segments);
  return records;
}

// One record per load step. The out indices 0 to 3 follow the order of the four names: head load,
// head movement, tip load, tip movement.
py::array stepRecords(const LoadSettlementCurve& steps) {
  return toRecords({"head_load_lb", "head_movement_in", "tip_load_lb", "tip_movement_in"},
                   steps.size(), [&](size_t i, double* out) {
                     out[0] = steps[i].topLoad;
                     out[1] = steps[i].topMovement;
                     out[2] = steps[i].tipLoad;
                     out[3] = steps[i].tipMovement;
                   });
}

template <class Get>
py::array_t<double> pointColumn(const LoadSettlementCurve& curve, Get get) {
  // A new 1-D array holding one member per point, chosen by get. Writing to it does not change the
  // curve.
  py::array_t<double> column(static_cast<py::ssize_t>(curve.size()));
  auto out = column.mutable_unchecked<1>();
  for (size_t i = 0; i < curve.size(); ++i) out(i) = get(curve[i]);
  return column;
}

// Picks the label from the project's unit flag; the values themselves are converted elsewhere.
const char* loadUnit(bool si) {
  return si ? "kN" : "tons";
}
const char* movementUnit(bool si) {
  return si ? "m" : "in";
}

// Result and Line are bound with py::arithmetic(), so they convert to ints and compare with them,
// as Results.code does. SettlementMethod and NoteKind are bound without it.
void bindEnums(py::module_& m) {
  py::enum_<ResultCode>(m, "Result", py::arithmetic(),
                        "Result codes of a run (Results.code, ProjectError.code).")
      .value("COMPLETED", kRunCompleted)
      .value("BEYOND_STRENGTH_CURVE", kBeyondStrengthCurve)
      .value("TIP_BEYOND_CURVE_IN_CLAY", kTipBeyondCurveInClay)
      .value("NEED_ANOTHER_SOIL_LAYER", kNeedAnotherSoilLayer)
      .value("PROJECT_FILE_NOT_OPENED", kProjectFileNotOpened)
      .value("PROJECT_FILE_TRUNCATED", kProjectFileTruncated)
      .value("PROJECT_FILE_NOT_A_NUMBER", kProjectFileNotANumber)
      .value("PROJECT_VALUE_OUT_OF_RANGE", kProjectValueOutOfRange)
      .value("RUN_STOPPED_UNEXPECTEDLY", kRunStoppedUnexpectedly);
  py::enum_<Line>(m, "Line", py::arithmetic(), "Load-settlement lines.")
      .value("TREND", kTrendLine)
      .value("UPPER", kUpperLine)
      .value("LOWER", kLowerLine);
  py::enum_<SettlementMethod>(m, "SettlementMethod",
                              "How the load-settlement curves of a case were found.")
      .value("NONE", SettlementMethod::kNone)
      .value("LOAD_TRANSFER", SettlementMethod::kLoadTransfer, "base in soil: three lines")
      .value("STRONG_ROCK", SettlementMethod::kStrongRock)
      .value("DECOMPOSED_ROCK", SettlementMethod::kDecomposedRock)
      .value("WEAK_ROCK", SettlementMethod::kWeakRock);
  py::enum_<NoteKind>(m, "NoteKind", "What a warning or note is about.")
      .value("PROFILE_ENDS_ABOVE_DESIGN_DEPTH", NoteKind::kProfileEndsAboveDesignDepth)
      .value("SHAFT_MODULUS_NOT_POSITIVE", NoteKind::kShaftModulusNotPositive)
      .value("CLAY_STRENGTH_HIGH", NoteKind::kClayStrengthHigh)
      .value("GRAVEL_BLOW_COUNT_OVER_50", NoteKind::kGravelBlowCountOver50)
      .value("GRAVEL_BLOW_COUNT_AT_MOST_25", NoteKind::kGravelBlowCountAtMost25)
      .value("UNIT_WEIGHT_MISSING", NoteKind::kUnitWeightMissing)
      .value("SAND_STRENGTH_MISSING", NoteKind::kSandStrengthMissing)
      .value("CLAY_STRENGTH_FROM_BLOW_COUNT", NoteKind::kClayStrengthFromBlowCount)
      .value("WEAK_ROCK_SLENDERNESS", NoteKind::kWeakRockSlenderness)
      .value("WEAK_ROCK_MODULUS_RATIO", NoteKind::kWeakRockModulusRatio)
      .value("WEAK_ROCK_DIAMETER", NoteKind::kWeakRockDiameter)
      .value("NO_LENGTH_FITS", NoteKind::kNoLengthFits)
      .value("NEED_ANOTHER_SOIL_LAYER", NoteKind::kNeedAnotherSoilLayer)
      .value("ADDITIONAL_CURVE_BEYOND_PROFILE", NoteKind::kAdditionalCurveBeyondProfile)
      .value("CURVE_BEYOND_PROFILE", NoteKind::kCurveBeyondProfile)
      .value("TIP_BEYOND_PROFILE", NoteKind::kTipBeyondProfile)
      .value("LOAD_TRANSFER_NOT_CONVERGED", NoteKind::kLoadTransferNotConverged)
      .value("SETTLEMENT_NOT_COMPUTED", NoteKind::kSettlementNotComputed)
      .value("DESIGN_DEPTH_BEYOND_LENGTHS", NoteKind::kDesignDepthBeyondLengths)
      .value("WEAK_STRONG_ROCK", NoteKind::kWeakStrongRock);
}

void bindNote(py::module_& m) {
  // The fields are read-only. The three in_ flags test separate bits of targets, so one note can
  // be shown in more than one place.
  py::class_<Note>(m, "Note", "A warning or note of the analysis, as the report shows it.")
      .def_readonly("kind", &Note::kind, "NoteKind.")
      .def_property_readonly(
          "text",
          [](const Note& n) {
            std::string text;
            // Every line, blank ones included, gets a line break: ["A", ""] gives "A\n\n", and a
            // note with no lines gives "".
            for (const std::string& line : n.lines) text += line + "\n";
            return text;
          },
          "The lines as the report shows them, each ending in a line break.")
      .def_readonly("lines", &Note::lines, "The lines, blank lines included.")
      .def_readonly("layer", &Note::layer, "1-based layer of an input-echo note, else 0.")
      .def_readonly("line", &Note::line, "Load-settlement line (Line) of its note, else 0.")
      .def_property_readonly(
          "in_report", [](const Note& n) { return (n.targets & kToReport) != 0; },
          "The report shows it.")
      .def_property_readonly(
          "in_run_notes", [](const Note& n) { return (n.targets & kToRuntime) != 0; },
          "The run notes file (.kd8r) shows it.")
      .def_property_readonly(
          "in_rock_messages", [](const Note& n) { return (n.targets & kToRockMessages) != 0; },
          "A rock message: the report shows it after the case's table.")
      .def("__repr__", [](const Note& n) {
        // Shows the kind through the enum's str, for example "<Note NoteKind.CLAY_STRENGTH_HIGH>".
        return "<Note " + py::cast<std::string>(py::str(py::cast(n.kind))) + ">";
      });
}

void bindShaft(py::module_& m) {
  // The attribute names carry the analysis' units (ft, sq ft, sq in, cu yd); these values are not
  // converted for an SI project.
  py::class_<ShaftGeometry>(m, "Shaft", "The shaft of a case (internal units).")
      .def_readonly("stem_diameter_ft", &ShaftGeometry::stemDiameter)
      .def_readonly("base_diameter_ft", &ShaftGeometry::baseDiameter,
                    "Base diameter Db (the stem diameter of a straight shaft).")
      .def_readonly("bell_height_ft", &ShaftGeometry::bellHeight,
                    "End of the stem to the base (0 for a straight shaft).")
      .def_readonly("toe_height_ft", &ShaftGeometry::toeHeight)
      .def_readonly("base_area_sqft", &ShaftGeometry::baseArea)
      .def_readonly("steel_area_sqin", &ShaftGeometry::steelArea,
                    "One percent of the stem section.")
      .def_readonly("bell_volume_cuyd", &ShaftGeometry::bellVolume, "Volume of the underream.");
  // The most efficient shaft of a run or of the cases so far. A per-volume value of 0 marks that
  // none was found.
  py::class_<EfficientShaft>(m, "EfficientShaft",
                             "The most efficient shaft: the largest ultimate capacity per volume "
                             "of concrete of a design length.")
      .def_readonly("stem_diameter_ft", &EfficientShaft::stemDiameter)
      .def_readonly("base_diameter_ft", &EfficientShaft::baseDiameter,
                    "Base diameter (the socket diameter of a strong-rock base).")
      .def_readonly("length_ft", &EfficientShaft::length)
      .def_readonly("volume_cuyd", &EfficientShaft::volume)
      .def_readonly("total_tons", &EfficientShaft::total, "Ultimate capacity QU.")
      .def_readonly("per_volume_tons_per_cuyd", &EfficientShaft::perVolume,
                    "QU / volume; 0: none.");
}

void bindCurves(py::module_& m) {
  // Each array property copies through toArray on every access, so callers get new arrays and
  // writing to them leaves the results unchanged.
  py::class_<TzCurve>(m, "TzCurve",
                      "A t-z curve: unit load transfer t against movement z at a depth.")
      .def_readonly("number", &TzCurve::number, "1-based, as listed.")
      .def_readonly("depth_in", &TzCurve::depth, "Depth below the ground surface.")
      .def_readonly("soil_code", &TzCurve::soilCode, "Code of the layer the depth lies in.")
      .def_readonly("f_max_psi", &TzCurve::fMax, "Ultimate unit side resistance at the depth.")
      .def_property_readonly(
          "z_in", [](const TzCurve& c) { return toArray(c.z.data(), c.z.size()); },
          "Movements z (10 points).")
      .def_property_readonly(
          "t_psi", [](const TzCurve& c) { return toArray(c.t.data(), c.t.size()); },
          "Unit load transfer t (10 points).");
  // w and q are two separate arrays of the same curve, paired by index.
  py::class_<QwCurve>(m, "QwCurve", "The q-w curve of the base: base load against movement.")
      .def_property_readonly(
          "w_in", [](const QwCurve& c) { return toArray(c.w.data(), c.w.size()); },
          "Base movements w (10 points).")
      .def_property_readonly(
          "q_lb", [](const QwCurve& c) { return toArray(c.q.data(), c.q.size()); },
          "Base loads Q (10 points).");

  py::class_<LoadSettlementLine>(m, "LoadSettlementLine", R"doc(
One load-settlement line of a case in report units: loads in tons and
movements in inches, or kN and metres for an SI project (Results.load_unit,
Results.movement_unit). Arrays of 15 points: head_load, head_movement,
tip_load, tip_movement.
)doc")
      .def_readonly("line", &LoadSettlementLine::line, "Line: TREND, UPPER or LOWER.")
      .def_property_readonly("head_load",
                             [](const LoadSettlementLine& l) {
                               // Each of the four properties builds its own new column from the
                               // same points, so reading them again costs a new copy each time.
                               return pointColumn(l.points, [](auto& p) { return p.topLoad; });
                             })
      .def_property_readonly("head_movement",
                             [](const LoadSettlementLine& l) {
                               return pointColumn(l.points, [](auto& p) { return p.topMovement; });
                             })
      .def_property_readonly("tip_load",
                             [](const LoadSettlementLine& l) {
                               return pointColumn(l.points, [](auto& p) { return p.tipLoad; });
                             })
      .def_property_readonly("tip_movement",
                             [](const LoadSettlementLine& l) {
                               return pointColumn(l.points, [](auto& p) { return p.tipMovement; });
                             })
      .def("__repr__", [](const LoadSettlementLine& l) {
        // Converts the stored int to a Line member for display. The number comes from
        // load_settlement's 1-based position, so the name shown is whichever Line has that number.
        return "<LoadSettlementLine " + py::cast<std::string>(py::str(py::cast(Line(l.line)))) +
               ">";
      });

  py::class_<LoadTransferLine>(m, "LoadTransferLine", R"doc(
One line of the load-transfer analysis of a case with its base in soil, in the
units of the analysis (in, lb, lb/sq in). The t-z curves, the q-w curve and the
load distribution are kept for the first case, or for every case with
analyse(..., curves_of_every_case=True); elsewhere they are empty.
)doc")
      .def_readonly("line", &LoadTransferLine::line, "Line: 1 trend, 2 upper, 3 lower.")
      .def_readonly("error", &LoadTransferLine::error,
                    "0, or 2 / 4 when the range checks stopped the line.")
      .def_readonly("error_depth_in", &LoadTransferLine::errorDepth,
                    "Depth that failed the range check.")
      .def_readonly("base_curve_built", &LoadTransferLine::baseCurveBuilt)
      .def_readonly("segments", &LoadTransferLine::segments, "Number of shaft segments N.")
      .def_readonly("length_in", &LoadTransferLine::length, "Shaft length L.")
      .def_property_readonly(
          "tz_curves",
          [](py::object self) {
            // The property takes self as a py::object so it can be the parent of each TzCurve
            // reference. Each curve then keeps this line object alive.
            return referenceList(self.cast<const LoadTransferLine&>().tzCurves, self);
          },
          "The t-z curves the solver used (list of TzCurve).")
      .def_readonly("base_curve", &LoadTransferLine::baseCurve, "The q-w curve (QwCurve).")
      .def_property_readonly(
          "steps", [](const LoadTransferLine& l) { return stepRecords(l.steps); },
          "The 15 tip movements: structured array (head_load_lb, head_movement_in, "
          "tip_load_lb, tip_movement_in).")
      .def_property_readonly(
          "load_distribution", segmentRecords,
          "Per tip movement, per segment from the tip: structured array of shape (15, segments) "
          "(bottom_depth_in, bottom_load_lb, bottom_movement_in, mid_depth_in, transfer_psi, "
          "load_increment_lb, average_load_lb, shortening_in, mid_movement_in, top_load_lb, "
          "top_movement_in).");

  py::class_<AdditionalTzCurves>(m, "AdditionalTzCurves",
                                 "The additional t-z curves of one line at the project's "
                                 "tz_depths (first case).")
      .def_readonly("line", &AdditionalTzCurves::line)
      .def_readonly("error", &AdditionalTzCurves::error,
                    "2 when a depth lies beyond the strength profile (no curves).")
      .def_readonly("error_depth_in", &AdditionalTzCurves::errorDepth)
      .def_property_readonly("curves", [](py::object self) {
        // The same parent pattern as tz_curves. When error is set the list may simply be empty.
        return referenceList(self.cast<const AdditionalTzCurves&>().curves, self);
      });

  // The four report-unit values come from point. The design-chart value average_load_lb comes from
  // the top segment of the load distribution.
  py::class_<DefinedSettlement>(m, "DefinedSettlement", R"doc(
The load at one design-chart settlement on the trend line. settlement as
entered (in or m); head_load, head_movement, tip_load, tip_movement in report
units (tons and in, or kN and m); average_load_lb is the design-chart value.
)doc")
      .def_readonly("settlement", &DefinedSettlement::settlement)
      .def_readonly("tip_movement_in", &DefinedSettlement::tipMovement)
      .def_property_readonly("head_load",
                             [](const DefinedSettlement& d) { return d.point.topLoad; })
      .def_property_readonly("head_movement",
                             [](const DefinedSettlement& d) { return d.point.topMovement; })
      .def_property_readonly("tip_load", [](const DefinedSettlement& d) { return d.point.tipLoad; })
      .def_property_readonly("tip_movement",
                             [](const DefinedSettlement& d) { return d.point.tipMovement; })
      .def_property_readonly("average_load_lb",
                             [](const DefinedSettlement& d) { return d.topSegment.averageLoad; });

  // Head loads are held as nested vectors indexed by settlement, diameter case and length case.
  // The property below turns them into one 3-D array.
  py::class_<DesignChart>(m, "DesignChart", R"doc(
The design charts: the head load at every settlement for every diameter case
and length case (a rock base leaves 0).
)doc")
      .def_readonly("computed", &DesignChart::computed,
                    "The project asked for charts and its cases completed.")
      .def_property_readonly(
          "settlements",
          [](const DesignChart& c) { return toArray(c.settlements.data(), c.settlements.size()); },
          "Settlements as entered (in or m).")
      .def_property_readonly(
          "diameters_in",
          [](const DesignChart& c) { return toArray(c.diameters.data(), c.diameters.size()); },
          "Stem diameter of every diameter case.")
      .def_property_readonly(
          "lengths_in",
          [](const DesignChart& c) { return toArray(c.lengths.data(), c.lengths.size()); },
          "Length of every length case.")
      .def_property_readonly(
          "head_loads_lb",
          [](const DesignChart& c) {
            // The dimensions come from the first entries: s settlements, d diameters from the
            // first settlement, and l lengths from its first diameter. For example, 3 settlements,
            // 2 diameters and 5 lengths give shape (3, 2, 5), and no settlements give (0, 0, 0).
            const size_t s = c.headLoads.size();
            const size_t d = s ? c.headLoads[0].size() : 0;
            const size_t l = d ? c.headLoads[0][0].size() : 0;
            py::array_t<double> loads({s, d, l});
            auto out = loads.mutable_unchecked<3>();
            // The loops stop at both the array size and each inner vector's size. An inner vector
            // longer than the first is cut to the first's size, and a shorter one is never read
            // past its end.
            for (size_t i = 0; i < s; ++i)
              for (size_t j = 0; j < d && j < c.headLoads[i].size(); ++j)
                for (size_t k = 0; k < l && k < c.headLoads[i][j].size(); ++k)
                  out(i, j, k) = c.headLoads[i][j][k];
            return loads;
          },
          "Head loads, array [settlement, diameter case - 1, length case - 1].");
}

// Every note of the run in the order the report shows them: the input notes,
// each case's notes, then the notes after the last case.
py::list notesInOrder(const Results& r, py::handle self) {
  // Splitting by kind places the weak-strong-rock notes after every case. Run notes [input A,
  // weak-rock B] and one case note C give [A, C, B], and each group keeps its own order.
  py::list notes;
  const auto add = [&](const Note& n) { notes.append(py::cast(&n, kInternal, self)); };
  for (const Note& n : r.notes)
    if (n.kind != NoteKind::kWeakStrongRock) add(n);
  for (const CaseResult& c : r.cases)
    for (const Note& n : c.notes) add(n);
  for (const Note& n : r.notes)
    if (n.kind == NoteKind::kWeakStrongRock) add(n);
  return notes;
}

// Case values are read from the C++ CaseResult. Lists of nested objects are references into it,
// while rows, curves and scalars are copies.
void bindCase(py::module_& m) {
  py::class_<CaseResult>(m, "Case", R"doc(
One shaft case: one stem diameter and one maximum length. Lengths in ft,
volumes in cu yd, forces in tons (the analysis' units, also for an SI
project; rows_si gives the rows converted as an SI report shows them).
)doc")
      .def_readonly("number", &CaseResult::number, "Running case number.")
      .def_readonly("length_case", &CaseResult::lengthCase)
      .def_readonly("diameter_case", &CaseResult::diameterCase)
      .def_readonly("design_depth_ft", &CaseResult::designDepth, "PD, less PDINCR per length case.")
      .def_readonly("shaft", &CaseResult::shaft, "Shaft geometry (Shaft).")
      .def_readonly("ignored_bottom_ft", &CaseResult::ignoredBottom,
                    "Bottom portion without side resistance, in whole feet as the case uses it.")
      .def_readonly("strong_rock_socket_ft", &CaseResult::strongRockSocket,
                    "Socket diameter of the last strong-rock step (0: none).")
      .def_property_readonly(
          "rows",
          [](const CaseResult& c) {
            // Builds a new structured array on each access, one record per stored row, with
            // columns from kRowNames.
            return toRecords(kRowNames, c.rows.size(),
                             [&](size_t i, double* out) { rowRecord(c.rows[i], out); });
          },
          "Capacity of every computed whole-foot length, from the shortest to the design "
          "length: structured array (length_ft, volume_cuyd, side_tons, base_tons (the shaft "
          "weight in uplift), total_tons, allowable_base_tons (QS + QB / FSB), allowable_tons "
          "(QS / FST + QB / FSB), per_volume_tons_per_cuyd, lrfd_side_tons, lrfd_base_tons, "
          "lrfd_total_tons, unit_side_tsf, side_over_fs_tons (QS / FST), base_over_fs_tons "
          "(QB / FSB, the shaft weight in uplift)).")
      .def_property_readonly(
          "rows_si",
          [](const CaseResult& c) {
            // The same rows converted by rowRecordSI; the stored rows stay in feet and tons.
            return toRecords(kRowNamesSI, c.rows.size(),
                             [&](size_t i, double* out) { rowRecordSI(c.rows[i], out); });
          },
          "rows in SI units as the report of an SI project converts them (length_m, "
          "volume_cum, side_kN, ..., per_volume_kN_per_cum, ..., unit_side_kPa, side_over_fs_kN, "
          "base_over_fs_kN).")
      .def_property_readonly(
          "design_length_ft",
          [](const CaseResult& c) -> py::object {
            // A missing design length gives None rather than a number, so the absence can't be
            // mistaken for a real length.
            if (!c.designLength) return py::none();
            return py::float_(*c.designLength);
          },
          "The design length (the last row); None when the case found none (METHOD 1 with the "
          "design load never reached, or no length fits the profile).")
      .def_readonly("design_load_reached", &CaseResult::designLoadReached,
                    "METHOD 1: the last row carries the design load LPD.")
      .def_property_readonly(
          "tip_layer",
          [](const CaseResult& c) -> py::object {
            // A negative index marks that no tip layer was found.
            if (c.tipLayer < 0) return py::none();
            return py::int_(c.tipLayer);
          },
          "0-based index of the layer holding the tip of the design length (None: none).")
      .def_readonly("tip_code", &CaseResult::tipCode, "Soil code at the tip.")
      .def_readonly("settlement_method", &CaseResult::settlementMethod,
                    "SettlementMethod of the load-settlement curves.")
      .def_readonly("load_settlement_computed", &CaseResult::loadSettlementComputed,
                    "The load-settlement lines were computed, every value a number; False when "
                    "the analysis could not compute them (EPILE 0) or was not made.")
      .def_property_readonly(
          "load_settlement",
          [](const CaseResult& c) {
            // Each line is built by value, copying the case's curve, and numbered by position from
            // 1. A case with a single curve yields one line numbered 1.
            py::list lines;
            for (size_t i = 0; i < c.curves.size(); ++i)
              lines.append(LoadSettlementLine{static_cast<int>(i) + 1, c.curves[i]});
            return lines;
          },
          "The load-settlement lines of the design length (list of LoadSettlementLine): trend, "
          "upper and lower for a base in soil, the trend line alone for a rock base.")
      .def_property_readonly(
          "load_transfer",
          [](py::object self) { return referenceList(self.cast<const CaseResult&>().lines, self); },
          "The load-transfer analysis of each line (list of LoadTransferLine), base in soil.")
      .def_property_readonly(
          "additional_tz_curves",
          [](py::object self) {
            // References into the case with self as the parent, like notes and
            // defined_settlements.
            return referenceList(self.cast<const CaseResult&>().additionalTzCurves, self);
          },
          "Additional t-z curves at tz_depths, per line (first case, PrintTZCurves 1).")
      .def_property_readonly(
          "defined_settlements",
          [](py::object self) {
            // Each DefinedSettlement refers into the case's vector and keeps the Case object
            // alive.
            return referenceList(self.cast<const CaseResult&>().definedSettlements, self);
          },
          "Loads at the design-chart settlements (list of DefinedSettlement).")
      .def_readonly("settlement_base_diameter_ft", &CaseResult::settlementBaseDiameter,
                    "Base diameter for the most efficient shaft (socket of a strong-rock base).")
      .def_readonly("most_efficient_so_far", &CaseResult::mostEfficientSoFar,
                    "The most efficient shaft over the cases so far.")
      .def_readonly("last_diameter_of_length_case", &CaseResult::lastDiameterOfLengthCase)
      .def_property_readonly(
          "notes",
          [](py::object self) { return referenceList(self.cast<const CaseResult&>().notes, self); },
          "Warnings and notes of the case in the order they arose (list of Note).")
      .def_readonly("completed", &CaseResult::completed, "False for a case that ended the run.")
      .def("__repr__", [](const CaseResult& c) {
        std::ostringstream text;
        // Without rows the repr shows only the case number and stem diameter. With rows it adds
        // the last row's length and ultimate capacity, for example "<Case 3: D = 4 ft, L = 52 ft,
        // QU = 610 tons>".
        text << "<Case " << c.number << ": D = " << c.shaft.stemDiameter << " ft";
        if (!c.rows.empty())
          text << ", L = " << c.rows.back().length << " ft, QU = " << c.rows.back().total
               << " tons";
        text << ">";
        return text.str();
      });
}

void bindResultsClass(py::module_& m) {
  // caseIndex locates the case in Results.cases; the record itself carries no reference to that
  // case.
  py::class_<LoadTransferCall>(m, "LoadTransferCall",
                               "The last load-transfer call of a run (its listing).")
      .def_readonly("case_index", &LoadTransferCall::caseIndex, "Index into Results.cases.")
      .def_readonly("line", &LoadTransferCall::line, "LoadTransferLine.");

  // Results holds the C++ record. project and problem are rebuilt as new Project objects on each
  // access, while cases, notes and the last call are references that keep the record alive.
  py::class_<Results>(m, "Results", R"doc(
The results of analyse(project).

code is the run's result (Result): 0 completed; 2 or 4 when the range checks of
the load-settlement analysis stopped a line; 7 when the soil profile ended
before the analysis needed it (NEED ANOTHER SOIL LAYER). The cases analysed up
to then are kept, and notes say why. ok is True when code is 0 and every case
whose load-settlement analysis was made has its lines (a shaft modulus EPILE of
0 leaves them uncomputed: code 0, ok False). Units: see Case; the
load-settlement lines are in report units.
)doc")
      .def_readonly("code", &Results::code, "Result code (0: the run completed).")
      .def_property_readonly(
          "meaning", [](const Results& r) { return resultMeaning(r.code); },
          "What the result code means.")
      .def_property_readonly(
          "ok", [](const Results& r) { return r.ok(); },
          "code == 0 and every analysed case has its load-settlement lines.")
      .def_readonly("completed", &Results::completed, "The cases ran to their end.")
      .def_property_readonly(
          "project", [](const Results& r) { return fromProject(r.project); },
          "The project as given (a copy).")
      .def_property_readonly(
          "problem", [](const Results& r) { return fromProject(r.problem); },
          "The project as analysed (a copy): internal English units (ft, lb/cu ft, lb/sq ft, "
          "tons; moduli and slump as given), missing parameters estimated (Layer.estimated).")
      .def_property_readonly(
          "cases",
          [](py::object self) { return referenceList(self.cast<const Results&>().cases, self); },
          "Every shaft case (list of Case).")
      .def_property_readonly(
          "notes",
          [](py::object self) { return referenceList(self.cast<const Results&>().notes, self); },
          "Run-wide notes: the input notes and those after the last case (list of Note).")
      .def_property_readonly(
          "all_notes",
          [](py::object self) { return notesInOrder(self.cast<const Results&>(), self); },
          "Every note of the run, in the order the report shows them.")
      .def_property_readonly(
          "load_unit", [](const Results& r) { return loadUnit(r.project.isSI()); },
          "Unit of the loads of the load-settlement lines and defined settlements: 'tons', or "
          "'kN' for an SI project.")
      .def_property_readonly(
          "movement_unit", [](const Results& r) { return movementUnit(r.project.isSI()); },
          "Unit of their movements and of the design-chart settlements: 'in', or 'm' for an SI "
          "project.")
      .def_readonly("diameter_case_count", &Results::diameterCaseCount,
                    "Planned diameter cases of a length case.")
      .def_readonly("most_efficient", &Results::mostEfficient,
                    "The most efficient shaft (EfficientShaft).")
      .def_readonly("design_chart", &Results::designChart, "DesignChart.")
      .def_property_readonly(
          "last_load_transfer",
          [](py::object self) -> py::object {
            // A negative caseIndex marks a run with no load-transfer call. Otherwise the record is
            // returned by reference, with self as its parent.
            const Results& r = self.cast<const Results&>();
            if (r.lastLoadTransfer.caseIndex < 0) return py::none();
            return py::cast(&r.lastLoadTransfer, kInternal, self);
          },
          "The last load-transfer call (LoadTransferCall), or None.")
      .def("__repr__", [](const Results& r) {
        // Shows the numeric code, what it means and the number of cases kept, for example
        // "<Results code 0 (...), 4 cases>".
        return "<Results code " + std::to_string(r.code) + " (" + resultMeaning(r.code) + "), " +
               std::to_string(r.cases.size()) + " cases>";
      });
}

}  // namespace

// Copies count doubles from values into a new 1-D float64 array; values must point to at least
// count doubles. A count of 0 gives an empty array.
py::array_t<double> toArray(const double* values, size_t count) {
  py::array_t<double> array(static_cast<py::ssize_t>(count));
  std::copy(values, values + count, array.mutable_data());
  return array;
}

// Builds a structured dtype with one float64 field per name, so a record is names.size()
// consecutive doubles, and the callback fills record i starting at data + i * names.size(). For
// example, 4 names and 3 records give 12 doubles, with record 2 starting at the ninth. The array
// is not zeroed, so the callback must write every field of every record.
py::array toRecords(const std::vector<const char*>& names, size_t count,
                    const std::function<void(size_t, double*)>& record) {
  py::list fields;
  // "f8" is NumPy's 8-byte float, matching the doubles the callbacks write.
  for (const char* name : names) fields.append(py::make_tuple(name, "f8"));
  const py::dtype type = py::dtype::from_args(fields);
  const std::vector<py::ssize_t> shape = {static_cast<py::ssize_t>(count)};
  py::array records(type, shape);
  auto* data = static_cast<double*>(records.mutable_data());
  for (size_t i = 0; i < count; ++i) record(i, data + i * names.size());
  return records;
}

// Registers the enums first, then the classes, ending with Case and Results, which return the
// others.
void bindResults(py::module_& m) {
  bindEnums(m);
  bindNote(m);
  bindShaft(m);
  bindCurves(m);
  bindCase(m);
  bindResultsClass(m);
}

}  // namespace kelda::python
