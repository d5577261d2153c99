#include "run/InputStage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "capacity/Estimates.h"
#include "capacity/Profile.h"
#include "run/Format.h"
#include "run/ProjectReader.h"

namespace kelda {

namespace {

double noLimitIfTiny(double value) {
  return std::fabs(value) < 1e-10 ? kNoLimit : value;
}

// A sand layer gives its interface friction angle in the slot where clay
// gives cu; a positive value at either end is an angle given.
bool interfaceAngleGiven(const SoilLayer& layer) {
  return layer.shearStrength[kTop] > 0.0 || layer.shearStrength[kBottom] > 0.0;
}

void scaleBoth(EndPair& pair, double factor) {
  pair[kTop] *= factor;
  pair[kBottom] *= factor;
}

// Converts an SI problem to internal English units.
void convertToEnglish(Problem& p) {
  for (double* length :
       {&p.WTD, &p.PD, &p.PDMIN, &p.PDINCR, &p.DIAMINCR, &p.DSTART, &p.DIALIM, &p.TOPLENG, &p.BS})
    *length *= kFeetPerMetre;
  p.LPD *= kTonsPerKilonewton;
  for (double& depth : p.tzDepths) depth *= kFeetPerMetre;
  for (SoilLayer& layer : p.layers) {
    layer.top *= kFeetPerMetre;
    layer.bottom *= kFeetPerMetre;
    scaleBoth(layer.socketDiameter, kFeetPerMetre);
    scaleBoth(layer.discontinuitySpacing, kFeetPerMetre);
    scaleBoth(layer.discontinuityThickness, kFeetPerMetre);
    scaleBoth(layer.unitWeight, kPcfPerKnPerCubicMetre);
    scaleBoth(layer.shearStrength, kPsfPerKPa);
    scaleBoth(layer.rockStrength, kPsfPerKPa);
    scaleBoth(layer.concreteStrength, kPsfPerKPa);
    // "No limit" stays the same mark.
    if (layer.maxSideResistance != kNoLimit) layer.maxSideResistance *= kPsfPerKPa;
    if (layer.maxEndBearing != kNoLimit) layer.maxEndBearing *= kPsfPerKPa;
  }
}

void mark(SoilLayer& layer, EstimatedParameter parameter) {
  layer.estimates[parameter] = {true, true};
}

// A warning block: two empty lines, each line after 5 blanks, two empty lines.
Note inputWarning(NoteKind kind, std::initializer_list<const char*> lines) {
  Note note;
  note.kind = kind;
  note.targets = kToRuntime | kToReport;
  note.lines = {"", ""};
  for (const char* text : lines) note.lines.push_back(blanks(5) + text);
  note.lines.insert(note.lines.end(), {"", ""});
  return note;
}

std::vector<std::string> blowCountLines(const SoilLayer& l) {
  return {blanks(7) + "             BLOWS PER FOOT IS = " + fixedField(l.blowCount[kTop], 8, 2) +
              " AT TOP",
          blanks(7) + "             BLOWS PER FOOT IS = " + fixedField(l.blowCount[kBottom], 8, 2) +
              " AT BOTTOM"};
}

// The warnings of a layer's echo (internal units; blow counts are not converted).
void layerWarnings(const SoilLayer& l, int number, std::vector<Note>& notes) {
  const auto add = [&](NoteKind kind, std::vector<std::string> lines) {
    Note note;
    note.kind = kind;
    note.targets = kToReport;
    note.layer = number;
    note.lines = std::move(lines);
    notes.push_back(std::move(note));
  };
  if (l.isClayType() && l.shearStrength[kTop] >= 2.5 * kAtmosphere) {
    add(NoteKind::kClayStrengthHigh,
        {blanks(7) + "..........WARNING..........",
         blanks(7) + "THE SHEAR STRENGTH OF THIS MATERIAL MAY BE TOO HIGH",
         blanks(7) + "FOR USING CLAY CRITERIA. DESIGN AS INTERMEDIATE",
         blanks(7) + "GEOMATERIAL IS RECOMMENDED.", "", ""});
  }
  if (!l.isGravelType()) return;
  const std::vector<std::string> counts = blowCountLines(l);
  if (l.blowCount[kTop] > 50.0 || l.blowCount[kBottom] > 50.0) {
    std::vector<std::string> lines = {
        blanks(7) + "                     WARNING MESSAGE                ",
        blanks(7) + repeated('-', 59)};
    lines.insert(lines.end(), counts.begin(), counts.end());
    lines.insert(lines.end(),
                 {blanks(7) + "UNIT TIP RESISTANCE IS LIMITED TO 30 TSF" + " IF SPT-N IS OVER 50",
                  blanks(7) + "LOADING TEST IS RECOMMENDED FOR USING HIGHER VALUE.", "", ""});
    add(NoteKind::kGravelBlowCountOver50, std::move(lines));
  }
  if (l.blowCount[kTop] <= 25.0 || l.blowCount[kBottom] <= 25.0) {
    std::vector<std::string> lines = {"",
                                      blanks(7) + "*****************WARNING*********************"};
    lines.insert(lines.end(), counts.begin(), counts.end());
    lines.insert(lines.end(),
                 {blanks(7) + "Blow counts should be greater than 25 for this criterion.",
                  blanks(7) + "Select other soil criteria and do not use this output data."});
    add(NoteKind::kGravelBlowCountAtMost25, std::move(lines));
  }
}

// The layers and variations as the analysis takes them: tops from the bottoms
// above, the sand interface angle from its slot (else the friction angle),
// gravelly sand and gravel on the beta method, "no limit" for tiny maxima,
// and the defaults of the variations (which a project read has already).
void completeProject(Project& p) {
  double top = 0.0;
  for (SoilLayer& layer : p.layers) {
    layer.top = top;
    top = layer.bottom;
    if (layer.isSand())
      layer.interfaceAngle = interfaceAngleGiven(layer) ? layer.shearStrength : layer.frictionAngle;
    if (layer.isGravelType()) layer.sandMethod = kBetaMethod;
    layer.maxSideResistance = noLimitIfTiny(layer.maxSideResistance);
    layer.maxEndBearing = noLimitIfTiny(layer.maxEndBearing);
  }
  const double designLoadOrDepth = p.METHOD == 1 ? p.LPD : p.PD;
  if (p.IChart > 0) {
    applyDiameterIncrementDefault(p);
    applyLengthDefaults(p, 0.3, designLoadOrDepth);
  } else if (p.IPENT > 0) {
    applyLengthDefaults(p, 0.7, designLoadOrDepth);
  }
}

}  // namespace

void estimateSoilParameters(Problem& p) {
  const StressTable stress(p.layers, p.WTD);
  for (SoilLayer& layer : p.layers) {
    const EndPair depth = {layer.top, layer.bottom};
    if (layer.isSand()) {
      const bool interfaceGiven = interfaceAngleGiven(layer);
      if (layer.sandMethod == kBetaMethod) {
        const bool missing =
            layer.methodParameter[kTop] < 1e-8 && layer.methodParameter[kBottom] < 1e-8;
        for (int end : {kTop, kBottom})
          layer.echoedBeta[end] =
              missing ? sandBeta(depth[end], layer.blowCount[end]) : layer.methodParameter[end];
        if (missing) mark(layer, kMarkBeta);
      }
      if (layer.frictionAngle[kTop] < 1e-8 && layer.frictionAngle[kBottom] < 1e-8 &&
          (layer.blowCount[kTop] > 0.0 || layer.blowCount[kBottom] > 0.0)) {
        for (int end : {kTop, kBottom})
          layer.frictionAngle[end] =
              frictionAngleFromBlowCount(layer.blowCount[end], stress.at(depth[end]));
        mark(layer, kMarkFrictionAngle);
        if (!interfaceGiven) mark(layer, kMarkInterfaceAngle);
      }
      // The entered interface angle holds; otherwise the friction angle.
      if (!interfaceGiven) layer.interfaceAngle = layer.frictionAngle;
    } else if (layer.isClayType()) {
      if (layer.alpha[kTop] < 1e-8 && layer.alpha[kBottom] < 1e-8) mark(layer, kMarkAlpha);
      if (layer.Nc[kTop] < 1e-5 && layer.Nc[kBottom] < 1e-5) {
        for (int end : {kTop, kBottom})
          layer.Nc[end] = estimatedNc(depth[end], p.DSTART, layer.code);
        mark(layer, kMarkNc);
      }
    }
    // Working values of the method coefficient.
    if ((layer.isSand() && layer.sandMethod == kBetaMethod))
      layer.betaSupplied =
          layer.methodParameter[kTop] < 1e-5 && layer.methodParameter[kBottom] < 1e-5;
    if (layer.isGravelType())
      layer.betaSupplied = layer.beta[kTop] < 1e-5 && layer.beta[kBottom] < 1e-5;
    if (layer.isClayType()) {
      layer.alphaSupplied = layer.alpha[kTop] < 1e-5 && layer.alpha[kBottom] < 1e-5;
      for (int end : {kTop, kBottom})
        layer.workingAlpha[end] =
            layer.alphaSupplied ? estimatedAlpha(layer.shearStrength[end]) : layer.alpha[end];
    }
  }
}

Problem prepareProblem(const Project& project, std::vector<Note>& notes) {
  Problem p;
  static_cast<Project&>(p) = project;
  completeProject(p);
  for (SoilLayer& layer : p.layers) {
    layer.estimates = {};
    if (layer.code == kStrongRock || layer.code == kWeakRock || layer.code == kStrongRockSideAndEnd)
      ++p.rockLayerCount;
  }

  // A design depth below the profile.
  const double profileBottom = p.layers.empty() ? 0.0 : p.layers.back().bottom;
  if (p.METHOD == 2 && p.PD > profileBottom) {
    notes.push_back(inputWarning(NoteKind::kProfileEndsAboveDesignDepth,
                                 {"*********************WARNING**********************",
                                  "PLEASE PROVIDE THE SOIL DEPTH THAT IS TWO-DIAMETER DEEPER",
                                  "THAN THE TIP OF DRILLED SHAFTS"}));
  }
  // A shaft without stiffness compresses without limit under any load: its
  // capacities stand, but no settlement can be computed for it.
  if (!(p.EPILE > 0.0)) {
    notes.push_back(inputWarning(NoteKind::kShaftModulusNotPositive,
                                 {"*********************WARNING**********************",
                                  "THE ELASTIC MODULUS OF THE DRILLED SHAFT IS NOT POSITIVE;",
                                  "THE SETTLEMENTS OF THE SHAFT CANNOT BE COMPUTED"}));
  }

  // Normalised shaft values, internal units, estimates.
  if (p.RATIO == 1.0) p.RATIO = 0.0;
  p.DIALIM = std::max(p.DIALIM, p.DSTART);
  if (p.isSI()) convertToEnglish(p);
  estimateSoilParameters(p);
  for (size_t k = 0; k < p.layers.size(); ++k)
    layerWarnings(p.layers[k], static_cast<int>(k) + 1, notes);
  for (SoilLayer& layer : p.layers)
    if (layer.isClayType()) layer.frictionAngle = {0.0, 0.0};
  return p;
}

}  // namespace kelda
