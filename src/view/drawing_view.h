// The picture of the drawing window without the window: its state (viewing angles, scroll-bar
// positions, mouse drag) and the handlers the window calls from its events. Everything draws on a
// Canvas, so the desktop window and the tests run exactly the same code.
//
// How the window uses it:
//   load      view = DrawingView{} (both bars at 0)
//   resize    ApplyResizeScale(canvas)
//   activate  OnActivate(d, canvas, view)
//   HScroll1  OnHScrollChange(d, canvas, view, pos), then put the thumbs at view.HScroll1 and
//             view.VScroll1 WITHOUT running their change handling (block their signals)
//   VScroll1  OnVScrollChange(...), the same
//   mouse     OnMouseDown/Move/Up(d, canvas, view, button, x, y), x and y in display units
//             (AreaToDisplay turns a position inside the area into them); button 1 left, 2 right
//             (on a move: the held buttons, 1 left alone, 2 right alone)
//   buttons   Clean (then sync the thumbs as above), Legende1, Developing
#pragma once

#include "model/plane_point.h"
#include "model/sail_design.h"
#include "platform/canvas.h"

namespace korvane::view {

inline constexpr int kScrollMin = -157;
inline constexpr int kScrollMax = 157;

// Colour of the developed panels, a dark red-brown.
inline constexpr Colour kDevelopedPanelColour = Rgb(95, 5, 0);

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

// The zoom and shift the user put on the fitted picture (wheel, zoom keys, a drag in the seam view),
// kept when the picture is fitted again: a display position p of the fitted picture shows at
// Offset + Zoom * p. The identity leaves every fit as it is.
struct KeptView {
  double Zoom = 1;
  double OffsetX = 0, OffsetY = 0;
  bool IsIdentity() const { return Zoom == 1 && OffsetX == 0 && OffsetY == 0; }
};

// Members of the drawing window that only the picture uses.
struct DrawingView {
  // Radians, the last value taken from each scroll bar.
  double Azimuth = 0;
  double Elevation = 0;
  // Mouse drag points, display units.
  double DragStartX = 0, DragStartY = 0;
  double DragCurX = 0, DragCurY = 0;
  double DragPrevX = 0, DragPrevY = 0;
  // Thumb positions of the two scroll bars, kScrollMin..kScrollMax; a position p is p/100 rad.
  int HScroll1 = 0;
  int VScroll1 = 0;
  // Put back on the view after every fit (view_zoom.h).
  KeptView Kept;
  // The panel numbers and main lengths on the flat sail (the drawing window's View item); off as
  // loaded.
  bool ShowMeasures = false;
};

// ---- The drawing area's coordinate system ----

// User scale of an area W x H window units: 5 % margin on every side, y upwards.
struct UserScale {
  double left, top, right, bottom;
};
UserScale ResizeScale(double width, double height);
// Gives the canvas the scale of its current size. An area without width or height (window smaller
// than its layout) keeps its previous scale; returns whether the scale was set.
bool ApplyResizeScale(Canvas& canvas);
// Display position of a point given in window units from the top-left corner of the area.
PlanePoint AreaToDisplay(double areaWidth, double areaHeight, double xw, double yw);

// ---- Projection ----

// Fits the sail and room for the developed panels to an area of the given size (window units);
// also sets DevelopOriginX and DevelopOriginY. When a span or the area is empty (the scale would be
// undefined) nothing is changed, outputs and record alike, and false is returned.
bool FitView(SailDesign& d, double areaWidth, double areaHeight, double& originX, double& originY,
             double& scale);
// The usual call: into ViewOriginX, ViewOriginY, ViewScale, for the canvas's size.
bool FitView(SailDesign& d, const Canvas& canvas);
// What FitView would give, without changing anything.
struct FittedView {
  double originX = 0, originY = 0, scale = 0;
  double developX = 0, developY = 0;  // DevelopOriginX, DevelopOriginY
};
bool FitFor(const SailDesign& d, double areaWidth, double areaHeight, FittedView& fit);

// Flat mapping: model point (mm, design plane) turned by the luff rake, to display units.
PlanePoint FlatMap(const SailDesign& d, double x, double y);
// Projection of grid point (i, j) in the view turned by azimuth and elevation (radians).
PlanePoint SeamViewPoint(const SailDesign& d, int i, int j, double azimuth, double elevation);

// Seam line i in the turned view, with the angle caption above the picture; closed at its ends by
// the line below it in its panel, when it is a panel's upper line.
void DrawSeamLine(const SailDesign& d, Canvas& canvas, const DrawingView& view, int i, double azimuth,
                  double elevation);
// DrawSeamLine for every line 0..PanelCount; in the radial cut for every line of a gore.
void DrawSeamLines(const SailDesign& d, Canvas& canvas, const DrawingView& view, double azimuth,
                   double elevation);

// ---- Contents ----

// Sail-plane vertices k = 0..20 of a rounded edge, before the rake turn and the view mapping (the
// patches dialog draws the same edges in sail-plane millimetres).
enum class OutlineEdge { Luff, Gaff, Leech, Foot };
struct EdgeVertex {
  double x, y;
};
struct EdgeVertices {
  EdgeVertex first;  // the edge's first corner, where its polyline starts
  EdgeVertex v[21];  // t = k/20
};
EdgeVertices OutlineEdgeVertices(const SailDesign& d, OutlineEdge edge);

// The flat outline with rounded edges and the dashed diagonal; does not clear.
void DrawOutline(const SailDesign& d, Canvas& canvas);
// Names of the edges and corners in the user's language.
void DrawLabels(const SailDesign& d, Canvas& canvas);
// Clears and redraws: mode 0 fitted flat drawing (with the kept zoom) with labels, 1 seam view at the bars'
// angles, anything else nothing; then refreshes.
void RedrawView(SailDesign& d, Canvas& canvas, const DrawingView& view, int16 mode);

// ---- Handlers ----

void OnHScrollChange(SailDesign& d, Canvas& canvas, DrawingView& view, int pos);
void OnVScrollChange(SailDesign& d, Canvas& canvas, DrawingView& view, int pos);
void OnMouseDown(SailDesign& d, Canvas& canvas, DrawingView& view, int button, double x, double y);
void OnMouseMove(SailDesign& d, Canvas& canvas, DrawingView& view, int button, double x, double y);
void OnMouseUp(SailDesign& d, Canvas& canvas, DrawingView& view, int button, double x, double y);
// After a zoom or pan: the picture of the current mode, the seam lines, the developed panels.
void CommonRedraw(SailDesign& d, Canvas& canvas, const DrawingView& view);

// Redraw button: fitted seam view from the front (ViewMode 1, both bars to 0).
void Clean(SailDesign& d, Canvas& canvas, DrawingView& view);
// Labels button: the flat drawing with labels; ViewMode is kept.
void Legende1(SailDesign& d, Canvas& canvas, const DrawingView& view);
// Develop button: the developed panels beside the current picture.
void Developing(SailDesign& d, Canvas& canvas);
// Activation of the window: refit, put the kept zoom back, redraw in the current mode (captions are
// the window's).
void OnActivate(SailDesign& d, Canvas& canvas, const DrawingView& view);

}  // namespace korvane::view
