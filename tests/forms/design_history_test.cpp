// The design's history without a window: which records count as the same design, the steps Undo
// and Redo go through (whole records put back, byte for byte the same design file), what stays
// the windows' own, the depth, and the unsaved changes.
#include "forms/design_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "model/design_file.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::forms {
namespace {

std::unique_ptr<SailDesign> DefaultSail() {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  return d;
}

// The default sail laid out as leaving the dimensions dialog does.
void LayOut(SailDesign& d) {
  DimensionsForm form;
  RecordingNotifier notifier;
  d.ViewMode = 1;
  FillDimensionsDialog(d, form);
  RuleContext c{d, form, notifier};
  ActivationRules(c);
  ComputeSail(d, form, notifier);
}

// The layout's results make no other design; every field the design file holds by itself does,
// and so do the cut and the patches, which the file leaves out, for the steps.
TEST(DesignHistory, WhatMakesAnotherDesign) {
  const auto d = DefaultSail();
  const std::string saved = SavedDesignText(*d), key = DesignStepKey(*d);
  const std::string file = DesignFileText(*d);

  // A sail laid out again is the same design: the rules hold what they corrected the first time.
  const auto laidOut = DefaultSail();
  LayOut(*laidOut);
  ASSERT_GT(laidOut->PanelCount, 0);
  const std::string laidOutFile = DesignFileText(*laidOut), laidOutSaved = SavedDesignText(*laidOut);
  laidOut->PanelCount = 0;
  laidOut->SailArea = 0;
  EXPECT_EQ(SavedDesignText(*laidOut), laidOutSaved);
  LayOut(*laidOut);
  EXPECT_EQ(DesignFileText(*laidOut), laidOutFile);

  const struct {
    const char* field;
    void (*change)(SailDesign&);
    bool inFile;
  } cases[] = {
      {"sail name", [](SailDesign& s) { s.SailName = "JIB"; }, true},
      {"cut type", [](SailDesign& s) { s.CutType = "CROSSCUT"; }, true},
      {"luff", [](SailDesign& s) { s.LuffLength += 1; }, true},
      {"diagonal", [](SailDesign& s) { s.DiagLength += 1; }, true},
      {"gaff angle", [](SailDesign& s) { s.GaffAngle += 0.01; }, true},
      {"leech round position", [](SailDesign& s) { s.LeechRoundPos += 1; }, true},
      {"depth", [](SailDesign& s) { s.Depth(1) += 1; }, true},
      {"leech shape", [](SailDesign& s) { s.LeechShape(2) += 0.01; }, true},
      {"twist", [](SailDesign& s) { s.Twist += 0.01; }, true},
      {"seam width", [](SailDesign& s) { s.SeamWidth += 1; }, true},
      {"cut index", [](SailDesign& s) { s.CutIndex = 2; }, false},
      {"patch height", [](SailDesign& s) { s.PatchHeightPct(3) += 1; }, false},
      {"patch width", [](SailDesign& s) { s.PatchWidthPct(0) += 1; }, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.field);
    const auto changed = DefaultSail();
    k.change(*changed);
    EXPECT_EQ(SavedDesignText(*changed) != saved, k.inFile);
    EXPECT_NE(DesignStepKey(*changed), key);
  }
  // The radial centre: in the file of a radial design only, in the steps whatever the cut.
  for (const char* cut : {"TWISTFOOTCUT", kRadialCutType}) {
    for (int16 SailDesign::*centre :
         {&SailDesign::RadialCentreHeightPct, &SailDesign::RadialCentreChordPct}) {
      SCOPED_TRACE(cut);
      const auto before = DefaultSail(), changed = DefaultSail();
      before->CutType = changed->CutType = cut;
      (*changed).*centre = 35;
      EXPECT_EQ(SavedDesignText(*changed) != SavedDesignText(*before), cut == std::string(kRadialCutType));
      EXPECT_NE(DesignStepKey(*changed), DesignStepKey(*before));
    }
  }
  // The derived lines, one by one.
  for (auto change : {+[](SailDesign& s) { s.PanelCount = 40; }, +[](SailDesign& s) { s.LeechLength = 1; },
                      +[](SailDesign& s) { s.LeechAngle = 1; }, +[](SailDesign& s) { s.SailArea = 1; }}) {
    const auto changed = DefaultSail();
    change(*changed);
    EXPECT_NE(DesignFileText(*changed), file);
    EXPECT_EQ(DesignStepKey(*changed), key);
  }
}

TEST(DesignHistory, UndoAndRedoPutWholeRecordsBack) {
  auto d = DefaultSail();
  LayOut(*d);
  DesignHistory h(*d);
  EXPECT_FALSE(h.CanUndo());
  EXPECT_FALSE(h.Record());  // nothing changed: no step

  std::vector<std::string> files{DesignFileText(*d)};
  const auto change = [&](auto edit) {
    edit(*d);
    LayOut(*d);
    EXPECT_TRUE(h.Record());
    files.push_back(DesignFileText(*d));
  };
  change([](SailDesign& s) { s.LuffLength = 5000; });
  change([](SailDesign& s) { s.FootLength = 3000; });
  change([](SailDesign& s) { s.ClothWidth = 600; });
  const double surf = d->SurfX(5, 5);

  // The windows' own state stays across Undo.
  d->Language = 0;
  d->ViewScale = 1.5;
  d->ViewMode = 0;
  for (int i = static_cast<int>(files.size()) - 2; i >= 0; --i) {
    ASSERT_TRUE(h.Undo());
    EXPECT_EQ(DesignFileText(*d), files[i]) << i;
    EXPECT_EQ(d->Language, 0);
    EXPECT_EQ(d->ViewScale, 1.5);
    EXPECT_EQ(d->ViewMode, 0);
  }
  EXPECT_FALSE(h.CanUndo());
  EXPECT_FALSE(h.Undo());
  EXPECT_EQ(DesignFileText(*d), files[0]);
  for (std::size_t i = 1; i < files.size(); ++i) {
    ASSERT_TRUE(h.Redo());
    EXPECT_EQ(DesignFileText(*d), files[i]) << i;
  }
  EXPECT_FALSE(h.Redo());
  EXPECT_EQ(d->SurfX(5, 5), surf);  // the layout came back with the step

  // A change not recorded yet is recorded by Undo, which then undoes it; a change after Undo
  // leaves nothing to redo.
  d->SeamWidth = 15;
  ASSERT_TRUE(h.Undo());
  EXPECT_EQ(DesignFileText(*d), files.back());
  EXPECT_TRUE(h.CanRedo());
  ASSERT_TRUE(h.Undo());
  d->GaffLength = 2000;
  EXPECT_TRUE(h.Record());
  EXPECT_FALSE(h.CanRedo());
  ASSERT_TRUE(h.Undo());
  EXPECT_EQ(DesignFileText(*d), files[2]);
}

TEST(DesignHistory, AmendAndDepth) {
  auto d = DefaultSail();
  DesignHistory h(*d, 3);
  for (int i = 1; i <= 5; ++i) {
    d->LuffLength = 4000 + i;
    EXPECT_TRUE(h.Record());
  }
  // A computation after a step belongs to it.
  d->SailName = "SAVED";
  h.Amend();
  EXPECT_FALSE(h.Record());
  int undone = 0;
  while (h.Undo()) ++undone;
  EXPECT_EQ(undone, 3);
  EXPECT_EQ(d->LuffLength, 4002);
  while (h.Redo()) {
  }
  EXPECT_EQ(d->LuffLength, 4005);
  EXPECT_EQ(d->SailName, "SAVED");
}

TEST(DesignHistory, UnsavedChanges) {
  auto d = DefaultSail();
  DesignHistory h(*d);
  EXPECT_FALSE(h.Changed());
  d->LuffLength = 5000;
  EXPECT_TRUE(h.Changed());
  d->LuffLength = 4550;  // undone by hand
  EXPECT_FALSE(h.Changed());
  d->PanelCount = 33;  // a layout since
  d->SailArea = 12;
  EXPECT_FALSE(h.Changed());
  d->PatchHeightPct(0) = 15;  // the design file holds no patch
  EXPECT_FALSE(h.Changed());
  d->FootLength = 3000;
  h.MarkSaved();
  EXPECT_FALSE(h.Changed());
  h.MarkUnsaved();
  EXPECT_TRUE(h.Changed());
  h.MarkSaved();
  h.Record();
  d->LuffLength = 5000;
  ASSERT_TRUE(h.Undo());  // the saved state through Undo
  EXPECT_FALSE(h.Changed());

  for (int language : {0, 1}) {
    d->Language = static_cast<int16>(language);
    d->SailName = "JIB";
    const FileQuestion q = SaveChangesQuestion(*d);
    EXPECT_EQ(q.text, language == 0 ? "Enregistrer les modifications ?" : "Save changes?");
    EXPECT_EQ(q.title, "Korvane 2000  Demo - JIB");
    EXPECT_EQ(q.yes, language == 0 ? "Enregistrer" : "Save");
    EXPECT_EQ(q.no, language == 0 ? "Ne pas enregistrer" : "Don't save");
    EXPECT_EQ(q.cancel, language == 0 ? "Annuler" : "Cancel");
    EXPECT_EQ(q.defaultAnswer, FileAnswer::Yes);
  }
}

}  // namespace
}  // namespace korvane::forms
