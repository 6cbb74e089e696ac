// The check of every developed panel against what can be cut: both cutting outlines (seam
// allowances included) within the usable cloth width across the roll, no outline crossing
// itself, and the developed area in agreement with the panel's area on the 3D surface.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/plane_point.h"
#include "model/sail_design.h"

namespace korvane::geometry {

enum class PanelProblemKind {
  OutsideCloth,  // a point of the outline lies below 0 or above ClothWidth across the roll
  Crossing,      // the cutting outline crosses itself (the panel folds)
  AreaMismatch,  // the developed area differs from the 3D area by more than the tolerance
};

struct PanelProblem {
  int panel;  // 0-based panel number k (shown to the user as k + 1)
  PanelProblemKind kind;
  // OutsideCloth: mm beyond the cloth (the larger of the overhang below 0 and above the width);
  // Crossing: the number of crossing pairs of outline segments;
  // AreaMismatch: per cent by which the developed area differs from the 3D area (signed).
  double amount;
};

// How far a point may lie beyond the cloth before it counts (rounding of the development), mm.
inline constexpr double kClothTolerance = 0.05;
// How far each end of two crossing segments must lie off the other's line for the crossing to
// count, mm: half the hundredth of a millimetre the cutting files are written in.
inline constexpr double kCrossingMargin = 0.005;
// How far the developed area may differ from the 3D area, per cent.
inline constexpr double kAreaTolerancePercent = 0.5;
// A difference of area below this is rounding, however small the panel, mm2.
inline constexpr double kAreaFloor = 1.0;

// The signed area of a polygon closed from its last point to its first (counter-clockwise
// positive), mm2.
double SignedArea(std::span<const PlanePoint> polygon);

// Panel k's developed outline between rungs 6 and 35 (its lower line and guide line), the part
// the development lays triangle by triangle: its area in mm2. The two short edges are laid from one
// rung each, and are held to the cloth and checked for crossing, but not for area.
double SeamPartArea(const SailDesign& d, int k);

// The same part on the 3D surface: the quads between panel k's two seam lines (PanelSeamLines),
// split by the diagonals the development lays (lower point j to upper point j + 1), in mm2.
double SurfaceSeamPartArea(const SailDesign& d, int k);

// Panel k's cutting outline as it is cut and written: the lower line's first point, the luff end
// of the guide line, the cutting line, the leech end, the lower line back; consecutive repeats of a
// point dropped, not closed (the last point joins the first).
std::vector<PlanePoint> CuttingOutline(const SailDesign& d, int k);

// How far a cutting outline runs beyond the cloth across the roll, mm: the larger of its overhang
// below 0 and above clothWidth (0 or less when it lies within), infinite for a point that is not
// finite. Beyond kClothTolerance it is an OutsideCloth problem.
double BeyondCloth(std::span<const PlanePoint> outline, double clothWidth);

// Every problem of every developed panel 0 .. PanelCount - 1, by panel then kind; empty when every
// panel can be cut from the roll as developed.
std::vector<PanelProblem> CheckPanels(const SailDesign& d);

// "width", "crossing", "area": the kind as korvane-cli's JSON names it.
std::string ProblemKindName(PanelProblemKind kind);

}  // namespace korvane::geometry
