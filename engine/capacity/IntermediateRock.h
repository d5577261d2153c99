#pragma once

#include <vector>

#include "capacity/SoilModel.h"

namespace kelda {

// Unit side and base resistance of the intermediate geomaterials: decomposed
// rock or gravel (code 5) and weak rock (code 6). The capacity sweep calls them
// at every depth step inside such a layer; the rock-socket load-settlement
// methods use the same quantities at the shaft tip.

// Where in the profile a geomaterial routine is evaluated, and the shaft around it.
struct GeomaterialStep {
  const std::vector<SoilLayer>* layers = nullptr;
  int layerIndex = 0;            // the current layer n
  double position = 0.0;         // zeta, ft below the top of the current layer
  double shaftLength = 0.0;      // L, ft
  double minDiameter = 0.0;      // DSTART, ft
  double socketRatio = 1.0;      // rho = D / DSTART
  double depth = 0.0;            // z, ft
  double effectiveStress = 0.0;  // sigma'(z), lb/sq ft
  double waterTableDepth = 0.0;  // WTD, ft
  double concreteModulus = 0.0;  // Ec, tons/sq ft
  bool siUnits = false;          // slump entered in m, moduli in kN/sq m

  const SoilLayer& layer() const { return (*layers)[layerIndex]; }
  // The layer's interface condition: 1 rough and 2 smooth with closed joints,
  // 3 rough and 4 smooth with open joints.
  int interfaceCode() const { return static_cast<int>(layer().interfaceCondition[kTop]); }
  // Fraction of the current layer at the position (0 for a layer without thickness).
  double fraction() const;
  // Socket diameter at the position times the socket ratio; the stem diameter
  // (DSTART x rho) where the layer gives none.
  double socketDiameter() const;
};

struct GeomaterialResistance {
  double unitSide = 0.0;  // f, lb/sq ft
  double base = 0.0;      // Q_b of a socket ending at the step, tons
};

// Effective vertical stress at the middle of a layer (lb/sq ft), from the mean
// unit weights of the layers down to it and the water pressure at mid-layer.
double midLayerEffectiveStress(const std::vector<SoilLayer>& layers, int layerIndex,
                               double waterTableDepth);

// Decomposed rock or gravel.
GeomaterialResistance decomposedRockResistance(const GeomaterialStep& step);

// Per-case accumulators of the weak-rock method: the running mean of the intact
// modulus and the once-per-case warning marks.
struct WeakRockAccumulators {
  int calls = 0;
  double intactModulusSum = 0.0;
  bool slendernessWarned = false;
  bool modulusRatioWarned = false;
  bool diameterWarned = false;
};

// Socket top T_s, socket length Ls and S = L - T_s of a weak-rock socket.
struct WeakRockSocket {
  double top = 0.0;
  double length = 0.0;
  double span = 0.0;
};
WeakRockSocket weakRockSocket(const std::vector<SoilLayer>& layers, double position,
                              double shaftLength);
// The socket of the weak-rock settlement method for a shaft of length L: the
// socket found from the position the capacity sweep left, which may lie in a
// deeper layer, with its length held between one foot and L - T_s.
WeakRockSocket weakRockTipSocket(const std::vector<SoilLayer>& layers, double position,
                                 double shaftLength);

// The weak-rock quantities at one position of a socket.
struct WeakRockState {
  double slump = 0.0;            // in
  double rqd = 0.0;              // %
  double interfaceFriction = 0;  // rad
  double rockStrength = 0.0;     // qu, lb/sq ft
  double intactModulus = 0.0;    // Ei, tons/sq ft
  double socketDiameter = 0.0;   // Ds, ft
  double normalStress = 0.0;     // sigma_n of the fluid concrete, lb/sq ft
  double sideStrength = 0.0;     // f_a, lb/sq ft
  double modulusRatio = 0.0;     // Em / Ei
  double reductionFactor = 0.0;  // alpha_E
  double reducedStrength = 0.0;  // f_aa = alpha_E f_a
  double massModulus = 0.0;      // Em, tons/sq ft
  double n = 0.0;
  double slenderness = 0.0;  // lambda = Ls / Ds
  double omega = 0.0;
  double gamma = 0.0;
};

// Evaluates the weak-rock quantities at the step for a socket of length
// socketLength, with the fluid concrete taken at depth zc (ft); counts the call
// and its intact modulus into the accumulators.
WeakRockState evaluateWeakRock(const GeomaterialStep& step, double socketLength, double zc,
                               WeakRockAccumulators& accumulators);

// Relative stiffness K of the socket at a head movement w (ft).
double weakRockStiffness(const WeakRockState& s, double socketLength, double movement);
// Unit side resistance f_K at relative stiffness K (lb/sq ft).
double weakRockMobilisedSide(const WeakRockState& s, double stiffness);
// Base factor A of the socket (0 when Gamma or t is not positive).
double weakRockBaseFactor(const WeakRockState& s, double socketLength);

// Weak rock at a capacity step: f and Q_b, with its warnings added to the
// notes, shown in the runtime file every time and in the rock messages once
// per case.
GeomaterialResistance weakRockResistance(const GeomaterialStep& step,
                                         WeakRockAccumulators& accumulators, NoteSink notes);

// Table look-ups of the weak-rock method (exposed for checking).
double concretePressureFactor(double depth, double slump);
double weakRockAlpha(double rockStrength, double stressRatio);
double weakRockN(double strengthRatio, double stiffnessRatio);
double massModulusRatio(double rqd, int interfaceCode);
double modulusReduction(double modulusRatio);

// Capacity-side soil models of codes 5 and 6. Before each call the current
// shaft length of the case is set by the sweep (ShaftCase::shaftLength).
class DecomposedRockModel : public SoilModel {
 public:
  using SoilModel::SoilModel;
  double unitSideResistance(const DepthStep& step) override;
  double baseResistance(const DepthStep& step) override;
  double perimeter(const DepthStep& step) const override { return socketPerimeter(step, shaft()); }

 private:
  GeomaterialResistance last_;
};

class WeakRockModel : public SoilModel {
 public:
  using SoilModel::SoilModel;
  double unitSideResistance(const DepthStep& step) override;
  double baseResistance(const DepthStep& step) override;
  double perimeter(const DepthStep& step) const override { return socketPerimeter(step, shaft()); }
  WeakRockAccumulators& accumulators() { return accumulators_; }

 private:
  WeakRockAccumulators accumulators_;
  GeomaterialResistance last_;
};

// The geomaterial step of a capacity depth step.
GeomaterialStep geomaterialStep(const DepthStep& step, const CapacityState& state);

}  // namespace kelda
