// Small synthetic sails for the drawing tests: corners, a straight seam grid with depth, and
// developed panels, so every drawing can be checked against the numbers it was built from.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "model/sail_design.h"
#include "platform/headless/recording_canvas.h"

namespace korvane::view::testing {

using Op = RecordingCanvas::Op;
using Call = RecordingCanvas::Call;

// A four-sided sail with straight edges and no rake; the view already fitted by hand.
inline std::unique_ptr<SailDesign> FourSidedSail() {
  auto d = std::make_unique<SailDesign>();
  d->SailName = "TEST";
  d->CutType = "CROSSCUT";
  d->LuffLength = 4550;
  d->DiagLength = 5750;
  d->FootLength = 3600;
  d->GaffLength = 2600;
  d->ClewX = 3600;
  d->ClewY = 66;
  d->PeakX = 1800;
  d->PeakY = 6500;
  d->LuffRoundPos = 50;
  d->LeechRoundPos = 50;
  d->FootRoundPos = 50;
  d->GaffRoundPos = 50;
  d->ClothWidth = 890;
  d->SeamWidth = 20;
  d->LeechAngle = 0.3;
  d->Language = 1;
  d->ViewOriginX = 400;
  d->ViewOriginY = 300;
  d->ViewScale = 0.8;
  return d;
}

// Gaff replaced by the 5 mm dummy: the peak a few millimetres from the throat.
inline std::unique_ptr<SailDesign> ThreeSidedSail() {
  auto d = FourSidedSail();
  d->GaffLength = 5;
  d->GaffRound = 0;
  d->PeakX = 4;
  d->PeakY = d->LuffLength + 3;
  return d;
}

// Seam lines 0..panels: line i runs from the luff at y = 1200 i to the leech, with a camber of
// 150 mm at mid-seam and the ends collapsed onto points 5 and 35.
inline void StraightGrid(SailDesign& d, int panels) {
  d.PanelCount = static_cast<int16>(panels);
  for (int i = 0; i <= panels; ++i) {
    const double ax = 0, ay = 1200.0 * i;
    const double bx = d.ClewX - 250.0 * i, by = d.ClewY + 1300.0 * i;
    for (int j = 0; j <= 40; ++j) {
      const int s = j < 5 ? 5 : (j > 35 ? 35 : j);
      const double t = (s - 5) / 30.0;
      d.SurfX(i, j) = ax + t * (bx - ax);
      d.SurfY(i, j) = ay + t * (by - ay);
      d.SurfZ(i, j) = 150 * std::sin(kPi * t) + 10.0 * i;
    }
  }
}

// Developed panels 0..panels-1: lower line on y = 0 from x = 0 to 3000, guide line 800 above it,
// both spread over points 5..35 with their ends collapsed.
inline void FlatPanels(SailDesign& d) {
  for (int k = 0; k < d.PanelCount; ++k) {
    for (int j = 0; j <= 40; ++j) {
      const int s = j < 5 ? 5 : (j > 35 ? 35 : j);
      const double x = 100.0 * (s - 5);
      d.LowerLineX(k, j) = x;
      d.LowerLineY(k, j) = 0;
      d.GuideLineX(k, j) = x;
      d.GuideLineY(k, j) = 800 + 2.0 * k;
      d.UpperLineX(k, j) = 1e6;  // never drawn
      d.UpperLineY(k, j) = 1e6;
    }
  }
}

// Every coordinate the canvas received is a finite single-precision value.
inline bool AllFiniteSingle(const RecordingCanvas& c) {
  for (const Call& k : c.Calls()) {
    for (double v : {k.x1, k.y1, k.x2, k.y2, k.r}) {
      if (!std::isfinite(v) || static_cast<double>(static_cast<float>(v)) != v) return false;
    }
  }
  return true;
}

inline std::vector<Call> Drawing(const RecordingCanvas& c) {
  std::vector<Call> out;
  for (const Call& k : c.Calls())
    if (k.op == Op::Line || k.op == Op::Point || k.op == Op::Circle || k.op == Op::Box || k.op == Op::Print)
      out.push_back(k);
  return out;
}

}  // namespace korvane::view::testing
