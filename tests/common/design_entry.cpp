// Entering a design as a user does: the dimensions dialog's boxes, the mould bars and the patches
// dialog; or a design file opened and the dimensions dialog shown and left.
#include <istream>
#include <string>

#include "common/design_checks.h"
#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "forms/dimensions_form.h"
#include "forms/patches_form.h"
#include "model/design_file.h"
#include "model/design_import.h"
#include "model/sail_design.h"

namespace korvane::checks {

using namespace korvane::forms;

// Fills a design the way the dialogs do, with every call sharing the same design, form and
// notifier. EnterDesign writes a text into its box and, where a confirm rule exists, runs it
// before the next box, so later rules see what earlier ones left behind. OpenAndCompute takes a
// stream in place of typed boxes. Both set the defaults first, then fill the dialog, run the
// activation rules and finish with ComputeSail. EnterPatches works on a design that already
// exists.
void EnterDesign(SailDesign& d, DimensionsForm& form, Notifier& notifier, const DesignInput& in) {
  d.Language = static_cast<int16>(in.language);
  NewSailDefaults(d);
  d.ViewMode = 1;
  FillDimensionsDialog(d, form);
  RuleContext c{d, form, notifier};
  ActivationRules(c);

  form.SailName.text = in.sailName;
  ConfirmSailName(c);
  form.Luff.text = in.luff;
  ConfirmLuff(c);
  form.Foot.text = in.foot;
  ConfirmFoot(c);
  form.Diag.text = in.diag;
  ConfirmDiagonal(c);
  form.Gaff.text = in.gaff;
  ConfirmGaff(c);
  form.GaffAngle.text = in.gaffAngle;
  ConfirmGaffAngle(c);
  form.LuffRake.text = in.rake;  // rake and twist are taken by the next derivation
  form.Twist.text = in.twist;
  form.LuffRond.text = in.luffRound;
  ConfirmRound(c, Edge::Luff);
  form.LeechRond.text = in.leechRound;
  ConfirmRound(c, Edge::Leech);
  form.FootRond.text = in.footRound;
  ConfirmRound(c, Edge::Foot);
  form.GaffRond.text = in.gaffRound;
  ConfirmRound(c, Edge::Gaff);
  form.LuffRondPos.text = in.luffRoundPos;
  ConfirmRoundPos(c, Edge::Luff);
  form.LeechRondPos.text = in.leechRoundPos;
  ConfirmRoundPos(c, Edge::Leech);
  for (int i = 0; i <= 2; ++i) {
    form.SDepth(i).text = in.depth[i];
    ConfirmDepth(c, i);
  }
  form.ClothWidth.text = in.cloth;
  form.SeamWidth.text = in.seam;
  SelectCut(d, form, in.cut);
  // The mould dialog's bars.
  d.LuffShape(1) = in.luffShape1;
  d.LuffShape(2) = in.luffShape2;
  d.LeechShape(1) = in.leechShape1;
  d.LeechShape(2) = in.leechShape2;
  d.DepthPos = in.depthPos;
  // Types once more into one of the first three boxes after everything else is in; lastBox 2 picks
  // boxes[1] and rules[1], the foot. A value outside 1 to 3 skips this step.
  if (in.lastBox >= 1 && in.lastBox <= 3) {
    Box DimensionsForm::*const boxes[] = {&DimensionsForm::Luff, &DimensionsForm::Foot,
                                          &DimensionsForm::Diag};
    void (*const rules[])(RuleContext&) = {ConfirmLuff, ConfirmFoot, ConfirmDiagonal};
    (form.*boxes[in.lastBox - 1]).text = in.lastText;
    rules[in.lastBox - 1](c);
  }

  forms::ComputeSail(d, form, notifier);
  // With no panels after the first run, the dialog is refilled from the design and computed once
  // more; a second 0 is left standing.
  if (d.PanelCount == 0) {
    FillDimensionsDialog(d, form);
    ActivationRules(c);
    forms::ComputeSail(d, form, notifier);
  }
}

void EnterPatches(SailDesign& d, forms::PatchesForm& form, const DesignInput& in) {
  forms::FillPatchesForm(d, form);
  for (int c = 0; c <= 3; ++c) {
    // An empty input keeps the text FillPatchesForm put in the box, and the corner is applied
    // either way.
    if (!in.patchHeight[c].empty()) form.Height(c).text = in.patchHeight[c];
    if (!in.patchWidth[c].empty()) form.Width(c).text = in.patchWidth[c];
    forms::ApplyPatchInput(d, form, c);
  }
}

bool OpenAndCompute(SailDesign& d, DimensionsForm& form, Notifier& notifier, std::istream& file,
                    bool otherGeneration) {
  d.Language = 1;
  NewSailDefaults(d);
  // A failed read does not stop the steps below; it only shows in the return value.
  const bool read = otherGeneration ? ImportDataFile(d, file, notifier) : ReadDataFile(d, file, notifier);
  // Set after the read, so the mode is 1 whatever the read left there.
  d.ViewMode = 1;
  FillDimensionsDialog(d, form);
  RuleContext c{d, form, notifier};
  ActivationRules(c);
  forms::ComputeSail(d, form, notifier);
  return read;
}

}  // namespace korvane::checks
