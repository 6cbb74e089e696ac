// Reading a ".kv4" file of the other program generation, and the mould alone from a ".kv3" file.
#include "model/design_import.h"

#include "model/design_file.h"
#include "model/vb_numerics.h"

namespace korvane {
namespace {

// Each reader call consumes one line, so the order of these statements is the file format itself:
// moving, adding or dropping one shifts every later field. Layout A takes 26 lines and layout B
// 28.
void ReadKv4(SailDesign& d, DesignLineReader& r) {
  const Kv4Layout layout = Kv4LayoutOf(r.Text());
  d.SailName = r.Text();
  d.CutType = r.Text();
  d.VerticalName = r.Text();
  d.LuffLength = r.IntValue();
  d.DiagLength = r.IntValue();
  d.FootLength = r.IntValue();
  d.GaffLength = r.IntValue();
  d.GaffAngle = r.Value();
  d.LeechLength = r.IntValue();
  d.LeechAngle = r.Value();
  d.SailArea = r.Value();
  d.LuffRound = r.Value();
  d.LuffRoundPos = r.Int16Round();
  d.LeechRound = r.Value();
  d.LeechRoundPos = r.Int16Round();
  d.FootRound = r.Value();
  // The older layout has no position for these two rounds: they sit in the middle.
  d.FootRoundPos = layout == Kv4Layout::B ? r.Int16Round() : int16{50};
  // GaffRound is an int16 field, so this round loses its decimals (12.5 becomes 12, half to even)
  // while the other three rounds keep theirs.
  d.GaffRound = r.Int16Round();
  d.GaffRoundPos = layout == Kv4Layout::B ? r.Int16Round() : int16{50};
  d.Depth(1) = r.Value();
  d.LuffShape(1) = r.Value();
  d.LeechShape(1) = r.Value();
  d.DepthPos = r.Value();
  d.Twist = r.Value();
  d.ClothWidth = r.Int16Floor();
  d.SeamWidth = r.Int16Floor();
  d.PanelCount = r.Int16Floor();
  // What the file does not hold.
  d.LuffRake = 0;
  d.Depth(0) = 0;
  // This runs after the reads because it needs the middle depth from the file: a middle depth of
  // 10 gives 9 at the top and 0 at the foot.
  d.Depth(2) = 0.9 * d.Depth(1);
  d.LuffShape(0) = 0;
  d.LuffShape(2) = d.LuffShape(1);
  d.LeechShape(0) = 0;
  d.LeechShape(2) = d.LeechShape(1);
  // That generation had no radial cut; a cut line that names it lays the sail out about the
  // default centre.
  d.RadialCentreHeightPct = kRadialCentreDefaultPct;
  d.RadialCentreChordPct = kRadialCentreDefaultPct;
}

void ReadMould(SailDesign& d, DesignLineReader& r) {
  r.Skip(26);
  for (int i = 0; i <= 2; ++i) d.Depth(i) = r.Value();
  for (int i = 0; i <= 2; ++i) d.LuffShape(i) = r.Value();
  for (int i = 0; i <= 2; ++i) d.LeechShape(i) = r.Value();
  d.DepthPos = r.Value();
  d.Twist = r.Value();
  r.Skip(4);
}

}  // namespace

std::string ImportTitleSuffix() {
  return std::string(" : Reading data ") + kProgramTitle;
}

bool IsKv3Title(std::string_view title) {
  // The size test keeps the subtraction from wrapping below zero on a title shorter than three
  // characters.
  const std::string_view type = title.size() > 3 ? title.substr(title.size() - 3) : title;
  return LowerCase(type) == "kv3";
}

Kv4Layout Kv4LayoutOf(std::string_view header) {
  const std::size_t end = header.find_last_not_of(' ');
  // An empty or all-blank header becomes an empty view, whose value is 0, hence layout A.
  header = end == std::string_view::npos ? std::string_view() : header.substr(0, end + 1);
  const std::string_view year = header.size() > 4 ? header.substr(header.size() - 4) : header;
  // "June 2000 " is cut to "2000" and gives B; "June 99" leaves "e 99", which starts with no
  // number, counts as 0 and gives A.
  return LeadingNumberValue(year) >= 1999 ? Kv4Layout::B : Kv4Layout::A;
}

bool ImportDataFile(SailDesign& d, const std::string& path, Notifier& notifier, InputWarnings* warnings) {
  return RunDesignReader(
      path, ImportTitleSuffix(), notifier, [&d](DesignLineReader& r) { ReadKv4(d, r); }, warnings);
}

bool ImportDataFile(SailDesign& d, std::istream& in, Notifier& notifier, InputWarnings* warnings) {
  return RunDesignReader(
      in, ImportTitleSuffix(), notifier, [&d](DesignLineReader& r) { ReadKv4(d, r); }, warnings);
}

bool ReadMouldFile(SailDesign& d, const std::string& path, Notifier& notifier) {
  // No warnings are asked for here, so the caller learns of failures only.
  return RunDesignReader(path, kReadMouldTitle, notifier, [&d](DesignLineReader& r) { ReadMould(d, r); });
}

bool ReadMouldFile(SailDesign& d, std::istream& in, Notifier& notifier) {
  return RunDesignReader(in, kReadMouldTitle, notifier, [&d](DesignLineReader& r) { ReadMould(d, r); });
}

}  // namespace korvane
