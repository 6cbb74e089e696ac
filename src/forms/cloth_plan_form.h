// The cloth-plan window without Qt: the plan of the current layout with its outlines on the roll,
// the figures and the panel table in the user's language, and the save commands of the three
// cloth-plan files (the dialog offering NAME-cloth.dxf / .svg / .pdf, then the file's writer).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "geometry/cloth_plan.h"
#include "model/plane_point.h"
#include "model/sail_design.h"
#include "output/cloth_plan_files.h"
#include "output/file_names.h"
#include "output/save_commands.h"
#include "platform/file_dialogs.h"
#include "platform/notifier.h"

namespace korvane::forms {

// The plan and what it is drawn from, taken together so that the picture, the table and the files
// show the same layout.
struct ClothPlanForm {
  geometry::ClothPlan plan;
  std::vector<std::vector<PlanePoint>> outlines;  // each placed panel's outline on the roll, mm
  bool Empty() const { return plan.panels.empty(); }
};

// The plan of the panels the current layout has developed, whether or not the drawing window shows
// them: none after a layout that failed. d is left as it was.
ClothPlanForm PlanCurrentLayout(SailDesign& d);

// A figure of the plan as the window shows it: "Roll length", "22.10 m".
struct PlanFigure {
  std::string label, value;
};
// Cloth width, roll length, lower bound, panel area, yield, panels and how many are turned; in
// French when language is 0, else in English. None for an empty plan.
std::vector<PlanFigure> ClothPlanFigures(const geometry::ClothPlan& plan, int16 language);

// The panel table: its heading (each unit on a line of its own), and a row per placed panel (number from 1,
// start along the roll in m, length along and width across the roll in mm, area in m2, "180°" when turned).
// The width of a panel wider than the cloth ends in " !".
std::vector<std::string> PanelTableHeading(int16 language);
std::vector<std::vector<std::string>> PanelTableRows(const geometry::ClothPlan& plan);

// The window's title: the program, "Cloth plan" or "Plan de coupe", the sail name.
std::string ClothPlanTitle(const SailDesign& d);

// Writes one cloth-plan file of plan at path, reporting the outcome itself.
using ClothPlanWriter = std::function<output::WriteOutcome(const SailDesign&, const geometry::ClothPlan&,
                                                           const std::string&, Notifier&)>;
// The writers behind the three save buttons; the PDF sheet needs the desktop's printer, so it has
// none by default (and its button does nothing).
struct ClothPlanWriters {
  ClothPlanWriter dxf = output::SaveClothPlanDxf;
  ClothPlanWriter svg = output::SaveClothPlanSvg;
  ClothPlanWriter pdf;
  const ClothPlanWriter& Of(output::ClothPlanFile kind) const;
};

// The save dialog of one file: its filter and title in the user's language, and the file name
// offered, the sail name made safe as the other save commands make it.
FileDialogRequest ClothPlanSaveRequest(const SailDesign& d, const output::FileNaming& naming,
                                       output::ClothPlanFile kind);

// A save button: the dialog, then the kind's writer with the chosen path. Cancel writes nothing;
// a failure of the command itself is reported under kClothPlanTitle. The sail name is kept.
output::CommandResult SaveClothPlan(const SailDesign& d, const geometry::ClothPlan& plan,
                                    FileDialogs& dialogs, Notifier& notifier,
                                    const output::FileNaming& naming, output::ClothPlanFile kind,
                                    const ClothPlanWriters& writers);

// The title of the save commands' failure messages, after kProgramTitle.
inline constexpr const char* kClothPlanTitle = " : Cloth plan";

}  // namespace korvane::forms
