// Zooming the drawing window's picture with the wheel and the View menu, and keeping the zoom and
// position through the fits that activations and redraws make.
//
// A fit puts the whole sail in the area (FitView); the user's zoom and shift are kept apart from it
// as a KeptView relative to the fitted picture and put back after every fit (ApplyKeptView), so an
// activation shows what the user left. Fit, and a resize of the area, forget them.
//
// How the window uses it:
//   wheel        ZoomAt(d, canvas, view, WheelFactor(steps), x, y), x and y the cursor (display units)
//   zoom in/out  ZoomAtSailMiddle(d, canvas, view, kZoomStep) or (1 / kZoomStep)
//   fit, resize  FitToArea(d, canvas, view)
//   mouse up     after OnMouseUp: KeepView(d, canvas, view), the drag's pan or zoom kept
#pragma once

#include "model/sail_design.h"
#include "platform/canvas.h"
#include "view/drawing_view.h"

namespace korvane::view {

// One zoom key, or one notch of the wheel.
inline constexpr double kZoomStep = 1.25;
// The picture is never made smaller than this part of the fitted one.
inline constexpr double kLeastZoom = 0.125;

// The zoom of `steps` wheel notches (positive: in, towards the user's finger turning away).
double WheelFactor(double steps);

// The view as it is now put back on the picture just fitted: origin and scale turned by kept.
// A result that is not finite leaves the view as fitted.
void ApplyKeptView(SailDesign& d, const KeptView& kept);
// What the user did to the picture, measured from the fit the canvas's area gives now, into
// view.Kept; when the area has no fit the kept view stays as it was.
void KeepView(const SailDesign& d, const Canvas& canvas, DrawingView& view);

// Zooms by factor about display point (x, y), which stays where it is on the area, within the
// limits of the box zoom (the sail's diagonal at most 264000 display units) and kLeastZoom; keeps
// the result. False when nothing changed (at a limit, or a factor that is not a finite positive).
bool ZoomAbout(SailDesign& d, const Canvas& canvas, DrawingView& view, double factor, double x, double y);
// ZoomAbout, then the picture redrawn (CommonRedraw) when it changed.
void ZoomAt(SailDesign& d, Canvas& canvas, DrawingView& view, double factor, double x, double y);
// The display position of the middle of the sail, (ClewX / 2, LuffLength / 2) of the raked sail:
// the point the seam view turns about, so it is the same in the flat drawing and every seam view.
PlanePoint SailMiddle(const SailDesign& d);
// ZoomAt about the middle of the sail, which stays in sight (the middle of the area is between the
// sail and the room kept for the developed panels); about the middle of the area when the sail
// has no finite middle.
void ZoomAtSailMiddle(SailDesign& d, Canvas& canvas, DrawingView& view, double factor);
// Forgets the kept view, fits and redraws the current picture (developed panels included).
void FitToArea(SailDesign& d, Canvas& canvas, DrawingView& view);

}  // namespace korvane::view
