// The mould dialog without its window: the depth boxes, the five scroll bars (greater value at the
// top) and the value labels as plain data, and the dialog's operations on them. The Qt dialog shows
// this form; every rule of the dialog lives here so that it is the same with or without a window.
//
// How the window uses it:
//   activate     MouldActivate (PlaceData and both previews), then the captions
//   deactivate   TakeData, then the dimensions dialog with the focus on its Validation button
//   a bar moved  SetBarPosition with the bar's new value, then show the form again
//   depth box    Enter: the focus to the next box; lost focus: ConfirmMouldDepth
//   load button  LoadMouldCommand
#pragma once

#include <string>

#include "forms/dimensions_form.h"
#include "model/bounded_array.h"
#include "model/sail_design.h"
#include "platform/canvas.h"
#include "platform/file_dialogs.h"
#include "platform/notifier.h"

namespace korvane::forms {

// A vertical scroll bar whose greatest value is at its top end.
struct ScrollBarState {
  int top = 0;     // the value at the top end (the greater)
  int bottom = 0;  // the value at the bottom end
  int position = 0;
};

struct MouldForm {
  MouldForm();

  // Depth boxes: 0 bottom, 1 middle, 2 top. A depth cut to 20 is marked red (BoxMark::TooShort).
  Array1<Box, 0, 2> Depth;
  // Luff factor of the middle (1) and top (2) section, position = factor * 10.
  Array1<ScrollBarState, 1, 2> LuffFactorBar;
  // Leech factor of the middle and top section, position = factor * 500.
  Array1<ScrollBarState, 1, 2> LeechFactorBar;
  // Height of the greatest depth, position = DepthPos.
  ScrollBarState DepthPosBar;

  Array1<std::string, 1, 2> LuffFactorText;   // luff factors, "0.0"
  Array1<std::string, 1, 2> LeechFactorText;  // leech factors times 50, "0.0"
  std::string DepthPosText;                   // DepthPos, "0"
  Array1<std::string, 1, 2> Depth20Text;      // depth at 20 % of the chord, "0.0"
  Array1<std::string, 1, 2> Depth80Text;      // depth at 80 % of the chord, "0.0"
};

// The five bars: the luff and leech factors of the middle and top sections, the depth position.
enum class MouldBar { LuffMiddle, LuffTop, LeechMiddle, LeechTop, DepthPos };

// The three pictures the dialog draws on; a missing one is not drawn.
struct MouldPictures {
  Canvas* middle = nullptr;  // Picture1(1), the section at the height of greatest depth
  Canvas* top = nullptr;     // Picture1(2), the top section
  Canvas* depth = nullptr;   // Picture2, depth against height
};

struct MouldContext {
  SailDesign& d;
  MouldForm& form;
  MouldPictures pictures;
};

ScrollBarState& Bar(MouldForm& form, MouldBar bar);

// Moves a bar (held within its ends); when its position changes, the bar's change handling runs:
// the field, its label and the preview follow. Moving the middle leech bar above the top one pulls
// the top one up with it.
void SetBarPosition(MouldContext& c, MouldBar bar, int position);

// The record into the form: shape factors and depth position held within their bars' ranges and
// put on the bars, DepthRules, the depth boxes.
void PlaceData(MouldContext& c);
// The form into the record: the factors and depth position from the bars, the depths from the
// boxes (integer part of the absolute value), DepthRules.
void TakeData(MouldContext& c);

void DrawSectionPreviews(MouldContext& c);
void DrawDepthPreview(MouldContext& c);

// Showing the dialog: PlaceData and both previews.
void MouldActivate(MouldContext& c);

// The depth box i confirmed: its text's decimal comma made a point, the depth its integer part,
// cut to 20 with a red mark, DepthRules, the box shows the depth, the previews follow.
void ConfirmMouldDepth(MouldContext& c, int i);

// The ChargerFile button: an open dialog for ".kv3" files, the mould of the chosen file loaded
// into the record and the form. Another type is refused with a message; a cancel shows nothing.
// True when a mould was read.
bool LoadMouldCommand(MouldContext& c, FileDialogs& dialogs, Notifier& notifier);

}  // namespace korvane::forms
