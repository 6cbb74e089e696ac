// Randomized designs through the whole program: many designs drawn across the ranges the dimension
// rules allow and beyond them (three- and four-sided, every cut, extreme rounds, rakes, twists and
// depths, cloth and seam widths, too many panels, odd texts in the boxes), each entered through the
// rules, laid out, written by every writer and read back, drawn and printed. Under the sanitizers
// of the test build this also finds any read outside an array. A fixed seed; more designs with
// KORVANE_RANDOM_DESIGNS=n (and another seed with KORVANE_RANDOM_SEED=s).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "common/design_checks.h"
#include "forms/dimensions_form.h"
#include "forms/patches_form.h"
#include "model/design_file.h"
#include "model/sail_design.h"
#include "model/vb_numerics.h"
#include "platform/headless/recording_notifier.h"
#include "view/drawing_view.h"

using namespace korvane::forms;

namespace korvane {
namespace {

namespace fs = std::filesystem;
using checks::DesignInput;

// splitmix64: the same designs from the same seed on every machine and library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : s_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  double Uniform(double a, double b) { return a + (b - a) * static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double LogUniform(double a, double b) { return std::exp(Uniform(std::log(a), std::log(b))); }
  int Between(int a, int b) { return a + static_cast<int>(Next() % static_cast<std::uint64_t>(b - a + 1)); }
  bool Chance(double p) { return Uniform(0, 1) < p; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Next() % N];
  }

 private:
  std::uint64_t s_;
};

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return fallback;
  return std::strtoull(v, nullptr, 10);
}

// A number as a user types it: mostly whole, sometimes with decimals, a decimal comma, or junk.
std::string Typed(Random& r, double v) {
  static const char* const kOdd[] = {"",       "abc",    "-",    ".",   "1e999", "-1e999", "99999999999",
                                     "1E-300", " 12 mm", "0x10", "+-3", "1..5",  "nan",    "inf",
                                     "  ",     "1,5"};
  if (r.Chance(0.03)) return r.Pick(kOdd);
  if (r.Chance(0.7)) return std::to_string(static_cast<long long>(std::floor(v)));
  std::string s = NumberText(std::round(v * 100) / 100);
  if (r.Chance(0.3)) {
    for (char& c : s) {
      if (c == '.') c = ',';
    }
  }
  return s;
}

DesignInput RandomDesign(Random& r) {
  DesignInput in;
  in.language = r.Between(0, 1);
  static const char* const kNames[] = {"main", "genoa2000", "jib",   "GAFF-1",
                                       "a b",  "x.y",       "spi_2", "TOOLONGNAME9"};
  in.sailName = r.Pick(kNames);

  // Mostly real sails; sometimes a dinghy at the minimum or a ship's sail far beyond the usual.
  double luff = r.LogUniform(800, 30000);
  if (r.Chance(0.08)) luff = r.Uniform(100, 400);
  if (r.Chance(0.05)) luff = r.LogUniform(30000, 2e6);
  const double foot = luff * r.LogUniform(0.05, 3.3);
  const double lo = 1.1 * std::fabs(foot - luff), hi = 0.9 * (luff + foot);
  const double diag = lo + (hi - lo) * r.Uniform(-0.1, 1.1);
  const bool threeSided = r.Chance(0.3);
  const double gaff = threeSided ? r.Uniform(0, 5.9) : foot * r.Uniform(0.02, 1.2);
  in.luff = Typed(r, luff);
  in.foot = Typed(r, foot);
  in.diag = Typed(r, diag);
  in.gaff = Typed(r, gaff);
  in.gaffAngle = Typed(r, r.Uniform(0, 95));
  in.rake = Typed(r, r.Uniform(-15, 25));
  in.twist = Typed(r, r.Uniform(-40, 40));

  // Rounds across their limits and a little beyond; positions across 35..65 and beyond.
  in.luffRound = Typed(r, luff * r.Uniform(-0.07, 0.12));
  in.leechRound = Typed(r, luff * r.Uniform(-0.12, 0.3));
  in.footRound = Typed(r, foot * r.Uniform(-0.02, 0.12));
  in.gaffRound = Typed(r, gaff * r.Uniform(-0.07, 0.12));
  in.luffRoundPos = Typed(r, r.Uniform(20, 80));
  in.leechRoundPos = Typed(r, r.Uniform(20, 80));
  in.depth[0] = Typed(r, r.Uniform(0, 15));
  in.depth[1] = Typed(r, r.Uniform(0, 25));
  in.depth[2] = Typed(r, r.Uniform(0, 25));

  // Cloth from a fiftieth to a third of the diagonal, and the odd width outside an int16; a narrow
  // cloth on a long leech asks for more panels than the layouts make.
  double cloth = diag * r.LogUniform(1.0 / 60, 0.35);
  if (r.Chance(0.1)) cloth = r.Uniform(300, 1500);
  if (r.Chance(0.03)) cloth = r.Uniform(32000, 70000);
  in.cloth = Typed(r, cloth);
  in.seam = Typed(r, cloth * r.LogUniform(1.0 / 150, 0.13));
  in.cut = r.Between(0, 2);

  // The mould dialog's bars keep their values within their ranges.
  in.luffShape1 = r.Between(5, 80) / 10.0;
  in.luffShape2 = r.Between(10, 80) / 10.0;
  in.leechShape1 = r.Between(10, 80) * 0.002;
  in.leechShape2 = std::max(in.leechShape1, r.Between(20, 80) * 0.002);
  in.depthPos = r.Between(2, 8);

  // Now and then a last length typed just before leaving, often below its minimum.
  if (r.Chance(0.15)) {
    in.lastBox = r.Between(1, 3);
    in.lastText =
        Typed(r, r.Chance(0.6) ? r.Uniform(0, 250) : (in.lastBox == 1 ? luff : foot) * r.Uniform(0.1, 3));
  }
  for (int c = 0; c <= 3; ++c) {
    in.patchHeight[c] = Typed(r, r.Uniform(0, 25));
    in.patchWidth[c] = Typed(r, r.Uniform(0, 110));
  }
  return in;
}

std::string Describe(const DesignInput& in) {
  std::string s = "language " + std::to_string(in.language) + ", name \"" + in.sailName + "\", luff \"" +
                  in.luff + "\", foot \"" + in.foot + "\", diagonal \"" + in.diag + "\", gaff \"" + in.gaff +
                  "\", angle \"" + in.gaffAngle + "\", rake \"" + in.rake + "\", twist \"" + in.twist +
                  "\", rounds \"" + in.luffRound + "\" \"" + in.leechRound + "\" \"" + in.footRound +
                  "\" \"" + in.gaffRound + "\", positions \"" + in.luffRoundPos + "\" \"" + in.leechRoundPos +
                  "\", depths \"" + in.depth[0] + "\" \"" + in.depth[1] + "\" \"" + in.depth[2] +
                  "\", cloth \"" + in.cloth + "\", seam \"" + in.seam + "\", cut " + std::to_string(in.cut) +
                  ", mould " + NumberText(in.luffShape1) + NumberText(in.luffShape2) +
                  NumberText(in.leechShape1) + NumberText(in.leechShape2) + NumberText(in.depthPos) +
                  ", last box " + std::to_string(in.lastBox) + " \"" + in.lastText + "\", patches";
  for (int c = 0; c <= 3; ++c) s += " \"" + in.patchHeight[c] + "\"/\"" + in.patchWidth[c] + "\"";
  return s;
}

// What one design must pass: the record after the rules and the layout, the patches, every file
// on disk read back, the drawings and the sheets.
checks::Findings RunDesign(const DesignInput& in, const fs::path& folder, int hscroll, int vscroll) {
  checks::Findings f;
  auto d = std::make_unique<SailDesign>();
  DimensionsForm form;
  RecordingNotifier notifier;
  checks::EnterDesign(*d, form, notifier, in);
  checks::CheckRecord(*d, f);
  forms::PatchesForm patches;
  checks::EnterPatches(*d, patches, in);
  checks::CheckPatches(*d, f);
  fs::remove_all(folder);
  fs::create_directories(folder);
  checks::CheckWritersOnDisk(*d, patches, folder, f);
  checks::CheckDrawings(*d, hscroll, vscroll, f);
  checks::CheckSheets(*d, f);
  checks::CheckRecord(*d, f);  // nothing after the layout may spoil the record either
  return f;
}

// The default sail as a user types it.
DesignInput DefaultTyped(int cut) {
  DesignInput in;
  in.luff = "4550";
  in.foot = "3600";
  in.diag = "5750";
  in.gaff = "2600";
  in.gaffAngle = "40";
  in.rake = "3";
  in.twist = "12";
  in.luffRound = "100";
  in.leechRound = "-100";
  in.footRound = "170";
  in.gaffRound = "130";
  in.luffRoundPos = "50";
  in.leechRoundPos = "60";
  in.depth[0] = "3";
  in.depth[1] = "10";
  in.depth[2] = "5";
  in.cloth = "890";
  in.seam = "20";
  in.cut = cut;
  return in;
}

// A design file of the given record fields, as a hand-edited or damaged file may hold them.
std::string DesignFileOf(const std::function<void(SailDesign&)>& edit) {
  auto d = std::make_unique<SailDesign>();
  NewSailDefaults(*d);
  edit(*d);
  return DesignFileText(*d);
}

// Designs the randomized runs and the pipeline fuzz target found faults with, in every cut.
TEST(KnownHardDesigns, RunThroughTheWholeProgramCleanly) {
  const fs::path folder = fs::temp_directory_path() / ("korvane_known_designs_" + std::to_string(::getpid()));
  for (int cut = 0; cut <= 2; ++cut) {
    // A length below its minimum typed just before leaving: the triangle did not close and the
    // clew fell on the luff.
    for (int box = 1; box <= 3; ++box) {
      DesignInput in = DefaultTyped(cut);
      in.lastBox = box;
      in.lastText = "50";
      const checks::Findings f = RunDesign(in, folder, 0, 0);
      EXPECT_TRUE(f.Empty()) << "cut " << cut << ", box " << box << " typed 50\n" << f.Text();
    }
    // A clew above the throat: the gaff angle was reduced to 0 degrees, the peak onto the luff.
    DesignInput in = DefaultTyped(cut);
    in.luff = "18527";
    in.foot = "34643";
    in.diag = "25248";
    in.gaff = "7047";
    in.gaffAngle = "30";
    const checks::Findings f = RunDesign(in, folder, 0, 0);
    EXPECT_TRUE(f.Empty()) << "cut " << cut << ", clew above the throat\n" << f.Text();
  }
  // Files opened and laid out: an empty one, a short luff whose minimum stopped the dialog's
  // cascade before the gaff angle of 0 and the short diagonal were seen, and values far beyond
  // the limits of the boxes that no confirmation had held.
  const std::string files[] = {"", DesignFileOf([](SailDesign& d) {
                                 d.LuffLength = 60;
                                 d.FootLength = 130;
                                 d.DiagLength = 50;
                                 d.GaffLength = 50;
                                 d.GaffAngle = 0;
                                 d.ClothWidth = 0;
                                 d.SeamWidth = 0;
                               }),
                               DesignFileOf([](SailDesign& d) {
                                 d.LuffRoundPos = 32767;
                                 d.LeechRoundPos = -32768;
                                 d.Depth(0) = 1e6;
                                 d.Depth(1) = -1e6;
                                 d.Depth(2) = 1e7;
                                 d.ClothWidth = 32767;
                                 d.SeamWidth = -5;
                               })};
  for (const std::string& text : files) {
    auto d = std::make_unique<SailDesign>();
    DimensionsForm form;
    RecordingNotifier notifier;
    std::istringstream in(text);
    checks::OpenAndCompute(*d, form, notifier, in);
    checks::Findings f;
    checks::CheckRecord(*d, f);
    forms::PatchesForm patches;
    checks::EnterPatches(*d, patches, DesignInput{});
    checks::CheckWritersInMemory(*d, patches, f);
    checks::CheckDrawings(*d, 0, 0, f);
    checks::CheckSheets(*d, f);
    EXPECT_TRUE(f.Empty()) << "opened:\n" << text << "\n" << f.Text();
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}

class RandomDesigns : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per process: several test builds may run at once.
    folder_ = fs::temp_directory_path() / ("korvane_random_designs_" + std::to_string(::getpid()));
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  fs::path folder_;
};

TEST_F(RandomDesigns, EveryDesignComputesWritesReadsBackDrawsAndPrintsCleanly) {
  const std::uint64_t seed = EnvNumber("KORVANE_RANDOM_SEED", 20000625);
  const std::uint64_t count = EnvNumber("KORVANE_RANDOM_DESIGNS", 60);
  Random r(seed);
  const std::uint64_t reported = EnvNumber("KORVANE_RANDOM_FAILURES", 5);  // designs reported at most
  std::uint64_t failures = 0;
  for (std::uint64_t k = 0; k < count && failures < reported; ++k) {
    const DesignInput in = RandomDesign(r);
    const int hscroll = r.Between(view::kScrollMin, view::kScrollMax);
    const int vscroll = r.Between(view::kScrollMin, view::kScrollMax);
    const checks::Findings f = RunDesign(in, folder_, hscroll, vscroll);
    if (!f.Empty()) {
      ++failures;
      ADD_FAILURE() << "design " << k << " of seed " << seed << ": " << Describe(in) << ", bars " << hscroll
                    << " " << vscroll << "\n"
                    << f.Text();
    }
  }
}

}  // namespace
}  // namespace korvane
