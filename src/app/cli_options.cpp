// korvane-cli's options, parsed with CLI11.
#include "app/cli_options.h"

#include <CLI/CLI.hpp>
#include <map>

#include "model/vb_numerics.h"

namespace korvane::cli {

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "Lays out a sail and writes every file the desktop program saves: the design file (NAME.kv3), one DXF\n"
      "file per developed panel (NAME_PanelNN.DXF), the XY file (NAME.xyz), the Carlson plotter file\n"
      "(NAME.sp4) and the VRML scene (NAME.WRL), NAME being the sail name. Messages go to standard error.\n"
      "Exit status: 0 done, 1 a file or the standard output could not be written, 2 bad usage or an\n"
      "unreadable design, or with --strict a design file that does not look like one.",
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
               "Exit with status 2 when the design file does not look like one (too few lines, no number "
               "where a number belongs, bytes that are not text), after the same run");

  try {
    app.parse(argc, argv);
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
