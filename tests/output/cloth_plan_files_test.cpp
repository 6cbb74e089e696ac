// The cloth plan's DXF and SVG files: read back with ezdxf and an XML parser and checked against
// the outlines laid on the roll; their messages and failures.
#include "output/cloth_plan_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "common/computed_sail.h"
#include "geometry/panel_check.h"
#include "output/writer_test_support.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::output {
namespace {

using geometry::ClothPlan;
using geometry::PlacedPanel;
using testing::Quoted;
using testing::ReadFile;
using testing::ScratchDir;
using testing::SyntheticDesign;

// Three synthetic panels laid by hand as a nest may lay them: one as developed, one turned, one
// moved across the roll; the figures are the writer's to copy, not to check.
ClothPlan HandLaidPlan(const SailDesign& d) {
  ClothPlan plan;
  plan.clothWidth = d.ClothWidth;
  // Each entry gives the panel's index from zero, whether it is turned, and its offsets along and
  // across the roll. The second panel is the turned one, and the third has the negative offset
  // across.
  plan.panels = {{0, false, 10, 0}, {1, true, 6000, 700}, {2, false, 6100, -5}};
  plan.rollLength = 9100;
  return plan;
}

// The files of the plan checked by cloth_plan_check.py against the outlines laid with OnRoll.
void ExpectFilesHoldThePlan(const SailDesign& d, const ClothPlan& plan, const ScratchDir& dir) {
  RecordingNotifier notifier;
  const std::string dxf = dir / "Jib-cloth.dxf", svg = dir / "Jib-cloth.svg";
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(SaveClothPlanDxf(d, plan, dxf, notifier).ok);
  ASSERT_TRUE(SaveClothPlanSvg(d, plan, svg, notifier).ok);
  std::ofstream expected(dir / "expected.txt");
  // Seventeen significant digits let a double survive the trip through text, so the script
  // compares against the very figures computed here.
  expected.precision(17);
  for (const PlacedPanel& placed : plan.panels) {
    // Panels are numbered from one in the expected file, while placed.panel counts from zero.
    expected << "panel " << placed.panel + 1 << "\n";
    // The outline comes in the panel's own coordinates; OnRoll applies the turn and the offsets,
    // giving the position the files should show.
    for (const PlanePoint& p : geometry::CuttingOutline(d, placed.panel)) {
      const PlanePoint q = geometry::OnRoll(placed, p);
      expected << q.x << " " << q.y << "\n";
    }
  }
  // The stream must be closed before the script starts, or its last lines could still sit in the
  // buffer and the script would read a short file.
  expected.close();
  std::ostringstream command;
  // At the default six digits a roll length of 12345.678 would reach the script as 12345.7.
  command.precision(17);
  command << "/usr/bin/python3 " << Quoted(std::string(KORVANE_GOLDEN) + "/../output/cloth_plan_check.py")
          << " " << Quoted(dxf) << " " << Quoted(svg) << " " << plan.panels.size() << " " << plan.clothWidth
          << " " << plan.rollLength << " " << Quoted(dir / "expected.txt");
  const auto r = testing::RunCommand(command.str(), dir);
  // The script's exit status is the verdict; its output is shown only when that is not zero.
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}

TEST(ClothPlanFiles, NameTheFilesAfterTheBase) {
  EXPECT_EQ(ClothPlanFileName("out/Jib", ClothPlanFile::Dxf), "out/Jib-cloth.dxf");
  EXPECT_EQ(ClothPlanFileName("out/Jib", ClothPlanFile::Svg), "out/Jib-cloth.svg");
  EXPECT_EQ(ClothPlanFileName("out/Jib", ClothPlanFile::Pdf), "out/Jib-cloth.pdf");
}

// Runs the real chain for each cut: defaults, computation, nesting, then both files. The panels
// have to be computed before PlanCloth can lay them, and each cut has its own folder so that no
// file of an earlier one is read.
TEST(ClothPlanFiles, TheDefaultSailInEachCutReadsBackAsItsPlan) {
  for (const int cut : {0, 1, 2}) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    ScratchDir dir;
    auto d = std::make_unique<SailDesign>();
    NewSailDefaults(*d);
    ComputeAsTheDialogDoes(*d, cut);
    const ClothPlan plan = geometry::PlanCloth(*d);
    // A plan of one panel would not show whether panels are kept apart and in order.
    ASSERT_GT(plan.panels.size(), 1u);
    ExpectFilesHoldThePlan(*d, plan, dir);
  }
}

// Uses the hand-laid plan so that a turned panel and a negative offset are certain to occur,
// whatever the nest happens to choose.
TEST(ClothPlanFiles, TurnedAndMovedPanelsReadBackWhereTheyAreLaid) {
  ScratchDir dir;
  auto d = SyntheticDesign(3);
  ExpectFilesHoldThePlan(*d, HandLaidPlan(*d), dir);
}

// Language 1 gives the English text and 0 the French. The message carries the bare file name,
// while the outcome lists the full path.
TEST(ClothPlanFiles, SayTheyAreSavedInTheDesignsLanguage) {
  const struct {
    int language;
    const char* dxfMessage;
    const char* svgMessage;
  } cases[] = {
      {1, "Cloth plan saved in file: Jib-cloth.dxf", "Cloth plan saved in file: Jib-cloth.svg"},
      {0, "Plan de coupe sauvegardé dans le fichier : Jib-cloth.dxf",
       "Plan de coupe sauvegardé dans le fichier : Jib-cloth.svg"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    auto d = SyntheticDesign(3);
    d->Language = static_cast<int16>(c.language);
    RecordingNotifier notifier;
    const WriteOutcome dxf = SaveClothPlanDxf(*d, HandLaidPlan(*d), dir / "Jib-cloth.dxf", notifier);
    const WriteOutcome svg = SaveClothPlanSvg(*d, HandLaidPlan(*d), dir / "Jib-cloth.svg", notifier);
    EXPECT_EQ(dxf.files, std::vector<std::string>{dir / "Jib-cloth.dxf"});
    EXPECT_EQ(svg.files, std::vector<std::string>{dir / "Jib-cloth.svg"});
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[0].text, c.dxfMessage);
    EXPECT_EQ(notifier.messages[0].title, "Korvane 2000  Demo : cloth plan DXF");
    EXPECT_EQ(notifier.messages[1].text, c.svgMessage);
    EXPECT_EQ(notifier.messages[1].title, "Korvane 2000  Demo : cloth plan SVG");
  }
}

TEST(ClothPlanFiles, ACoordinateThatIsNotANumberLeavesNoFileAndIsReported) {
  ScratchDir dir;
  auto d = SyntheticDesign(3);
  // Index 1 is the second panel, which the hand-laid plan includes, so both writers meet this
  // point.
  d->UpperLineY(1, 20) = std::nan("");
  RecordingNotifier notifier;
  EXPECT_FALSE(SaveClothPlanDxf(*d, HandLaidPlan(*d), dir / "Jib-cloth.dxf", notifier).ok);
  EXPECT_FALSE(SaveClothPlanSvg(*d, HandLaidPlan(*d), dir / "Jib-cloth.svg", notifier).ok);
  // The folder must be quite empty: neither a half-written plan nor a temporary file may stay
  // behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  ASSERT_EQ(notifier.messages.size(), 2u);
  for (const auto& m : notifier.messages) EXPECT_EQ(m.text, "A coordinate is not a finite number");
}

TEST(ClothPlanFiles, ASailNameIsEscapedInTheSvg) {
  auto d = SyntheticDesign(3);
  d->SailName = "Jib <R&D> \"2\"";
  std::ostringstream out;
  WriteClothPlanSvg(out, *d, HandLaidPlan(*d));
  // Each special character is replaced once. Escaping the ampersand after the others would spoil
  // the entities already written.
  EXPECT_NE(out.str().find("cloth plan: Jib &lt;R&amp;D&gt; &quot;2&quot;</title>"), std::string::npos);
}

}  // namespace
}  // namespace korvane::output
