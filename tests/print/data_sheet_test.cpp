// The data sheet on the recording printer: line order, the column of the equals signs, number
// text, both languages, the panel-count line and the printer-problem trap.
#include "print/data_sheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/recording_notifier.h"
#include "platform/headless/recording_print_surface.h"

namespace korvane::print {
namespace {

using Op = RecordingPrintSurface::Op;

// The default sail with the derived values a layout would have left.
std::unique_ptr<SailDesign> Sail(int language) {
  auto d = std::make_unique<SailDesign>();
  // The defaults go in first, so that the assignments below stand whatever the defaults hold;
  // dimensions not set here, such as the 4550 mm luff, come from them.
  NewSailDefaults(*d);
  d->SailName = "NEWSAIL";
  // 0 gives the French sheet and 1 the English one; the tests also pass 2, for which no sheet text
  // exists.
  d->Language = static_cast<int16>(language);
  // A fraction above one half, so that cutting and rounding differ: the sheet must show 5099, not
  // 5100.
  d->LeechLength = 5099.6;
  d->SailArea = 14.63;
  // More than one panel, so the sheet carries its panel-count line.
  d->PanelCount = 7;
  return d;
}

// The two left margins: 14 blanks before the heading and the closing rule, 18 before the rest.
const std::string kB14(14, ' ');
const std::string kB18(18, ' ');
// Builds a data line as TextLines() joins it: the jump to the equals column leaves no blanks in
// the text. The value brings its own sign place, a blank or a minus (" 100", "-100"), and an empty
// unit still leaves the blank after the value.
std::string Data(const std::string& label, const std::string& value, const std::string& unit) {
  return kB18 + label + "=" + value + " " + unit;
}

TEST(DataSheet, EnglishSheetLineByLine) {
  auto d = Sail(1);
  RecordingPrintSurface p;
  RecordingNotifier n;
  PrintDataSheet(*d, p, n);
  const std::vector<std::string> expected = {
      "",
      kB14 + "Korvane 2000  Demo -  File of sail: NEWSAIL",
      "",
      Data("Luff length ", " 4550", "mm"),
      Data("Luff rake ", " 3", "deg"),
      "",
      Data("Foot length ", " 3600", "mm"),
      "",
      Data("Diagonal length ", " 5750", "mm"),
      Data("Leech length ", " 5099", "mm"),
      "",
      Data("Gaff length ", " 2600", "mm"),
      Data("Angle gaff/luff ", " 40", "deg"),
      "",
      Data("Surface ", " 14.63", "m2"),
      "",
      kB18 + "TWISTFOOTCUT",
      "",
      Data("Round luff ", " 100", "mm"),
      Data("    position ", " 50", "%"),
      "",
      Data("Round leech ", "-100", "mm"),
      Data("    position ", " 60", "%"),
      "",
      Data("Round foot ", " 170", "mm"),
      "",
      Data("Round gaff ", " 130", "mm"),
      "",
      Data("Twist angle ", " 12", "deg"),
      "",
      kB18 + "Depth of sail profile",
      Data("    Foot ", " 3", "%"),
      Data("    Middle ", " 10", "%"),
      Data("    Top ", " 5", "%"),
      "",
      kB18 + "Vertical position of max depth = 4 ",
      "",
      kB18 + "Profile shape factor : middle of sail",
      Data("    Luff side ", " 3", ""),
      Data("    Leech side ", " 30", ""),
      "",
      kB18 + "Profile shape factor : top of sail",
      Data("    Luff side ", " 6", ""),
      Data("    Leech side ", " 40", ""),
      "",
      Data("Cloth width ", " 890", "mm"),
      Data("Seams width ", " 20", "mm"),
      "",
      Data("Number of panels ", " 7", ""),
      "",
      kB14 + std::string(49, '-'),
  };
  // Compares the whole sheet at once, so a missing, extra or moved line fails as well as a wrong
  // text.
  EXPECT_EQ(p.TextLines(), expected);
  EXPECT_EQ(p.Pages(), 1);
  EXPECT_EQ(p.EndDocs(), 1);
  // Ending the job must be the last thing the printer is asked to do.
  EXPECT_EQ(p.Calls().back().op, Op::EndDoc);
  EXPECT_TRUE(n.messages.empty());
}

TEST(DataSheet, FrenchSheetLabelsAndRule) {
  auto d = Sail(0);
  RecordingPrintSurface p;
  RecordingNotifier n;
  PrintDataSheet(*d, p, n);
  const auto lines = p.TextLines();
  // Stops the test if the count is off, since the indexes below would otherwise read past the end.
  // Both languages give 51 lines, so an index here matches the same line of the English list.
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines[1], kB14 + "Korvane 2000  Demo -  Fichier de la voile: NEWSAIL");
  EXPECT_EQ(lines[4], Data("Inclinaison guindant", " 3", "deg"));
  EXPECT_EQ(lines[12], Data("Angle vergue/guindant ", " 40", "deg"));
  EXPECT_EQ(lines[19], Data("     position ", " 50", "%"));
  EXPECT_EQ(lines[26], Data("Rond Vergue ", " 130", "mm"));
  EXPECT_EQ(lines[30], kB18 + "Creux de la voile");
  EXPECT_EQ(lines[35], kB18 + "Position verticale du creux maximum = 4 ");
  EXPECT_EQ(lines[38], Data("    coté guindant ", " 3", ""));
  EXPECT_EQ(lines[41], kB18 + "Facteur de forme du profile haut");
  EXPECT_EQ(lines[45], Data("Largueur du tissu ", " 890", "mm"));
  EXPECT_EQ(lines[46], Data("Largeur des coutures ", " 20", "mm"));
  EXPECT_EQ(lines[48], Data("Nombre de panneaux ", " 7", ""));
  // The closing rule is one dash longer than the English one, 50 against 49.
  EXPECT_EQ(lines[50], kB14 + std::string(50, '-'));
}

// The equals signs of every data line, in either language, stand in character column 32.
TEST(DataSheet, EqualsSignsStandInOneColumn) {
  for (int language : {0, 1}) {
    auto d = Sail(language);
    RecordingPrintSurface p;
    RecordingNotifier n;
    PrintDataSheet(*d, p, n);
    int equals = 0;
    for (const auto& c : p.Of(Op::Text)) {
      // Counts only an equals sign printed as a text of its own; the one inside the line on the
      // vertical position of maximum depth is part of a longer text and follows no column.
      if (c.text != "=") continue;
      ++equals;
      // Columns count from 1, so column 32 begins 31 column widths from the left edge.
      EXPECT_DOUBLE_EQ(c.x1, 31 * p.ColumnWidth()) << "language " << language << " y " << c.y1;
    }
    // Guards against a loop that checked nothing: the full sheet has 25 data lines, the panel
    // count included.
    EXPECT_EQ(equals, 25) << "language " << language;
  }
}

// A print position already past column 32 carries the rest of the statement to column 32 of
// the next line: with a font whose blanks are as wide as its letters, 18 blanks and
// "Diagonal length " reach column 35.
TEST(DataSheet, PastTheColumnTheValueGoesToTheNextLine) {
  auto d = Sail(1);
  RecordingPrintSurface p(11906, 16838, 120, 120, 240);
  RecordingNotifier n;
  PrintDataSheet(*d, p, n);
  const auto texts = p.Of(Op::Text);
  // Stops one short of the end because the body looks at the text after the label.
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
    if (texts[i].text != "Diagonal length ") continue;
    ASSERT_EQ(texts[i + 1].text, "=");
    EXPECT_DOUBLE_EQ(texts[i + 1].x1, 31 * 120.0);
    EXPECT_DOUBLE_EQ(texts[i + 1].y1, texts[i].y1 + 240);
    return;
  }
  // Reached only if the label was never printed, which would otherwise let the test pass
  // unchecked.
  FAIL() << "no diagonal line";
}

TEST(DataSheet, ValuesAsPrinted) {
  struct Case {
    const char* what;
    void (*set)(SailDesign&);
    std::string line;
  };
  // The leech is cut to whole millimetres while the luff keeps its fraction. Angles are held in
  // radians and printed in rounded degrees: -0.05 is about -2.86 and prints as -3, and half a
  // degree goes up to 1. An area below one has no zero before its point.
  const Case cases[] = {
      {"leech cut down", [](SailDesign& d) { d.LeechLength = 5099.999; },
       Data("Leech length ", " 5099", "mm")},
      {"leech whole", [](SailDesign& d) { d.LeechLength = 5100; }, Data("Leech length ", " 5100", "mm")},
      {"negative rake", [](SailDesign& d) { d.LuffRake = -0.05; }, Data("Luff rake ", "-3", "deg")},
      {"rake half a degree", [](SailDesign& d) { d.LuffRake = 0.5 / kDegPerRad; },
       Data("Luff rake ", " 1", "deg")},
      {"fractional luff", [](SailDesign& d) { d.LuffLength = 4550.5; },
       Data("Luff length ", " 4550.5", "mm")},
      {"area below one", [](SailDesign& d) { d.SailArea = 0.75; }, Data("Surface ", " .75", "m2")},
      {"leech factor", [](SailDesign& d) { d.LeechShape(1) = 0.1; }, Data("    Leech side ", " 50", "")},
  };
  for (const Case& c : cases) {
    // A fresh sail for each case, so that one case's change cannot reach the next.
    auto d = Sail(1);
    c.set(*d);
    RecordingPrintSurface p;
    RecordingNotifier n;
    PrintDataSheet(*d, p, n);
    const auto lines = p.TextLines();
    // Searches the whole sheet, as the line's place does not matter here. "Leech side" occurs
    // twice, but the default values are 30 and 40, so 50 can only come from the change.
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.what << ": " << c.line;
  }
}

TEST(DataSheet, NoPanelLineForZeroOrOnePanel) {
  for (int count : {0, 1}) {
    auto d = Sail(1);
    d->PanelCount = static_cast<int16>(count);
    RecordingPrintSurface p;
    RecordingNotifier n;
    PrintDataSheet(*d, p, n);
    const auto lines = p.TextLines();
    // Two fewer than the full 51: the panel-count line goes together with one of the blank lines
    // around it, leaving a single blank before the rule.
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(lines[46], Data("Seams width ", " 20", "mm"));
    EXPECT_EQ(lines[47], "");
    EXPECT_EQ(lines[48], kB14 + std::string(49, '-'));
  }
}

TEST(DataSheet, OtherLanguageEndsTheJobWithNothingPrinted) {
  auto d = Sail(2);
  RecordingPrintSurface p;
  RecordingNotifier n;
  PrintDataSheet(*d, p, n);
  EXPECT_EQ(p.Count(Op::Text), 0);
  // The job is ended although no page was begun, and the unknown language is not reported as a
  // printer problem.
  EXPECT_EQ(p.Pages(), 0);
  EXPECT_EQ(p.EndDocs(), 1);
  EXPECT_TRUE(n.messages.empty());
}

// No printer (the first call fails) and a printer that fails half-way: the pointer goes back to
// the default, the job is ended, and one message tells the system's description.
TEST(DataSheet, PrinterFailureShowsPrinterProblem) {
  for (int failAt : {0, 40}) {
    auto d = Sail(1);
    RecordingPrintSurface p;
    p.FailAtCall(failAt, "The printer is out of paper");
    RecordingNotifier n;
    PrintDataSheet(*d, p, n);
    // Stops here if the count is wrong, because the next checks read the first message.
    ASSERT_EQ(n.messages.size(), 1u) << failAt;
    EXPECT_EQ(n.messages[0].text, "Printer problem\nThe printer is out of paper");
    EXPECT_EQ(n.messages[0].title, "Korvane 2000  Demo");
    ASSERT_EQ(n.pointers.size(), 1u);
    EXPECT_EQ(n.pointers[0].window, WindowId::DrawingWindow);
    EXPECT_EQ(n.pointers[0].pointer, Pointer::Default);
    // The texts recorded before the failure stay, 0 or 40 of them, and none follows it.
    EXPECT_EQ(p.Count(Op::Text), failAt);
  }
}

}  // namespace
}  // namespace korvane::print
