// Corner-patch plotter and DXF files. The DXF files were read back in ezdxf (readfile, audit) as a
// closed outline of eight vertices; the plotter file uses the commands of the panel plotter file.
#include "output/patch_files.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "geometry/patches.h"
#include "geometry/plane_geometry.h"
#include "model/text_file.h"
#include "output/dxf_writer.h"
#include "output/plotter_writer.h"

namespace korvane::output {
namespace {

namespace fs = std::filesystem;
using geometry::kClew;
using geometry::kHead;
using geometry::kPeak;
using geometry::kTack;

const char* const kCornerNames[] = {"clew", "tack", "head", "peak"};
const char* const kCornerCodes[] = {"cl", "tk", "hd", "pk"};

std::string PlotterTitle() {
  return std::string(kProgramTitle) + " patches for Carlson plotter";
}
std::string DxfTitle() {
  return std::string(kProgramTitle) + " - patches in DXF";
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : (fs::path(folder) / name).string();
}

// Where the plotter writes the name of a ply, from its turned and shifted points.
PlanePoint LabelPosition(const SailDesign& d, int l, int c) {
  const double x0 = d.PatchX(l, c, 0), y0 = d.PatchY(l, c, 0);
  switch (c) {
    case kClew:
      return {x0 + 20, y0 + 5};
    case kTack:
      return {x0 + 20, y0 - 12};
    case kHead:
      return {x0 + 10, d.ShortGaff ? y0 : y0 + 5};
    default:
      return {x0 + 20, (y0 + d.PatchY(l, c, 6)) / 2 - 12};
  }
}

// The corners written: the peak only when it has a patch of its own.
int CornersToWrite(const SailDesign& d) {
  return d.ShortGaff ? 3 : 4;
}

void ReportFailure(Notifier& notifier, const WriteResult& r, const std::string& title) {
  notifier.SetPointer(WindowId::Screen, Pointer::Default);
  notifier.MessageBox(r.status == WriteStatus::AccessError ? std::string(kAccessErrorMessage) : r.description,
                      title);
}

// Deletes a file that is not to be written again. A file that is not there is no failure.
WriteResult DeleteOldFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  if (ec || !fs::exists(st) || fs::is_directory(st)) return {};
  if (fs::remove(path, ec) || !ec) return {};
  const bool access = ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
                      ec == std::errc::read_only_file_system;
  return {access ? WriteStatus::AccessError : WriteStatus::Failed, ec.message()};
}

WriteOutcome ExportPlotter(SailDesign& d, const std::string& folder, const std::string& name,
                           Notifier& notifier) {
  WriteOutcome outcome;
  const std::string path = InFolder(folder, name);
  std::ostringstream text;
  try {
    WritePatchPlotter(text, d);
  } catch (const std::exception& e) {
    ReportFailure(notifier, {WriteStatus::Failed, e.what()}, PlotterTitle());
    outcome.ok = false;
    return outcome;
  }
  const WriteResult written = CommitTextFile(path, text.str());
  if (written.status != WriteStatus::Ok) {
    ReportFailure(notifier, written, PlotterTitle());
    outcome.ok = false;
    return outcome;
  }
  outcome.files.push_back(path);
  notifier.SetPointer(WindowId::Screen, Pointer::Default);
  const std::string& shown = name;  // as the file is named on disk
  notifier.Information(d.Language != 0 ? "Patches saved in file: " + shown
                                       : "Renforts sauvegard\xC3\xA9s dans le fichiers: \n    " + shown,
                       PlotterTitle());
  return outcome;
}

WriteOutcome ExportDxf(SailDesign& d, const std::string& folder, Notifier& notifier) {
  WriteOutcome outcome;
  for (int c = 0; c <= 3; ++c) {
    if (c >= CornersToWrite(d)) {
      // No peak patch of its own: old peak files would be cut as a fourth patch.
      for (int l = 0; l <= 1; ++l) {
        const WriteResult deleted = DeleteOldFile(InFolder(folder, PatchDxfFileName(c, l)));
        if (deleted.status != WriteStatus::Ok) {
          ReportFailure(notifier, deleted, DxfTitle());
          outcome.ok = false;
          return outcome;
        }
      }
      break;
    }
    for (int l = 0; l <= 1; ++l) {
      const std::string path = InFolder(folder, PatchDxfFileName(c, l));
      std::ostringstream text;
      WriteResult written;
      try {
        WritePatchDxf(text, d, l, c);
        // Replaced whole or not at all: a failure leaves the earlier file as it was.
        written = CommitTextFile(path, text.str());
      } catch (const std::exception& e) {
        written = {WriteStatus::Failed, e.what()};
      }
      if (written.status != WriteStatus::Ok) {
        ReportFailure(notifier, written, DxfTitle());
        outcome.ok = false;
        return outcome;
      }
      outcome.files.push_back(path);
    }
  }
  notifier.SetPointer(WindowId::Screen, Pointer::Default);

  const bool english = d.Language != 0;
  std::string message =
      english ? "Patches saved in files: " : "Renforts sauvegard\xC3\xA9s dans les fichiers: ";
  for (int c = 0; c < CornersToWrite(d); ++c) {
    const std::string name = std::string("Patch_") + kCornerNames[c];
    message += "\n  " + name + "00.dxf" + (english ? " and " : " et ") + name + "01.dxf";
  }
  notifier.Information(message, DxfTitle());
  return outcome;
}

}  // namespace

std::vector<std::string> PatchFilePaths(const SailDesign& d, int kind, const std::string& folder,
                                        const std::string& plotterName) {
  if (kind == 0) return {InFolder(folder, plotterName)};
  std::vector<std::string> paths;
  if (kind != 1) return paths;
  for (int c = 0; c < CornersToWrite(d); ++c) {
    for (int l = 0; l <= 1; ++l) paths.push_back(InFolder(folder, PatchDxfFileName(c, l)));
  }
  return paths;
}

std::string PatchDxfFileName(int c, int l) {
  return std::string("Patch_") + kCornerNames[c] + FormatPattern(l, "00") + ".dxf";
}

void OrientPatch(SailDesign& d, int l, int c) {
  // The reference edge of each patch: the one laid along the cloth's edge on the plotter.
  int from = 0, to = 2;
  switch (c) {
    case kClew:
      break;
    case kTack:
      to = 5;
      break;
    case kHead:
      if (d.ShortGaff) from = 5, to = 4;
      break;
    default:
      to = 5;
      break;
  }
  const double t = geometry::PolarAngle(d.PatchX(l, c, from), d.PatchY(l, c, from), d.PatchX(l, c, to),
                                        d.PatchY(l, c, to));
  const double cx = d.PatchX(l, c, 0), cy = d.PatchY(l, c, 0);
  for (int k = 1; k <= 6; ++k) geometry::RotatePoint(cx, cy, d.PatchX(l, c, k), d.PatchY(l, c, k), -t);

  double mx = d.PatchX(l, c, 0), my = d.PatchY(l, c, 0);
  for (int k = 1; k <= 6; ++k) {
    mx = std::min(mx, d.PatchX(l, c, k));
    my = std::min(my, d.PatchY(l, c, k));
  }
  for (int k = 0; k <= 6; ++k) {
    d.PatchX(l, c, k) -= mx;
    d.PatchY(l, c, k) -= my;
  }
}

void WritePatchPlotter(std::ostream& out, SailDesign& d) {
  Line(out, "PLOT Patch: " + d.SailName + " -- " + kProgramTitle + " -- version:" + kVersionDate);
  for (int c = 0; c < CornersToWrite(d); ++c) {
    for (int l = 0; l <= 1; ++l) {
      OrientPatch(d, l, c);
      const PlanePoint label = LabelPosition(d, l, c);
      Line(out, PlotterTextCommand(std::string(kCornerCodes[c]) + FormatPattern(l, "00"), label.x, label.y));
      Line(out, PrintZones("cut", NumberText(8)));
      for (int k = 0; k <= 7; ++k) Line(out, PlotterPoint(d.PatchX(l, c, k % 7), d.PatchY(l, c, k % 7)));
    }
  }
  Line(out, "EOF " + d.SailName);
}

void WritePatchDxf(std::ostream& out, SailDesign& d, int l, int c) {
  OrientPatch(d, l, c);
  Line(out, "999");
  // The first six characters of the file name: "Patch_", whichever the file.
  Line(out, std::string(kProgramTitle) + " - patch " + PatchDxfFileName(c, l).substr(0, 6));
  Line(out, "  0");
  Line(out, "SECTION");
  Line(out, "  2");
  Line(out, "ENTITIES");
  DxfPolylineStart(out, 7);
  // Eight vertices: the outline closes by coming back to the corner.
  for (int k = 0; k <= 7; ++k) DxfVertex(out, 7, d.PatchX(l, c, k % 7), d.PatchY(l, c, k % 7), 0);
  DxfSeqEnd(out);
  Line(out, "  0");
  Line(out, "ENDSEC");
  Line(out, "  0");
  Line(out, "EOF");
}

WriteOutcome WritePatchFiles(SailDesign& d, int kind, const std::string& folder, Notifier& notifier,
                             const std::string& plotterName) {
  if (kind != 0 && kind != 1) return {};
  notifier.SetPointer(WindowId::Screen, Pointer::Busy);
  return kind == 0 ? ExportPlotter(d, folder, plotterName, notifier) : ExportDxf(d, folder, notifier);
}

}  // namespace korvane::output
