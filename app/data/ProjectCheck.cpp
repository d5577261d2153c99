#include "data/ProjectCheck.h"

#include <cmath>

#include "data/DataUnit.h"
#include "data/InputRanges.h"
#include "data/LayerColumns.h"
#include "data/NumberFormat.h"
#include "data/SoilParameters.h"

namespace kelda {
namespace {

using F = TInputField;

constexpr char kShaftDialog[] = "Drilled-Shaft Properties";
constexpr char kWaterDialog[] = "Water Table";
constexpr char kLengthDialog[] = "Drilled Shaft Length";
constexpr char kLoadDialog[] = "Specification of Design Load";
constexpr char kSafetyDialog[] = "Factor of Safety (F.S.)";
constexpr char kVaryDialog[] = "Multiple Shaft Lengths";
constexpr char kChartDialog[] = "ASD/LRFD Design Charts";
constexpr char kOptionsDialog[] = "Control Options";
constexpr char kLayersDialog[] = "Soill Layers";
constexpr char kTzDepthTable[] = "Generated t-z curves";

class TChecker {
 public:
  explicit TChecker(const TProgramData& project) : p_(project), units_(project.Units()) {}

  TProjectCheck Run() {
    CheckShaft();
    CheckLoading();
    CheckLengthVariation();
    CheckOptions();
    CheckLayers();
    return result_;
  }

 private:
  void Add(QStringList& list, const QString& dialog, const QString& field, const QString& value,
           const QString& text) {
    list << dialog + " - " + field + " - " + value + " - " + text;
  }
  void Problem(const QString& dialog, const QString& field, const QString& value,
               const QString& allowed) {
    Add(result_.problems, dialog, field, value, allowed);
  }
  void Warning(const QString& dialog, const QString& field, const QString& value,
               const QString& note) {
    Add(result_.warnings, dialog, field, value, note);
  }
  QString Text(F field, double value) const {
    return RangeOf(field, units_).ValueText(value, units_);
  }
  QString Length(double value) const { return Text(F::LayerBottom, value); }

  // A problem when the value lies outside the field's range; true when it lies inside.
  bool InRange(const QString& dialog, const QString& caption, F field, double value) {
    const TValueRange range = RangeOf(field, units_);
    if (range.Contains(value)) return true;
    Problem(dialog, caption, range.ValueText(value, units_), range.Allowed(units_));
    return false;
  }

  // The design mode as the file will record it.
  bool LengthGiven() const { return p_.PD > 0 || p_.METHOD == 2; }
  bool Asd() const { return p_.NLRFD != 1; }

  void CheckShaft() {
    const bool minimumOk = InRange(kShaftDialog, "Minimum Shaft Diameter, B, to be Considered",
                                   F::MinimumDiameter, p_.DSTART);
    const QString maximumCaption = "Maximum Shaft Diameter, B, to be Considered";
    if (InRange(kShaftDialog, maximumCaption, F::MaximumDiameter, p_.DIALIM) && minimumOk &&
        p_.DIALIM != 0 && p_.DIALIM < p_.DSTART) {
      Problem(kShaftDialog, maximumCaption, Length(p_.DIALIM),
              "0 (same as the minimum) or at least the minimum diameter, " + Length(p_.DSTART));
    }
    InRange(kShaftDialog, "Ratio of Base Diameter to Shaft Diameter, Bb/B", F::BellRatio, p_.RATIO);
    InRange(kShaftDialog, "Angle of Bell with Respect to Vertical, Ang", F::BellAngle, p_.BELANGL);
    InRange(kShaftDialog, "Length of Upper Exclusion Zone without Skin Friction, Lue",
            F::TopExclusion, p_.TOPLENG);
    InRange(kShaftDialog, "Lenght of Bottom Portion of Shaft without Skin Friction, Lle",
            F::BottomExclusion, p_.BS);
    const QString modulusCaption = "Modulus of Elasticity of Drilled Shaft";
    if (InRange(kShaftDialog, modulusCaption, F::ShaftModulus, p_.EPILE) && p_.EPILE == 0) {
      Warning(kShaftDialog, modulusCaption, Text(F::ShaftModulus, 0),
              "without it the settlements of the shaft cannot be computed");
    }
  }

  void CheckLoading() {
    if (LengthGiven()) {
      const bool lengthOk =
          InRange(kLengthDialog, "Enter the proposed length", F::ShaftLength, p_.PD);
      // The zones without side resistance and the bell take the whole shaft.
      const double bell = p_.BELANGL > 0 && p_.RATIO > 1
                              ? p_.DSTART * (p_.RATIO - 1) / 2 / std::tan(3.1416 * p_.BELANGL / 180)
                              : 0.0;
      if (lengthOk && p_.TOPLENG + p_.BS + bell >= p_.PD) {
        Warning(kShaftDialog, "Lue + Lle + bell height", Length(p_.TOPLENG + p_.BS + bell),
                "no side resistance is left on the shaft length of " + Length(p_.PD));
      }
    } else {
      InRange(kLoadDialog, "Enter the design load", F::DesignLoad, p_.LPD);
    }
    InRange(kWaterDialog, "Depth of water table", F::WaterDepth, p_.WTD);
    if (p_.KCYCL == 2) {
      InRange(LengthGiven() ? kLengthDialog : kLoadDialog, "Reduction factor for uplift loading",
              F::UpliftReduction, p_.RCYCL);
    }
    if (Asd()) {
      const double factors[2] = {p_.FST, p_.FSB};
      const char* captions[2] = {"The F.S. applied to the ultimate side friction",
                                 "The F.S. applied to the ultimate base capacity"};
      for (int k = 0; k < 2; ++k) {
        if (InRange(kSafetyDialog, captions[k], F::FactorOfSafety, factors[k]) &&
            factors[k] < kUsualFactorOfSafety) {
          Warning(kSafetyDialog, captions[k], FormatFloat8(factors[k]),
                  "a factor of safety below 2 is unusual");
        }
      }
    }
  }

  // The number of lengths (or diameters) from `from` to `to` in steps of `step`, as the
  // engine counts them.
  static int CaseCount(double from, double to, double step) {
    return static_cast<int>((to - from) / step + 0.001) + 1;
  }

  void CheckLengthVariation() {
    if (!LengthGiven() || (p_.IPENT <= 0 && p_.IChart <= 0)) return;
    const bool charts = p_.IChart > 0;
    const QString dialog = charts ? kChartDialog : kVaryDialog;
    const QString minimumCaption = "Minimum shaft length";
    const bool minimumOk = InRange(dialog, minimumCaption, F::MinimumLength, p_.PDMIN);
    const bool incrementOk =
        InRange(dialog, "Shaft length increment", F::LengthIncrement, p_.PDINCR);
    const bool maximumOk = RangeOf(F::ShaftLength, units_).Contains(p_.PD);
    if (minimumOk && maximumOk && p_.PDMIN >= p_.PD) {
      Problem(dialog, minimumCaption, Length(p_.PDMIN),
              "less than the maximum shaft length, " + Length(p_.PD) + " (or 0 for the default)");
    }
    if (minimumOk && incrementOk && maximumOk) {
      const double minimum = p_.PDMIN > 0 ? p_.PDMIN : (charts ? 0.3 : 0.7) * p_.PD;
      const double step = p_.PDINCR > 0 ? p_.PDINCR : (units_ == 2 ? 1.0 : 3.0);
      const int lengths = CaseCount(minimum, p_.PD, step);
      if (lengths > 100) {
        Warning(dialog, "Shaft length increment", Length(step),
                "gives " + QString::number(lengths) +
                    " shaft lengths; only the first 100 are analysed");
      }
    }
    if (!charts) return;
    const bool diameterStepOk =
        InRange(kChartDialog, "Shaft diameter increment", F::DiameterIncrement, p_.DIAMINCR);
    if (diameterStepOk && p_.DIALIM > p_.DSTART && p_.DSTART > 0) {
      const double step = p_.DIAMINCR > 0 ? p_.DIAMINCR : (units_ == 2 ? 0.15 : 0.5);
      const int diameters = CaseCount(p_.DSTART, p_.DIALIM, step);
      if (diameters > 20) {
        Warning(kChartDialog, "Shaft diameter increment", Length(step),
                "gives " + QString::number(diameters) +
                    " shaft diameters; only the first 20 are charted");
      }
    }
    if (InRange(kChartDialog, "Number of Points", F::ChartPoints, p_.NPOINTPD)) {
      for (int i = 0; i < p_.NPOINTPD && i < 10; ++i) {
        InRange(kChartDialog, "Settlement " + QString::number(i + 1), F::Settlement,
                p_.PDSETT[static_cast<size_t>(i)]);
      }
    }
  }

  void CheckOptions() {
    InRange(kOptionsDialog, "Output Increment", F::OutputIncrement, p_.PINC);
    if (p_.UseElevation == 1) {
      InRange(kOptionsDialog, "Elevation for Top of Shaft", F::ShaftHeadElevation, p_.ValElevation);
    }
    if (p_.PrintTZCurves == 1) {
      for (size_t r = 0; r < p_.TzDepths.size(); ++r)
        InRange(kTzDepthTable, "Depth " + QString::number(r + 1), F::TzDepth, p_.TzDepths[r]);
    }
  }

  void CheckLayers() {
    const std::vector<kelda::SoilLayer> layers = p_.Layers();
    const int count = static_cast<int>(layers.size());
    if (count == 0) {
      Problem(kLayersDialog, "Layers", "0", "at least one soil layer");
      return;
    }
    double top = 0;    // the deepest valid bottom above
    int topLayer = 0;  // its layer, from 1
    bool profileOk = true;
    for (int r = 0; r < count; ++r) {
      const QString layer = "Layer " + QString::number(r + 1);
      const kelda::SoilLayer& soil = layers[static_cast<size_t>(r)];
      const int model = soil.code;
      if (model < 1 || model > 9)
        Problem(kLayersDialog, layer + " Soil Type", QString::number(model), "a soil type 1 to 9");
      const double bottom = soil.bottom;
      const QString depthCaption = layer + " Depth at Bottom";
      // Each bottom is measured against the deepest possible bottom above it, so
      // that one wrong depth is reported once.
      if (!InRange(kLayersDialog, depthCaption, F::LayerBottom, bottom)) {
        profileOk = false;
      } else if (bottom <= top) {
        Problem(
            kLayersDialog, depthCaption, Length(bottom),
            "deeper than the bottom of layer " + QString::number(topLayer) + ", " + Length(top));
        profileOk = false;
      } else {
        if (bottom - top > ThickestUsualLayer(units_)) {
          Warning(kLayersDialog, depthCaption, Length(bottom),
                  "the layer is " + Length(bottom - top) + " thick; more than " +
                      Length(ThickestUsualLayer(units_)) + " is unusual");
        }
        top = bottom;
        topLayer = r + 1;
      }
      InRange(kLayersDialog, layer + " Max. Side Friction", F::MaxSideFriction,
              soil.maxSideResistance);
      InRange(kLayersDialog, layer + " Max. End Bearing", F::MaxEndBearing, soil.maxEndBearing);
      if (!Asd()) {
        InRange(kLayersDialog, layer + " LRFD Res. Factor (Side Friction)", F::ResistanceFactor,
                soil.lrfdSideFactor);
        InRange(kLayersDialog, layer + " LRFD Res. Factor (End Bearing)", F::ResistanceFactor,
                soil.lrfdTipFactor);
      }
      if (model >= 1 && model <= 9) CheckParameters(r, model);
    }
    // A shaft of given length needs soil two diameters below its bottom.
    const double needed = p_.PD + 2 * p_.DSTART;
    if (profileOk && LengthGiven() && p_.PD > 0 && top < needed) {
      Warning(kLayersDialog, "Layer " + QString::number(count) + " Depth at Bottom", Length(top),
              "the profile should reach the shaft bottom plus two diameters, " + Length(needed));
    }
  }

  void CheckParameters(int row, int model) {
    const TProjectLayer& layer = p_.SoilLayers[static_cast<size_t>(row)];
    const QString dialog = "Data for Layer " + QString::number(row + 1);
    const char* ends[2] = {", Top of Layer", ", Bottom of Layer"};
    for (const TSoilParameter& parameter : SoilPageParameters(SoilPageOf(model))) {
      const TParameterColumn* column = ParameterColumnOf(model, parameter.field);
      if (!column) continue;
      for (int end = 0; end < 2; ++end) {
        InRange(dialog, QString(parameter.caption) + ends[end], parameter.field,
                (layer.*column->value)[static_cast<size_t>(end)]);
      }
    }
    if (model == 1) {
      // The Ko method needs Ko at one end at least.
      if (static_cast<int>(layer.sideFrictionMethod[kelda::kBottom]) == kelda::kKoMethod &&
          layer.koCoefficient[kelda::kTop] == 0 && layer.koCoefficient[kelda::kBottom] == 0) {
        Problem(dialog, "2. Coefficient of Lateral Earth Pressure, Ko", "0",
                "greater than 0 at the top or the bottom of the layer with the Ko method");
      }
    } else if (model == 5) {
      // Without a Young modulus the socket's modulus comes from the blow counts.
      if (layer.youngsModulus[kelda::kBottom] <= 0) {
        for (int end = 0; end < 2; ++end) {
          if (layer.blowCount[static_cast<size_t>(end)] <= 0) {
            Problem(dialog, QString("2. Blow Counts from SPT") + ends[end], "0",
                    "greater than 0 when the Young modulus is not given");
          }
        }
      }
    } else if (model == 6) {
      for (int end = 0; end < 2; ++end) {
        const int condition = static_cast<int>(layer.interfaceCondition[static_cast<size_t>(end)]);
        if (condition < 1 || condition > 4) {
          Warning(dialog, QString("1. Interface Condition Index") + ends[end],
                  QString::number(condition),
                  "none of 1 to 4 is chosen; the layer counts as rough with closed joints");
        }
      }
    }
  }

  const TProgramData& p_;
  const int units_;
  TProjectCheck result_;
};

}  // namespace

double ThickestUsualLayer(int unitSystem) {
  return unitSystem == 2 ? 61.0 : 200.0;
}

TProjectCheck CheckProject(const TProgramData& project) {
  return TChecker(project).Run();
}

}  // namespace kelda
