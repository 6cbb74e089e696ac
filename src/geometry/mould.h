// The mould: depth of the sail out of its plane at any plan point (twist plus camber).
#pragma once

#include <span>

#include "model/sail_design.h"

namespace korvane::geometry {

double DepthAt(const SailDesign& d, double h);       // section depth as a fraction of the chord
double LuffShapeAt(const SailDesign& d, double& h);  // h clamped into 0..1 in place
double LeechShapeAt(const SailDesign& d, double& h);
double SectionProfile(double L, double K, double S, double x);
double ProfileScale(double L, double K);
double LeechTwistDepth(const SailDesign& d, double x, double y);
double GaffTwistDepth(const SailDesign& d, double x, double y);
double FootDepth(const SailDesign& d, double x);

struct ChordEnd {
  double x, y, z;
  double param;  // luff end: the intercept y0; leech end: the distance D along the leech
};
ChordEnd ChordLuffEnd(SailDesign& d, double x, double y);   // may set FootRoundPos = 50
ChordEnd ChordLeechEnd(SailDesign& d, double x, double y);  // may set FootRoundPos = 50
double SurfaceDepth(SailDesign& d, double x, double y);
// SurfaceDepth of many points at once, z[i] of x[i], y[i]: the same depths, the edge steps of the
// points' section ends taken side by side.
void SurfaceDepths(SailDesign& d, std::span<const double> x, std::span<const double> y, std::span<double> z);

}  // namespace korvane::geometry
