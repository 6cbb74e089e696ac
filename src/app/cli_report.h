// What korvane-cli prints when done: a short summary for a person, or one JSON object.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "forms/compute_sail.h"
#include "forms/dimensions_form.h"
#include "geometry/cloth_plan.h"
#include "geometry/panel_check.h"
#include "model/sail_design.h"

namespace korvane::cli {

// How the run went, the JSON's Status.
enum class RunStatus {
  Ok,        // "ok": every panel can be cut as developed
  Problems,  // "problems": the panel check found fault with a panel
  Failed,    // "failed": the layout gave no panel
};
std::string RunStatusName(RunStatus status);

// The warnings about the panels, one line per kind of problem without the "korvane-cli: warning: "
// prefix: "panels outside the cloth (0 to 890 mm across the roll): 3 by 12.4 mm, 7 by 0.6 mm",
// then the outlines that cross themselves and the areas that disagree (panels numbered from 1).
std::vector<std::string> PanelWarnings(const SailDesign& d,
                                       const std::vector<geometry::PanelProblem>& problems);

// The one error line after a layout that gave no panel (without the "korvane-cli: error: " prefix):
// what failed, with which cloth, and the width put back or that none was found.
std::string LayoutFailureText(const SailDesign& d, const forms::LayoutOutcome& layout);

// Sail name, cut, LP, leech length and area as the dimensions dialog shows them, panel count, with
// a cloth plan the roll it uses and its yield, and the files written.
void PrintSummary(std::ostream& out, const SailDesign& d, const forms::DimensionsForm& form,
                  const std::vector<std::string>& files, const geometry::ClothPlan* cloth = nullptr);

// The JSON's version: raised when a key changes its meaning or goes away (a new key does not).
inline constexpr int kJsonSchemaVersion = 1;

// The run as one JSON object: SchemaVersion, Status, then the record's fields by name (numbers at
// full double precision), LP, Panels (each panel's cutting outline: number, length, width, area),
// PanelsWiderThanCloth, Problems, ClothPlan (null without a plan: the layout failed), Files and
// InputWarnings (what did not look like a design file).
nlohmann::ordered_json JsonReport(const SailDesign& d, RunStatus status,
                                  const std::vector<geometry::PanelProblem>& problems,
                                  const std::vector<std::string>& files,
                                  const std::vector<std::string>& inputWarnings = {},
                                  const geometry::ClothPlan* cloth = nullptr,
                                  const geometry::ClothPlanOptions& clothOptions = {});
// The object JsonReport gives, written as JSON text with a line end.
void PrintJson(std::ostream& out, const SailDesign& d, RunStatus status,
               const std::vector<geometry::PanelProblem>& problems, const std::vector<std::string>& files,
               const std::vector<std::string>& inputWarnings = {}, const geometry::ClothPlan* cloth = nullptr,
               const geometry::ClothPlanOptions& clothOptions = {});

// The ClothPlan object of the JSON: the plan's figures (mm, mm2; Yield a fraction), the gap and
// start margin it was laid with, and Panels, each with its number (from 1), turn, offsets, start,
// length, width, area and whether it fits within the cloth.
nlohmann::ordered_json ClothPlanJson(const geometry::ClothPlan& cloth,
                                     const geometry::ClothPlanOptions& clothOptions);

// Text as a JSON string holds it: bytes that are not UTF-8 taken as Latin-1, the sail file's 8-bit
// text, so that the text is valid UTF-8.
std::string JsonText(std::string_view s);
// A JSON number of a double: an integral value as an integer ("4550", not "4550.0"), any other
// finite value as the shortest text that reads back as the same double, null when not finite.
nlohmann::ordered_json JsonNumber(double v);
// The JSON text of a value, indented by two blanks, with a line end. Every control character is
// escaped, DEL and the C1 controls (U+0080 to U+009F) as \u007f .. \u009f too, so that the text is
// safe on a terminal.
std::string JsonDump(const nlohmann::ordered_json& value);

}  // namespace korvane::cli
