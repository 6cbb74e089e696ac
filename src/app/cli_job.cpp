// korvane-cli's job, from the design to the files; the same core calls as the desktop's windows.
#include "app/cli_job.h"

#include <system_error>

#include "app/cli_report.h"
#include "geometry/layouts.h"
#include "model/design_file.h"
#include "model/design_import.h"
#include "model/dimension_rules.h"
#include "model/vb_numerics.h"
#include "output/output_kinds.h"

namespace korvane::cli {
namespace {

namespace fs = std::filesystem;

const std::string kOpenTitle = std::string(kProgramTitle) + " : Dessin1 File Open procedure";
const std::string kSaveTitle = std::string(kProgramTitle) + " : Dessin1 SaveData procedure";

// The file title a save dialog would return for its initial name. The name comes from the design
// file's own text here, not from a dialog the user typed into, so a folder separator in it must
// not send the file outside the output folder: it becomes "_".
std::string SafeTitle(CliJob& job, const std::string& initial) {
  std::string title = initial;
  bool changed = false;
  for (char& c : title) {
    if (c == '/' || c == '\\') {
      c = '_';
      changed = true;
    }
  }
  if (changed) {
    job.err << "korvane-cli: warning: the sail name holds a folder separator; \"" << initial
            << "\" is written as \"" << title << "\"\n";
  }
  return title;
}

// A save command accepting the name its dialog offers: SailName from the title, then the writer.
void SaveWithInitialName(CliJob& job, output::OutputKindId id) {
  const output::OutputKind& kind = output::GetOutputKind(id);
  const std::string title = SafeTitle(job, output::InitialFileName(job.d, kind));
  const std::optional<std::string> name = output::SailNameFromTitle(kind, title);
  if (!name) {
    job.notifier.MessageBox("Invalid procedure call or argument", kSaveTitle);
    job.writeFailed = true;
    return;
  }
  job.d.SailName = *name;
  const output::WriteOutcome outcome = kind.write(job.d, (job.outDir / title).string(), job.notifier);
  job.files.insert(job.files.end(), outcome.files.begin(), outcome.files.end());
  if (!outcome.ok) job.writeFailed = true;
}

}  // namespace

std::vector<CliOutputStep> CliOutputSteps() {
  using output::OutputKindId;
  return {
      {"design file", [](CliJob& j) { SaveWithInitialName(j, OutputKindId::Design); }},
      {"panel DXF files", [](CliJob& j) { SaveWithInitialName(j, OutputKindId::PanelDxf); }},
      {"XY file", [](CliJob& j) { SaveWithInitialName(j, OutputKindId::PanelXY); }},
      {"Carlson plotter file", [](CliJob& j) { SaveWithInitialName(j, OutputKindId::Carlson); }},
      {"VRML scene", [](CliJob& j) { SaveWithInitialName(j, OutputKindId::Vrml); }},
  };
}

bool LoadDesign(CliJob& job, const CliOptions& options) {
  SailDesign& d = job.d;
  d.Language = 1;  // the start window selects English
  NewSailDefaults(d);
  if (!options.design) return true;

  // As the Open command: the type and the sail name from the file title, then its reader.
  const std::string path = *options.design;
  const std::string title = fs::path(path).filename().string();
  if (title.size() < 4) {
    job.notifier.MessageBox("Invalid procedure call or argument", kOpenTitle);
    return false;
  }
  const std::string type = LowerCase(title.substr(title.size() - 3));
  d.SailName = title.substr(0, title.size() - 4);
  if (type == "kv4") return ImportDataFile(d, path, job.notifier);
  if (type == "kv3") return ReadDataFile(d, path, job.notifier);
  job.notifier.MessageBox("Invalid file type selected", kOpenTitle);
  return false;
}

void ComputeDesign(CliJob& job, const CliOptions& options) {
  SailDesign& d = job.d;
  // The dialog's activation: boxes from the record (the cut button from CutType), the cascade.
  d.ViewMode = 1;
  FillDimensionsDialog(d, job.form);
  RuleContext c{d, job.form, job.notifier};
  ConfirmLuff(c);
  if (options.cutIndex) SelectCut(d, job.form, *options.cutIndex);
  // Leaving it.
  geometry::ComputeSail(d, job.form, job.notifier);

  const std::vector<geometry::PanelExcess> wide = geometry::PanelsWiderThanCloth(d);
  if (!wide.empty()) job.err << "korvane-cli: warning: " << PanelsWiderThanClothText(d, wide) << "\n";
}

bool WriteOutputs(CliJob& job) {
  std::error_code ec;
  fs::create_directories(job.outDir, ec);
  if (ec || !fs::is_directory(job.outDir)) {
    job.err << "korvane-cli: cannot create the output folder " << job.outDir.string() << ": "
            << (ec ? ec.message() : std::string("a file of that name is in the way")) << "\n";
    return false;
  }
  for (const CliOutputStep& step : CliOutputSteps()) step.run(job);
  return true;
}

int RunCliJob(SailDesign& d, const CliOptions& options, Notifier& notifier, std::ostream& out,
              std::ostream& err) {
  CliJob job{d, notifier, err, fs::path(options.outDir), {}, {}, false};
  if (!LoadDesign(job, options)) return kExitUsage;
  ComputeDesign(job, options);
  if (!WriteOutputs(job)) return kExitWriteFailed;
  if (options.json) {
    PrintJson(out, job.d, job.files);
  } else {
    PrintSummary(out, job.d, job.form, job.files);
  }
  return job.writeFailed ? kExitWriteFailed : kExitOk;
}

}  // namespace korvane::cli
