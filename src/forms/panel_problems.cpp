// What the program says about panels that cannot be cut as developed.
#include "forms/panel_problems.h"

#include <cmath>

#include "model/vb_numerics.h"

namespace korvane::forms {

// Builds the line as a prefix plus one phrase chosen by kind. The kind also sets what amount
// means: millimetres past the cloth, a number of crossings, or a signed percentage of area.
std::string PanelProblemLine(const SailDesign& d, const geometry::PanelProblem& problem) {
  // Language 0 selects French; every other value gives English.
  const bool french = d.Language == 0;
  // problem.panel counts from 0, so index 2 reads "Panel 3".
  std::string line =
      (french ? "Laize " : "Panel ") + std::to_string(problem.panel + 1) + (french ? " : " : ": ");
  const double amount = problem.amount;
  switch (problem.kind) {
    case geometry::PanelProblemKind::OutsideCloth:
      // Tested before formatting, so that an infinity or NaN is put into words instead of printed
      // as a number.
      if (!std::isfinite(amount)) {
        // The literal is split because a hex escape takes in every hex digit after it: an "e"
        // straight after \xA9 would become part of the escape.
        line += french ? "hors du tissu (coordonn\xC3\xA9"
                         "es non finies)"
                       : "outside the cloth (coordinates not finite)";
      } else {
        line += FormatPattern(amount, "0.0") + (french ? " mm hors du tissu (" : " mm outside the cloth (") +
                std::to_string(d.ClothWidth) + " mm)";
      }
      break;
    case geometry::PanelProblemKind::Crossing: {
      const long n = std::lround(amount);
      line +=
          french
              ? "le contour se croise (" + std::to_string(n) + (n == 1 ? " croisement)" : " croisements)")
              : "the outline crosses itself (" + std::to_string(n) + (n == 1 ? " crossing)" : " crossings)");
      break;
    }
    case geometry::PanelProblemKind::AreaMismatch:
      if (!std::isfinite(amount)) {
        line += french ? "surface sans rapport avec celle de la voile"
                       : "area out of all proportion to the sail's";
      } else {
        // The sign goes into the word, not the number: -1.2 reads "1.2 % smaller".
        const std::string percent = FormatPattern(std::fabs(amount), "0.0");
        line += french ? "surface " + percent + (amount > 0 ? " % plus grande" : " % plus petite") +
                             " que sur la voile"
                       : "area " + percent + (amount > 0 ? " % larger" : " % smaller") + " than on the sail";
      }
      break;
  }
  return line;
}

std::string PanelProblemsMessage(const SailDesign& d, const std::vector<geometry::PanelProblem>& problems) {
  if (problems.empty()) return "";
  const bool french = d.Language == 0;
  std::string text = french ? "Ces laizes ne peuvent pas \xC3\xAAtre coup\xC3\xA9"
                              "es telles que d\xC3\xA9velopp\xC3\xA9"
                              "es :"
                            : "These panels cannot be cut as developed:";
  // With 23 problems, 20 get a line and the tail says "and 3 more"; with exactly 20, more is 0 and
  // no tail is added.
  const int shown = std::min<int>(kMessageLines, static_cast<int>(problems.size()));
  // The line break comes before each entry, so the message never ends in an empty line.
  for (int i = 0; i < shown; ++i) text += "\n" + PanelProblemLine(d, problems[static_cast<std::size_t>(i)]);
  const int more = static_cast<int>(problems.size()) - shown;
  if (more > 0)
    text +=
        "\n" + (french ? "et " + std::to_string(more) + " autres" : "and " + std::to_string(more) + " more");
  return text;
}

}  // namespace korvane::forms
