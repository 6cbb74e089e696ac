// korvane-cli's options, parsed with CLI11.
#include "app/cli_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iterator>
#include <vector>

#include "app/korvane_version.h"
#include "model/vb_numerics.h"

namespace korvane::cli {
namespace {

// Turns the command line into a CliOptions, or into an exit status when the program is to stop at
// once. CLI11 checks the syntax and fills local variables; the kind names, a repeated standard
// input and the position of the cut are dealt with after the parse. This table ties the words to
// the enum: an entry's index is the value of its OutputKind and its bit number in OutputKinds. The
// order here must therefore follow the enum, and a new kind needs an enumerator, a name here and a
// higher kOutputKindCount. The ranking of exit statuses for several designs is kept here too.
constexpr const char* kKindNames[kOutputKindCount] = {"design", "dxf", "xy",    "plotter", "vrml",
                                                      "gltf",   "pdf", "cloth", "patches"};

// The kinds named in a list of --only or --skip (each item may itself be a comma-separated list).
// Empty, with the unknown name in unknown, when a name is none of the kinds.
std::optional<OutputKinds> KindsNamed(const std::vector<std::string>& names, std::string& unknown) {
  OutputKinds kinds;
  // A new OutputKinds holds every kind, so the set is emptied first; otherwise naming kinds would
  // change nothing.
  kinds.bits = 0;
  for (const std::string& name : names) {
    // Names match in any letter case, while unknown keeps the spelling that was typed. Items are
    // not split at commas here: the delimiter of --only and --skip has done that during the parse.
    const std::string lower = LowerCase(name);
    const auto* it =
        std::find_if(std::begin(kKindNames), std::end(kKindNames), [&](const char* k) { return lower == k; });
    if (it == std::end(kKindNames)) {
      unknown = name;
      return std::nullopt;
    }
    // The position found is the enum value: "dxf" stands at index 1 and sets bit 1 (value 2). A
    // name given twice sets the same bit again and does no harm.
    kinds.Set(static_cast<OutputKind>(it - std::begin(kKindNames)), true);
  }
  return kinds;
}

// Built from the table, so the usage error for an unknown kind lists a new kind without further
// change.
std::string KindList() {
  std::string list;
  for (const char* k : kKindNames) list += (list.empty() ? "" : ", ") + std::string(k);
  return list;
}

}  // namespace

// The kind is used as an index without a range check, so it must be one of the enumerators.
const char* OutputKindName(OutputKind kind) {
  return kKindNames[static_cast<int>(kind)];
}

// Walks the bits from the lowest, so the order is the enum's and not the one typed: bits 66 (2 +
// 64) give "dxf,pdf" for "--only pdf,dxf" as well. An empty set gives an empty string.
std::string OutputKinds::Names() const {
  std::string names;
  for (int k = 0; k < kOutputKindCount; ++k) {
    if (Has(static_cast<OutputKind>(k))) names += (names.empty() ? "" : ",") + std::string(kKindNames[k]);
  }
  return names;
}

// The numbers do not rise with severity, so a plain maximum would put 3 above 2 and 1. Each status
// is ranked first: for 3 and 1 the ranks are 1 and 2, and 1 is returned. On equal ranks a is kept,
// so folding a list of statuses gives the same result in any order for the four known ones.
int WorseStatus(int a, int b) {
  const auto rank = [](int s) {
    switch (s) {
      case kExitOk:
        return 0;
      case kExitLayoutFailed:
        return 1;
      case kExitWriteFailed:
        return 2;
      default:
        // kExitInputWarnings has the same value as kExitUsage and so ranks here as well.
        return 3;  // kExitUsage, and anything unforeseen
    }
  };
  return rank(b) > rank(a) ? b : a;
}

// Runs in three stages: declare the options, parse, then check and convert what the parser left as
// text. Each early return leaves options empty, which tells the caller to stop with the status
// given; the message has been printed by then.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "Lays out a sail and writes every file the desktop program saves, NAME being the sail name:\n"
      "  NAME.kv3                the design file                                    (kind design)\n"
      "  NAME_PanelNN.DXF        one DXF file per developed panel, from 01          (kind dxf)\n"
      "  NAME.xyz                the XY file                                        (kind xy)\n"
      "  NAME.sp4                the Carlson plotter file                           (kind plotter)\n"
      "  NAME.WRL                the VRML scene                                     (kind vrml)\n"
      "  NAME.glb                the glTF scene (glTF 2.0 binary)                   (kind gltf)\n"
      "  NAME-data.pdf, NAME-drawing.pdf, NAME-panels.pdf\n"
      "                          the printed sheets as PDF                          (kind pdf)\n"
      "  NAME-cloth.dxf          the cloth plan, the panels laid on the roll: layers CUT, DRAW,\n"
      "                          LABEL and ROLL, in mm                              (kind cloth)\n"
      "  NAME-cloth.svg          the cloth plan at 1:1 in mm                        (kind cloth)\n"
      "  NAME-cloth.pdf          the cutting-plan sheet                             (kinds cloth, pdf)\n"
      "  Patches.sp4             the patch plotter file                             (kind patches)\n"
      "                          (Patches-2.sp4 for a sail named Patches)\n"
      "  Patch_clew00.dxf, Patch_clew01.dxf, Patch_tack00.dxf, Patch_tack01.dxf, Patch_head00.dxf,\n"
      "  Patch_head01.dxf, Patch_peak00.dxf, Patch_peak01.dxf\n"
      "                          the corner patches, one DXF file per corner and ply (kind patches)\n"
      "After a failed layout only the design file is written. Several designs are laid out side by\n"
      "side, each into a folder of its own in DIR: DIR/BASE, BASE being the design file's name\n"
      "without its extension (the sail name for standard input), with -2, -3, ... after a BASE\n"
      "already taken. Messages go to standard error, the summary or the JSON to standard output.",
      "korvane-cli"};
  // The options declared below are bound to these variables by reference and parse() writes into
  // them, so they have to live until it has returned. What the command line does not mention keeps
  // the default set here or in CliOptions.
  CliOptions o;
  std::string cut;
  std::vector<std::string> only, skip;
  // Bound to a vector, so the positional takes any number of designs. The pointer is kept to ask
  // after the parse whether one was given.
  CLI::Option* designOption = app.add_option(
      "DESIGN", o.designs,
      "Design file to start from (.kv3, or .kv4 of the other generation); - reads it from standard "
      "input (a .kv3, or a .kv4 when it holds the 26 or 28 lines of one). Without it, the new sail "
      "\"Newsail\"; several are laid out side by side");
  // One list serves both the check of --cut and the search for its index below, so a word that
  // passes the check is sure to be found.
  const std::vector<std::string> cuts(std::begin(kCutOptionNames), std::end(kCutOptionNames));
  app.add_option("--cut", cut,
                 "Cut to lay out, as the dimensions dialog's option buttons (radial about the centre the "
                 "design holds); without it, the design's own cut")
      ->check(CLI::IsMember(cuts, CLI::ignore_case));
  app.add_option("--out", o.outDir, "Folder the files are written into, created when missing")
      ->capture_default_str();
  CLI::Option* onlyOption = app.add_option("--only", only,
                                           "Write only these kinds of output (comma-separated): design, "
                                           "dxf, xy, plotter, vrml, gltf, pdf, cloth, patches")
                                ->delimiter(',')
                                ->type_name("KIND,...");
  // Giving --skip together with --only is refused by the parser, so at most one of the two lists
  // has been used when the kinds are worked out.
  CLI::Option* skipOption =
      app.add_option("--skip", skip, "Write every kind of output but these (comma-separated)")
          ->delimiter(',')
          ->type_name("KIND,...")
          ->excludes(onlyOption);
  app.add_flag("--json", o.json,
               "Print the sail's figures and the files written as one JSON object (an array of them, one "
               "per design, for several designs)");
  app.add_flag("--strict", o.strict,
               "Exit with status 3 when the panel check finds fault with a panel, and with status 2 when "
               "the design file does not look like one (too few lines, no number where a number belongs, "
               "bytes that are not text); the files are still written");
  app.add_flag("--quiet,-q", o.quiet,
               "Print only the errors on standard error: no warning, neither the program's nor the "
               "desktop's warning boxes (the summary or the JSON still goes to standard output)");
  app.set_version_flag("--version", std::string("korvane-cli ") + app::kVersion,
                       "Print the program's name and version, and exit");
  app.footer(
      "Exit status:\n"
      "  0  done (panel problems are warned on standard error, and fail the run only with --strict)\n"
      "  1  a file, the output folder or the standard output could not be written (this takes\n"
      "     precedence over 3)\n"
      "  2  bad usage, an unknown cut or kind of output, or a design that cannot be read; with\n"
      "     --strict also a design file that does not look like one (this takes precedence over 1\n"
      "     and 3)\n"
      "  3  the layout failed: too many panels for the cloth, or no panel at all; only the design\n"
      "     file is written, holding the cloth width that lays the sail out when one was found.\n"
      "     With --strict also: the panel check found fault with a panel.\n"
      "  With several designs, the worst status of them: 2, then 1, then 3, then 0.\n"
      "\n"
      "Status in the JSON (after SchemaVersion, 1):\n"
      "  \"ok\"        every panel can be cut as developed\n"
      "  \"problems\"  the panel check found fault with a panel; Problems lists each fault: Panel\n"
      "              (numbered as its file), Kind \"width\" (Amount: mm beyond the cloth), \"crossing\"\n"
      "              (the outline crosses itself; Amount: crossings) or \"area\" (Amount: per cent\n"
      "              by which the developed area differs from the area on the sail)\n"
      "  \"failed\"    the layout failed (exit status 3)\n"
      "  \"error\"     with several designs: the design could not be read or its folder written\n"
      "              (ExitStatus gives its status)\n"
      "\n"
      "LP (mm) and Panels in the JSON: each panel's cutting outline, Panel (numbered as its file),\n"
      "Length (along the developed X, the roll), Width (across it), both in mm, and Area (mm2).\n"
      "\n"
      "ClothPlan in the JSON (null when the layout failed), in mm and mm2:\n"
      "  RollLength, PanelArea, Yield (panel area / roll area used, a fraction), LowerBound (panel area /\n"
      "  cloth width: no plan uses less roll), Gap (between outlines), StartMargin, and Panels, one per\n"
      "  panel: Panel (numbered as its file), Turned (by 180 degrees), OffsetX and OffsetY (a developed\n"
      "  point (x, y) lies on the roll at OffsetX + x, OffsetY + y, or OffsetX - x, OffsetY - y when\n"
      "  turned), Start, Length (along the roll), Width (across it), Area, Fits (within the cloth)");

  try {
    // Throws for --help and --version as well as for real errors; the handlers below tell them
    // apart.
    app.parse(argc, argv);
  } catch (const CLI::CallForVersion& e) {
    // CallForVersion derives from ParseError, so its handler has to come first; after the general
    // one it would not be reached, and --version would print the help. Its what() is the version
    // text.
    out << e.what() << "\n";
    return {std::nullopt, kExitOk};
  } catch (const CLI::ParseError& e) {
    // A request for help arrives as a ParseError carrying the success code, so it goes to out with
    // status 0 instead of being reported as an error.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      out << app.help();
      return {std::nullopt, kExitOk};
    }
    std::string what = e.what();
    // Some parser messages run over several lines; cutting at the first line feed keeps the
    // promise of one line on err.
    const std::size_t lf = what.find('\n');
    if (lf != std::string::npos) what.erase(lf);
    err << "korvane-cli: " << what << " (see korvane-cli --help)\n";
    return {std::nullopt, kExitUsage};
  }
  // Errors found after the parse take the same form and status as the parser's own.
  const auto usage = [&](const std::string& what) {
    err << "korvane-cli: " << what << " (see korvane-cli --help)\n";
    return ParsedCommandLine{std::nullopt, kExitUsage};
  };
  for (const auto* list : {&only, &skip}) {
    // An option that was not given leaves the kinds alone. Without this test its empty list would
    // be refused as an unknown name.
    if ((list == &only ? onlyOption : skipOption)->count() == 0) continue;
    std::string unknown;
    std::optional<OutputKinds> named = KindsNamed(*list, unknown);
    // No name at all would pass KindsNamed as an empty set, and --only would then write nothing
    // without a word. It is made a usage error instead, with unknown still empty in the message.
    if (list->empty()) named.reset();  // "--only ''"
    if (!named) {
      return usage("unknown kind of output \"" + unknown + "\" for " + (list == &only ? "--only" : "--skip") +
                   "; the kinds are " + KindList());
    }
    // --only replaces the set, --skip takes its kinds out of the full one: "--skip design" leaves
    // 511 & ~1 = 510, every kind but the first.
    o.kinds.bits = list == &only ? named->bits : o.kinds.bits & ~named->bits;
  }
  // Standard input can be read through just once, so a second "-" would find nothing left.
  if (std::count(o.designs.begin(), o.designs.end(), std::string(kStandardInputDesign)) > 1)
    return usage("standard input (-) can be read as one design only");
  // design is set for a run of exactly one design. With none it stays empty, which means the new
  // sail, and with several they are found in designs alone.
  if (designOption->count() > 0 && o.designs.size() == 1) o.design = o.designs.front();
  if (!cut.empty()) {
    // The parser accepted any letter case, so the word is lowered before the search. The index is
    // the number of the dialog's option button: "Vertical" gives 2. Without --cut, cutIndex stays
    // empty and the design keeps its own cut.
    o.cutIndex = static_cast<int>(std::find(cuts.begin(), cuts.end(), LowerCase(cut)) - cuts.begin());
  }
  return {o, kExitOk};
}

}  // namespace korvane::cli
