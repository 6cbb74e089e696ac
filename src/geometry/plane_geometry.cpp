// Small plane-geometry operations shared by the development, the drawings, the prints and the patches.
#include "geometry/plane_geometry.h"

#include <cmath>

#include "model/sail_design.h"

namespace korvane::geometry {

// Direction by arctangent, moved into the right quadrant: atan alone gives the same angle for
// opposite directions, so a negative dx adds half a turn. Coincident points give 0.
double PolarAngle(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  // These short constants are the ones the files were always made with; keep them.
  if (dx == 0) {
    if (y2 > y1) return 1.570796326795;
    if (y2 == y1) return 0;
    return 4.712388980385;
  }
  if (dx < 0) return std::atan(dy / dx) + 3.14159265359;
  double a = std::atan(dy / dx);
  // Right and down is the one case left below zero: (0, 0) to (1, -1) gives -0.785, which becomes
  // 5.498.
  if (y2 < y1) a += 6.28318530718;
  return a;
}

PlanePoint LineIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                            double y4) {
  if (x1 != x2) {
    const double m1 = (y2 - y1) / (x2 - x1);
    const double b1 = y1 - m1 * x1;
    // A vertical second line has no slope, but it fixes x, so the first line is simply evaluated
    // there.
    if (x3 == x4) return {x3, (x3 - x1) * m1 + y1};
    const double m2 = (y4 - y3) / (x4 - x3);
    const double b2 = y3 - m2 * x3;
    if (m1 == m2) {
      // Parallel lines have no crossing; the middle of the four points is the answer callers expect.
      return {(x1 + x2 + x3 + x4) / 4, (y1 + y2 + y3 + y4) / 4};
    }
    // Setting m1 * x + b1 equal to m2 * x + b2 and solving for x; the test above keeps the divisor
    // from being zero.
    const double x = (b2 - b1) / (m1 - m2);
    return {x, m1 * x + b1};
  }
  // Both lines are vertical, hence parallel: x1 equals x2 and x3 equals x4, so two values give the
  // same middle as four.
  if (x3 == x4) return {(x1 + x3) / 2, (y1 + y2 + y3 + y4) / 4};
  const double m2 = (y4 - y3) / (x4 - x3);
  return {x1, (x1 - x3) * m2 + y3};
}

void RotatePoint(double cx, double cy, double& x, double& y, double angle) {
  const double dx = x - cx;
  const double dy = y - cy;
  const double r = std::sqrt(dx * dx + dy * dy);
  double a;
  if (dx == 0) {
    a = dy > 0 ? kPi / 2 : (dy < 0 ? -kPi / 2 : 0.0);
  } else {
    a = std::atan(dy / dx);
    if (dx < 0) a += kPi;
  }
  x = cx + r * std::cos(a + angle);
  y = cy + r * std::sin(a + angle);
}

void OffsetPoint(double x0, double y0, double& x1, double& y1, double d) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len != 0) {
    // (-dy, dx) / len is the unit normal to the left: from (0, 0) to (10, 0) with d = 2 the point
    // becomes (10, 2).
    x1 -= d * dy / len;
    y1 += d * dx / len;
  } else {
    // Coincident points have no direction; the move is made as if the line ran along +x.
    x1 = x0;
    y1 = y0 + d;
  }
}

double AtanRatio(double num, double den) {
  if (den != 0) return std::atan(num / den);
  if (num > 0) return kPi / 2;
  if (num < 0) return -kPi / 2;
  return 0;
}

double DirectionAngle(double num, double den) {
  const double a = AtanRatio(num, den);
  // The result lies between -pi/2 and 3 pi/2, not in a full-turn range: num = -1, den = -1 gives 5
  // pi/4, not -3 pi/4.
  return den < 0 ? a + kPi : a;
}

double NonZero(double v) {
  constexpr double kTiny = 1e-9;
  // An exact 0 counts as positive and becomes 1e-9.
  if (std::abs(v) < kTiny) return v < 0 ? -kTiny : kTiny;
  return v;
}

}  // namespace korvane::geometry
