// korvane-cli's options, parsed with CLI11.
#include "app/cli_options.h"

#include <CLI/CLI.hpp>
#include <map>

#include "app/korvane_version.h"
#include "model/vb_numerics.h"

namespace korvane::cli {

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "Lays out a sail and writes every file the desktop program saves: the design file (NAME.kv3), one DXF\n"
      "file per developed panel (NAME_PanelNN.DXF), the XY file (NAME.xyz), the Carlson plotter file\n"
      "(NAME.sp4), the VRML scene (NAME.WRL), the glTF scene (NAME.glb), the printed sheets as PDF\n"
      "(NAME-data.pdf, NAME-drawing.pdf, NAME-panels.pdf), the cloth plan (the panels laid on the roll:\n"
      "NAME-cloth.dxf with the layers CUT, DRAW, LABEL and ROLL in mm, NAME-cloth.svg at 1:1 in mm, and\n"
      "the cutting-plan sheet NAME-cloth.pdf) and the patch files, NAME being the sail name. Messages go\n"
      "to standard error.",
      "korvane-cli"};
  CliOptions o;
  std::string design, cut;
  CLI::Option* designOption =
      app.add_option("DESIGN", design,
                     "Design file to start from (.kv3, or .kv4 of the other generation); without it, the new "
                     "sail \"Newsail\"");
  const std::map<std::string, int> cuts = {{"crosscut", 0}, {"twistfoot", 1}, {"vertical", 2}};
  app.add_option("--cut", cut,
                 "Cut to lay out, as the dimensions dialog's option buttons; without it, the "
                 "design's own cut")
      ->check(CLI::IsMember({"crosscut", "twistfoot", "vertical"}, CLI::ignore_case));
  app.add_option("--out", o.outDir, "Folder the files are written into, created when missing")
      ->capture_default_str();
  app.add_flag("--json", o.json, "Print the sail's figures and the files written as one JSON object");
  app.add_flag("--strict", o.strict,
               "Exit with status 3 when the panel check finds fault with a panel, and with status 2 when "
               "the design file does not look like one (too few lines, no number where a number belongs, "
               "bytes that are not text); the files are still written");
  app.set_version_flag("--version", std::string("korvane-cli ") + app::kVersion,
                       "Print the program's name and version, and exit");
  app.footer(
      "Exit status:\n"
      "  0  done (panel problems are warned on standard error, and fail the run only with --strict)\n"
      "  1  a file, the output folder or the standard output could not be written (this takes\n"
      "     precedence over 3)\n"
      "  2  bad usage, an unknown cut, or a design that cannot be read; with --strict also a design\n"
      "     file that does not look like one (this takes precedence over 1 and 3)\n"
      "  3  the layout failed: too many panels for the cloth, or no panel at all; only the design\n"
      "     file is written, holding the cloth width that lays the sail out when one was found.\n"
      "     With --strict also: the panel check found fault with a panel.\n"
      "\n"
      "Status in the JSON:\n"
      "  \"ok\"        every panel can be cut as developed\n"
      "  \"problems\"  the panel check found fault with a panel; Problems lists each fault: Panel\n"
      "              (numbered as its file), Kind \"width\" (Amount: mm beyond the cloth), \"crossing\"\n"
      "              (the outline crosses itself; Amount: crossings) or \"area\" (Amount: per cent\n"
      "              by which the developed area differs from the area on the sail)\n"
      "  \"failed\"    the layout failed (exit status 3)\n"
      "\n"
      "ClothPlan in the JSON (null when the layout failed), in mm and mm2:\n"
      "  RollLength, PanelArea, Yield (panel area / roll area used, a fraction), LowerBound (panel area /\n"
      "  cloth width: no plan uses less roll), Gap (between outlines), StartMargin, and Panels, one per\n"
      "  panel: Panel (numbered as its file), Turned (by 180 degrees), OffsetX and OffsetY (a developed\n"
      "  point (x, y) lies on the roll at OffsetX + x, OffsetY + y, or OffsetX - x, OffsetY - y when\n"
      "  turned), Start, Length (along the roll), Width (across it), Area, Fits (within the cloth)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return {std::nullopt, kExitOk};
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      out << app.help();
      return {std::nullopt, kExitOk};
    }
    std::string what = e.what();
    const std::size_t lf = what.find('\n');
    if (lf != std::string::npos) what.erase(lf);
    err << "korvane-cli: " << what << " (see korvane-cli --help)\n";
    return {std::nullopt, kExitUsage};
  }
  if (designOption->count() > 0) o.design = design;
  if (!cut.empty()) o.cutIndex = cuts.at(LowerCase(cut));
  return {o, kExitOk};
}

}  // namespace korvane::cli
