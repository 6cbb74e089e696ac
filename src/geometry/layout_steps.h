// The steps both panel layouts share: the taper table, clearing a pass, the straight part of a
// seam, developing every panel and the fit check.
#pragma once

#include <span>
#include <vector>

#include "model/sail_design.h"

namespace korvane::geometry::layout_steps {

// Clears PanelTaper and fills it with the 2 % taper falling to 0 at panel n = round(estimate),
// n held within 1..91 (the table's size).
void BuildTaperTable(SailDesign& d, double panelEstimate);
// Clears SurfX, SurfY, SurfZ, LowerLineX/Y and GuideLineX/Y before a pass.
void ClearGridAndDevelopment(SailDesign& d);
// The straight middle of seam i: points 6..34 evenly between points 5 and 35, on the surface.
void FillStraightSeam(SailDesign& d, int i);
// DevelopPanel for every panel, in ascending order.
void DevelopAllPanels(SailDesign& d);
// Fit check: corrects PanelTaper of every panel and returns the pass excess (0 when none too wide).
double FitCheck(SailDesign& d);

// Grid points to be put on one rounded edge along one direction, each with the depth a point of
// that edge has: 0 on the luff, the foot's camber, the twist of the leech or of the gaff. They are
// gathered and put on the edge together, each exactly as the edge routine puts one point, so that
// their averaging steps run side by side.
class EdgeBatch {
 public:
  enum class Edge { Luff, Foot, Leech, Gaff };
  EdgeBatch(Edge edge, double dir) : edge_(edge), dir_(dir) {}
  void Add(int i, int j) { points_.push_back({i, j}); }
  void Place(SailDesign& d) const;

 private:
  struct GridIndex {
    int i, j;
  };
  Edge edge_;
  double dir_;
  std::vector<GridIndex> points_;
};

// Points x[i], y[i] of one straight edge, each moved along the direction dir onto the rounded edge
// by that edge's routine.
void EdgePoints(SailDesign& d, EdgeBatch::Edge edge, std::span<double> x, std::span<double> y, double dir);

}  // namespace korvane::geometry::layout_steps
