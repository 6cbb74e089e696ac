// The developed panels drawn beside the sail in the drawing window: each flat panel turned to the
// angle of its seam and moved next to the sail, so the panels read as an exploded view.
#pragma once

#include "model/sail_design.h"
#include "platform/canvas.h"

namespace korvane::geometry {

// Panel k of the cross cut and the twist-foot cut, stacked upwards from the leech end; the vertical
// cut is handed to DessinDevelop2; a gore of the radial cut is drawn where it lies in the sail,
// beside it. A k outside the developed panels draws nothing.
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
// Gore k of the radial cut: turned from the chord it was developed on (its upper line for the first
// gore of a section, its lower line for every other) onto that line's chord in the sail, its corner
// at the sail's corner, the whole moved by the development origin; and moved a little away from the
// sail's middle, each gore by its own middle's distance from it, so that neighbours stand apart.
PanelPlacement RadialCutPanelPlacement(const SailDesign& d, int k);

}  // namespace korvane::geometry
