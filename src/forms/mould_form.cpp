// The mould dialog's rules on its form: bars, boxes, labels and the load command.
#include "forms/mould_form.h"

#include <cmath>

#include "forms/dimension_rules.h"
#include "model/design_import.h"
#include "model/vb_numerics.h"
#include "platform/failure_text.h"
#include "view/mould_previews.h"

namespace korvane::forms {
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
  c.d.LuffShape(i) = c.form.LuffFactorBar(i).position / kLuffScale;
  c.form.LuffFactorText(i) = FormatPattern(c.d.LuffShape(i), "0.0");
  DrawSectionPreviews(c);
}

void LeechBarChanged(MouldContext& c, int i) {
  // The top leech factor is never smaller than the middle one.
  if (c.form.LeechFactorBar(2).position < c.form.LeechFactorBar(1).position) {
    SetBarPosition(c, MouldBar::LeechTop, c.form.LeechFactorBar(1).position);
  }
  c.d.LeechShape(i) = c.form.LeechFactorBar(i).position / kLeechScale;
  c.form.LeechFactorText(i) = FormatPattern(c.d.LeechShape(i) * 50, "0.0");
  DrawSectionPreviews(c);
}

void DepthBarChanged(MouldContext& c) {
  c.d.DepthPos = c.form.DepthPosBar.position;
  c.form.DepthPosText = FormatPattern(c.d.DepthPos, "0");
  DrawDepthPreview(c);
}

}  // namespace

MouldForm::MouldForm() {
  // The bars' ends, and where they stand when the dialog is loaded.
  LuffFactorBar(1) = MakeBar(80, 5, 10);
  LuffFactorBar(2) = MakeBar(80, 10, 10);
  LeechFactorBar(1) = MakeBar(80, 10, 10);
  LeechFactorBar(2) = MakeBar(80, 20, 20);
  DepthPosBar = MakeBar(8, 2, 3);
}

ScrollBarState& Bar(MouldForm& form, MouldBar bar) {
  switch (bar) {
    case MouldBar::LuffMiddle:
      return form.LuffFactorBar(1);
    case MouldBar::LuffTop:
      return form.LuffFactorBar(2);
    case MouldBar::LeechMiddle:
      return form.LeechFactorBar(1);
    case MouldBar::LeechTop:
      return form.LeechFactorBar(2);
    case MouldBar::DepthPos:
      break;
  }
  return form.DepthPosBar;
}

void SetBarPosition(MouldContext& c, MouldBar bar, int position) {
  ScrollBarState& b = Bar(c.form, bar);
  if (position > b.top) position = b.top;
  if (position < b.bottom) position = b.bottom;
  if (position == b.position) return;
  b.position = position;
  switch (bar) {
    case MouldBar::LuffMiddle:
      LuffBarChanged(c, 1);
      break;
    case MouldBar::LuffTop:
      LuffBarChanged(c, 2);
      break;
    case MouldBar::LeechMiddle:
      LeechBarChanged(c, 1);
      break;
    case MouldBar::LeechTop:
      LeechBarChanged(c, 2);
      break;
    case MouldBar::DepthPos:
      DepthBarChanged(c);
      break;
  }
}

void PlaceData(MouldContext& c) {
  SailDesign& d = c.d;
  MouldForm& f = c.form;
  // The bars' own ends are the limits of the factors.
  for (int i = 1; i <= 2; ++i) {
    d.LuffShape(i) = HoldWithin(d.LuffShape(i), f.LuffFactorBar(i).bottom / kLuffScale,
                                f.LuffFactorBar(i).top / kLuffScale);
    SetBarPosition(c, i == 1 ? MouldBar::LuffMiddle : MouldBar::LuffTop,
                   Position(d.LuffShape(i) * kLuffScale));
  }
  for (int i = 1; i <= 2; ++i) {
    d.LeechShape(i) = HoldWithin(d.LeechShape(i), f.LeechFactorBar(i).bottom / kLeechScale,
                                 f.LeechFactorBar(i).top / kLeechScale);
    SetBarPosition(c, i == 1 ? MouldBar::LeechMiddle : MouldBar::LeechTop,
                   Position(d.LeechShape(i) * kLeechScale));
  }
  d.DepthPos = HoldWithin(d.DepthPos, f.DepthPosBar.bottom, f.DepthPosBar.top);
  SetBarPosition(c, MouldBar::DepthPos, Position(d.DepthPos));
  DepthRules(d);
  for (int i = 0; i <= 2; ++i) f.Depth(i).text = NumberText(d.Depth(i));
}

void TakeData(MouldContext& c) {
  SailDesign& d = c.d;
  MouldForm& f = c.form;
  for (int i = 1; i <= 2; ++i) {
    d.LuffShape(i) = f.LuffFactorBar(i).position / kLuffScale;
    d.LeechShape(i) = f.LeechFactorBar(i).position / kLeechScale;
  }
  for (int i = 0; i <= 2; ++i) d.Depth(i) = BoxDepth(f.Depth(i));
  d.DepthPos = f.DepthPosBar.position;
  DepthRules(d);
}

void DrawSectionPreviews(MouldContext& c) {
  if (c.pictures.middle && c.pictures.top) {
    view::DrawSectionPreviews(c.d, *c.pictures.middle, *c.pictures.top, c.form.Depth20Text,
                              c.form.Depth80Text);
  } else {
    // Without the pictures the labels still give the depths at 20 % and 80 %.
    for (int i = 1; i <= 2; ++i) {
      c.form.Depth20Text(i) = FormatPattern(view::SectionDepthPercent(c.d, i, 0.2), "0.0");
      c.form.Depth80Text(i) = FormatPattern(view::SectionDepthPercent(c.d, i, 0.8), "0.0");
    }
  }
}

void DrawDepthPreview(MouldContext& c) {
  if (c.pictures.depth) view::DrawDepthPreview(c.d, *c.pictures.depth);
}

void MouldActivate(MouldContext& c) {
  PlaceData(c);
  DrawSectionPreviews(c);
  DrawDepthPreview(c);
}

void ConfirmMouldDepth(MouldContext& c, int i) {
  Box& box = c.form.Depth(i);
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
    PlaceData(c);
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

}  // namespace korvane::forms
