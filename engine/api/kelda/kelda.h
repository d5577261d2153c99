// KELDA: analysis of single drilled shafts (bored piles) under axial load.
//
// The engine as a library: a project is read from a project data file
// (readProject) or its text (parseProject), or built field by field; analyse()
// computes every shaft case and returns the results as values; the writers
// turn the results into the report, the plot data, the run notes and the
// listings, exactly as the engine's run writes them into its files. Nothing
// here touches a file unless it is given a path, nor the current directory,
// nor any state shared between calls: analyses may run on several threads at
// once.
//
// Units. A Project holds its values in its own unit system (Project::fUnits:
// English or SI, as the project data file gives them). The analysis works in
// internal English units: lengths and depths in ft, unit weights in lb/cu ft,
// stresses and unit resistances in lb/sq ft (tons/sq ft in capacity rows),
// forces in tons of 2000 lb; inside the load-transfer analysis inches, pounds
// and lb/sq in. Results keep the internal units where a field says so; the
// load-settlement curves and the design-chart settlements are in report units
// (tons and inches, or kN and metres for an SI project), as the report shows
// them. Every field states its unit.
//
// Errors. readProject and parseProject throw ProjectError for a file that
// cannot be read. analyse() reports everything else through Results::code and
// the notes; it throws only what the system throws (std::bad_alloc). The
// writers to a std::ostream never throw on their own; the writers to a path
// throw WriteError when the file cannot be written completely.
#pragma once

#include <array>
#include <ctime>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kelda/version.h"

#if defined(KELDA_BUILDING_LIBRARY)
#define KELDA_API __attribute__((visibility("default")))
#else
#define KELDA_API
#endif

namespace kelda {

// ---------------------------------------------------------------------------
// Result codes
// ---------------------------------------------------------------------------

// The result of a run, as the engine's entry point returns it and as
// Results::code holds it.
enum ResultCode : int {
  kRunCompleted = 0,
  kWrongEntryCode = 1,         // the entry point was called with a code other than 6
  kBeyondStrengthCurve = 2,    // a t-z depth lies beyond the strength profile
  kTipBeyondCurveInClay = 4,   // the shaft tip lies below the strength profile in a clay-type layer
  kNeedAnotherSoilLayer = 7,   // the soil profile ended before the analysis needed it
  kRunListUnreadable = 10,     // names.dat is missing or cannot be read
  kRunFileNotCreated = 11,     // names.dat lacks a name, or a file of the run cannot be created
  kRunFileNotWritten = 11,     // a file of the run could not be written completely
  kProjectFileNotOpened = 12,  // the project data file is missing or cannot be read
  kProjectFileTruncated = 13,  // the project data file ends before all values are read
  kProjectFileNotANumber = 14,   // a word that is not a number where a number is read
  kProjectValueOutOfRange = 15,  // a count the engine cannot hold (e.g. over 40 layers), or a
                                 // value that is not a finite number or that no shaft, soil,
                                 // rock or concrete can have (ProjectLimits)
  kRunStoppedUnexpectedly = 16,  // an unexpected failure (not enough memory) stopped the run
};

// What a result code means, in one line ("the run completed").
KELDA_API const char* resultMeaning(int code);

// ---------------------------------------------------------------------------
// The project
// ---------------------------------------------------------------------------

// Soil model codes of the project data file.
enum SoilCode : int {
  kSand = 1,
  kClay = 2,
  kClayShale = 3,
  kStrongRock = 4,  // side friction or end bearing
  kDecomposedRock = 5,
  kWeakRock = 6,
  kStrongRockSideAndEnd = 7,
  kGravellySand = 8,
  kGravel = 9,
};

// Side-friction methods of a sand layer.
enum SandMethod : int { kKoMethod = 1, kBetaMethod = 2, kKulhawyChenMethod = 3 };

// Index of the two ends of a layer in every top/bottom pair.
enum LayerEnd : int { kTop = 0, kBottom = 1 };

// The parameters that the analysis may estimate for a layer; each is marked at
// the top and at the bottom of the layer.
enum EstimatedParameter : int {
  kMarkBeta = 0,
  kMarkFrictionAngle,
  kMarkInterfaceAngle,
  kMarkAlpha,
  kMarkNc,
  kMarkExponentM,
  kEstimatedParameterCount
};

inline constexpr int kMaxLayers = 40;
// Capacity of the design-chart tables: settlements, diameter cases, length cases.
inline constexpr int kChartSettlements = 10;
inline constexpr int kChartDiameters = 20;
inline constexpr int kChartLengths = 100;
// A maximum side resistance or end bearing of this value means "no limit".
inline constexpr double kNoLimit = 1e10;

using EndPair = std::array<double, 2>;  // [kTop], [kBottom]

// One soil layer. Every top/bottom pair varies linearly with depth inside the
// layer. Fields that do not belong to the layer's soil model stay 0. In a
// Project the values are in the project's units: ft or m, lb/cu ft or kN/cu m,
// lb/sq ft or kN/sq m (strengths, shear strength, maximum resistances), moduli
// in lb/sq in or kN/sq m, slump in inches or m, angles in degrees. In
// Results::problem they are in internal English units (moduli and slump as
// given).
struct SoilLayer {
  int code = 0;         // SoilCode; a code outside 1..9 has no parameters
  double top = 0.0;     // depth of the top (the bottom of the layer above)
  double bottom = 0.0;  // depth of the bottom

  // Sand, clay, clay-shale, decomposed rock, gravelly sand, gravel.
  EndPair unitWeight{};     // total unit weight
  EndPair blowCount{};      // SPT N
  EndPair frictionAngle{};  // phi, degrees (0 for clay and clay-shale once analysed)
  // Weak rock: interface friction angle. Sand, in Results::problem: the
  // interface friction angle delta (the one given, else phi).
  EndPair interfaceAngle{};
  // Clay and clay-shale: undrained shear strength. Sand: the interface
  // friction angle, degrees, as the file gives it in the slot where clay
  // gives cu (0 at both ends: not given).
  EndPair shearStrength{};
  EndPair Nc{};  // bearing capacity factor (clay, clay-shale)

  // Sand: method (SandMethod) and its parameter (Ko, beta or exponent m);
  // gravelly sand and gravel take the beta method.
  int sandMethod = 0;
  EndPair methodParameter{};
  // Clay, clay-shale: adhesion factor.
  EndPair alpha{};
  // Gravelly sand and gravel: beta.
  EndPair beta{};

  // Strong rock (4, 7) and weak rock (6).
  EndPair rockStrength{};            // uniaxial compressive strength of rock
  EndPair concreteStrength{};        // uniaxial compressive strength of concrete (strong rock)
  EndPair discontinuitySpacing{};    // strong rock
  EndPair discontinuityThickness{};  // strong rock
  EndPair socketDiameter{};          // rock and decomposed rock
  EndPair rockModulus{};             // intact rock / rock core modulus
  EndPair RQD{};                     // percent
  EndPair interfaceCondition{};      // weak rock, 1..4
  EndPair slump{};                   // weak rock, concrete slump
  // Decomposed rock or gravel (5).
  EndPair poissonRatio{};
  EndPair youngsModulus{};

  // Layer-wide limits and factors. A maximum below 1e-10 in magnitude means
  // "no limit" (kNoLimit in Results::problem).
  double maxSideResistance = 0.0;
  double maxEndBearing = 0.0;
  double lrfdSideFactor = 0.0;
  double lrfdTipFactor = 0.0;

  // ---- Filled by the analysis (Results::problem); ignored in a Project ----
  // Which parameters were estimated, at the top and at the bottom.
  std::array<std::array<bool, 2>, kEstimatedParameterCount> estimates{};
  // Beta shown for a beta-method sand layer: the value given, or its estimate.
  EndPair echoedBeta{};
  // Working alpha end values of clay and clay-shale: those given, or the
  // estimates when alpha is below 1e-5 at both ends (alphaSupplied).
  EndPair workingAlpha{};
  bool alphaSupplied = false;
  // Beta (sand beta method, gravelly sand, gravel) is computed at each step.
  bool betaSupplied = false;

  bool isSand() const { return code == kSand; }
  bool isClayType() const { return code == kClay || code == kClayShale; }
  bool isStrongRock() const { return code == kStrongRock || code == kStrongRockSideAndEnd; }
  bool isRock() const { return isStrongRock() || code == kWeakRock; }
  bool isGravelType() const { return code == kGravellySand || code == kGravel; }
  bool estimated(EstimatedParameter p, int end) const { return estimates[p][end]; }
};

// A project: what the project data file holds, in the project's units. The
// names are those of the file and the report.
struct Project {
  std::string Title;  // the first 72 characters are used
  int fUnits = 1;     // 2 = SI; any other value = English

  // Line 3: analysis options.
  int METHOD = 1;      // 1 = design load LPD given, 2 = design depth PD given
  int KCYCL = 1;       // 2 = uplift
  double RCYCL = 0.7;  // reduction factor of side resistance in uplift
  double PINC = 1.0;   // printing increment of the results table (ft or m)
  int IMOD = 1;        // 1 = reduce the base resistance of wide and shallow sand bases
  int NLRFD = 0;       // 1 = LRFD (resistance factors), else ASD (factors of safety)
  int IPENT = 0;       // > 0: vary the length for the initial diameter
  int IChart = 0;      // > 0: design charts
  int UseElevation = 0;
  double ValElevation = 0.0;
  int PrintTZCurves = 0;  // 1 = additional t-z curves at tzDepths

  // Line 4: the shaft.
  double DSTART = 0.0;   // minimum stem diameter (ft or m); must be positive
  double DIALIM = 0.0;   // maximum stem diameter
  double RATIO = 0.0;    // base / stem diameter; 0 or 1 = straight shaft
  double BELANGL = 0.0;  // bell angle from the vertical, degrees
  double TOPLENG = 0.0;  // top portion without side resistance
  double BS = 0.0;       // bottom portion without side resistance
  double EPILE = 0.0;    // elastic modulus of the concrete (lb/sq in or kN/sq m)

  // Line 5: design criteria.
  double WTD = 0.0;  // water table depth
  double LPD = 0.0;  // design load (tons or kN), METHOD 1
  double PD = 0.0;   // design depth (ft or m), METHOD 2
  double FST = 0.0;  // factor of safety, side
  double FSB = 0.0;  // factor of safety, base

  // Lines 6 to 8: length variation and design charts. Zero PDMIN, PDINCR and
  // DIAMINCR take their defaults (readProject fills them in).
  double PDMIN = 0.0;          // shortest length of the length variation
  double PDINCR = 0.0;         // length increment
  double DIAMINCR = 0.0;       // diameter increment of the design charts
  std::vector<double> PDSETT;  // design-chart settlements (in or m), at most 10

  std::vector<SoilLayer> layers;  // at most kMaxLayers, from the surface down
  std::vector<double> tzDepths;   // depths of additional t-z curves (ft or m), PrintTZCurves 1

  bool isSI() const { return fUnits == 2; }
};

// The project as the analysis takes it: shaft values normalised (RATIO 1 is 0,
// DIALIM at least DSTART), every value in internal English units, the missing
// soil parameters estimated (SoilLayer's estimate fields) and the friction
// angle of clay-type layers 0.
struct Problem : Project {
  int rockLayerCount = 0;  // layers of code 4, 6 or 7
};

// ---------------------------------------------------------------------------
// The values a project can have
// ---------------------------------------------------------------------------

// Bounds of the values of a project, in the units of its unit system. Beyond
// them lies what no shaft, soil, rock or concrete can have: the readers and
// analyse() refuse such a project with result 15, as they refuse any value
// that is not a finite number. A value of 0 stays "not given" where the
// project allows it (an EPILE of 0 leaves the settlements uncomputed).
struct ProjectLimits {
  double length;         // largest magnitude of a length or depth (ft, m)
  double diameter;       // largest magnitude of a diameter (ft, m)
  double increment;      // smallest positive increment (ft, m)
  double unitWeight;     // unit weights from 0 to this (lb/cu ft, kN/cu m)
  double strength;       // undrained shear and compressive strengths from 0 to this
                         // (lb/sq ft, kN/sq m); maximum unit side resistances and end
                         // bearings from -this up to kNoLimit
  double modulus;        // elastic moduli of concrete, rock and soil from 0 to this
                         // (lb/sq in, kN/sq m)
  double blowCount;      // SPT blow counts from 0 to this (blows/ft)
  double frictionAngle;  // friction angles from 0 up to, not including, this (degrees)
};
// English units: about 960 MPa, 690 GPa and 78 kN/cu m; SI: 1000 MPa,
// 700 GPa and 80 kN/cu m.
inline constexpr ProjectLimits kEnglishProjectLimits{10000.0, 100.0, 0.01, 500.0,
                                                     2e7,     1e8,   1000.0, 90.0};
inline constexpr ProjectLimits kSiProjectLimits{3000.0, 30.0, 0.003, 80.0,
                                                1e6,    7e8,  1000.0, 90.0};

// Why a project cannot be analysed: the first value, in the order of the
// project data file, that is not a finite number or lies beyond
// ProjectLimits, or a count the engine cannot hold, in the words of the run
// notes ("THE UNIT WEIGHT OF LAYER 2 AT THE TOP = NaN LB/CU FT IS NOT A FINITE
// NUMBER"); "" when the project can be analysed. The readers refuse the same
// values with the same words (and the line), analyse() gives result 15 and
// this text.
KELDA_API std::string checkProject(const Project& project);

// A project data file that cannot be read or a project that cannot be
// analysed. result is a ResultCode: 12 (no file), 13 (ends early), 14 (a word
// that is not a number), 15 (a value that is not a finite number or that no
// shaft can have); what() names the value and its line, as the run notes do.
class KELDA_API ProjectError : public std::runtime_error {
 public:
  ProjectError(int result, const std::string& message)
      : std::runtime_error(message), result(result) {}
  int result;
};

// A file that could not be written completely.
class KELDA_API WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the project data file at path (the .kd8d layout). Throws ProjectError
// (12 when the file cannot be read, else as parseProject).
KELDA_API Project readProject(const std::string& path);

// Reads a project from the text of a project data file. Applies the defaults
// of PDMIN, PDINCR and DIAMINCR. Throws ProjectError (13, 14, 15) when the text
// ends early, holds a word that is not a number where a number is read, or a
// count the engine cannot take or a value that checkProject refuses.
KELDA_API Project parseProject(std::string_view text);

// ---------------------------------------------------------------------------
// Results
// ---------------------------------------------------------------------------

// Load-settlement lines.
enum Line : int { kTrendLine = 1, kUpperLine = 2, kLowerLine = 3 };

inline constexpr int kCurvePoints = 10;  // points of every t-z and q-w curve
inline constexpr int kTipSteps = 15;     // points of every load-settlement curve

// One computed whole-foot shaft length of a case. Internal units: ft, cu yd,
// tons, tons/sq ft. In uplift `base` holds the shaft weight WT.
struct CapacityRow {
  double length = 0.0;         // L, ft
  double volume = 0.0;         // concrete volume, cu yd
  double side = 0.0;           // QS, tons
  double base = 0.0;           // QB, or WT in uplift, tons
  double total = 0.0;          // QU, tons
  double allowableBase = 0.0;  // QBD = QS + QB / FSB, tons
  double allowable = 0.0;      // QDN = QS / FST + QB / FSB, tons
  double perVolume = 0.0;      // QU / volume, tons/cu yd
  double lrfdSide = 0.0;       // LRFD QS, tons
  double lrfdBase = 0.0;       // LRFD QB (WT, unfactored, in uplift), tons
  double lrfdTotal = 0.0;      // LRFD QU, tons
  double unitSide = 0.0;       // unit side resistance at the row's depth, tons/sq ft
  // The design side and base of the plot records in ASD, tons.
  double sideOverSafetyFactor = 0.0;  // QS / FST
  double baseOverSafetyFactor = 0.0;  // QB / FSB (WT itself in uplift)
};

// The shaft of a case (internal units).
struct ShaftGeometry {
  double stemDiameter = 0.0;  // D, ft
  double baseDiameter = 0.0;  // Db, ft (D for a straight shaft)
  double bellHeight = 0.0;    // Hb, end of stem to base, ft (0 straight)
  double toeHeight = 0.0;     // ft
  double baseArea = 0.0;      // sq ft
  double steelArea = 0.0;     // one percent of the stem section, sq in
  double bellVolume = 0.0;    // volume of the underream, cu yd
};

// The most efficient shaft: the largest QU / volume of a design length.
struct EfficientShaft {
  double stemDiameter = 0.0;  // ft
  double baseDiameter = 0.0;  // ft (the socket diameter of a strong-rock base)
  double length = 0.0;        // ft
  double volume = 0.0;        // cu yd
  double total = 0.0;         // QU, tons
  double perVolume = 0.0;     // QU / volume, tons/cu yd; 0 = none yet
};

// One t-z curve: unit load transfer t (lb/sq in) against movement z (in).
struct TzCurve {
  int number = 0;      // 1-based curve number, as listed
  double depth = 0.0;  // in below the ground surface
  int soilCode = 0;    // code of the layer the depth lies in
  double fMax = 0.0;   // ultimate unit side resistance at the depth, lb/sq in
  std::array<double, kCurvePoints> z{};
  std::array<double, kCurvePoints> t{};
};

// The q-w curve of the base: base load Q (lb) against base movement w (in).
struct QwCurve {
  std::array<double, kCurvePoints> w{};
  std::array<double, kCurvePoints> q{};
};

// One point of a load-settlement curve: load and movement at the head (top)
// and at the tip. Units as the holder states.
struct LoadSettlementPoint {
  double topLoad = 0.0;
  double topMovement = 0.0;
  double tipLoad = 0.0;
  double tipMovement = 0.0;
};
using LoadSettlementCurve = std::array<LoadSettlementPoint, kTipSteps>;

// The converged state of one shaft segment for one tip movement (in, lb, lb/sq in).
struct SegmentRecord {
  double bottomDepth = 0.0;
  double bottomLoad = 0.0;
  double bottomMovement = 0.0;
  double midDepth = 0.0;
  double transfer = 0.0;       // unit load transfer t
  double loadIncrement = 0.0;  // t times the segment's side area
  double averageLoad = 0.0;
  double shortening = 0.0;
  double midMovement = 0.0;  // newest mid-movement estimate of the accepted pass
  double topLoad = 0.0;
  double topMovement = 0.0;
};

// One line of the load-transfer analysis of a case (a base in soil).
struct LoadTransferLine {
  int line = kTrendLine;    // Line
  int error = 0;            // 0, or 2 / 4 when the range checks stopped it
  double errorDepth = 0.0;  // depth that failed the range check, in
  bool baseCurveBuilt = false;
  int segments = 0;     // N, shaft segments
  double length = 0.0;  // L, in
  // The curves the solver used (in, lb/sq in, lb). The t-z curves and the load
  // distribution are kept in the first case (the listings show them) and,
  // with AnalysisOptions::curvesOfEveryCase, in every case; elsewhere they are
  // empty (those of the last call are in Results::lastLoadTransfer).
  std::vector<TzCurve> tzCurves;
  QwCurve baseCurve;
  // The 15 tip movements in internal units (lb, in).
  LoadSettlementCurve steps{};
  // Per tip movement, per segment from the tip: 15 blocks of `segments`.
  std::vector<SegmentRecord> loadDistribution;
};

// The additional t-z curves of one line at the project's tzDepths (first case).
struct AdditionalTzCurves {
  int line = kTrendLine;
  int error = 0;                // 2 when a depth lies beyond the strength profile
  double errorDepth = 0.0;      // in
  std::vector<TzCurve> curves;  // empty when error
};

// The load at a defined settlement of the design charts (trend line, second pass).
struct DefinedSettlement {
  double settlement = 0.0;    // as entered (in or m)
  double tipMovement = 0.0;   // matching tip movement, in
  LoadSettlementPoint point;  // report units (tons and in, or kN and m)
  SegmentRecord topSegment;   // its averageLoad (lb) is the design-chart value
};

// Where a note shows. A note may show in several places.
enum NoteTarget : unsigned {
  kToReport = 1,
  kToRuntime = 2,       // the run notes file (.kd8r)
  kToRockMessages = 4,  // the rock messages copied into the report after a case's table
  kToConsole = 8,
};

// Warnings and notes of a run. The kind tells where in the output it stands.
enum class NoteKind : int {
  // Input (run): before the input echo.
  kProfileEndsAboveDesignDepth,  // "PLEASE PROVIDE THE SOIL DEPTH ..."
  kShaftModulusNotPositive,
  // Input echo (run), after the values of Note::layer.
  kClayStrengthHigh,
  kGravelBlowCountOver50,
  kGravelBlowCountAtMost25,
  // Depth stepping (case), in the order they arise.
  kUnitWeightMissing,
  kSandStrengthMissing,
  kClayStrengthFromBlowCount,
  kWeakRockSlenderness,
  kWeakRockModulusRatio,
  kWeakRockDiameter,
  // End of the case's table (case).
  kNoLengthFits,          // "INCREASE THE SOIL DEPTH ..."
  kNeedAnotherSoilLayer,  // result 7
  // Load-settlement (case; Note::line).
  kAdditionalCurveBeyondProfile,
  kCurveBeyondProfile,
  kTipBeyondProfile,
  kLoadTransferNotConverged,
  kSettlementNotComputed,  // the lines hold values that are not numbers (a shaft modulus given)
  // After the case's plot records (case).
  kDesignDepthBeyondLengths,
  // After the last case (run).
  kWeakStrongRock,
};

struct Note {
  NoteKind kind = NoteKind::kUnitWeightMissing;
  unsigned targets = 0;  // NoteTarget bits
  int layer = 0;         // 1-based layer of an input-echo note, else 0
  int line = 0;          // load-settlement line of a load-settlement note, else 0
  // The text as the files show it, blank lines included.
  std::vector<std::string> lines;
};

// How the load-settlement curves of a case were found.
enum class SettlementMethod : int {
  kNone = 0,        // not analysed (the run ended before, or no load-settlement analysis)
  kLoadTransfer,    // base in soil (codes 1, 2, 3, 8, 9): three lines
  kStrongRock,      // codes 4, 7
  kDecomposedRock,  // code 5
  kWeakRock,        // code 6
};

// One shaft case: one stem diameter and one maximum length.
struct CaseResult {
  int number = 0;            // running case number
  int lengthCase = 1;        // LI, 1 for the first length of the variation
  int diameterCase = 1;      // DI, 1 for the first diameter of the variation
  double designDepth = 0.0;  // ft: PD, less PDINCR per length case
  ShaftGeometry shaft;
  // BS of the case, ft: in whole feet as the case uses it, and as the case's
  // shaft data show it (as given in the first case, in whole feet from the
  // second case on).
  double ignoredBottom = 0.0;
  double ignoredBottomShown = 0.0;
  // Socket diameter of the case's last strong-rock step, ft (0: none); it
  // sets the zone below the base to two socket diameters.
  double strongRockSocket = 0.0;
  // Every computed whole-foot length, from the shortest to the design length.
  std::vector<CapacityRow> rows;
  // The design length, ft: the length of the last row; none when the case
  // found no design length (METHOD 1 with the design load never reached, or
  // no length fits the profile).
  std::optional<double> designLength;
  bool designLoadReached = false;  // METHOD 1: the last row carries LPD
  int tipLayer = -1;               // 0-based layer holding the tip of the design length
  int tipCode = 0;                 // its soil code

  // Load-settlement analysis of the design length (rows.back()).
  SettlementMethod settlementMethod = SettlementMethod::kNone;
  // The load-settlement lines were computed: every value of them is a finite
  // number. False when the analysis was made but could not compute them (a
  // shaft modulus EPILE of 0), and when it was not made.
  bool loadSettlementComputed = false;
  // Curves in report units (tons and in, or kN and m): three lines (trend,
  // upper, lower) for a base in soil, the trend line alone for a rock base.
  std::vector<LoadSettlementCurve> curves;
  std::vector<AdditionalTzCurves> additionalTzCurves;  // first case, when requested
  std::vector<LoadTransferLine> lines;                 // base in soil
  std::vector<DefinedSettlement> definedSettlements;   // design charts, base in soil
  // Base diameter the case takes for the most efficient shaft, ft: the socket
  // diameter of a strong-rock base, else Db.
  double settlementBaseDiameter = 0.0;

  // The most efficient shaft over the cases so far; the report shows it after
  // the last diameter case of every length case.
  EfficientShaft mostEfficientSoFar;
  bool lastDiameterOfLengthCase = false;

  std::vector<Note> notes;  // in the order they arose
  bool completed = false;   // false for a case that ended the run
};

// The design charts: the head load at every defined settlement for every
// diameter and length case (a rock base leaves 0).
struct DesignChart {
  bool computed = false;            // the run has design charts and its cases completed
  std::vector<double> settlements;  // as entered (in or m)
  std::vector<double> diameters;    // per diameter case, in
  std::vector<double> lengths;      // per length case, in
  // headLoads[settlement][diameter case - 1][length case - 1], lb.
  std::vector<std::vector<std::vector<double>>> headLoads;
};

// The last load-transfer call of a run, with its t-z curves and load
// distribution (the scratch listing TZDATA.DAT shows it).
struct LoadTransferCall {
  int caseIndex = -1;  // into Results::cases; -1: none
  LoadTransferLine line;
};

struct Results {
  int code = kRunCompleted;  // ResultCode
  // Why a project could not be analysed (result 15), or a run could not read
  // its project (as the run notes say it); empty otherwise.
  std::string error;

  Project project;  // as given
  Problem problem;  // as analysed

  std::vector<Note> notes;  // run-wide notes (input, input echo, after the cases)
  std::vector<CaseResult> cases;
  int diameterCaseCount = 1;  // planned diameter cases of a length case
  EfficientShaft mostEfficient;
  DesignChart designChart;  // IChart > 0 and the cases completed
  // None when the run made no call, or ended for want of soil (result 7).
  LoadTransferCall lastLoadTransfer;
  // The cases ran to their end (result 0): the report closes with its notes
  // and design charts.
  bool completed = false;

  // The run is a success: result 0, and every case whose load-settlement
  // analysis was made has its lines (none lacks them for want of a shaft
  // modulus).
  bool ok() const {
    if (code != kRunCompleted) return false;
    for (const CaseResult& c : cases)
      if (c.settlementMethod != SettlementMethod::kNone && !c.loadSettlementComputed) return false;
    return true;
  }
};

struct AnalysisOptions {
  // Off: the capacity tables alone, no load-settlement analysis.
  bool loadSettlement = true;
  // Keep the t-z curves and load distribution of every case and line (much
  // memory for runs of many cases).
  bool curvesOfEveryCase = false;
};

// Analyses every shaft case of the project. Never throws for the project's
// values: one that is not a finite number or that no shaft can have
// (checkProject) gives code 15 and `error`, a profile too short for the
// design load 7, the range checks of the load-settlement analysis 2 or 4; the
// cases analysed up to then are kept. A shaft modulus EPILE of 0 leaves the
// load-settlement lines uncomputed: the code stays 0, but ok() is false.
KELDA_API Results analyse(const Project& project, const AnalysisOptions& options = {});

// ---------------------------------------------------------------------------
// Writers
// ---------------------------------------------------------------------------

// The header blocks of the report and the listing: the version, the file
// names shown in the report, and the time of the analysis (the current local
// time when not given).
struct RunHeader {
  std::string version = kVersion;  // shown in 12 characters
  std::string projectFile;         // the report shows its folder and name
  std::string reportFile;
  std::string plotFile;
  std::string runtimeFile;
  std::optional<std::tm> time;
};

// The files a run writes, as the engine's run names them.
enum class RunFile : int {
  kReport,               // .kd8o
  kPlotData,             // .kd8p, with the plot sections and the diameter count appended
  kRuntimeNotes,         // .kd8r
  kListing,              // .kd8z, with the q-w listing appended
  kQwListing,            // .kd8w work file
  kTzPlotSection,        // .kd8t work file
  kQwPlotSection,        // .kd8q work file
  kLoadDistribution,     // .kd8l work file
  kDesignChartScratch,   // CHART.DAT
  kDiameterCount,        // TZDIAM.DAT (empty when no case listed its q-w curve)
  kLoadTransferListing,  // TZDATA.DAT (the last load-transfer call; empty when none)
  kConsole,              // what the run echoes to the console
};

// Writes one file of the run to out, byte for byte as the engine's run writes
// it (header used by kReport and kListing only).
KELDA_API void writeRunFile(const Results& results, RunFile file, std::ostream& out,
                            const RunHeader& header = {});
// The same to a file. Every writer to a path writes a temporary file beside
// the file and renames it over the file when it is whole, so that the file
// holds either the whole new text or what it held before; the new file keeps
// the permissions of the one it replaces. A symbolic link is followed to the
// file it names, which is replaced; a path that exists and is not a regular
// file (a device, a pipe) is written directly. Throws WriteError, naming the
// reason, when the file cannot be written completely.
KELDA_API void writeRunFile(const Results& results, RunFile file, const std::string& path,
                            const RunHeader& header = {});

KELDA_API void writeReport(const Results& results, std::ostream& out, const RunHeader& header = {});
KELDA_API void writeReport(const Results& results, const std::string& path,
                           const RunHeader& header = {});
KELDA_API void writePlotData(const Results& results, std::ostream& out);
KELDA_API void writePlotData(const Results& results, const std::string& path);
KELDA_API void writeRuntimeNotes(const Results& results, std::ostream& out);
KELDA_API void writeRuntimeNotes(const Results& results, const std::string& path);
KELDA_API void writeListing(const Results& results, std::ostream& out,
                            const RunHeader& header = {});
KELDA_API void writeListing(const Results& results, const std::string& path,
                            const RunHeader& header = {});

// The results as one JSON document (UTF-8), laid out as the JSON Schema
// kelda-results.schema.json describes it (installed under share/kelda): the
// project as given, every case with its shaft, capacity rows, design length,
// load-settlement lines, the t-z and q-w curves the analysis kept, the design
// charts, the notes in the order they arose, and the result code with its
// meaning. Every value is in the project's unit system (English or SI) and
// the key names its unit (length_ft, load_tons, movement_in; length_m,
// load_kN, movement_m); the values are those of the report and the plot data
// file, converted with the same factors, unrounded. Numbers are written in
// the shortest form that reads back to the same double, with "." whatever the
// locale; a value that is not a finite number is written as null. Text that is
// not UTF-8 (a title in another encoding) has its bytes that are not UTF-8
// replaced by U+FFFD. The project is null when the run did not read it
// (results 10 to 14 and 16).
KELDA_API void writeJson(const Results& results, std::ostream& out);
// The same to a file, as every writer to a path writes.
KELDA_API void writeJson(const Results& results, const std::string& path);

}  // namespace kelda
