// The rules applied to the entered dimensions, and the derived values of the sail.
#pragma once

#include "forms/dimensions_form.h"
#include "model/sail_design.h"
#include "platform/notifier.h"

namespace korvane::forms {

enum class Edge { Luff, Leech, Foot, Gaff };
// The radial cut's two centre values.
enum class RadialCentre { Height, Chord };

// The cut option buttons: cross cut, twist foot, vertical, radial.
inline constexpr int kCutCount = 4;
inline constexpr int kRadialCutIndex = 3;

// Everything a rule works on: the record, the dialog's boxes and the user channel.
struct RuleContext {
  SailDesign& d;
  DimensionsForm& form;
  Notifier& notifier;
};

void ConfirmSailName(RuleContext& c);
void ConfirmLuff(RuleContext& c);
void ConfirmFoot(RuleContext& c);
void ConfirmDiagonal(RuleContext& c);
void ConfirmGaff(RuleContext& c);
void ConfirmGaffAngle(RuleContext& c);
void ConfirmRound(RuleContext& c, Edge edge);
void ConfirmRoundPos(RuleContext& c, Edge edge);  // luff or leech
void ConfirmDepth(RuleContext& c, int i);
// A centre value in whole per cents, held from 10 to 90 (marked when held); nothing recomputed.
void ConfirmRadialCentre(RuleContext& c, RadialCentre which);
void DepthRules(SailDesign& d);
void DeriveSail(RuleContext& c);
void RoundLimits(RuleContext& c);
void ClothLimits(SailDesign& d);

// The dialog's activation, right after FillDimensionsDialog: every box's rule on the values the
// record brought (a design file, the last layout), so that none reaches the layout beyond the
// limits the boxes hold, and every box shows the value the record then holds.
void ActivationRules(RuleContext& c);

// Every box back to its normal mark: another design is in the record.
void ClearMarks(DimensionsForm& form);
// Whether a rule marked any box (yellow or red).
bool AnyMark(const DimensionsForm& form);

// The dialog's fill and read operations, on the form.
void FillDimensionsDialog(SailDesign& d, DimensionsForm& form);
void ReadDimensionsDialog(SailDesign& d, const DimensionsForm& form);
// Selecting cut option button i (its click event): CutIndex and CutType; an i that names no button
// changes nothing.
void SelectCut(SailDesign& d, DimensionsForm& form, int i);

}  // namespace korvane::forms
