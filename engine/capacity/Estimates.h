// Estimates of soil parameters that the project leaves out: the friction angle
// of sand from the blow count, beta of sand, gravelly sand and gravel, the
// adhesion factor alpha and the bearing capacity factor Nc of clay and
// clay-shale. The input stage uses them for the echo; the capacity sweep uses
// them at its depth steps.
#pragma once

namespace kelda {

// Friction angle of sand in degrees from the SPT blow count N and the vertical
// effective stress in lb/sq ft, read from three charts of phi against N (for
// 0, 20 and 40 lb/sq in) and interpolated between them. Above the end of the
// charts the angle is 45 degrees.
double frictionAngleFromBlowCount(double blowCount, double effectiveStress);

// Beta of sand (beta method) at depth z ft: 1.5 - 0.135 sqrt(z), times N / 15
// when 0 < N < 15, bounded to 0.25 .. 1.2.
double sandBeta(double depth, double blowCount);

// Beta of gravelly sand at depth z ft: 2.0 - 0.15 zm^0.75 with zm in metres,
// bounded to 0.25 .. 1.8.
double gravellySandBeta(double depth);

// Beta of gravel at depth z ft: 3.4 exp(-0.085 zm) with zm in metres, bounded
// to 0.25 .. 3.0.
double gravelBeta(double depth);

// Adhesion factor of clay from the undrained shear strength cu (lb/sq ft):
// 0.55 up to cu = 1.5 atm, 0.4 from 2.5 atm, linear in between.
double estimatedAlpha(double shearStrength);

// A working alpha interpolated between two estimates is kept in 0.25 .. 1.2.
double boundedAlpha(double alpha);

// Bearing capacity factor at a layer end of depth z ft under a shaft of minimum
// diameter DSTART ft: 6 (1 + 0.2 z / DSTART), at most 9 for clay and 7 for
// clay-shale (soilCode 3). A diameter that is not positive gives the cap.
double estimatedNc(double depth, double minimumDiameter, int soilCode);

// Bearing capacity factor of a base where the profile gives none: from cu
// (lb/sq ft) and the ratio r of the shaft length to the base diameter.
// Nc* = 6.5 up to 500, 6.5 + 1.5 (cu - 500) / 500 up to 1000,
// 8 + (cu - 1000) / 1000 up to 2000, then 9; Nc = Nc* when r >= 3, else
// (1 + r / 6) 2/3 Nc*.
double fallbackNc(double shearStrength, double lengthOverDiameter);

}  // namespace kelda
