// korvane-cli's job, from the design to the files: the same core calls as the desktop's windows,
// the File menu's own open and save commands included.
#include "app/cli_job.h"

#include <system_error>

#include "app/cli_pdf.h"
#include "app/cli_report.h"
#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "forms/patches_form.h"
#include "geometry/layouts.h"
#include "output/patch_files.h"
#include "output/save_commands.h"
#include "platform/file_commit.h"
#include "platform/file_dialogs.h"

namespace korvane::cli {
namespace {

namespace fs = std::filesystem;

// The save dialogs of a run without a window: every one is confirmed with the name it offers,
// in the output folder, its folder separators replaced.
class InitialNameDialogs final : public FileDialogs {
 public:
  explicit InitialNameDialogs(CliJob& job) : job_(job) {}
  std::optional<FileChoice> Save(const FileDialogRequest& request) override {
    const std::string title = FileNameInOutFolder(request.initialName);
    if (title != request.initialName) {
      job_.err << "korvane-cli: warning: the sail name holds a folder separator; \"" << request.initialName
               << "\" is written as \"" << title << "\"\n";
    }
    return FileChoice{(job_.outDir / title).string(), title};
  }
  std::optional<FileChoice> Open(const FileDialogRequest&) override { return std::nullopt; }

 private:
  CliJob& job_;
};

// One File-menu command of the drawing window, as the desktop program runs it.
void RunFileCommand(CliJob& job, output::CommandResult (*command)(output::FileCommandContext&, int16),
                    int16 kind) {
  InitialNameDialogs dialogs(job);
  output::FileCommandContext c{job.d, dialogs, job.notifier, {}, {}};
  const output::CommandResult result = command(c, kind);
  job.files.insert(job.files.end(), result.files.begin(), result.files.end());
  if (result.status != output::CommandStatus::Done) job.writeFailed = true;
}

output::CommandResult Vrml(output::FileCommandContext& c, int16) {
  return output::VrmlCommand(c);
}

// The two buttons of the patches dialog, after its activation has applied the rules to the
// per-cents of the design: the plotter file, then the DXF files, into the output folder.
void ExportPatchFiles(CliJob& job) {
  forms::PatchesForm form;
  forms::FillPatchesForm(job.d, form);
  for (int kind = 0; kind <= 1; ++kind) {
    const output::WriteOutcome outcome =
        forms::ExportPatches(job.d, form, kind, job.outDir.string(), job.notifier);
    job.files.insert(job.files.end(), outcome.files.begin(), outcome.files.end());
    if (!outcome.ok) job.writeFailed = true;
  }
}

}  // namespace

std::string FileNameInOutFolder(const std::string& sailName) {
  std::string name = sailName;
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '_';
  }
  return name;
}

std::vector<CliOutputStep> CliOutputSteps() {
  return {
      {"design file", [](CliJob& j) { RunFileCommand(j, &output::SaveData, 0); }},
      {"panel DXF files", [](CliJob& j) { RunFileCommand(j, &output::SaveData, 4); }},
      {"XY file", [](CliJob& j) { RunFileCommand(j, &output::SaveData, 1); }},
      {"Carlson plotter file", [](CliJob& j) { RunFileCommand(j, &output::SaveData, 2); }},
      {"VRML scene", [](CliJob& j) { RunFileCommand(j, &Vrml, 0); }},
      {"printed sheets as PDF", &WritePdfSheets},
      {"patch files", &ExportPatchFiles},
  };
}

bool LoadDesign(CliJob& job, const CliOptions& options) {
  SailDesign& d = job.d;
  d.Language = 1;  // the start window selects English
  NewSailDefaults(d);
  if (!options.design) return true;
  // As the Open command does with the file chosen in its dialog.
  const FileChoice choice{*options.design, fs::path(*options.design).filename().string()};
  return output::OpenDesignFile(d, choice, job.notifier) == output::OpenOutcome::Read;
}

void ComputeDesign(CliJob& job, const CliOptions& options) {
  SailDesign& d = job.d;
  // The dialog's activation: boxes from the record (the cut button from CutType), their rules.
  d.ViewMode = 1;
  forms::FillDimensionsDialog(d, job.form);
  forms::RuleContext c{d, job.form, job.notifier};
  forms::ActivationRules(c);
  if (options.cutIndex) forms::SelectCut(d, job.form, *options.cutIndex);
  // Leaving it.
  forms::ComputeSail(d, job.form, job.notifier);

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
  FolderSync sync;  // every file synced before its rename, the folder once after them all
  for (const CliOutputStep& step : CliOutputSteps()) step.run(job);
  if (const std::string failure = sync.Finish(); !failure.empty()) {
    job.err << "korvane-cli: the output folder " << job.outDir.string() << " cannot be synced: " << failure
            << "\n";
    job.writeFailed = true;
  }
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
