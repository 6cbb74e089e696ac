// Data sheet: plain text lines from the top-left of the page, the equals signs of the values in
// one column.
#include "print/data_sheet.h"

#include <string>

#include "geometry/seam_lines.h"
#include "model/vb_numerics.h"

namespace korvane::print {

namespace {

// One print statement: items printed one after the other, then the end of the line.
class Statement {
 public:
  // The statement holds no text or position of its own. Each call prints at once and moves the
  // cursor kept by the surface, so the order of the chained calls is the order on paper, and End
  // must come last.
  explicit Statement(PrintSurface& p) : p_(p) {}
  Statement& Blanks(int n) {
    // The count must not be negative, since the cast to size_t would turn it into a huge length.
    p_.Print(std::string(static_cast<std::size_t>(n), ' '), false);
    return *this;
  }
  // Moves to character column n (1 the first); past it, to that column of the next line.
  Statement& Column(int n) {
    // Columns count from 1, so column 1 is x = 0 and column 32 lies 31 column widths from the
    // left.
    double x = (n - 1) * p_.ColumnWidth();
    // Text that already reaches beyond the column would be overprinted, so the cursor first drops
    // by one text height. A cursor exactly at the column stays on its line.
    if (p_.CurrentX() > x) p_.SetCurrentY(p_.CurrentY() + p_.TextHeight("0"));
    p_.SetCurrentX(x);
    return *this;
  }
  Statement& Text(const std::string& s) {
    p_.Print(s, false);
    return *this;
  }
  // The trailing blank keeps the value apart from a unit printed after it.
  Statement& Number(double v) { return Text(NumberText(v) + " "); }
  // The empty text with endLine set only closes the line. Without it the next statement would
  // carry on along the same line.
  void End() { p_.Print("", true); }

 private:
  PrintSurface& p_;
};

// Rounds to a whole degree by adding one half before Int: 0.1 rad is about 5.73 degrees, becomes
// 6.23 and gives 6.
double Degrees(double radians) {
  return Int(radians * kDegPerRad + 0.5);
}

// Both language tables fill this struct by position. A field added or moved here needs the same
// change in each table, because two swapped texts would still compile.
struct Labels {
  const char* title;
  const char *luff, *rake, *foot, *diagonal, *leech, *gaff, *gaffAngle, *surface;
  const char *luffRound, *luffPos, *leechRound, *leechPos, *footRound, *gaffRound, *twist;
  const char *depthHeading, *depthFoot, *depthMiddle, *depthTop, *depthPos;
  const char *shapeMiddle, *shapeTop, *luffSide, *leechSide;
  const char *cloth, *seams, *panels;
  // Number of dashes in the line that closes the sheet.
  int rule;
  // The radial cut's centre, and its gores by section.
  const char *centreHeight, *centreChord, *headGores, *clewGores, *tackGores;
};

constexpr Labels kEnglish{" -  File of sail: ",
                          "Luff length ",
                          "Luff rake ",
                          "Foot length ",
                          "Diagonal length ",
                          "Leech length ",
                          "Gaff length ",
                          "Angle gaff/luff ",
                          "Surface ",
                          "Round luff ",
                          "    position ",
                          "Round leech ",
                          "    position ",
                          "Round foot ",
                          "Round gaff ",
                          "Twist angle ",
                          "Depth of sail profile",
                          "    Foot ",
                          "    Middle ",
                          "    Top ",
                          "Vertical position of max depth =",
                          "Profile shape factor : middle of sail",
                          "Profile shape factor : top of sail",
                          "    Luff side ",
                          "    Leech side ",
                          "Cloth width ",
                          "Seams width ",
                          "Number of panels ",
                          49,
                          "Centre height ",
                          "Centre chord ",
                          "    head ",
                          "    clew ",
                          "    tack "};

constexpr Labels kFrench{" -  Fichier de la voile: ",
                         "Longueur guindant ",
                         "Inclinaison guindant",
                         "Longueur bordure ",
                         "Longueur diagonale ",
                         "Longueur chute ",
                         "Longueur vergue ",
                         "Angle vergue/guindant ",
                         "Surface ",
                         "Rond guindant ",
                         "     position ",
                         "Rond chute ",
                         "     position ",
                         "Rond bordure ",
                         "Rond Vergue ",
                         "Angle de vrillage ",
                         "Creux de la voile",
                         "    bordure ",
                         "    milieu ",
                         "    haut ",
                         "Position verticale du creux maximum =",
                         "Facteur de forme du profile milieu",
                         "Facteur de forme du profile haut",
                         "    coté guindant ",
                         "    coté chute ",
                         "Largueur du tissu ",
                         "Largeur des coutures ",
                         "Nombre de panneaux ",
                         50,
                         "Hauteur du centre ",
                         "Corde du centre ",
                         "    tête ",
                         "    écoute ",
                         "    amure "};

// Prints from top to bottom through the surface's cursor and leaves ending the job to the caller.
// Exceptions from the surface pass through.
void PrintSheet(const SailDesign& d, PrintSurface& p, const Labels& t) {
  auto blank = [&] { Statement(p).End(); };
  // One value line: label after 18 blanks, equals sign in column 32, then the value. Where every
  // character is one column wide, a 12-character label ends at 30 widths and the sign stays on its
  // line; a 16-character label ends at 34, past the 31 of column 32, so sign and value go one line
  // down.
  auto data = [&](const char* label, double value, const char* unit) {
    Statement s(p);
    s.Blanks(18).Text(label).Column(32).Text("=").Number(value);
    // Figures without a unit pass nullptr.
    if (unit != nullptr) s.Text(unit);
    s.End();
  };
  auto heading = [&](const std::string& text) { Statement(p).Blanks(18).Text(text).End(); };

  blank();
  Statement(p).Blanks(14).Text(std::string(kProgramTitle) + t.title).Text(d.SailName).End();
  blank();
  data(t.luff, d.LuffLength, "mm");
  data(t.rake, Degrees(d.LuffRake), "deg");
  blank();
  data(t.foot, d.FootLength, "mm");
  blank();
  data(t.diagonal, d.DiagLength, "mm");
  // Only the leech length goes through Int here; the other lengths are printed as stored.
  data(t.leech, Int(d.LeechLength), "mm");
  blank();
  data(t.gaff, d.GaffLength, "mm");
  data(t.gaffAngle, Degrees(d.GaffAngle), "deg");
  blank();
  data(t.surface, d.SailArea, "m2");
  blank();
  heading(d.CutType);
  blank();
  // Decides both radial blocks: the centre here and the gore counts under the number of panels.
  const bool radial = geometry::IsRadialCut(d);
  if (radial) {
    data(t.centreHeight, d.RadialCentreHeightPct, "%");
    data(t.centreChord, d.RadialCentreChordPct, "%");
    blank();
  }
  data(t.luffRound, d.LuffRound, "mm");
  data(t.luffPos, d.LuffRoundPos, "%");
  blank();
  data(t.leechRound, d.LeechRound, "mm");
  data(t.leechPos, d.LeechRoundPos, "%");
  blank();
  data(t.footRound, d.FootRound, "mm");
  blank();
  data(t.gaffRound, d.GaffRound, "mm");
  blank();
  data(t.twist, Degrees(d.Twist), "deg");
  blank();
  heading(t.depthHeading);
  data(t.depthFoot, d.Depth(0), "%");
  data(t.depthMiddle, d.Depth(1), "%");
  data(t.depthTop, d.Depth(2), "%");
  blank();
  // This label brings its own equals sign, so the line bypasses the data helper and its column.
  Statement(p).Blanks(18).Text(t.depthPos).Number(d.DepthPos).End();
  blank();
  heading(t.shapeMiddle);
  data(t.luffSide, d.LuffShape(1), nullptr);
  // The luff factor is printed as stored, while the leech factor below is multiplied by 500: a
  // stored 0.01 prints as 5.
  data(t.leechSide, d.LeechShape(1) * 500, nullptr);
  blank();
  heading(t.shapeTop);
  data(t.luffSide, d.LuffShape(2), nullptr);
  data(t.leechSide, d.LeechShape(2) * 500, nullptr);
  blank();
  data(t.cloth, d.ClothWidth, "mm");
  data(t.seams, d.SeamWidth, "mm");
  // The gore counts sit inside this test, so a radial design with one panel or none shows neither
  // them nor the panel count.
  if (d.PanelCount > 1) {
    blank();
    data(t.panels, d.PanelCount, nullptr);
    if (radial) {
      data(t.headGores, d.RadialGores(0), nullptr);
      data(t.clewGores, d.RadialGores(1), nullptr);
      data(t.tackGores, d.RadialGores(2), nullptr);
    }
  }
  blank();
  Statement(p).Blanks(14).Text(std::string(static_cast<std::size_t>(t.rule), '-')).End();
}

}  // namespace

std::string PrinterProblemText(const std::string& description) {
  return std::string(kPrinterProblem) + "\n" + description;
}

// Returns true once the job has ended without an exception, and false after the user has been told
// of a failure. A Language other than 0 or 1 draws nothing, but the job is still ended.
bool PrintDataSheet(const SailDesign& d, PrintSurface& printer, Notifier& notifier) {
  try {
    if (d.Language == 1) {
      PrintSheet(d, printer, kEnglish);
    } else if (d.Language == 0) {
      PrintSheet(d, printer, kFrench);
    }
    // Ending the job inside the try lets a failure that only shows at this point be reported like
    // one during drawing.
    printer.EndDoc();
    return true;
  } catch (const std::exception& e) {
    notifier.SetPointer(WindowId::DrawingWindow, Pointer::Default);
    try {
      // This may be the second attempt to end the job. Its own exception has to be caught here, or
      // it would leave the handler before the message is shown.
      printer.EndDoc();
    } catch (const std::exception&) {
      // The job is ended as far as the printer still allows; the message below tells the user.
    }
    // The text comes from the first exception, the one that stopped the sheet, even when ending
    // the job failed as well.
    notifier.MessageBox(PrinterProblemText(e.what()), kProgramTitle);
    return false;
  }
}

}  // namespace korvane::print
