// The common face of the soil models of the capacity analysis: the unit side
// resistance and the base resistance at one depth step of a shaft case.
#pragma once

#include <initializer_list>
#include <vector>

#include "Problem.h"
#include "capacity/Profile.h"

namespace kelda {

// The value of a top/bottom pair at a fraction of the layer (0 top, 1 bottom).
inline double valueAt(const EndPair& pair, double fraction) {
  return pair[kTop] + (pair[kBottom] - pair[kTop]) * fraction;
}

// Where the soil models leave their warnings: the notes of the case, in the
// order they arise (none are kept when null).
using NoteSink = std::vector<Note>*;

// The shaft of the current case and the analysis options the soil models need,
// in internal units (ft, sq ft, tons/sq ft).
struct ShaftCase {
  double stemDiameter = 0.0;     // D
  double baseDiameter = 0.0;     // Db
  double bellHeight = 0.0;       // Hb
  double baseArea = 0.0;         // Ab; a strong-rock step makes it the socket area
  double bellRatio = 0.0;        // RATIO; above 1 the shaft is belled
  double minDiameter = 0.0;      // DSTART
  double socketRatio = 1.0;      // D / DSTART
  double shaftLength = 0.0;      // current length handed to the geomaterial routines
  double concreteModulus = 0.0;  // Ec, tons/sq ft
  double waterTableDepth = 0.0;  // WTD
  bool uplift = false;           // KCYCL = 2
  double upliftFactor = 1.0;     // RCYCL
  bool reduceSandBase = true;    // IMOD = 1
  bool siUnits = false;          // the project is in SI (slump entered in m)
  bool belled() const { return bellRatio > 1.0; }
};

// State the soil models share across the steps of a case and of the run.
struct CapacityState {
  const std::vector<SoilLayer>* layers = nullptr;
  const StressTable* stress = nullptr;
  ShaftCase shaft;
  NoteSink notes = nullptr;
  // Some layer of the profile is not clay or clay-shale (it has no Nc).
  bool profileLacksNc = false;
  // Nc of the previous clay step.
  double lastNc = 0.0;
  // Socket diameter of the last strong-rock step of the case (0: none yet).
  double strongRockSocket = 0.0;
  // A code 4 rock step had a strength below 1000 lb/sq in.
  bool weakCode4RockMet = false;
};

// One one-foot step of the side-resistance stepping.
struct DepthStep {
  int layerIndex = 0;
  const SoilLayer* layer = nullptr;
  double depth = 0.0;            // z, ft below the ground surface
  double position = 0.0;         // depth below the top of the layer, ft
  double fraction = 0.0;         // position / layer thickness
  double effectiveStress = 0.0;  // at z, lb/sq ft
  double shaftLength = 0.0;      // z + BS + Hb, the length whose base the step serves
  double at(const EndPair& pair) const { return valueAt(pair, fraction); }
};

// Unit side and base resistance of one soil model.
class SoilModel {
 public:
  explicit SoilModel(CapacityState& state) : state_(state) {}
  virtual ~SoilModel() = default;

  // Unit side resistance at the step (tons/sq ft), uplift factors applied,
  // before the layer's maximum unit side resistance. Called before
  // baseResistance at every step.
  virtual double unitSideResistance(const DepthStep& step) = 0;
  // Base resistance of a base at the step (tons), before the maximum end bearing.
  virtual double baseResistance(const DepthStep& step) = 0;
  // Perimeter over which the side resistance of the step acts (ft).
  virtual double perimeter(const DepthStep& step) const;

 protected:
  const ShaftCase& shaft() const { return state_.shaft; }
  CapacityState& state_;
};

// pi x Ds with Ds the layer's socket diameter times the socket ratio, or the
// shaft perimeter where the layer gives no socket diameter.
double socketPerimeter(const DepthStep& step, const ShaftCase& shaft);

// Side resistance of rock in uplift: times RCYCL, and times RATIO for a belled shaft.
double rockUpliftFactor(const ShaftCase& shaft);

// Adds a fixed message block to the notes: two empty lines, the lines, two
// empty lines, shown in `targets` (NoteTarget bits).
void addMessageBlock(NoteSink notes, NoteKind kind, unsigned targets,
                     std::initializer_list<const char*> lines);

}  // namespace kelda
