// The writers run on a laid-out design, in memory and through their commands onto the disk, each
// file handed to its read-back check.
#include <exception>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "common/design_checks.h"
#include "forms/patches_form.h"
#include "model/design_file.h"
#include "model/sail_design.h"
#include "output/dxf_writer.h"
#include "output/patch_files.h"
#include "output/plotter_writer.h"
#include "output/vrml_writer.h"
#include "output/xy_writer.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::checks {

// Exercises each output path twice: writers called on string streams, and user-level commands that
// create files in a folder and are read back with Slurp. Both functions append to the same
// findings instead of stopping, so one bad format doesn't hide the results of the next. The
// in-memory pass learns of a failure through an exception, the disk pass through a returned
// outcome and the notifier's messages. Patch output also depends on the form, whose input goes
// into the design before the patches are written.
void CheckWritersInMemory(SailDesign& d, forms::PatchesForm& pform, Findings& f) {
  // Write and check share one callback, so a throw skips the rest of that format only. Exceptions
  // not derived from std::exception still escape.
  auto guarded = [&](const char* what, const std::function<void()>& write) {
    try {
      write();
    } catch (const std::exception& e) {
      f.Add(std::string(what) + " failed: " + e.what());
    }
  };
  guarded("design file", [&] { CheckDesignFile(d, DesignFileText(d), f); });
  guarded("panel DXF", [&] {
    std::vector<std::string> texts;
    for (int i = 0; i < output::PanelsToWrite(d.PanelCount); ++i) {
      std::ostringstream out;
      std::string stage;
      output::WritePanelDxf(out, d, i, stage);
      texts.push_back(out.str());
      CheckPanelDxf(d, i, texts.back(), f);
    }
    // Needs the texts of all panels together, so it runs after the loop, and a throw on any panel
    // skips it.
    CheckPanelVerdicts(d, texts, f);
  });
  guarded("XY file", [&] {
    std::ostringstream out;
    output::WritePanelXY(out, d);
    CheckXyFile(d, out.str(), f);
  });
  guarded("plotter file", [&] {
    std::ostringstream out;
    output::WriteCarlson(out, d);
    CheckCarlsonFile(d, out.str(), f);
  });
  guarded("VRML scene", [&] {
    std::ostringstream out;
    output::WriteVrml(out, d);
    CheckVrmlFile(d, out.str(), f);
  });
  guarded("patch files", [&] {
    for (int c = 0; c <= 3; ++c) forms::ApplyPatchInput(d, pform, c);
    std::ostringstream plot;
    output::WritePatchPlotter(plot, d);
    CheckPatchPlotterFile(d, plot.str(), f);
    // A short gaff drops corner 3, leaving 3 corners by 2 values of l, so 6 files instead of 8.
    for (int c = 0; c <= (d.ShortGaff ? 2 : 3); ++c) {
      for (int l = 0; l <= 1; ++l) {
        // All four corners are applied again before each file, so every write follows a full pass
        // of the form's input, not the previous write.
        for (int k = 0; k <= 3; ++k) forms::ApplyPatchInput(d, pform, k);
        std::ostringstream dxf;
        output::WritePatchDxf(dxf, d, l, c);
        CheckPatchDxf(dxf.str(), output::PatchDxfFileName(c, l), f);
      }
    }
  });
}

void CheckWritersOnDisk(SailDesign& d, forms::PatchesForm& pform, const std::filesystem::path& folder,
                        Findings& f) {
  namespace fs = std::filesystem;
  RecordingNotifier n;
  // Returns true on failure, so callers check the file only when it returns false. The command
  // runs as the argument, before this body reads the notifier.
  auto failed = [&](const char* what, const output::WriteOutcome& o) {
    if (o.ok) return false;
    f.Add(std::string(what) + " failed: " + (n.messages.empty() ? "" : n.messages.back().text));
    return true;
  };
  if (!eData2(d, (folder / "sail.kv3").string(), n)) {
    f.Add("eData2 failed: " + (n.messages.empty() ? "" : n.messages.back().text));
  } else {
    CheckDesignFile(d, Slurp(folder / "sail.kv3"), f);
  }
  const output::WriteOutcome dxf = output::ePanelDXF(d, (folder / "sail.dxf").string(), n);
  if (!failed("ePanelDXF", dxf)) {
    const int panels = output::PanelsToWrite(d.PanelCount);
    if (dxf.files.size() != static_cast<std::size_t>(panels))
      f.Add("ePanelDXF wrote a wrong number of files");
    std::vector<std::string> texts;
    // Bounded by both counts: with 5 panels expected and 3 files reported, the mismatch is
    // recorded and files 0 to 2 are still checked.
    for (int i = 0; i < panels && i < static_cast<int>(dxf.files.size()); ++i) {
      texts.push_back(Slurp(dxf.files[static_cast<std::size_t>(i)]));
      CheckPanelDxf(d, i, texts.back(), f);
    }
    CheckPanelVerdicts(d, texts, f);
  }
  if (!failed("ePanelXY", output::ePanelXY(d, (folder / "sail.xyz").string(), n))) {
    CheckXyFile(d, Slurp(folder / "sail.xyz"), f);
  }
  if (!failed("eCarlson", output::eCarlson(d, (folder / "sail.sp4").string(), n))) {
    CheckCarlsonFile(d, Slurp(folder / "sail.sp4"), f);
  }
  if (!failed("VRML2", output::VRML2(d, (folder / "sail.WRL").string(), n))) {
    CheckVrmlFile(d, Slurp(folder / "sail.WRL"), f);
  }
  if (!failed("patch plotter", forms::ExportPatches(d, pform, 0, folder.string(), n))) {
    CheckPatchPlotterFile(d, Slurp(folder / output::kPatchPlotterFileName), f);
  }
  if (!failed("patch DXF", forms::ExportPatches(d, pform, 1, folder.string(), n))) {
    for (int c = 0; c <= 3; ++c) {
      for (int l = 0; l <= 1; ++l) {
        const fs::path p = folder / output::PatchDxfFileName(c, l);
        // Absence is checked too: with a short gaff, a corner 3 file found in the folder is a
        // finding, even one from an earlier export.
        const bool expected = c < 3 || !d.ShortGaff;
        if (fs::exists(p) != expected) {
          f.Add(p.filename().string() + (expected ? " missing" : " left behind"));
        } else if (expected) {
          CheckPatchDxf(Slurp(p), p.filename().string(), f);
        }
      }
    }
  }
}

}  // namespace korvane::checks
