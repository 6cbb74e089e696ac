// The history of the design: the steps Edit › Undo and Redo go through, and whether the design
// changed since it was opened, saved or made new, for the "Save changes?" question of the ways out
// of the program.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "model/sail_design.h"
#include "platform/file_dialogs.h"

namespace korvane::forms {

// The design file's text less the lines the layout derives from the others (the panel count, the
// leech length and angle, the sail area): two records with the same text hold the same design as
// far as the design file goes, whether the sail was laid out since or not.
std::string SavedDesignText(const SailDesign& d);

// What tells two steps of the history apart: the saved text, and what the record holds beyond the
// design file (the cut chosen, the radial centre, the corner patches).
std::string DesignStepKey(const SailDesign& d);

// Copies of the whole record (SailDesign::CopyTo), one per step the user confirmed. A step is
// recorded where a change is confirmed: each call of Record compares the record with the step
// last recorded, so a change undone by hand, or none, makes no step. Undo and Redo put a step back
// into the record whole, except for what belongs to the windows and not to the design (the
// language, the view and its scale), which stays as it is.
class DesignHistory {
 public:
  static constexpr std::size_t kDefaultDepth = 100;
  explicit DesignHistory(SailDesign& d, std::size_t depth = kDefaultDepth);
  ~DesignHistory();
  DesignHistory(const DesignHistory&) = delete;
  DesignHistory& operator=(const DesignHistory&) = delete;

  // Starts over: no step to undo or redo, and the record as it is counts as saved.
  void Reset();

  // A change confirmed: when the record differs from the step last recorded, that step goes onto
  // the undo list (the oldest dropped past the depth), the redo list is emptied and the record
  // becomes the current step; true then. Otherwise the current step only takes the record's
  // computed values (a layout since), and false.
  bool Record();
  // The current step takes the record as it is, with no new step: the computations that follow a
  // step (a layout after Undo, the sail name a save took from the chosen file) belong to it.
  void Amend();

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // A change not recorded yet is recorded first, then the step before the current one is put
  // back into the record. False when there is none (the record is then left as it is).
  bool Undo();
  // The step undone last put back; false when there is none, or a change made since emptied the
  // list.
  bool Redo();

  // The record is as the file on disk now (opened, saved) or is a new sail.
  void MarkSaved();
  // The record is in no file (a file read only in part): changed whatever it holds, until the next
  // MarkSaved.
  void MarkUnsaved() { savedText_.clear(); }
  // The design changed since it was opened, saved or made new: its saved text differs.
  bool Changed() const;

 private:
  struct Step {
    std::unique_ptr<SailDesign> record;
    std::string key;
  };
  Step Capture() const;
  void PutBack(const Step& step);

  SailDesign& d_;
  std::size_t depth_;
  Step current_;
  std::deque<Step> undo_, redo_;
  std::string savedText_;
};

// The question of the ways out of the program when the design changed: Save (Yes), Don't save
// (No) or Cancel, in the language of the record (0 French, otherwise English), Save by default.
FileQuestion SaveChangesQuestion(const SailDesign& d);

}  // namespace korvane::forms
