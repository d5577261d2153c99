#include "run/ProjectReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "run/Format.h"
#include "run/FreeFormatReader.h"
#include "run/ProjectLayout.h"
#include "run/ValueLimits.h"

namespace kelda {

namespace {

constexpr int kMaxSettlements = kChartSettlements;  // design-chart settlements a project holds
constexpr int kMaxTzDepths = 50;                    // rows of the t-z depth table

// Reads the values of one record and reports a failure with what was being read.
class ProjectReader {
 public:
  explicit ProjectReader(std::string_view text) : reader_(text) {}

  std::string titleLine() {
    std::string line;
    if (!reader_.readTextLine(line)) fail("THE TITLE LINE");
    return line;
  }

  template <size_t N>
  std::array<double, N> values(const std::string& what) {
    std::array<double, N> v{};
    if (!reader_.read(v)) fail(what);
    return v;
  }

  void values(std::span<double> v, const std::string& what) {
    if (!reader_.read(v)) fail(what);
  }

  double value(const std::string& what) { return values<1>(what)[0]; }

  int integer(double number, const std::string& what) {
    wholeNumber(number, what);
    if (std::fabs(number) > kLargestWholeNumber)
      outOfRange("THE VALUE " + wholeNumberText(number) + " OF " + what + " IS TOO LARGE");
    return wholePart(number);
  }

  int integer(const std::string& what) { return integer(value(what), what); }

  // A count of which the project holds at most `most`; a negative count
  // counts as 0. `things` names what is counted ("LAYERS").
  int count(double number, const std::string& what, int most, const std::string& things) {
    wholeNumber(number, what);
    if (number > most) outOfRange(tooMany(wholeNumberText(number), things, most));
    return std::max(wholePart(number), 0);
  }

  // Ends the reading with result 15 when a check of ValueLimits complains.
  void check(const std::string& complaint) {
    if (!complaint.empty()) outOfRange(complaint);
  }

  [[noreturn]] void outOfRange(const std::string& message) {
    throw ProjectError(kProjectValueOutOfRange, message + where());
  }

  int wordsOnNextLine() const { return reader_.wordsOnNextLine(); }

  static std::string tooMany(const std::string& count, const std::string& things, int most) {
    return "THE PROJECT HAS " + count + " " + things + "; AT MOST " + std::to_string(most) +
           " ARE ALLOWED";
  }

 private:
  std::string where() const { return " (LINE " + std::to_string(reader_.lineNumber()) + ")"; }

  void wholeNumber(double number, const std::string& what) {
    if (number != std::trunc(number))
      throw ProjectError(kProjectFileNotANumber, "THE VALUE " + freeValue(number) + " OF " + what +
                                                     " IS NOT A WHOLE NUMBER" + where());
  }

  // A whole number as the messages print it: 2147483648, 1E+20.
  static std::string wholeNumberText(double number) {
    return std::fabs(number) < 1e15 ? freeValue(static_cast<long long>(number)) : freeValue(number);
  }

  [[noreturn]] void fail(const std::string& what) {
    const std::string where = this->where();
    switch (reader_.failure()) {
      case ReadFailure::kNotANumber:
        throw ProjectError(
            kProjectFileNotANumber,
            "THE WORD \"" + reader_.failedWord() + "\" IS NOT A NUMBER, READING " + what + where);
      case ReadFailure::kOutOfRange:
        throw ProjectError(kProjectValueOutOfRange,
                           "A VALUE OUT OF RANGE, READING " + what + where);
      default:
        throw ProjectError(
            kProjectFileTruncated,
            "THE PROJECT DATA FILE ENDS BEFORE ALL VALUES ARE READ, READING " + what + where);
    }
  }

  FreeFormatReader reader_;
};

// The checks of the values of a project, in the order the file gives them;
// each calls check(complaint) ("" when the value is fine).

template <class Check>
void checkOptions(const ValueLimits& limits, const Project& p, Check check) {
  check(limits.finite("THE UPLIFT REDUCTION FACTOR RCYCL", p.RCYCL));
  check(limits.increment("THE PRINTING INCREMENT PINC", p.PINC, limits.limits().length));
  check(limits.finite("THE SHAFT HEAD ELEVATION ValElevation", p.ValElevation));
}

template <class Check>
void checkShaft(const ValueLimits& limits, const Project& p, Check check) {
  check(limits.stemDiameter("THE MINIMUM SHAFT DIAMETER DSTART", p.DSTART));
  check(limits.diameter("THE MAXIMUM SHAFT DIAMETER DIALIM", p.DIALIM));
  check(limits.finite("THE RATIO BASE/SHAFT DIAMETER RATIO", p.RATIO));
  check(limits.finite("THE ANGLE OF BELL BELANGL", p.BELANGL));
  check(limits.bell(std::max(p.DSTART, p.DIALIM), p.RATIO, p.BELANGL));
  check(limits.length("THE IGNORED TOP PORTION TOPLENG", p.TOPLENG));
  check(limits.length("THE IGNORED BOTTOM PORTION BS", p.BS));
  check(limits.modulus("THE ELASTIC MODULUS OF THE SHAFT EPILE", p.EPILE));
}

template <class Check>
void checkCriteria(const ValueLimits& limits, const Project& p, Check check) {
  check(limits.length("THE WATER TABLE DEPTH WTD", p.WTD));
  check(limits.finite("THE DESIGN LOAD LPD", p.LPD));
  check(limits.length("THE DESIGN DEPTH PD", p.PD));
  check(limits.finite("THE FACTOR OF SAFETY FST", p.FST));
  check(limits.finite("THE FACTOR OF SAFETY FSB", p.FSB));
}

template <class Check>
void checkLengthVariation(const ValueLimits& limits, const Project& p, Check check) {
  check(limits.length("THE MINIMUM SHAFT LENGTH PDMIN", p.PDMIN));
  check(limits.increment("THE SHAFT LENGTH INCREMENT PDINCR", p.PDINCR, limits.limits().length));
}

template <class Check>
void checkDiameterIncrement(const ValueLimits& limits, const Project& p, Check check) {
  check(limits.increment("THE DIAMETER INCREMENT DIAMINCR", p.DIAMINCR, limits.limits().diameter));
}

template <class Check>
void checkSettlements(const ValueLimits& limits, const Project& p, Check check) {
  for (size_t i = 0; i < p.PDSETT.size(); ++i)
    check(limits.finite("THE DESIGN-CHART SETTLEMENT " + std::to_string(i + 1), p.PDSETT[i]));
}

template <class Check>
void checkLayerBottom(const ValueLimits& limits, const SoilLayer& layer, int number, Check check) {
  check(limits.length("THE BOTTOM OF LAYER " + std::to_string(number), layer.bottom));
}

// How a value of a layer is checked where its soil model uses it; a value the
// model does not use is only to be a finite number.
enum class Bound {
  kNone,
  kUnitWeight,
  kStrength,
  kModulus,
  kBlowCount,
  kFrictionAngle,
  kResistanceLimit,  // a maximum unit side resistance or end bearing
  kLength,
  kSocketDiameter,      // grows with the shaft
  kInterfaceCondition,  // a small code
};

// One value of a layer: a top/bottom pair or a layer-wide value.
struct LayerField {
  EndPair SoilLayer::* pair;
  double SoilLayer::* single;
  const char* name;
  Bound bound;
};

using L = SoilLayer;
constexpr LayerField kLayerFields[] = {
    {&L::unitWeight, nullptr, "THE UNIT WEIGHT", Bound::kUnitWeight},
    {&L::blowCount, nullptr, "THE BLOW COUNT", Bound::kBlowCount},
    {&L::frictionAngle, nullptr, "THE FRICTION ANGLE", Bound::kFrictionAngle},
    {&L::interfaceAngle, nullptr, "THE INTERFACE FRICTION ANGLE", Bound::kFrictionAngle},
    {&L::shearStrength, nullptr, "THE UNDRAINED SHEAR STRENGTH", Bound::kStrength},
    {&L::Nc, nullptr, "THE BEARING CAPACITY FACTOR NC", Bound::kNone},
    {&L::methodParameter, nullptr, "THE SIDE FRICTION COEFFICIENT", Bound::kNone},
    {&L::alpha, nullptr, "THE ADHESION FACTOR ALPHA", Bound::kNone},
    {&L::beta, nullptr, "THE SIDE FRICTION COEFFICIENT BETA", Bound::kNone},
    {&L::rockStrength, nullptr, "THE COMPRESSION STRENGTH OF ROCK", Bound::kStrength},
    {&L::concreteStrength, nullptr, "THE COMPRESSION STRENGTH OF CONCRETE", Bound::kStrength},
    {&L::discontinuitySpacing, nullptr, "THE SPACING OF DISCONTINUITIES", Bound::kLength},
    {&L::discontinuityThickness, nullptr, "THE THICKNESS OF DISCONTINUITIES", Bound::kLength},
    {&L::socketDiameter, nullptr, "THE SOCKET DIAMETER", Bound::kSocketDiameter},
    {&L::rockModulus, nullptr, "THE ELASTIC MODULUS OF ROCK", Bound::kModulus},
    {&L::RQD, nullptr, "THE RQD", Bound::kNone},
    {&L::interfaceCondition, nullptr, "THE INTERFACE CONDITION", Bound::kInterfaceCondition},
    {&L::slump, nullptr, "THE SLUMP OF CONCRETE", Bound::kNone},
    {&L::poissonRatio, nullptr, "THE POISSON RATIO", Bound::kNone},
    {&L::youngsModulus, nullptr, "THE ELASTIC MODULUS", Bound::kModulus},
    {nullptr, &L::maxSideResistance, "THE MAXIMUM SIDE RESISTANCE", Bound::kResistanceLimit},
    {nullptr, &L::maxEndBearing, "THE MAXIMUM END BEARING", Bound::kResistanceLimit},
    {nullptr, &L::lrfdSideFactor, "THE LRFD SIDE RESISTANCE FACTOR", Bound::kNone},
    {nullptr, &L::lrfdTipFactor, "THE LRFD TIP RESISTANCE FACTOR", Bound::kNone},
    // The top is the bottom of the layer above; a project built by a caller
    // may hold another, which the analysis replaces.
    {nullptr, &L::top, "THE TOP", Bound::kNone},
};

const LayerField& layerField(EndPair SoilLayer::* pair, double SoilLayer::* single) {
  for (const LayerField& field : kLayerFields)
    if (pair ? field.pair == pair : field.single == single) return field;
  return kLayerFields[0];  // every value of a layout is in the table
}

// What is wrong with one value of a layer ("" when nothing): `used`, the soil
// model uses it (its bounds apply); `end`, kTop or kBottom for a pair.
// socketRatio: the largest stem diameter over the smallest.
std::string fieldComplaint(const ValueLimits& limits, const SoilLayer& layer, int number,
                           const LayerField& field, int end, bool used, double socketRatio) {
  const double value = field.pair ? (layer.*field.pair)[end] : layer.*field.single;
  // Sand gives its interface friction angle where clay gives cu.
  const bool sandAngle = layer.isSand() && field.pair == &SoilLayer::shearStrength;
  const std::string what = std::string(sandAngle ? "THE INTERFACE FRICTION ANGLE" : field.name) +
                           " OF LAYER " + std::to_string(number) +
                           (field.pair ? (end == kTop ? " AT THE TOP" : " AT THE BOTTOM") : "");
  if (!used) return limits.finite(what, value);
  switch (sandAngle ? Bound::kFrictionAngle : field.bound) {
    case Bound::kNone:
      return limits.finite(what, value);
    case Bound::kUnitWeight:
      return limits.unitWeight(what, value);
    case Bound::kStrength:
      return limits.strength(what, value);
    case Bound::kModulus:
      return limits.modulus(what, value);
    case Bound::kBlowCount:
      return limits.blowCount(what, value);
    case Bound::kFrictionAngle:
      return limits.frictionAngle(what, value);
    case Bound::kResistanceLimit:
      return limits.resistanceLimit(what, value);
    case Bound::kLength:
      return limits.length(what, value);
    case Bound::kSocketDiameter:
      return limits.socketDiameter(what, value, socketRatio);
    case Bound::kInterfaceCondition: {
      const std::string complaint = limits.finite(what, value);
      if (!complaint.empty() || std::fabs(value) <= kLargestWholeNumber) return complaint;
      return what + " = " + messageValue(value) + " IS TOO LARGE";
    }
  }
  return {};
}

// The values of one row line of a layer (end kTop or kBottom), as its soil
// model uses them.
template <class Check>
void checkLayerRow(const ValueLimits& limits, const SoilLayer& layer, int number, int end,
                   double socketRatio, Check check) {
  for (const layout::RowValue& slot : layout::rowValues(layer.code))
    check(fieldComplaint(limits, layer, number, layerField(slot.pair, slot.single), end,
                         !slot.unused, socketRatio));
}

// The coefficient line of sand, clay and clay-shale.
template <class Check>
void checkCoefficientLine(const ValueLimits& limits, const SoilLayer& layer, int number,
                          Check check) {
  if (EndPair SoilLayer::* coefficient = layout::coefficientLine(layer.code))
    for (int end : {kTop, kBottom})
      check(fieldComplaint(limits, layer, number, layerField(coefficient, nullptr), end, true, 1.0));
}

template <class Check>
void checkTzDepth(const ValueLimits& limits, double depth, int number, Check check) {
  check(limits.length("THE T-Z DEPTH " + std::to_string(number), depth));
}

// Fills the row lines of a layer and its method or alpha line.
// socketRatio: the largest stem diameter over the smallest.
void readLayerRows(ProjectReader& in, const ValueLimits& limits, SoilLayer& layer, int number,
                   double socketRatio) {
  const std::string what = "LAYER " + std::to_string(number);
  const std::span<const layout::RowValue> slots = layout::rowValues(layer.code);
  if (slots.empty()) return;  // an unknown code reads no parameters
  const auto check = [&](const std::string& complaint) { in.check(complaint); };
  for (int end : {kTop, kBottom}) {
    const std::string row = what + (end == kTop ? " AT THE TOP" : " AT THE BOTTOM");
    std::array<double, 16> v{};
    in.values(std::span<double>(v.data(), slots.size()), row);
    for (size_t k = 0; k < slots.size(); ++k) layout::setRowValue(layer, slots[k], end, v[k]);
    checkLayerRow(limits, layer, number, end, socketRatio, check);
  }
  if (layer.code == kSand) {
    const int method = in.integer(what + " SIDE FRICTION METHOD");
    // 1 Ko, 2 beta; every other value is the Kulhawy and Chen method.
    layer.sandMethod = (method == kKoMethod || method == kBetaMethod) ? method : kKulhawyChenMethod;
  }
  if (EndPair SoilLayer::*coefficient = layout::coefficientLine(layer.code)) {
    auto v = in.values<2>(what + (layer.code == kSand ? " SIDE FRICTION COEFFICIENT" : " ALPHA"));
    layer.*coefficient = {v[0], v[1]};
    checkCoefficientLine(limits, layer, number, check);
  }
}

}  // namespace

void applyLengthDefaults(Project& p, double minimumFraction, double designLoadOrDepth) {
  if (p.PDMIN == 0.0) p.PDMIN = minimumFraction * designLoadOrDepth;
  if (p.PDINCR == 0.0) p.PDINCR = p.isSI() ? 1.0 : 3.0;
  p.PDMIN = std::max(p.PDMIN, 6.0 * p.DSTART + p.TOPLENG + p.BS);
}

void applyDiameterIncrementDefault(Project& p) {
  if (p.DIAMINCR == 0.0) p.DIAMINCR = p.isSI() ? 0.15 : 0.5;
}

Project readProjectText(std::string_view text) {
  ProjectReader in(text);
  Project p;
  const auto check = [&](const std::string& complaint) { in.check(complaint); };

  // Title.
  p.Title = in.titleLine().substr(0, 72);

  // Lines 2 to 5.
  p.fUnits = in.integer("THE UNIT SYSTEM");
  const ValueLimits limits(p.isSI());
  {
    // A line 3 of 10 words comes from files written before the t-z depths
    // existed: it has no PrintTZCurves.
    const bool tenWords = in.wordsOnNextLine() == 10;
    std::array<double, 11> v{};
    in.values(std::span<double>(v.data(), tenWords ? 10 : 11), "THE ANALYSIS OPTIONS");
    p.METHOD = in.integer(v[0], "METHOD");
    p.KCYCL = in.integer(v[1], "KCYCL");
    p.RCYCL = v[2];
    p.PINC = v[3];
    p.IMOD = in.integer(v[4], "IMOD");
    p.NLRFD = in.integer(v[5], "NLRFD");
    p.IPENT = in.integer(v[6], "IPENT");
    p.IChart = in.integer(v[7], "IChart");
    p.UseElevation = in.integer(v[8], "UseElevation");
    p.ValElevation = v[9];
    p.PrintTZCurves = in.integer(v[10], "PrintTZCurves");
    checkOptions(limits, p, check);
  }
  {
    auto v = in.values<7>("THE SHAFT DATA");
    p.DSTART = v[0];
    p.DIALIM = v[1];
    p.RATIO = v[2];
    p.BELANGL = v[3];
    p.TOPLENG = v[4];
    p.BS = v[5];
    p.EPILE = v[6];
    checkShaft(limits, p, check);
  }
  int layerCount = 0;
  double designLoadOrDepth = 0.0;
  {
    auto v = in.values<5>("THE LAYER COUNT AND DESIGN CRITERIA");
    layerCount = in.count(v[0], "THE LAYER COUNT", kMaxLayers, "LAYERS");
    p.WTD = v[1];
    designLoadOrDepth = v[2];
    if (p.METHOD == 1) p.LPD = v[2];
    if (p.METHOD == 2) p.PD = v[2];
    p.FST = v[3];
    p.FSB = v[4];
    checkCriteria(limits, p, check);
  }
  if (p.IPENT > 0) {
    auto v = in.values<2>("THE LENGTH VARIATION");
    p.PDMIN = v[0];
    p.PDINCR = v[1];
    checkLengthVariation(limits, p, check);
    applyLengthDefaults(p, 0.7, designLoadOrDepth);
  }
  if (p.IChart > 0) {
    auto v = in.values<4>("THE DESIGN CHART DATA");
    p.PDMIN = v[0];
    p.PDINCR = v[1];
    p.DIAMINCR = v[2];
    checkLengthVariation(limits, p, check);
    checkDiameterIncrement(limits, p, check);
    const int settlements = in.count(v[3], "NPOINTPD", kMaxSettlements, "DESIGN-CHART SETTLEMENTS");
    applyDiameterIncrementDefault(p);
    applyLengthDefaults(p, 0.3, designLoadOrDepth);
    p.PDSETT.assign(settlements, 0.0);
    in.values(p.PDSETT, "THE DESIGN-CHART SETTLEMENTS");
    checkSettlements(limits, p, check);
  }

  // Soil layers. Socket diameters grow with the stem from DSTART on.
  const double socketRatio = std::max(p.DSTART, p.DIALIM) / p.DSTART;
  p.layers.assign(layerCount, SoilLayer());
  double top = 0.0;
  for (int k = 0; k < layerCount; ++k) {
    SoilLayer& layer = p.layers[k];
    const std::string what = "LAYER " + std::to_string(k + 1);
    auto v = in.values<2>(what + " SOIL TYPE AND DEPTH");
    layer.code = std::fabs(v[0]) < 1e9 ? static_cast<int>(v[0]) : 0;
    layer.bottom = v[1];
    checkLayerBottom(limits, layer, k + 1, check);
    layer.top = top;
    top = layer.bottom;
    readLayerRows(in, limits, layer, k + 1, socketRatio);
  }

  // t-z output depths.
  if (p.PrintTZCurves == 1) {
    const int count = in.count(in.value("THE NUMBER OF T-Z DEPTHS"), "THE NUMBER OF T-Z DEPTHS",
                               kMaxTzDepths, "T-Z DEPTHS");
    for (int i = 0; i < count; ++i) {
      p.tzDepths.push_back(in.value("A T-Z DEPTH"));
      checkTzDepth(limits, p.tzDepths.back(), i + 1, check);
    }
  }
  return p;
}

std::string checkProject(const Project& p) {
  struct Complaint {
    std::string text;
  };
  const ValueLimits limits(p.isSI());
  const auto check = [](const std::string& complaint) {
    if (!complaint.empty()) throw Complaint{complaint};
  };
  try {
    const auto count = [&](size_t n, int most, const char* things) {
      if (n > static_cast<size_t>(most))
        check(ProjectReader::tooMany(std::to_string(n), things, most));
    };
    checkOptions(limits, p, check);
    checkShaft(limits, p, check);
    count(p.layers.size(), kMaxLayers, "LAYERS");
    checkCriteria(limits, p, check);
    if (p.IPENT > 0 || p.IChart > 0) {
      // A PDMIN at its floor was raised there by the defaults (the reader
      // checked the value it read): only a larger one is the project's own.
      Project own = p;
      if (!(own.PDMIN > 6.0 * own.DSTART + own.TOPLENG + own.BS)) own.PDMIN = 0.0;
      checkLengthVariation(limits, own, check);
    }
    if (p.IChart > 0) {
      checkDiameterIncrement(limits, p, check);
      count(p.PDSETT.size(), kMaxSettlements, "DESIGN-CHART SETTLEMENTS");
    }
    checkSettlements(limits, p, check);
    const double socketRatio = std::max(p.DSTART, p.DIALIM) / p.DSTART;
    for (size_t k = 0; k < p.layers.size(); ++k) {
      const SoilLayer& layer = p.layers[k];
      const int number = static_cast<int>(k) + 1;
      checkLayerBottom(limits, layer, number, check);
      for (int end : {kTop, kBottom}) checkLayerRow(limits, layer, number, end, socketRatio, check);
      checkCoefficientLine(limits, layer, number, check);
      // The values the layer's soil model does not use are numbers too.
      for (const LayerField& field : kLayerFields)
        for (int end : {kTop, kBottom})
          check(fieldComplaint(limits, layer, number, field, end, false, socketRatio));
    }
    if (p.PrintTZCurves == 1) count(p.tzDepths.size(), kMaxTzDepths, "T-Z DEPTHS");
    for (size_t i = 0; i < p.tzDepths.size(); ++i)
      checkTzDepth(limits, p.tzDepths[i], static_cast<int>(i) + 1, check);
  } catch (const Complaint& complaint) {
    return complaint.text;
  }
  return {};
}

}  // namespace kelda
