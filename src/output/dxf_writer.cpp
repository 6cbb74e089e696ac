// Developed-panel DXF files. Output checked in ezdxf 0.18 (readfile, audit without errors) and
// LibreCAD 2.2 (dxf2pdf): a minimal R12 file with two 3D polylines, which every reader we tried
// opens without a header section.
#include "output/dxf_writer.h"

#include <sstream>

#include "model/text_file.h"

namespace korvane::output {
namespace {

// Colour lines: five blanks and the number text of the colour ("      5").
std::string ColourText(int16 colour) {
  return "     " + NumberText(colour);
}

void Vertex(std::ostream& out, int16 colour, double x, double y) {
  DxfVertex(out, colour, x, y, 0);
}

}  // namespace

void DxfPolylineStart(std::ostream& out, int16 colour) {
  Line(out, "  0");
  Line(out, "POLYLINE");
  Line(out, "  8");
  Line(out, "1");
  Line(out, " 62");
  Line(out, ColourText(colour));
  Line(out, " 66");
  Line(out, "      1");
  Line(out, "  6");
  Line(out, "CONTINUOUS");
  Line(out, " 70");
  Line(out, "      8");
}

void DxfVertex(std::ostream& out, int16 colour, double x, double y, double z) {
  // Format all three first, so a vertex that cannot be written leaves no half vertex behind.
  const std::string xs = Pattern(x, "0.00 "), ys = Pattern(y, "0.00 "), zs = Pattern(z, "0.00 ");
  Line(out, "  0");
  Line(out, "VERTEX");
  Line(out, "  8");
  Line(out, "1");
  Line(out, " 62");
  Line(out, ColourText(colour));
  Line(out, "  6");
  Line(out, "CONTINUOUS");
  Line(out, " 70");
  Line(out, "     32");
  Line(out, " 10");
  Line(out, xs);
  Line(out, " 20");
  Line(out, ys);
  Line(out, " 30");
  Line(out, zs);
}

void DxfSeqEnd(std::ostream& out) {
  Line(out, "  0");
  Line(out, "SEQEND");
}

std::string PanelDxfBase(const std::string& path) {
  const std::size_t sep = path.find_last_of("/\\");
  const std::size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
  const std::string name = path.substr(nameStart);
  const std::size_t panel = name.find("_Panel");
  if (panel != std::string::npos && panel > 0) return path.substr(0, nameStart + panel);
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) return path.substr(0, nameStart + dot);
  return path;
}

std::string PanelDxfFileName(const std::string& base, int panelNumber) {
  return base + "_Panel" + FormatPattern(panelNumber, "00") + ".DXF";
}

void WritePanelDxf(std::ostream& out, const SailDesign& d, int i, std::string& stage) {
  const int n = i + 1;
  stage = "Header";
  Line(out, "999");
  Line(out, std::string(kProgramTitle) + " - panel" + FormatPattern(n, " 00 "));
  Line(out, "  0");
  Line(out, "SECTION");
  Line(out, "  2");
  Line(out, "ENTITIES");

  stage = "Guide line";
  DxfPolylineStart(out, 5);
  for (int j = 5; j <= 35; ++j) Vertex(out, 5, d.GuideLineX(i, j), d.GuideLineY(i, j));
  DxfSeqEnd(out);

  // The cutting outline, closed by coming back to its first point.
  DxfPolylineStart(out, 7);
  Vertex(out, 7, d.LowerLineX(i, 5), d.LowerLineY(i, 5));
  stage = "Luff";
  for (int j = 0; j <= 5; ++j) Vertex(out, 7, d.GuideLineX(i, j), d.GuideLineY(i, j));
  stage = "Upper line";
  for (int j = 5; j <= 35; ++j) Vertex(out, 7, d.UpperLineX(i, j), d.UpperLineY(i, j));
  stage = "Leech";
  for (int j = 35; j <= 40; ++j) Vertex(out, 7, d.GuideLineX(i, j), d.GuideLineY(i, j));
  stage = "Lower line";
  for (int j = 35; j >= 5; --j) Vertex(out, 7, d.LowerLineX(i, j), d.LowerLineY(i, j));
  DxfSeqEnd(out);

  stage = "Closing";
  Line(out, "  0");
  Line(out, "ENDSEC");
  Line(out, "  0");
  Line(out, "EOF");
}

WriteOutcome ePanelDXF(const SailDesign& d, const std::string& path, Notifier& notifier) {
  const std::string failureTitle = std::string(kProgramTitle) + " : SUB ePanelDXF";
  WriteOutcome outcome;
  notifier.SetPointer(WindowId::Screen, Pointer::Busy);
  const std::string base = PanelDxfBase(path);
  std::string stage;  // kept from one file to the next, as the failure message reports it
  int n = 1;
  auto fail = [&](const std::string& description) {
    notifier.SetPointer(WindowId::Screen, Pointer::Default);
    notifier.MessageBox("Panel" + FormatPattern(n, " 00 ") + stage + "\n" + description, failureTitle);
    outcome.ok = false;
    return outcome;
  };

  int count = 0;
  try {
    count = PanelsToWrite(d.PanelCount);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  for (int i = 0; i < count; ++i) {
    n = i + 1;
    const std::string file = PanelDxfFileName(base, n);
    std::ostringstream text;
    try {
      WritePanelDxf(text, d, i, stage);
    } catch (const std::exception& e) {
      return fail(e.what());
    }
    // The file reaches the disk whole or not at all; "Closing" is where that happens.
    const WriteResult written = CommitTextFile(file, text.str());
    if (written.status == WriteStatus::AccessError) {
      notifier.SetPointer(WindowId::Screen, Pointer::Default);
      notifier.MessageBox(kAccessErrorMessage, failureTitle);
      outcome.ok = false;
      return outcome;
    }
    if (written.status != WriteStatus::Ok) return fail(written.description);
    outcome.files.push_back(file);
  }
  notifier.SetPointer(WindowId::Screen, Pointer::Default);

  const std::string last = FormatPattern(count, "00");
  const std::string text = d.Language != 0
                               ? "Developped panels saved \nfrom : " + d.SailName +
                                     "_Panel01.DXF \n   to : " + d.SailName + "_Panel" + last + ".DXF"
                               : "Panneaux développés sauvegardés \nde : " + d.SailName +
                                     "_Panel01.DXF \n  à : " + d.SailName + "_Panel" + last + ".DXF";
  notifier.Information(text, std::string(kProgramTitle) + " : panels DXF");
  return outcome;
}

}  // namespace korvane::output
