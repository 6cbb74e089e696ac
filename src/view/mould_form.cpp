// The mould dialog's rules on its form: bars, boxes, labels and the load command.
#include "view/mould_form.h"

#include <cmath>

#include "model/design_import.h"
#include "model/dimension_rules.h"
#include "model/vb_numerics.h"
#include "platform/failure_text.h"
#include "view/mould_previews.h"

namespace korvane::view {
namespace {

constexpr double kLuffScale = 10;    // bar position per unit of the luff factor
constexpr double kLeechScale = 500;  // bar position per unit of the leech factor
constexpr double kDepthLimit = 20;   // greatest depth of a section, per cent of the chord

ScrollBarState MakeBar(int top, int bottom, int position) {
  return {top, bottom, position};
}

// v held within lo..hi; a value that is not a number goes to lo.
double HoldWithin(double v, double lo, double hi) {
  if (!(v >= lo)) return lo;
  return v > hi ? hi : v;
}

int Position(double v) {
  return static_cast<int>(RoundHalfEven(v));
}

// The depth a box holds: integer part of the absolute leading-number value.
double BoxDepth(const Box& box) {
  return Int(std::fabs(LeadingNumberValue(box.text)));
}

void LuffBarChanged(MouldContext& c, int i) {
  c.d.LuffShape(i) = c.form.VScroll1(i).position / kLuffScale;
  c.form.Label11(i) = FormatPattern(c.d.LuffShape(i), "0.0");
  DrawSectionPreviews(c);
}

void LeechBarChanged(MouldContext& c, int i) {
  // The top leech factor is never smaller than the middle one.
  if (c.form.VScroll2(2).position < c.form.VScroll2(1).position) {
    SetBarPosition(c, MouldBar::VScroll2_2, c.form.VScroll2(1).position);
  }
  c.d.LeechShape(i) = c.form.VScroll2(i).position / kLeechScale;
  c.form.Label14(i) = FormatPattern(c.d.LeechShape(i) * 50, "0.0");
  DrawSectionPreviews(c);
}

void DepthBarChanged(MouldContext& c) {
  c.d.DepthPos = c.form.VScroll3.position;
  c.form.Label13 = FormatPattern(c.d.DepthPos, "0");
  DrawDepthPreview(c);
}

}  // namespace

MouldForm::MouldForm() {
  // The bars' ends, and where they stand when the dialog is loaded.
  VScroll1(1) = MakeBar(80, 5, 10);
  VScroll1(2) = MakeBar(80, 10, 10);
  VScroll2(1) = MakeBar(80, 10, 10);
  VScroll2(2) = MakeBar(80, 20, 20);
  VScroll3 = MakeBar(8, 2, 3);
}

ScrollBarState& Bar(MouldForm& form, MouldBar bar) {
  switch (bar) {
    case MouldBar::VScroll1_1:
      return form.VScroll1(1);
    case MouldBar::VScroll1_2:
      return form.VScroll1(2);
    case MouldBar::VScroll2_1:
      return form.VScroll2(1);
    case MouldBar::VScroll2_2:
      return form.VScroll2(2);
    case MouldBar::VScroll3:
      break;
  }
  return form.VScroll3;
}

void SetBarPosition(MouldContext& c, MouldBar bar, int position) {
  ScrollBarState& b = Bar(c.form, bar);
  if (position > b.top) position = b.top;
  if (position < b.bottom) position = b.bottom;
  if (position == b.position) return;
  b.position = position;
  switch (bar) {
    case MouldBar::VScroll1_1:
      LuffBarChanged(c, 1);
      break;
    case MouldBar::VScroll1_2:
      LuffBarChanged(c, 2);
      break;
    case MouldBar::VScroll2_1:
      LeechBarChanged(c, 1);
      break;
    case MouldBar::VScroll2_2:
      LeechBarChanged(c, 2);
      break;
    case MouldBar::VScroll3:
      DepthBarChanged(c);
      break;
  }
}

void placeData(MouldContext& c) {
  SailDesign& d = c.d;
  MouldForm& f = c.form;
  // The bars' own ends are the limits of the factors.
  for (int i = 1; i <= 2; ++i) {
    d.LuffShape(i) =
        HoldWithin(d.LuffShape(i), f.VScroll1(i).bottom / kLuffScale, f.VScroll1(i).top / kLuffScale);
    SetBarPosition(c, i == 1 ? MouldBar::VScroll1_1 : MouldBar::VScroll1_2,
                   Position(d.LuffShape(i) * kLuffScale));
  }
  for (int i = 1; i <= 2; ++i) {
    d.LeechShape(i) =
        HoldWithin(d.LeechShape(i), f.VScroll2(i).bottom / kLeechScale, f.VScroll2(i).top / kLeechScale);
    SetBarPosition(c, i == 1 ? MouldBar::VScroll2_1 : MouldBar::VScroll2_2,
                   Position(d.LeechShape(i) * kLeechScale));
  }
  d.DepthPos = HoldWithin(d.DepthPos, f.VScroll3.bottom, f.VScroll3.top);
  SetBarPosition(c, MouldBar::VScroll3, Position(d.DepthPos));
  DepthRules(d);
  for (int i = 0; i <= 2; ++i) f.Text2(i).text = NumberText(d.Depth(i));
}

void takeData(MouldContext& c) {
  SailDesign& d = c.d;
  MouldForm& f = c.form;
  for (int i = 1; i <= 2; ++i) {
    d.LuffShape(i) = f.VScroll1(i).position / kLuffScale;
    d.LeechShape(i) = f.VScroll2(i).position / kLeechScale;
  }
  for (int i = 0; i <= 2; ++i) d.Depth(i) = BoxDepth(f.Text2(i));
  d.DepthPos = f.VScroll3.position;
  DepthRules(d);
}

void DrawSectionPreviews(MouldContext& c) {
  if (c.pictures.middle && c.pictures.top) {
    view::DrawSectionPreviews(c.d, *c.pictures.middle, *c.pictures.top, c.form.Label15, c.form.Label16);
  } else {
    // Without the pictures the labels still give the depths at 20 % and 80 %.
    for (int i = 1; i <= 2; ++i) {
      c.form.Label15(i) = FormatPattern(SectionDepthPercent(c.d, i, 0.2), "0.0");
      c.form.Label16(i) = FormatPattern(SectionDepthPercent(c.d, i, 0.8), "0.0");
    }
  }
}

void DrawDepthPreview(MouldContext& c) {
  if (c.pictures.depth) view::DrawDepthPreview(c.d, *c.pictures.depth);
}

void MouldActivate(MouldContext& c) {
  placeData(c);
  DrawSectionPreviews(c);
  DrawDepthPreview(c);
}

void ConfirmMouldDepth(MouldContext& c, int i) {
  Box& box = c.form.Text2(i);
  NormalizeDecimal(box.text);
  double depth = BoxDepth(box);
  if (depth > kDepthLimit) {
    depth = kDepthLimit;
    box.mark = BoxMark::TooShort;  // the red mark
  } else {
    box.mark = BoxMark::Normal;
  }
  c.d.Depth(i) = depth;
  DepthRules(c.d);
  // The other two boxes keep their texts until the dialog is shown again.
  box.text = NumberText(c.d.Depth(i));
  DrawSectionPreviews(c);
  DrawDepthPreview(c);
}

bool LoadMouldCommand(MouldContext& c, FileDialogs& dialogs, Notifier& notifier) {
  const std::string failureTitle = std::string(kProgramTitle) + kMouldLoadTitle;
  try {
    const std::optional<FileChoice> choice =
        dialogs.Open({"Korvane2000(.kv3)|*.kv3", c.d.SailName + ".kv3", ""});
    if (!choice) return false;
    if (!IsKv3Title(choice->title)) {
      notifier.MessageBox(kNotImportableMessage, std::string(kProgramTitle) + kMouldOpenTitle);
      return false;
    }
    const bool read = ReadMouldFile(c.d, choice->path, notifier);
    placeData(c);
    // The boxes and the previews show what was loaded even where no bar moved (new depths).
    DrawSectionPreviews(c);
    DrawDepthPreview(c);
    return read;
  } catch (...) {
    const std::string text = CurrentFailureText();
    try {
      notifier.MessageBox(text, failureTitle);
    } catch (...) {
    }
    return false;
  }
}

}  // namespace korvane::view
