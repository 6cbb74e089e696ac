// How the design checks take a written file's text apart: its CR LF lines, its fixed-decimal
// coordinates and its words. Used by the library's own sources; the tests call design_checks.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/design_checks.h"

namespace korvane::checks {

// The lines of text, each of which must end in CR LF (file names the file in the findings).
std::vector<std::string> SplitCrLf(const std::string& text, Findings& f, const std::string& file);

// A coordinate as the format patterns write it: an optional "-" (with a blank after it where the
// pattern starts with one), digits, a point and exactly `decimals` digits, the blanks around it
// given. nullopt for anything else.
std::optional<double> ParseFixed(std::string_view s, int decimals, bool blankAfterSign = false);

// A word of a line that is how a number that is not finite would be written.
bool HasNonFiniteWord(const std::string& line);

}  // namespace korvane::checks
