#pragma once

// Load-settlement curves of shafts whose base lies in rock or in an
// intermediate geomaterial: closed-form socket methods for strong rock, weak
// rock and decomposed rock. Units inside: feet, tons (lb where stated), lb/sq ft;
// the concrete modulus in tons/sq ft. Rock and soil moduli arrive as entered
// (lb/sq in, or kN/sq m in SI) and are converted where the formulas use them.
// A socket diameter below 0.001 ft (left blank) is the stem diameter. Each
// method returns 15 points in report units (tons and inches, or kN and m).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "settlement/LoadTransfer.h"

namespace kelda::settlement {

using RockCurve = LoadSettlementCurve;

// A layer from the ground surface down to the tip layer, as the socket methods
// read it. Depths in feet (the bottom of the tip layer as entered).
struct SocketLayer {
  int soilCode = 0;
  double top = 0.0;
  double bottom = 0.0;
  double cumulativeSide = 0.0;  // tons, ground surface to the layer's end (tip layer: QS at L)
  double modulusTop = 0.0, modulusBottom = 0.0;  // intact rock or soil modulus, as entered
  double rqdTop = 0.0, rqdBottom = 0.0;
  double socketDiameterTop = 0.0;
  double unitWeightTop = 0.0, unitWeightBottom = 0.0;
  double blowsTop = 0.0, blowsBottom = 0.0;
};

// Strong rock (codes 4 and 7).
struct StrongRockInput {
  std::vector<SocketLayer> layers;  // first layer down to the tip layer
  double length = 0.0;              // L, ft
  double diameter = 0.0;            // stem diameter D, ft
  double socketRatio = 1.0;         // D / DSTART
  double baseResistance = 0.0;      // QB at L, tons (the side resistance is in the layers)
  double concreteModulus = 0.0;     // Ec, tons/sq ft
  bool si = false;
};

struct StrongRockResult {
  RockCurve curve{};
  double socketDiameter = 0.0;  // Ds, ft: the base diameter of the case
};

// Rock-mass to intact modulus ratio by mean RQD (%); 1 above 100.
double rockMassModulusRatio(double rqd);

// Settlement influence factor by socket slenderness Ls/Ds and modulus ratio
// Ec/Em.
double settlementInfluenceFactor(double slenderness, double modulusRatio);

// Mobilised over ultimate side resistance of an overburden layer at the
// normalised movement z/D; sand curves for codes 1, 5, 8 and 9, clay curves for
// the others; `upper` picks the upper-bound curve.
double overburdenRatio(int soilCode, bool upper, double normalisedMovement);

// The socket of the strong-rock method. nr counts the layers, first layer to
// tip layer, whose code is above 3; the socket is the lowest nr layers (the tip
// layer and the nr - 1 directly above it), from its top T_r down to L. Each
// socket layer adds the mean of its top and bottom values times its thickness
// (the tip layer's down to L); the sums are divided by Ls (the tip layer's own
// means when Ls is 0). Layers above the socket never count, whatever their code.
struct StrongRockSocket {
  int firstLayer = 0;        // index of the highest socket layer
  double top = 0.0;          // T_r, ft (0 when the socket starts in the first layer)
  double length = 0.0;       // Ls = L - T_r, ft
  double meanModulus = 0.0;  // mean intact modulus, as entered
  double meanRqd = 0.0;      // %
  double massModulus = 0.0;  // Em = Em/Ei at the mean RQD x mean modulus, tons/sq ft
  double diameter = 0.0;     // Ds: the tip layer's top value x rho, or D when blank
};
StrongRockSocket strongRockSocket(const StrongRockInput& input);

StrongRockResult strongRockCurve(const StrongRockInput& input);

// Decomposed rock or gravel (code 5).
struct DecomposedRockInput {
  std::vector<SocketLayer> layers;  // first layer down to the tip layer
  double length = 0.0;              // L, ft
  double diameter = 0.0;            // stem diameter D, ft
  double socketDiameter = 0.0;      // Ds at the sweep's position in the tip layer, ft
  double blows = 0.0;               // N there
  double sweepDepth = 0.0;          // z of the sweep's last step, ft
  double sweepStress = 0.0;         // effective vertical stress there, lb/sq ft
  double waterTable = 0.0;          // WTD, ft
  double concreteModulus = 0.0;     // Ec, tons/sq ft
  bool si = false;
};

RockCurve decomposedRockCurve(const DecomposedRockInput& input);

// Weak rock (code 6): the socket quantities at the tip, evaluated by the
// weak-rock unit resistance routine once per point of the curve.
struct WeakRockSocketState {
  double socketDiameter = 0.0;  // Ds, ft
  double socketLength = 0.0;    // Ls, ft
  double rockStrength = 0.0;    // qu, lb/sq ft
  double reducedSide = 0.0;     // f_aa, lb/sq ft
  double massModulus = 0.0;     // Em
  double n = 0.0;               // factor n
  double omega = 0.0;           // Ω
  double gamma = 0.0;           // Γ
  double baseFactor = 0.0;      // A (0 when Γ is not positive)
};

struct WeakRockInput {
  double length = 0.0;           // L, ft
  double diameter = 0.0;         // stem diameter D, ft (the shaft above the socket)
  double totalSide = 0.0;        // QS at L, tons
  double sideAboveSocket = 0.0;  // S_a, tons
  double concreteModulus = 0.0;  // Ec, tons/sq ft
  bool si = false;
  std::function<WeakRockSocketState()> evaluateAtTip;  // called once per point
};

RockCurve weakRockCurve(const WeakRockInput& input);

}  // namespace kelda::settlement
