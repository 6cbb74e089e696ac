// What korvane-cli prints when done: a short summary for a person, or one JSON object.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "forms/dimensions_form.h"
#include "geometry/layouts.h"
#include "model/sail_design.h"

namespace korvane::cli {

// "panels wider than the cloth (890 mm): 3 by 12.4 mm, 7 by 0.6 mm" (panels numbered from 1).
std::string PanelsWiderThanClothText(const SailDesign& d, const std::vector<geometry::PanelExcess>& wide);

// Sail name, cut, LP, leech length and area as the dimensions dialog shows them, panel count and
// the files written.
void PrintSummary(std::ostream& out, const SailDesign& d, const forms::DimensionsForm& form,
                  const std::vector<std::string>& files);

// One JSON object keyed by the record's field names, numbers at full double precision, with
// PanelsWiderThanCloth, Files and InputWarnings (what did not look like a design file).
void PrintJson(std::ostream& out, const SailDesign& d, const std::vector<std::string>& files,
               const std::vector<std::string>& inputWarnings = {});

// A JSON string literal; bytes that are not UTF-8 are taken as Latin-1, the sail file's 8-bit text.
// Every control character is escaped, so the JSON is valid UTF-8 and safe on a terminal.
std::string JsonString(std::string_view s);
// A JSON number: the shortest text that reads back as the same double; null when not finite.
std::string JsonNumber(double v);

}  // namespace korvane::cli
