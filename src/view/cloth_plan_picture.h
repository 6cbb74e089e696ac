// The picture of the cloth-plan window: the roll to scale between its two edges, folded into bands
// of whole metres laid one under the other so that the whole roll fits the area at the largest
// scale, the metre marks along it, and every panel's cutting outline where the plan lays it, with
// its number and an arrow along the panel's developed direction (pointing back on a turned panel).
#pragma once

#include <string>
#include <vector>

#include "geometry/cloth_plan.h"
#include "model/plane_point.h"
#include "model/sail_design.h"
#include "platform/canvas.h"

namespace korvane::view {

// A panel as developed, one turned by 180 degrees, one wider than the cloth (laid anyway): the
// outline, and the fill of the panel's inside.
inline constexpr Colour kPlanPanelColour = Rgb(95, 5, 0);
inline constexpr Colour kTurnedPanelColour = Rgb(0, 70, 200);
inline constexpr Colour kUnfitPanelColour = Rgb(230, 0, 0);
inline constexpr Colour kPlanPanelFill = Rgb(255, 240, 228);
inline constexpr Colour kTurnedPanelFill = Rgb(226, 236, 255);
inline constexpr Colour kUnfitPanelFill = Rgb(255, 212, 212);
// The roll's edges, its start and end; the folds and the metre marks; the cloth left over between
// the edges.
inline constexpr Colour kRollColour = Rgb(0, 0, 0);
inline constexpr Colour kRollMarkColour = Rgb(120, 120, 120);
inline constexpr Colour kClothColour = Rgb(214, 210, 198);
// The line widths of the panels' outlines, and of the one picked in the window's table.
inline constexpr int kPanelLineWidth = 2;
inline constexpr int kPickedLineWidth = 4;

// Each placed panel's cutting outline (CuttingOutline) as it lies on the roll, in millimetres,
// in the plan's order; empty for a panel without an outline.
std::vector<std::vector<PlanePoint>> OutlinesOnRoll(const SailDesign& d, const geometry::ClothPlan& plan);

// How the roll is laid into the picture: band b holds the roll from b * bandLength to
// (b + 1) * bandLength (the last one up to the roll's end), its start at `left`, its edge at the
// cloth width at top + b * pitch, y downwards, all in window units.
struct RollFolding {
  int bands = 0;          // none when the area has no room for the roll
  double bandLength = 0;  // mm of roll in each band, whole metres
  double scale = 0;       // window units per mm, the same along and across the roll
  double left = 0, top = 0;
  double pitch = 0;
};

// The cloth width is never drawn less than this many lines of text high, so that a panel's number
// and arrow fit in it; a roll that then does not fit the area runs below it (the window scrolls).
inline constexpr double kLeastBandLines = 2.8;

// The folding of a roll of rollLength by clothWidth (mm) for an area areaWidth wide and areaHeight
// high (window units): the whole roll at the largest scale, or at the scale of kLeastBandLines when
// that is larger. A bandLength (mm, whole metres) shorter than that folding's enlarges the roll:
// bands of that length across the whole width. textHeight is the height of a line of the labels
// (legendLines of them above the bands, the metre marks under each), textWidth the width of the
// widest metre label.
RollFolding FoldRoll(double rollLength, double clothWidth, double areaWidth, double areaHeight,
                     double textHeight, double textWidth, int legendLines = 1, double bandLength = 0);
// The band lengths the zoom steps through, from the whole roll's (bands of `longest`) down to a
// metre: the next shorter and the next longer (0, the whole roll, past the longest).
double ShorterBand(double bandLength);
double LongerBand(double bandLength, double longest);
// The height the folded roll takes, from the top of the area to below the last band's marks.
double FoldedHeight(const RollFolding& f);

// The band that shows the roll at x mm along it (the first holds the roll's start, the last its
// end and anything beyond).
int BandOf(const RollFolding& f, double x);
// Where the point p on the roll (mm) is drawn when it is shown in band `band`, in window units.
PlanePoint FoldedPoint(const RollFolding& f, double clothWidth, PlanePoint p, int band);

// The folding of the plan for an area of areaWidth x areaHeight window units, in the canvas's text
// (the canvas takes the scale of its window units, in which its text is measured).
RollFolding PlanFolding(const geometry::ClothPlan& plan, int16 language, Canvas& canvas, double areaWidth,
                        double areaHeight, double bandLength = 0);

// Clears the canvas, gives it the scale of its window units and draws the plan folded as f, with
// the legend in the user's language (0 French, else English); outlines are OutlinesOnRoll's. The
// placed panel of index picked (none when out of range) is drawn heavier. A plan without panels
// shows NoPanelsText instead. Refreshes.
void DrawClothPlan(const geometry::ClothPlan& plan, const std::vector<std::vector<PlanePoint>>& outlines,
                   const RollFolding& f, int16 language, Canvas& canvas, int picked = -1);
// The same, folded for the whole canvas.
void DrawClothPlan(const geometry::ClothPlan& plan, const std::vector<std::vector<PlanePoint>>& outlines,
                   int16 language, Canvas& canvas, int picked = -1);

// What the picture says when no panel is laid.
std::string NoPanelsText(int16 language);

}  // namespace korvane::view
