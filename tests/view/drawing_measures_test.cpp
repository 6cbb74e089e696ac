// The lengths and panel numbers over the flat sail, on the default sail laid out by the real rules
// and layouts in each cut, and the picture of a sail whose layout did not come off.
#include "view/drawing_measures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/computed_sail.h"
#include "view/drawing_view.h"
#include "view/view_test_support.h"

namespace korvane::view {
namespace {

using namespace testing;

constexpr Colour kBlue = Rgb(0, 0, 255);

std::unique_ptr<SailDesign> Laid(int cut, int16 language) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  d->Language = language;
  ComputeAsTheDialogDoes(*d, cut);
  return d;
}

// A call as text, to compare two recordings call by call.
std::string Describe(const Call& k) {
  std::ostringstream s;
  s.precision(17);
  s << int(k.op) << ' ' << k.x1 << ' ' << k.y1 << ' ' << k.x2 << ' ' << k.y2 << ' ' << k.r << ' ' << k.colour
    << ' ' << int(k.style) << ' ' << k.width << ' ' << k.text;
  return s.str();
}
std::vector<std::string> Describe(const RecordingCanvas& c) {
  std::vector<std::string> out;
  for (const Call& k : c.Calls()) out.push_back(Describe(k));
  return out;
}

// The prints of exactly this text.
std::vector<Call> Printed(const RecordingCanvas& c, const std::string& text) {
  std::vector<Call> out;
  for (const Call& k : c.Of(Op::Print))
    if (k.text == text) out.push_back(k);
  return out;
}

// The middle of a printed text on the recording canvas (90 units a character, 200 high, the
// position its top-left corner, y upwards).
PlanePoint Middle(const Call& print) {
  return {print.x1 + 45.0 * static_cast<double>(print.text.size()), print.y1 - 100};
}

// Whether p lies inside the polygon (crossings of a ray to the right).
bool Inside(const std::vector<PlanePoint>& polygon, PlanePoint p) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const PlanePoint a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
  }
  return in;
}

// Panel k on the flat drawing: its lower seam line and its upper one back, the seam parts only.
std::vector<PlanePoint> FlatPanel(const SailDesign& d, int k) {
  std::vector<PlanePoint> out;
  for (int j = 5; j <= 35; ++j) out.push_back(FlatMap(d, d.SurfX(k, j), d.SurfY(k, j)));
  for (int j = 35; j >= 5; --j) out.push_back(FlatMap(d, d.SurfX(k + 1, j), d.SurfY(k + 1, j)));
  return out;
}

std::string Mm(double v) {
  return std::to_string(static_cast<long long>(std::floor(v + 0.5))) + " mm";
}

class Measures : public ::testing::TestWithParam<int> {};

// Measures off, the flat drawing and the seam view are the calls they always were; on, the same
// calls come first and the measures are added after them.
TEST_P(Measures, OffTheDrawingIsAsBeforeOnTheMeasuresAreAddedAfterIt) {
  auto d = Laid(GetParam(), 1);
  for (int16 mode : {0, 1}) {
    SCOPED_TRACE(mode);
    RecordingCanvas off, on;
    ApplyResizeScale(off);
    ApplyResizeScale(on);
    DrawingView view;
    RedrawView(*d, off, view, mode);
    view.ShowMeasures = true;
    RedrawView(*d, on, view, mode);
    std::vector<std::string> a = Describe(off), b = Describe(on);
    ASSERT_EQ(a.back(), b.back());  // both end in the refresh
    a.pop_back();
    ASSERT_GT(b.size(), a.size() + static_cast<std::size_t>(d->PanelCount));
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
    EXPECT_TRUE(AllFiniteSingle(on));
  }
}

// Each panel's number once, inside the panel as drawn; its cutting width just under it; the main
// lengths as the record holds them, in both languages.
TEST_P(Measures, EveryPanelNumberedOnceInsideItWithItsWidthAndTheMainLengths) {
  for (int16 language : {1, 0}) {
    SCOPED_TRACE(language);
    auto d = Laid(GetParam(), language);
    ASSERT_GT(d->PanelCount, 2);
    RecordingCanvas c;
    ApplyResizeScale(c);
    DrawingView view;
    view.ShowMeasures = true;
    RedrawView(*d, c, view, 0);
    for (int k = 0; k < d->PanelCount; ++k) {
      SCOPED_TRACE(k);
      const std::vector<Call> number = Printed(c, std::to_string(k + 1));
      ASSERT_EQ(number.size(), 1u);
      EXPECT_TRUE(Inside(FlatPanel(*d, k), Middle(number[0])));
      EXPECT_EQ(number[0].colour, kPanelNumberColour);
      double width = 0;
      for (int j = 5; j <= 35; ++j) width = std::max(width, d->UpperLineY(k, j));
      bool under = false;
      for (const Call& w : Printed(c, Mm(width))) {
        const PlanePoint m = Middle(w), n = Middle(number[0]);
        under |= std::fabs(m.x - n.x) < 1e-3 && std::fabs(n.y - m.y - 200) < 1e-3;
      }
      EXPECT_TRUE(under) << Mm(width);
    }
    EXPECT_TRUE(Printed(c, std::to_string(d->PanelCount + 1)).empty());
    const bool english = language == 1;
    const std::pair<std::string, double> lengths[] = {
        {english ? "Luff " : "Guindant ", d->LuffLength},
        {english ? "Leech " : "Chute ", d->LeechLength},
        {english ? "Foot " : "Bordure ", d->FootLength},
        {english ? "Diagonal " : "Diagonale ", d->DiagLength},
        {english ? "Gaff " : "Vergue ", d->GaffLength},
    };
    for (const auto& [name, length] : lengths) {
      const std::vector<Call> shown = Printed(c, name + Mm(length));
      ASSERT_EQ(shown.size(), 1u) << name + Mm(length);
      EXPECT_EQ(shown[0].colour, kLengthColour);
    }
    // Every seam line flat under the numbers, as the seam view from the front draws it.
    int seams = 0;
    for (const Call& k : c.Of(Op::Line)) seams += k.colour == kFlatSeamColour;
    EXPECT_EQ(seams, 40 * (d->PanelCount + 1));
  }
}

// The seam view from the front is flat: the measures go on it; turned, they do not.
TEST_P(Measures, OnTheSeamViewFromTheFrontOnly) {
  auto d = Laid(GetParam(), 1);
  DrawingView view;
  view.ShowMeasures = true;
  for (int bar : {0, 30}) {
    SCOPED_TRACE(bar);
    view.HScroll1 = bar;
    RecordingCanvas c;
    ApplyResizeScale(c);
    FitView(*d, c);
    RedrawView(*d, c, view, 1);
    EXPECT_EQ(Printed(c, "1").size(), bar == 0 ? 1u : 0u);
    EXPECT_EQ(Printed(c, "Luff " + Mm(d->LuffLength)).size(), bar == 0 ? 1u : 0u);
    int flat = 0;
    for (const Call& k : c.Of(Op::Line)) flat += k.colour == kFlatSeamColour;
    EXPECT_EQ(flat, 0);  // the seam view draws its own seams
  }
}

INSTANTIATE_TEST_SUITE_P(Cuts, Measures, ::testing::Values(0, 1, 2));

// A layout that did not come off: the fitted outline and its labels, the note in both languages,
// no seam line and no panel of the grid left from before; the lengths when the measures are on.
TEST(SailNotLaidOut, TheOutlineAndTheNoteNothingOfTheGrid) {
  for (int16 language : {1, 0}) {
    SCOPED_TRACE(language);
    auto d = Laid(1, language);
    ASSERT_GT(d->PanelCount, 2);  // a grid the note must not show
    RecordingCanvas c, outline;
    ApplyResizeScale(c);
    ApplyResizeScale(outline);
    DrawingView view;
    view.ShowMeasures = true;
    DrawSailNotLaidOut(*d, c, view, LayoutNote::TooManyPanels);
    RedrawView(*d, outline, DrawingView{}, 0);
    // The flat drawing first, as the Labels button draws it.
    std::vector<std::string> a = Describe(outline), b = Describe(c);
    a.pop_back();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
    const std::string note = LayoutNoteText(*d, LayoutNote::TooManyPanels);
    const std::string first = note.substr(0, note.find('\n')), second = note.substr(note.find('\n') + 1);
    EXPECT_EQ(first,
              language == 1 ? "Sail not laid out: too many panels" : "Voile non taillée : trop de laizes");
    ASSERT_EQ(Printed(c, first).size(), 1u);
    ASSERT_EQ(Printed(c, second).size(), 1u);
    EXPECT_EQ(Printed(c, first)[0].colour, kNoteColour);
    EXPECT_LT(Printed(c, second)[0].y1, Printed(c, first)[0].y1);  // the line under it
    EXPECT_EQ(Printed(c, (language == 1 ? "Luff " : "Guindant ") + Mm(d->LuffLength)).size(), 1u);
    EXPECT_TRUE(Printed(c, "1").empty());
    for (const Call& k : c.Of(Op::Line)) {
      EXPECT_NE(k.colour, kBlue);
      EXPECT_NE(k.colour, kFlatSeamColour);
    }
    EXPECT_EQ(c.Of(Op::Refresh).size(), 1u);
    EXPECT_TRUE(AllFiniteSingle(c));
  }
}

}  // namespace
}  // namespace korvane::view
