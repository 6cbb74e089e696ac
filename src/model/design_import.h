// The two other readers of design files: the other program generation's ".kv4" file, completed
// with the values it does not hold, and the mould alone from a ".kv3" design file.
#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "model/design_file.h"
#include "model/sail_design.h"
#include "platform/notifier.h"

namespace korvane {

// Title suffixes after kProgramTitle; the import's repeats the program title.
std::string ImportTitleSuffix();  // " : Reading data " & kProgramTitle
inline constexpr const char* kReadMouldTitle = " : Reading mould data file";

// The mould dialog's load command: its messages and titles (after kProgramTitle).
inline constexpr const char* kNotImportableMessage = " Selected type of file cannot be imported";
inline constexpr const char* kMouldOpenTitle = " : SailForm File Open procedure";
inline constexpr const char* kMouldLoadTitle = " : SailForm file loading procedure";
// True when the chosen file title is of type "kv3": its last three characters, in any case.
bool IsKv3Title(std::string_view title);

// The layout of a ".kv4" file from its header: B for a year of 1999 or later in the last four
// characters after trailing blanks, A otherwise.
enum class Kv4Layout { A, B };
Kv4Layout Kv4LayoutOf(std::string_view header);

// Reads a ".kv4" file into the record (layout by the header's year), then completes what it does
// not hold: no luff rake, the foot and top mould values from the middle ones, the default radial
// centre. A failure shows one message; the fields read before it keep their values and the
// completion is not done. True when the whole file was read; warnings, when given, then receives
// what did not look like a ".kv4" file (InputWarnings of design_file.h).
bool ImportDataFile(SailDesign& d, const std::string& path, Notifier& notifier,
                    InputWarnings* warnings = nullptr);
bool ImportDataFile(SailDesign& d, std::istream& in, Notifier& notifier, InputWarnings* warnings = nullptr);

// Takes the eleven mould values (lines 27 to 37: depths, shape factors, depth position, twist) of
// a ".kv3" design file and leaves every other field alone. True when read without failure.
bool ReadMouldFile(SailDesign& d, const std::string& path, Notifier& notifier);
bool ReadMouldFile(SailDesign& d, std::istream& in, Notifier& notifier);

}  // namespace korvane
