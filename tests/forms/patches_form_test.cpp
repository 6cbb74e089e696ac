// Corner patches: the input rules of the boxes and the outline points of both plies.
#include "forms/patches_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "geometry/edges.h"
#include "geometry/geometry_test_support.h"
#include "geometry/patches.h"
#include "model/vb_numerics.h"
#include "view/drawing_view.h"

namespace korvane::forms {
using namespace geometry;
using namespace geometry::testing;
namespace {

using testing::DefaultSail;

// The dialog's activation: boxes from the record, the rules of every corner.
void Activate(SailDesign& d, PatchesForm& form) {
  FillPatchesForm(d, form);
  for (int c = 0; c <= 3; ++c) ApplyPatchInput(d, form, c);
}

struct P {
  double x, y;
};
P Pt(const SailDesign& d, int l, int c, int k) {
  return {d.PatchX(l, c, k), d.PatchY(l, c, k)};
}
double Dist(P a, P b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

double PlyArea(const SailDesign& d, int l, int c) {
  double a = 0;
  for (int k = 0; k <= 6; ++k) {
    const P p = Pt(d, l, c, k), q = Pt(d, l, c, (k + 1) % 7);
    a += p.x * q.y - q.x * p.y;
  }
  return std::fabs(a) / 2;
}

// Distance from p to the edge as the dialog draws it (21 segments of the rounded edge).
double DistanceToEdge(const SailDesign& d, view::OutlineEdge edge, P p) {
  const view::EdgeVertices e = view::OutlineEdgeVertices(d, edge);
  double best = 1e300;
  P a{e.first.x, e.first.y};
  for (const view::EdgeVertex& v : e.v) {
    const P b{v.x, v.y};
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::fmax(0, std::fmin(1, t));
    best = std::fmin(best, Dist(p, {a.x + t * dx, a.y + t * dy}));
    a = b;
  }
  return best;
}

TEST(PatchInput, HeightAndWidthBoxesAreHeldWithinTheirLimits) {
  const struct {
    int corner;
    const char *height, *width;
    const char *shownHeight, *shownWidth;
  } cases[] = {
      {kClew, "25", "12", " 20", " 12"},
      {kClew, "2", "12", " 4", " 12"},
      {kTack, "-9", "10", " 9", " 10"},
      {kTack, "no number", "10", " 4", " 10"},
      {kClew, "11.9", "3", " 11", " 5"},
      {kClew, "11", "30", " 11", " 20"},
      {kTack, "9", "-7.8", " 9", " 7"},
      {kClew, "1e400", "1e400", " 20", " 20"},  // beyond the range of a number, never a crash
      // Head on the default sail (foot 3600, gaff 2600): a height of 8 measures f = 144 mm on the
      // foot; 4 % of the gaff is 104 mm, less, so the width becomes 3600 / 2600 * 8 / 2 = 5.54.
      {kHead, "8", "4", " 8", " 6"},
      {kHead, "8", "6", " 8", " 6"},  // 156 mm, enough: the width is kept
      {kHead, "4", "3", " 4", " 5"},  // f = 72, g = 78: enough, and below 6 it becomes 5
      {kPeak, "8", "150", " 8", " 100"},
  };
  for (const auto& k : cases) {
    auto d = DefaultSail();
    PatchesForm form;
    Activate(*d, form);
    form.Height(k.corner).text = k.height;
    form.Width(k.corner).text = k.width;
    ApplyPatchInput(*d, form, k.corner);
    const std::string what = std::string(k.height) + " / " + k.width;
    EXPECT_EQ(form.Height(k.corner).text, k.shownHeight) << what;
    EXPECT_EQ(form.Width(k.corner).text, k.shownWidth) << what;
    EXPECT_EQ(NumberText(d->PatchHeightPct(k.corner)), k.shownHeight) << what;
    EXPECT_EQ(NumberText(d->PatchWidthPct(k.corner)), k.shownWidth) << what;
  }
}

TEST(PatchInput, GaffTestDecidesShortGaffAndGreysTheBoxes) {
  // A head height of 20 measures 20 / 150 of the 3600 mm foot: 480 mm of gaff are needed.
  const struct {
    double gaff;
    int headHeight, peakHeight;
    bool shortGaff;
  } cases[] = {
      {480, 20, 8, false},
      {479, 20, 8, true},
      {479, 8, 20, true},
      {2600, 8, 8, false},
  };
  for (const auto& k : cases) {
    auto d = DefaultSail();
    d->GaffLength = k.gaff;
    ComputeCorners(*d);
    d->PatchHeightPct(kHead) = static_cast<int16>(k.headHeight);
    d->PatchHeightPct(kPeak) = static_cast<int16>(k.peakHeight);
    PatchesForm form;
    Activate(*d, form);
    EXPECT_EQ(d->ShortGaff, k.shortGaff) << k.gaff;
    const bool enabled = !k.shortGaff;
    EXPECT_EQ(form.Width(kHead).enabled, enabled) << k.gaff;
    EXPECT_EQ(form.Height(kPeak).enabled, enabled) << k.gaff;
    EXPECT_EQ(form.Width(kPeak).enabled, enabled) << k.gaff;
    EXPECT_TRUE(form.Height(kHead).enabled);  // the head height stays open
    EXPECT_TRUE(form.Height(kClew).enabled && form.Width(kClew).enabled);
  }
}

TEST(PatchGeometry, DefaultSailCornersPliesAndEdges) {
  auto d = DefaultSail();
  PatchesForm form;
  Activate(*d, form);
  ASSERT_FALSE(d->ShortGaff);

  const P corners[] = {{d->ClewX, d->ClewY}, {0, 0}, {0, d->LuffLength}, {d->PeakX, d->PeakY}};
  for (int c = 0; c <= 3; ++c) {
    for (int l = 0; l <= 1; ++l) {
      EXPECT_EQ(d->PatchX(l, c, 0), corners[c].x) << c << " " << l;
      EXPECT_EQ(d->PatchY(l, c, 0), corners[c].y) << c << " " << l;
      for (int k = 0; k <= 6; ++k) EXPECT_EQ(d->PatchZ(l, c, k), 0);
    }
    // The second ply is the smaller one, and both have a real size.
    EXPECT_GT(PlyArea(*d, 1, c), 0.1 * PlyArea(*d, 0, c)) << c;
    EXPECT_LT(PlyArea(*d, 1, c), 0.8 * PlyArea(*d, 0, c)) << c;
  }

  // The points laid on an edge follow the rounded edge drawn under them.
  using E = view::OutlineEdge;
  const struct {
    int corner, point;
    E edge;
  } onEdge[] = {
      {kClew, 1, E::Leech}, {kClew, 2, E::Leech}, {kClew, 5, E::Foot},  {kClew, 6, E::Foot},
      {kTack, 1, E::Foot},  {kTack, 2, E::Foot},  {kTack, 5, E::Luff},  {kTack, 6, E::Luff},
      {kHead, 1, E::Luff},  {kHead, 2, E::Luff},  {kHead, 5, E::Gaff},  {kHead, 6, E::Gaff},
      {kPeak, 1, E::Gaff},  {kPeak, 2, E::Gaff},  {kPeak, 5, E::Leech}, {kPeak, 6, E::Leech},
  };
  for (const auto& k : onEdge) {
    const P p = Pt(*d, 0, k.corner, k.point);
    EXPECT_LT(DistanceToEdge(*d, k.edge, p), 1.0) << "corner " << k.corner << " point " << k.point;
  }
  // Where the foot round is large the patch is well below the straight foot.
  const P p5 = Pt(*d, 0, kClew, 5);
  EXPECT_GT((p5.x * d->ClewY - p5.y * d->ClewX) / std::hypot(d->ClewX, d->ClewY), 50);
}

TEST(PatchGeometry, PerCentsMeasureTheEdgesOfAStraightEdgedSail) {
  auto d = DefaultSail();
  d->LuffRound = 0;
  d->LeechRound = 0;
  d->FootRound = 0;
  d->GaffRound = 0;
  PatchesForm form;
  Activate(*d, form);
  const double leech = d->LeechLength, foot = d->FootLength, luff = d->LuffLength, gaff = d->GaffLength;
  const struct {
    int corner, point;
    double length;
  } cases[] = {
      {kClew, 2, 0.11 * leech}, {kClew, 1, 0.055 * leech}, {kClew, 5, 0.12 * foot}, {kClew, 6, 0.06 * foot},
      {kTack, 2, 0.10 * foot},  {kTack, 1, 0.05 * foot},   {kTack, 5, 0.09 * luff}, {kTack, 6, 0.045 * luff},
      {kHead, 2, 0.08 * luff},  {kHead, 1, 0.04 * luff},   {kHead, 5, 0.12 * gaff}, {kHead, 6, 0.06 * gaff},
      {kPeak, 5, 0.08 * leech}, {kPeak, 6, 0.04 * leech},  {kPeak, 2, 0.12 * gaff}, {kPeak, 1, 0.06 * gaff},
  };
  for (const auto& k : cases) {
    EXPECT_NEAR(Dist(Pt(*d, 0, k.corner, 0), Pt(*d, 0, k.corner, k.point)), k.length, 1e-6)
        << "corner " << k.corner << " point " << k.point;
  }
}

TEST(PatchGeometry, PatchReachingTheFarEndOfTheGaffTakesTheWholeGaff) {
  const struct {
    int corner;
    const char* width;
    bool whole;
  } cases[] = {
      // The default gaff ends 1675 mm aft of the luff: 98 % of it stops 33 mm short of the peak,
      // 99 % 17 mm. From the peak, the round of the gaff brings 98 % within 26 mm of the throat.
      {kHead, "98", false},
      {kHead, "99", true},
      {kPeak, "97", false},
      {kPeak, "98", true},
  };
  for (const auto& k : cases) {
    auto d = DefaultSail();
    PatchesForm form;
    Activate(*d, form);
    form.Width(k.corner).text = k.width;
    ApplyPatchInput(*d, form, k.corner);
    EXPECT_EQ(form.Width(k.corner).text, k.whole ? " 100" : std::string(" ") + k.width) << k.corner;
    EXPECT_EQ(d->PatchWidthPct(k.corner), k.whole ? 100 : std::stoi(k.width)) << k.corner;
    if (!k.whole) continue;
    if (k.corner == kHead) {
      // The patch ends at the peak.
      EXPECT_EQ(d->PatchX(0, kHead, 5), d->PeakX);
      EXPECT_EQ(d->PatchY(0, kHead, 5), d->PeakY);
    } else {
      // The patch ends at the throat and its inner edge comes down the luff.
      EXPECT_EQ(d->PatchX(0, kPeak, 2), 0);
      EXPECT_EQ(d->PatchY(0, kPeak, 2), d->LuffLength);
      EXPECT_LT(DistanceToEdge(*d, view::OutlineEdge::Luff, Pt(*d, 0, kPeak, 3)), 1.0);
      EXPECT_LT(d->PatchY(0, kPeak, 3), d->LuffLength);
    }
  }
}

TEST(PatchGeometry, ThreeSidedSailHasOneHeadPatchForHeadAndPeak) {
  auto d = DefaultSail();
  d->GaffLength = 0;
  ComputeCorners(*d);  // the 5 mm dummy gaff
  d->PatchHeightPct(kHead) = 20;
  PatchesForm form;
  Activate(*d, form);
  EXPECT_TRUE(d->ShortGaff);
  EXPECT_FALSE(form.Width(kHead).enabled);
  EXPECT_FALSE(form.Height(kPeak).enabled);

  // The head patch covers the whole head: down the luff and down the leech from the peak.
  EXPECT_EQ(d->PatchX(0, kHead, 5), d->PeakX);
  EXPECT_EQ(d->PatchY(0, kHead, 5), d->PeakY);
  EXPECT_LT(DistanceToEdge(*d, view::OutlineEdge::Leech, Pt(*d, 0, kHead, 3)), 1.0);
  EXPECT_LT(DistanceToEdge(*d, view::OutlineEdge::Leech, Pt(*d, 0, kHead, 4)), 1.0);
  // Laid on the hollow leech square to it, the lowest point moves by less than the round.
  EXPECT_NEAR(d->PeakY - d->PatchY(0, kHead, 3), 0.20 * d->LuffLength, std::fabs(d->LeechRound));
  EXPECT_NEAR(d->LuffLength - d->PatchY(0, kHead, 2), 0.20 * d->LuffLength, 1.0);
  // The second ply runs from half the luff side across to half the leech side.
  EXPECT_EQ(d->PatchX(1, kHead, 2), d->PatchX(0, kHead, 1));
  EXPECT_EQ(d->PatchX(1, kHead, 3), d->PatchX(0, kHead, 4));
  EXPECT_EQ(d->PatchY(1, kHead, 5), d->PeakY);

  for (int l = 0; l <= 1; ++l) {
    for (int k = 0; k <= 6; ++k) {
      EXPECT_EQ(d->PatchX(l, kPeak, k), d->PatchX(l, kHead, k)) << l << " " << k;
      EXPECT_EQ(d->PatchY(l, kPeak, k), d->PatchY(l, kHead, k)) << l << " " << k;
    }
  }
  EXPECT_LT(PlyArea(*d, 1, kHead), PlyArea(*d, 0, kHead));
}

TEST(PatchGeometry, CornerOutsideTheFourDoesNothing) {
  auto d = DefaultSail();
  PatchesForm form;
  Activate(*d, form);
  const double before = d->PatchX(1, kPeak, 6);
  ComputePatch(*d, form, 4);
  ComputePatch(*d, form, -1);
  ApplyPatchInput(*d, form, 7);
  EXPECT_EQ(d->PatchX(1, kPeak, 6), before);
}

}  // namespace
}  // namespace korvane::forms
