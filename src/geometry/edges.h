// Corners of the flat sail and its four rounded edges.
#pragma once

#include <span>

#include "model/sail_design.h"

namespace korvane::geometry {

struct TriangleAngleSet {
  double A, B, C;  // opposite sides a, b, c
};
TriangleAngleSet TriangleAngles(double a, double b, double c);
// Angle B, or C, of TriangleAngles(a, b, c) alone, computed as it computes it.
double TriangleAngleB(double a, double b, double c);
double TriangleAngleC(double a, double b, double c);

// Places clew and peak and derives foot slope, leech lean and leech length.
// Returns true when it replaced the gaff by the 5 mm dummy of a three-sided sail.
bool ComputeCorners(SailDesign& d);

struct RoundCoefficients {
  double c, b, a;
};
// p: round position as a fraction; clamped into 0.3..0.7 in place.
RoundCoefficients EdgeRoundCoefficients(double& p);

// Each routine takes a point of the straight edge in x, y and the direction dir (radians from +X)
// of a line through it, and returns in x, y where that line meets the rounded edge.
void LuffEdgePoint(const SailDesign& d, double& x, double& y, double dir);
void FootEdgePoint(SailDesign& d, double& x, double& y, double dir);  // sets FootRoundPos = 50
void LeechEdgePoint(const SailDesign& d, double& x, double& y, double dir);
void GaffEdgePoint(SailDesign& d, double& x, double& y, double dir);  // sets GaffRoundPos = 50
// The same routines for many points at once, point i at x[i], y[i], all with the one direction
// dir: each point comes out exactly as the routine for one point puts it, the averaging steps of
// the points taken side by side.
void LuffEdgePoints(const SailDesign& d, std::span<double> x, std::span<double> y, double dir);
void FootEdgePoints(SailDesign& d, std::span<double> x, std::span<double> y, double dir);
void LeechEdgePoints(const SailDesign& d, std::span<double> x, std::span<double> y, double dir);
void GaffEdgePoints(SailDesign& d, std::span<double> x, std::span<double> y, double dir);

}  // namespace korvane::geometry
