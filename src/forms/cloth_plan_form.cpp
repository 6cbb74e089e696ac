// The cloth-plan window's logic: the plan of the layout, its texts, and the save commands.
#include "forms/cloth_plan_form.h"

#include <algorithm>
#include <optional>

#include "model/vb_numerics.h"
#include "platform/failure_text.h"
#include "view/cloth_plan_picture.h"

namespace korvane::forms {

namespace {

// Divides by 1000 and keeps two decimals, so 22100 mm reads "22.10 m".
std::string Metres(double mm) {
  return FormatPattern(mm / 1000, "0.00") + " m";
}

// One square metre is 1e6 mm2, so 12500000 mm2 reads "12.50 m²". The two escaped bytes are the
// superscript two in UTF-8.
std::string SquareMetres(double mm2) {
  return FormatPattern(mm2 / 1e6, "0.00") + " m\xC2\xB2";
}

}  // namespace

ClothPlanForm PlanCurrentLayout(SailDesign& d) {
  ClothPlanForm form;
  form.plan = geometry::PlanCloth(d);
  // Needs the plan from the line before: the outlines are computed from that same plan, so the two
  // belong together and must be renewed together.
  form.outlines = view::OutlinesOnRoll(d, form.plan);
  return form;
}

std::vector<PlanFigure> ClothPlanFigures(const geometry::ClothPlan& plan, int16 language) {
  // An empty plan gives no figures at all, rather than a list of zeros.
  if (plan.panels.empty()) return {};
  const bool french = language == 0;
  const auto turned = std::count_if(plan.panels.begin(), plan.panels.end(),
                                    [](const geometry::PlacedPanel& p) { return p.turned; });
  // Yield is a fraction, shown as a percentage: 0.873 becomes "87.3 %". The French label for
  // turned panels is split into two literals because a hex escape takes in every hex digit after
  // it, and the "e" that follows would become part of \xA9.
  return {
      {french ? "Largeur utile du tissu" : "Usable cloth width", FormatPattern(plan.clothWidth, "0") + " mm"},
      {french ? "Longueur de rouleau" : "Roll length", Metres(plan.rollLength)},
      {french ? "Minimum (surface / largeur)" : "Lower bound (area / width)", Metres(plan.lowerBound)},
      {french ? "Surface des laizes" : "Panel area", SquareMetres(plan.panelArea)},
      {french ? "Rendement" : "Yield", FormatPattern(100 * plan.yield, "0.0") + " %"},
      {french ? "Laizes" : "Panels", std::to_string(plan.panels.size())},
      {french ? "Tourn\xC3\xA9"
                "es de 180\xC2\xB0"
              : "Turned by 180\xC2\xB0",
       std::to_string(turned)},
  };
}

// The six headings stand in the same order as the cells PanelTableRows builds; a column added or
// moved here must change there too, and in both languages.
std::vector<std::string> PanelTableHeading(int16 language) {
  if (language == 0)
    return {"Laize",
            "D\xC3\xA9"
            "but\n(m)",
            "Long.\n(mm)",
            "Larg.\n(mm)",
            "Surface\n(m\xC2\xB2)",
            "Tourn\xC3\xA9"
            "e"};
  return {"Panel", "Start\n(m)", "Length\n(mm)", "Width\n(mm)", "Area\n(m\xC2\xB2)", "Turned"};
}

std::vector<std::vector<std::string>> PanelTableRows(const geometry::ClothPlan& plan) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(plan.panels.size());
  for (const geometry::PlacedPanel& p : plan.panels) {
    // Panel indices count from 0, hence the + 1. A start of 1500 mm reads "1.50". A panel that is
    // not turned still gets an empty last cell, so each row keeps six cells.
    rows.push_back({std::to_string(p.panel + 1), FormatPattern(p.start / 1000, "0.00"),
                    FormatPattern(p.length, "0"), FormatPattern(p.width, "0") + (p.fits ? "" : " !"),
                    FormatPattern(p.area / 1e6, "0.00"), p.turned ? "180\xC2\xB0" : ""});
  }
  return rows;
}

std::string ClothPlanTitle(const SailDesign& d) {
  return std::string(kProgramTitle) + (d.Language == 0 ? " - Plan de coupe : " : " - Cloth plan : ") +
         d.SailName;
}

// Pdf leaves the switch and shares the final return, which also covers a value outside the
// enumeration. The result refers to a member, so it is valid only as long as this object; the
// writer in it may be empty.
const ClothPlanWriter& ClothPlanWriters::Of(output::ClothPlanFile kind) const {
  switch (kind) {
    case output::ClothPlanFile::Dxf:
      return dxf;
    case output::ClothPlanFile::Svg:
      return svg;
    case output::ClothPlanFile::Pdf:
      break;
  }
  return pdf;
}

FileDialogRequest ClothPlanSaveRequest(const SailDesign& d, const output::FileNaming& naming,
                                       output::ClothPlanFile kind) {
  const bool french = d.Language == 0;
  const char* type = kind == output::ClothPlanFile::Dxf   ? "DXF"
                     : kind == output::ClothPlanFile::Svg ? "SVG"
                                                          : "PDF";
  const char* pattern = kind == output::ClothPlanFile::Dxf   ? "*.dxf"
                        : kind == output::ClothPlanFile::Svg ? "*.svg"
                                                             : "*.pdf";
  FileDialogRequest request;
  // Builds the description and the pattern with a bar between them, for example "DXF files
  // (*.dxf)|*.dxf".
  request.filter = (french ? std::string("Fichiers ") + type : std::string(type) + " files") + " (" +
                   pattern + ")|" + pattern;
  request.initialName = output::ClothPlanFileName(output::SafeFileBase(d.SailName, naming), kind);
  request.title =
      (french ? "Sauvegarder le plan de coupe (" : "Save the cloth plan (") + std::string(type) + ")";
  return request;
}

output::CommandResult SaveClothPlan(const SailDesign& d, const geometry::ClothPlan& plan,
                                    FileDialogs& dialogs, Notifier& notifier,
                                    const output::FileNaming& naming, output::ClothPlanFile kind,
                                    const ClothPlanWriters& writers) {
  using output::CommandStatus;
  const ClothPlanWriter& write = writers.Of(kind);
  // Calling an empty std::function would throw, so a kind without a writer ends here as cancelled,
  // before any dialog opens.
  if (!write) return {CommandStatus::Cancelled, {}, {}};
  try {
    const std::optional<FileChoice> choice = dialogs.Save(ClothPlanSaveRequest(d, naming, kind));
    if (!choice) return {CommandStatus::Cancelled, {}, {}};
    const output::WriteOutcome outcome = write(d, plan, choice->path, notifier);
    // The writer's file list is passed on for a failed write as well as for a successful one.
    return {outcome.ok ? CommandStatus::Done : CommandStatus::Failed, outcome.files, {}};
  } catch (...) {
    // The message box is the last word of the trap: nothing may escape from it either.
    try {
      // An exception can interrupt the writer at any point, so the pointer is set back to the
      // default before the message box appears.
      notifier.SetPointer(WindowId::Screen, Pointer::Default);
      notifier.MessageBox(CurrentFailureText(), std::string(kProgramTitle) + kClothPlanTitle);
    } catch (...) {
    }
    // Reached whether or not the message could be shown, so the caller gets Failed instead of an
    // exception.
    return {CommandStatus::Failed, {}, {}};
  }
}

}  // namespace korvane::forms
