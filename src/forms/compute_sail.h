// ComputeSail, what leaving the dimensions dialog does: the derivation over the boxes, then the
// layout of the chosen cut, and the cloth box corrected when the layout runs out of lines.
#pragma once

#include <optional>

#include "forms/dimensions_form.h"
#include "model/sail_design.h"
#include "platform/notifier.h"

namespace korvane::forms {

// The cloth width put back after too many panels.
struct ClothWidthSuggestion {
  int16 failedWidth = 0;   // the width the layout ran out of lines with
  int16 largestWidth = 0;  // the widest cloth the rules allow for this sail
  // The first width tried, from just above failedWidth up to largestWidth, with which leaving the
  // dialog again lays the sail out; none when no width up to largestWidth does.
  std::optional<int16> width;
};

// The message of a radial layout that finds no sections (the clew as high as the throat or the
// peak).
inline constexpr const char* kNoRadialSections =
    " No radial sections\n The clew must be lower than the throat and the peak \n"
    "Le point d'\xC3\xA9"
    "coute doit \xC3\xAAtre plus bas que la gorge et le pic";

// How the layout of ComputeSail or LayOutCut ended.
struct LayoutOutcome {
  bool cutChosen = false;           // CutIndex named a cut, and its layout ran
  int overflowIndex = 0;            // the seam index that ran past the grid (too many panels), 0 when none
  ClothWidthSuggestion suggestion;  // after too many panels
  // A cut was chosen but no panel came of it: too many panels, or no panel at all.
  bool failed = false;
};

// DeriveSail, then the layout chosen by CutIndex (0, 1 cross cut; 2 vertical; 3 radial; other none), the
// busy pointer turning pass by pass. Showing the drawing window is left to the caller.
LayoutOutcome ComputeSail(SailDesign& d, DimensionsForm& form, Notifier& notifier);

// The layout the drawing follows while the user works in the dimensions dialog: ComputeSail with
// no message, no pointer and no cloth width put back. A layout that runs out of lines leaves no
// panel (the grid is only partly built), and the cloth box as the user left it: the message and
// the wider width come when the dialog is left, from ComputeSail.
LayoutOutcome ComputeSailQuietly(SailDesign& d, DimensionsForm& form);

// The layout chosen by CutIndex on the sail as derived, the busy pointer turning pass by pass; a
// layout that runs out of lines ends in TooManyPanels.
LayoutOutcome LayOutCut(SailDesign& d, DimensionsForm& form, Notifier& notifier);

// A layout that ran out of lines at seam index `index`: a wider cloth width with which the sail
// lays out (yellow in its box; the width that failed when none up to the rules' largest does), the
// normal pointer, the message, and no panels.
ClothWidthSuggestion TooManyPanels(SailDesign& d, DimensionsForm& form, Notifier& notifier, int index);

// The search of TooManyPanels, on a scratch copy of the record: widths from the one in d (which
// ran out of lines) up, each 5 % wider than the one before (at least 1 mm), to the largest the
// rules allow, each tried as the user goes on after the message: the dialog shown again with it in
// the cloth box, and left (the layout of CutIndex). d is left as it is; the busy pointer turns.
ClothWidthSuggestion SuggestClothWidth(const SailDesign& d, Notifier& notifier);

}  // namespace korvane::forms
