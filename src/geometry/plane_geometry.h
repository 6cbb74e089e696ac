// Small plane-geometry operations shared by the development, the drawings, the prints and the patches.
#pragma once

#include "model/plane_point.h"

namespace korvane::geometry {

// Direction of (x2 - x1, y2 - y1) in [0, 2 pi).
double PolarAngle(double x1, double y1, double x2, double y2);
// Intersection of the line through points 1, 2 with the line through points 3, 4.
PlanePoint LineIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                            double y4);
// Turns (x, y) about (cx, cy) by angle radians, counter-clockwise in a y-up frame.
void RotatePoint(double cx, double cy, double& x, double& y, double angle);
// Moves (x1, y1) by d at right angles to the direction (x0, y0) -> (x1, y1), to its left.
void OffsetPoint(double x0, double y0, double& x1, double& y1, double d);
// Principal arctangent of num / den; for den = 0 the limit from den > 0: a quarter turn by the sign of
// num, and 0 when num is 0 too (two coincident points have no direction).
double AtanRatio(double num, double den);
// The angle whose sine has the sign of num and whose cosine has the sign of den: AtanRatio, turned
// by pi when den is negative, so the direction of (num, den) is kept. Where den is not negative it
// is AtanRatio bit for bit.
double DirectionAngle(double num, double den);
// A divisor that only vanishes on a degenerate outline (a seam parallel to the foot or the gaff),
// held off 0 with its sign: such a sail gives far points that the edge routines clamp onto the
// outline instead of infinities in the grid.
double NonZero(double v);

}  // namespace korvane::geometry
