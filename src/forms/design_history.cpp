// The undo and redo steps of the design, and the saved state the ways out compare with.
#include "forms/design_history.h"

#include <array>

#include "model/design_file.h"
#include "model/vb_numerics.h"

namespace korvane::forms {
namespace {

// The lines of the design file (from 0) that the layout derives: the panel count, the leech
// length, the leech angle and the sail area.
constexpr std::array<int, 4> kDerivedLines = {5, 13, 14, 15};

bool IsDerivedLine(int line) {
  for (int l : kDerivedLines)
    if (l == line) return true;
  return false;
}

}  // namespace

std::string SavedDesignText(const SailDesign& d) {
  const std::string text = DesignFileText(d);
  std::string kept;
  kept.reserve(text.size());
  int line = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    if (!IsDerivedLine(line)) kept.append(text, start, end - start);
    start = end;
    ++line;
  }
  return kept;
}

std::string DesignStepKey(const SailDesign& d) {
  std::string key = SavedDesignText(d);
  key += "cut " + NumberText(d.CutIndex) + "\n";
  // The file holds the radial centre only for the radial cut; the record keeps it for any cut.
  key += "radial centre " + NumberText(d.RadialCentreHeightPct) + NumberText(d.RadialCentreChordPct) + "\n";
  for (int c = 0; c <= 3; ++c)
    key += "patch " + NumberText(d.PatchHeightPct(c)) + NumberText(d.PatchWidthPct(c)) + "\n";
  return key;
}

DesignHistory::DesignHistory(SailDesign& d, std::size_t depth) : d_(d), depth_(depth < 1 ? 1 : depth) {
  Reset();
}

DesignHistory::~DesignHistory() = default;

DesignHistory::Step DesignHistory::Capture() const {
  Step s{std::make_unique<SailDesign>(), DesignStepKey(d_)};
  d_.CopyTo(*s.record);
  return s;
}

void DesignHistory::PutBack(const Step& step) {
  // What the windows show the design with is theirs, not the design's.
  const int16 language = d_.Language, viewMode = d_.ViewMode;
  const double originX = d_.ViewOriginX, originY = d_.ViewOriginY, scale = d_.ViewScale;
  const double developX = d_.DevelopOriginX, developY = d_.DevelopOriginY;
  step.record->CopyTo(d_);
  d_.Language = language;
  d_.ViewMode = viewMode;
  d_.ViewOriginX = originX;
  d_.ViewOriginY = originY;
  d_.ViewScale = scale;
  d_.DevelopOriginX = developX;
  d_.DevelopOriginY = developY;
}

void DesignHistory::Reset() {
  undo_.clear();
  redo_.clear();
  current_ = Capture();
  MarkSaved();
}

bool DesignHistory::Record() {
  std::string key = DesignStepKey(d_);
  if (key == current_.key) {
    d_.CopyTo(*current_.record);
    return false;
  }
  undo_.push_back(std::move(current_));
  while (undo_.size() > depth_) undo_.pop_front();
  redo_.clear();
  current_ = Capture();
  return true;
}

void DesignHistory::Amend() {
  current_.key = DesignStepKey(d_);
  d_.CopyTo(*current_.record);
}

bool DesignHistory::Undo() {
  Record();
  if (undo_.empty()) return false;
  redo_.push_back(std::move(current_));
  current_ = std::move(undo_.back());
  undo_.pop_back();
  PutBack(current_);
  return true;
}

bool DesignHistory::Redo() {
  Record();
  if (redo_.empty()) return false;
  undo_.push_back(std::move(current_));
  current_ = std::move(redo_.back());
  redo_.pop_back();
  PutBack(current_);
  return true;
}

void DesignHistory::MarkSaved() {
  savedText_ = SavedDesignText(d_);
}

bool DesignHistory::Changed() const {
  return SavedDesignText(d_) != savedText_;
}

FileQuestion SaveChangesQuestion(const SailDesign& d) {
  const bool french = d.Language == 0;
  FileQuestion q;
  q.title = std::string(kProgramTitle) + (d.SailName.empty() ? "" : " - " + d.SailName);
  if (french) {
    q.text = "Enregistrer les modifications ?";
    q.yes = "Enregistrer";
    q.no = "Ne pas enregistrer";
    q.cancel = "Annuler";
  } else {
    q.text = "Save changes?";
    q.yes = "Save";
    q.no = "Don't save";
    q.cancel = "Cancel";
  }
  q.defaultAnswer = FileAnswer::Yes;
  return q;
}

}  // namespace korvane::forms
