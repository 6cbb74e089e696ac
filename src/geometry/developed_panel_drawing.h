// The developed panels drawn beside the sail in the drawing window: each flat panel turned to the
// angle of its seam and moved next to the sail, so the panels read as an exploded view.
#pragma once

#include "model/sail_design.h"
#include "platform/canvas.h"

namespace korvane::geometry {

// Panel k of the cross cut and the twist-foot cut, stacked upwards from the leech end; the vertical
// cut is handed to DessinDevelop2. A k outside the developed panels draws nothing.
void DrawDevelopedPanel(const SailDesign& d, Canvas& canvas, int k, Colour colour);
// Panel k of the vertical cut, set side by side from the foot end.
void DessinDevelop2(const SailDesign& d, Canvas& canvas, int k, Colour colour);

// Where and how a panel is drawn: model point (x, y) of the developed panel, turned by angle about
// (cx, cy), is drawn at (ViewOriginX + ViewScale (x + ox), ViewOriginY + ViewScale (y + oy)).
struct PanelPlacement {
  double ox, oy;  // mm
  double cx, cy;  // centre of the turn, developed mm
  double angle;   // radians
};
PanelPlacement CrossCutPanelPlacement(const SailDesign& d, int k);
PanelPlacement VerticalCutPanelPlacement(const SailDesign& d, int k);

}  // namespace korvane::geometry
