#pragma once

// What the load-settlement analysis of a run shows: its sections of the
// report, its notes in the run notes, the t-z and q-w listings, the plot
// sections (.kd8t, .kd8q, .kd8l), the design-chart scratch file, the
// listing of the last load-transfer call and the design charts, written from
// the results.

#include "run/Outputs.h"

namespace kelda {

// Report units of the load-settlement listings.
struct ListingUnits {
  bool si = false;
  const char* length() const { return si ? " M." : "IN."; }
  const char* movement() const { return si ? " M." : "IN."; }
  const char* load() const { return si ? "KN." : "TON"; }
  const char* transfer() const { return si ? "KPA" : "PSI"; }
  // Loads (lb) in tons or kN.
  double loadOf(double pounds) const {
    return si ? poundsToKilonewtons(pounds) : poundsToTons(pounds);
  }
  // Curve lengths and movements (in) in the listings: m by 0.0254.
  double listedLength(double inches) const { return si ? inches * kMetresPerInch : inches; }
  // Curve depths (in) in ft, or m.
  double depthOf(double inches) const {
    return si ? inches * kMetresPerInch : inches / kInchesPerFoot;
  }
  double transferOf(double psi) const { return si ? psi * kKPaPerPsi : psi; }
};

// The load-settlement part of a case, from the "ADDITIONAL TZ CURVES" (first
// case) and "AXIAL LOAD VS SETTLEMENT CURVES" sections on, as far as the
// analysis of the case went.
void writeCaseSettlement(const Results& results, const CaseResult& c, RunOutputs& out);

// After the last case of a run whose cases completed: the design charts of
// the report and the plot data file.
void writeDesignCharts(const Results& results, RunOutputs& out);

// The listing of the last load-transfer call of the run (TZDATA.DAT), when
// the run made one.
void writeLoadTransferListing(const Results& results, RunOutputs& out);

}  // namespace kelda
