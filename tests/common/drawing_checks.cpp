// The drawings and the printed sheets of a design, each recorded and checked for coordinates and
// texts that are not finite numbers.
#include <cmath>
#include <exception>
#include <string>

#include "common/design_checks.h"
#include "common/file_text.h"
#include "model/sail_design.h"
#include "platform/headless/recording_canvas.h"
#include "platform/headless/recording_notifier.h"
#include "platform/headless/recording_print_surface.h"
#include "print/data_sheet.h"
#include "print/panel_sheets.h"
#include "print/sail_drawing_print.h"
#include "view/drawing_view.h"
#include "view/mould_previews.h"
#include "view/patch_picture.h"

namespace korvane::checks {
namespace {

// Runs the drawing and printing code on recording surfaces and searches the recorded calls for
// numbers that are not finite. CheckDrawings activates, scrolls, drags and redraws the drawing
// window on one canvas that CheckCanvas reads at the end, while the patch picture and the previews
// get canvases of their own. CheckSheets prints three jobs, each on a fresh surface, and
// CheckPrinted also wants each job ended exactly once. Failures go into the caller's Findings.
bool FiniteCall(double a, double b, double c, double e, double r) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(e) && std::isfinite(r);
}

void CheckCanvas(const RecordingCanvas& canvas, const std::string& what, Findings& f) {
  for (const RecordingCanvas::Call& call : canvas.Calls()) {
    if (!FiniteCall(call.x1, call.y1, call.x2, call.y2, call.r)) {
      f.Add(what + ": a drawing call with a coordinate that is not finite");
      // Stops at the first bad call, so one canvas gives at most one finding.
      return;
    }
  }
}

void CheckPrinted(const RecordingPrintSurface& p, const std::string& what, Findings& f) {
  for (const RecordingPrintSurface::Call& call : p.Calls()) {
    // No radius is tested for a printing call; the 0 fills the fifth place and is always finite.
    if (!FiniteCall(call.x1, call.y1, call.x2, call.y2, 0)) {
      f.Add(what + ": a printing call with a coordinate that is not finite");
      return;
    }
    // A text can sit at a finite position and still spell out a bad number, so its words are
    // searched too.
    if (call.op == RecordingPrintSurface::Op::Text && HasNonFiniteWord(call.text)) {
      f.Add(what + ": printed \"" + call.text + "\"");
      return;
    }
  }
  // Reached only when no call was bad, as both returns above skip it. Ending the job 0 times or
  // twice is a finding.
  if (p.EndDocs() != 1) f.Add(what + ": the print job was ended " + std::to_string(p.EndDocs()) + " times");
}

}  // namespace

void CheckDrawings(SailDesign& d, int hscroll, int vscroll, Findings& f) {
  RecordingCanvas canvas;
  view::ApplyResizeScale(canvas);
  view::DrawingView v;
  view::OnActivate(d, canvas, v);
  view::Developing(d, canvas);
  view::OnHScrollChange(d, canvas, v, hscroll);
  view::OnVScrollChange(d, canvas, v, vscroll);
  // The right button drags from (100,100) to (900,700), both coordinates growing; the left button
  // then drags from (300,300) to (250,350), where x falls while y grows.
  view::OnMouseDown(d, canvas, v, view::kRightButton, 100, 100);
  view::OnMouseMove(d, canvas, v, view::kRightButton, 900, 700);
  view::OnMouseUp(d, canvas, v, view::kRightButton, 900, 700);
  view::OnMouseDown(d, canvas, v, view::kLeftButton, 300, 300);
  view::OnMouseMove(d, canvas, v, view::kLeftButton, 250, 350);
  view::OnMouseUp(d, canvas, v, view::kLeftButton, 250, 350);
  view::Legende1(d, canvas, v);
  view::Clean(d, canvas, v);
  view::RedrawView(d, canvas, v, 0);
  CheckCanvas(canvas, "drawing window", f);

  RecordingCanvas patches(4000, 5000);
  view::SetPatchPictureScale(d, patches);
  view::DrawPatchSail(d, patches);
  view::DrawPatchPlies(d, patches, 0);
  view::DrawPatchPlies(d, patches, 1);
  CheckCanvas(patches, "patches picture", f);

  RecordingCanvas middle(view::kSectionPictureWidth, view::kSectionPictureHeight);
  RecordingCanvas top(view::kSectionPictureWidth, view::kSectionPictureHeight);
  RecordingCanvas depth(view::kDepthPictureWidth, view::kDepthPictureHeight);
  Array1<std::string, 1, 2> label20, label80;
  view::DrawSectionPreviews(d, middle, top, label20, label80);
  view::DrawDepthPreview(d, depth);
  CheckCanvas(middle, "mould preview", f);
  CheckCanvas(top, "mould preview", f);
  CheckCanvas(depth, "mould depth preview", f);
}

void CheckSheets(const SailDesign& d, Findings& f) {
  RecordingNotifier n;
  RecordingPrintSurface data;
  print::PrintDataSheet(d, data, n);
  // Any message from the data sheet counts as a failure, but only the first is quoted.
  if (!n.messages.empty()) f.Add("data sheet: " + n.messages[0].text);
  CheckPrinted(data, "data sheet", f);
  // An exception here becomes a finding, and one from the sail drawing also skips the panel
  // sheets. The data sheet is printed before the try, so an exception from it goes on to the
  // caller.
  try {
    RecordingPrintSurface drawing;
    print::PrintSailDrawing(d, drawing);
    CheckPrinted(drawing, "sail drawing", f);
    RecordingPrintSurface sheets;
    print::PrintPanelSheets(d, sheets);
    CheckPrinted(sheets, "panel sheets", f);
  } catch (const std::exception& e) {
    f.Add(std::string("printing failed: ") + e.what());
  }
}

}  // namespace korvane::checks
