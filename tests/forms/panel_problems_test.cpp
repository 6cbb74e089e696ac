// What the program says about panels that cannot be cut, in both languages.
#include "forms/panel_problems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace korvane::forms {
namespace {

using geometry::PanelProblem;
using geometry::PanelProblemKind;

// Checks the exact wording built for panel problems, first one line at a time and then as a whole
// message. One design record serves throughout: its cloth width goes into the text and its
// language is switched between calls, so each expectation depends on the language set last.
TEST(PanelProblemsMessage, NamesEachPanelAndItsProblemInTheProgramsLanguage) {
  auto d = std::make_unique<SailDesign>();
  d->ClothWidth = 890;
  struct Case {
    // The panel index counts from 0 but is shown from 1; the last number is millimetres, a
    // crossing count or a signed per cent, depending on the kind.
    PanelProblem problem;
    const char *english, *french;
  };
  // Figures are rounded to one decimal, 1.26 giving 1.3, and a minus sign becomes "smaller". The
  // French literals are split after \xA9 because a hex escape would take the following "e" as
  // another digit.
  const Case cases[] = {
      {{2, PanelProblemKind::OutsideCloth, 12.44},
       "Panel 3: 12.4 mm outside the cloth (890 mm)",
       "Laize 3 : 12.4 mm hors du tissu (890 mm)"},
      {{0, PanelProblemKind::OutsideCloth, HUGE_VAL},
       "Panel 1: outside the cloth (coordinates not finite)",
       "Laize 1 : hors du tissu (coordonn\xC3\xA9"
       "es non finies)"},
      {{6, PanelProblemKind::Crossing, 1},
       "Panel 7: the outline crosses itself (1 crossing)",
       "Laize 7 : le contour se croise (1 croisement)"},
      {{6, PanelProblemKind::Crossing, 4},
       "Panel 7: the outline crosses itself (4 crossings)",
       "Laize 7 : le contour se croise (4 croisements)"},
      {{8, PanelProblemKind::AreaMismatch, 1.26},
       "Panel 9: area 1.3 % larger than on the sail",
       "Laize 9 : surface 1.3 % plus grande que sur la voile"},
      {{8, PanelProblemKind::AreaMismatch, -0.7},
       "Panel 9: area 0.7 % smaller than on the sail",
       "Laize 9 : surface 0.7 % plus petite que sur la voile"},
  };
  for (const Case& c : cases) {
    d->Language = 1;
    EXPECT_EQ(PanelProblemLine(*d, c.problem), c.english);
    d->Language = 0;
    EXPECT_EQ(PanelProblemLine(*d, c.problem), c.french);
  }

  d->Language = 1;
  // No problems gives no text at all, not a lone heading.
  EXPECT_EQ(PanelProblemsMessage(*d, {}), "");
  EXPECT_EQ(PanelProblemsMessage(*d, {cases[0].problem, cases[2].problem}),
            "These panels cannot be cut as developed:\n"
            "Panel 3: 12.4 mm outside the cloth (890 mm)\n"
            "Panel 7: the outline crosses itself (1 crossing)");
  // A long list is cut short, saying how many more there are.
  const std::vector<PanelProblem> many(kMessageLines + 3, cases[2].problem);
  const std::string text = PanelProblemsMessage(*d, many);
  // Heading, kMessageLines panel lines and the closing count make kMessageLines + 2 lines, with no
  // newline after the last.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kMessageLines + 1);
  EXPECT_TRUE(text.ends_with("\nand 3 more"));
  d->Language = 0;
  EXPECT_TRUE(PanelProblemsMessage(*d, many).ends_with("\net 3 autres"));
  EXPECT_TRUE(
      PanelProblemsMessage(*d, many).starts_with("Ces laizes ne peuvent pas \xC3\xAAtre coup\xC3\xA9"
                                                 "es telles que d\xC3\xA9velopp\xC3\xA9"
                                                 "es :\nLaize 7"));
}

}  // namespace
}  // namespace korvane::forms
