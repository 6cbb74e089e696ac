// Whole-program checks of one design, shared by the randomized design test, the write-fault test
// and the pipeline fuzz target. A design is entered as a user types it into the dimensions, mould
// and patches dialogs, goes through the box rules and ComputeSail, and is then written by every
// writer, drawn by every drawing and printed on every sheet. What must hold for any design is
// collected as findings: only finite numbers in the record, the drawings and the sheets; every
// writer succeeds; every file holds exactly the numbers of the arrays it was written from, and the
// design file reads back unchanged.
//
// The bodies are in the library korvane_test_support (the .cpp files of this folder): entering a
// design (design_entry.cpp), the record (record_checks.cpp), the written files read back
// (file_checks.cpp, on the line and number readers of file_text.cpp), the writers run
// (writer_checks.cpp) and the drawings and sheets (drawing_checks.cpp). The fuzz build compiles
// the same sources again with its instrumentation.
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "forms/dimensions_form.h"
#include "forms/patches_form.h"
#include "model/sail_design.h"
#include "platform/notifier.h"

namespace korvane::checks {

// What went wrong with one design; a few findings are enough to see the fault.
class Findings {
 public:
  void Add(const std::string& what) {
    if (items_.size() < 12) items_.push_back(what);
    ++count_;
  }
  bool Empty() const { return count_ == 0; }
  std::string Text() const {
    std::string s;
    for (const std::string& i : items_) s += "  " + i + "\n";
    if (count_ > items_.size()) s += "  ... " + std::to_string(count_ - items_.size()) + " more\n";
    return s;
  }

 private:
  std::vector<std::string> items_;
  std::size_t count_ = 0;
};

// What a user types and chooses: the texts of the dimensions dialog's boxes (confirmed one after
// the other), the cut, the mould dialog's bar values and the patches dialog's per-cent boxes.
struct DesignInput {
  int language = 1;
  std::string sailName = "RANDOM";
  std::string luff, rake, foot, diag, gaff, gaffAngle;
  std::string luffRound, luffRoundPos, leechRound, leechRoundPos, footRound, gaffRound;
  std::string depth[3];
  std::string twist, cloth, seam;
  int cut = 0;
  double luffShape1 = 3, luffShape2 = 6, leechShape1 = 0.06, leechShape2 = 0.08, depthPos = 4;
  std::string patchHeight[4], patchWidth[4];
  // A last change before leaving: 0 none, 1 the luff, 2 the foot, 3 the diagonal box typed with
  // lastText and confirmed (a minimum there stops its cascade just before ComputeSail).
  int lastBox = 0;
  std::string lastText;
};

// ---- Entering the design ----

// The dimensions dialog shown, every box typed into and confirmed, the cut chosen, the mould set,
// and the dialog left (ComputeSail). When the layout gave up with too many panels, the dialog is
// shown and left once more, as the user does after the message, with the cloth width it set.
void EnterDesign(SailDesign& d, forms::DimensionsForm& form, Notifier& notifier, const DesignInput& in);

// The patches dialog: every per-cent box typed into and confirmed.
void EnterPatches(SailDesign& d, forms::PatchesForm& form, const DesignInput& in);

// A design file opened as the Open command and the dimensions dialog do: read (a ".kv4" file of
// the other generation by its import), the dialog shown (boxes from the record, the cascade, the
// cut button from CutType) and left. Whether the file was read.
bool OpenAndCompute(SailDesign& d, forms::DimensionsForm& form, Notifier& notifier, std::istream& file,
                    bool otherGeneration = false);

// ---- The record ----

// Every number of the record finite; the sides making the sail's triangle; a panel count, end
// flags, cloth and seam a layout can give; no developed panel larger than its grid.
void CheckRecord(const SailDesign& d, Findings& f);

// The patch corners finite flat points, their per-cents within the patches dialog's limits.
void CheckPatches(const SailDesign& d, Findings& f);

// ---- Reading the files back ----

// A panel DXF file: comment, the ENTITIES section with the guide line (31 vertices, colour 5) and
// the closed outline (75 vertices, colour 7), each vertex at z 0, and the end of file.
void CheckPanelDxf(const SailDesign& d, int i, const std::string& text, Findings& f);

// The panel check's verdict for panels 0 .. dxfTexts.size() - 1 against their DXF texts read back:
// a panel off the cloth, crossing itself or with the wrong area in its file is reported as such,
// and one that is sound in its file is not.
void CheckPanelVerdicts(const SailDesign& d, const std::vector<std::string>& dxfTexts, Findings& f);

// The XY file: per panel its lower edge, upper edge and guide line as X;Y lines with one decimal.
void CheckXyFile(const SailDesign& d, const std::string& text, Findings& f);

// The plotter file: per panel a text command, the guide line to "draw" and the outline to "cut"
// (the last panel only a "cut"), one decimal in print zones, and "EOF" with the sail's name.
void CheckCarlsonFile(const SailDesign& d, const std::string& text, Findings& f);

// The VRML scene: one shape of 82 points per panel, each the grid point in metres.
void CheckVrmlFile(const SailDesign& d, const std::string& text, Findings& f);

// The patch plotter file: per ply a text command, "cut" 8 and eight points, the first equal to the
// last, every ply turned into the positive quadrant (smallest X and Y at 0).
void CheckPatchPlotterFile(const SailDesign& d, const std::string& text, Findings& f);

// One patch DXF file, named `what` in the findings: the ply's eight points as in the patch plotter
// file, with two decimals, and the end of file.
void CheckPatchDxf(const std::string& text, const std::string& what, Findings& f);

// The design file read back by its reader (the whole design, and the mould alone) gives the same
// file.
void CheckDesignFile(const SailDesign& d, const std::string& text, Findings& f);

// The bytes of a file; empty when it cannot be read.
std::string Slurp(const std::filesystem::path& p);

// ---- Writing every file ----

// Every writer into memory, and every file checked against the record.
void CheckWritersInMemory(SailDesign& d, forms::PatchesForm& pform, Findings& f);

// Every writer through its command's procedure into folder, each file read back from the disk.
void CheckWritersOnDisk(SailDesign& d, forms::PatchesForm& pform, const std::filesystem::path& folder,
                        Findings& f);

// ---- Drawings and sheets ----

// The drawing window as a user works it: activation, the panels developed, the view turned by
// both bars, a zoom box and a pan, the redraw and labels buttons; the patches and mould pictures.
// Every drawing call has finite coordinates.
void CheckDrawings(SailDesign& d, int hscroll, int vscroll, Findings& f);

// The data sheet, the sail drawing and the panel sheets printed: no message, finite coordinates,
// no text that is a number that is not finite, and each print job ended once.
void CheckSheets(const SailDesign& d, Findings& f);

}  // namespace korvane::checks
