// What the drawing window can show over the flat sail: the panel numbers, each panel's width and
// the lengths of the edges and the diagonal; and the picture of a sail whose layout did not come
// off while the user works in the dimensions dialog.
#pragma once

#include "model/sail_design.h"
#include "platform/canvas.h"
#include "view/drawing_view.h"

namespace korvane::view {

// Colours of the measures: numbers, widths, lengths; and the seams drawn for them in the flat view.
inline constexpr Colour kPanelNumberColour = Rgb(0, 0, 160);
inline constexpr Colour kPanelWidthColour = Rgb(90, 90, 90);
inline constexpr Colour kLengthColour = Rgb(0, 110, 0);
inline constexpr Colour kFlatSeamColour = Rgb(170, 170, 230);
inline constexpr Colour kNoteColour = Rgb(200, 0, 0);

// Where panel k's number goes, in model millimetres (design plane, before the rake turn): halfway
// between the middles of its two seam lines; for a radial gore, between its lines' points two
// thirds of the way from its corner.
PlanePoint PanelNumberPoint(const SailDesign& d, int k);

// The text of the measures, in the user's language.
std::string PanelNumberText(int k);                      // k + 1
std::string PanelWidthText(const SailDesign& d, int k);  // "912 mm": its cutting width
enum class MainLength { Luff, Leech, Foot, Diagonal, Gaff };
std::string MainLengthText(const SailDesign& d, MainLength which);  // "Luff 4550 mm"

// The numbers and widths of panels 0 .. PanelCount - 1 (each centred on its number point) and the
// main lengths, flat-mapped; with seams, the seam lines too, flat (the flat outline shows none).
// Does not clear.
void DrawMeasures(const SailDesign& d, Canvas& canvas, bool withSeams);

// Whether the measures go on the picture of this mode: the flat drawing, and the seam view seen
// from the front, which is flat too.
bool MeasuresShown(const DrawingView& view, int16 mode);

// Why a layout made while the user works in the dimensions dialog gave no sail.
enum class LayoutNote { TooManyPanels, NoPanel, NoCut };
// The picture then: the fitted flat outline with its labels (and lengths, when the measures are
// on), and a note saying the sail is not laid out and that leaving the dialog says why; no panel
// of the last good layout, no grid. Clears first, refreshes after.
void DrawSailNotLaidOut(SailDesign& d, Canvas& canvas, const DrawingView& view, LayoutNote note);
std::string LayoutNoteText(const SailDesign& d, LayoutNote note);

}  // namespace korvane::view
