// korvane-cli's job, from the design to the files: the same core calls as the desktop's windows,
// the File menu's own open and save commands included.
#include "app/cli_job.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <system_error>

#include "app/cli_file_names.h"
#include "app/cli_pdf.h"
#include "app/cli_report.h"
#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "forms/patches_form.h"
#include "geometry/layouts.h"
#include "model/design_import.h"
#include "output/cloth_plan_files.h"
#include "output/patch_files.h"
#include "output/save_commands.h"
#include "platform/failure_text.h"
#include "platform/file_commit.h"
#include "platform/file_dialogs.h"
#include "platform/headless/recording_notifier.h"

namespace korvane::cli {
namespace {

namespace fs = std::filesystem;

// Shows nothing: the warning boxes of a quiet run.
class SilentNotifier final : public Notifier {
 public:
  void MessageBox(const std::string&, const std::string&) override {}
  void Information(const std::string&, const std::string&) override {}
  void Beep() override {}
  void SetPointer(WindowId, Pointer) override {}
};

// A design text of the other generation: its layouts hold 26 (A) or 28 (B) lines, a .kv3 41.
bool IsKv4Text(const std::string& text) {
  std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  if (!text.empty() && text.back() != '\n') ++lines;  // a last line without its line end
  return lines == 26 || lines == 28;
}

// The save dialogs of a run without a window: every one is confirmed with the (safe) name it
// offers, in the output folder; panel files of an earlier layout are removed.
class InitialNameDialogs final : public FileDialogs {
 public:
  explicit InitialNameDialogs(CliJob& job) : job_(job) {}
  std::optional<FileChoice> Save(const FileDialogRequest& request) override {
    return FileChoice{(job_.outDir / request.initialName).string(), request.initialName};
  }
  std::optional<FileChoice> Open(const FileDialogRequest&) override { return std::nullopt; }
  FileAnswer Ask(const FileQuestion&) override { return FileAnswer::Yes; }

 private:
  CliJob& job_;
};

// One File-menu command of the drawing window, as the desktop program runs it.
void RunFileCommand(CliJob& job, output::CommandResult (*command)(output::FileCommandContext&, int16),
                    int16 kind) {
  InitialNameDialogs dialogs(job);
  output::FileCommandContext c{job.d, dialogs, job.notifier, {}, {}, job.naming, job.started};
  const output::CommandResult result = command(c, kind);
  job.files.insert(job.files.end(), result.files.begin(), result.files.end());
  ReportRemovedFiles(job, result.removed);
  if (result.status != output::CommandStatus::Done) job.writeFailed = true;
}

output::CommandResult Vrml(output::FileCommandContext& c, int16) {
  return output::VrmlCommand(c);
}
output::CommandResult Gltf(output::FileCommandContext& c, int16) {
  return output::GltfCommand(c);
}

// The two buttons of the patches dialog, after its activation has applied the rules to the
// per-cents of the design: the plotter file, then the DXF files, into the output folder.
void ExportPatchFiles(CliJob& job) {
  forms::PatchesForm form;
  forms::FillPatchesForm(job.d, form);
  for (int kind = 0; kind <= 1; ++kind) {
    const std::string plotterName = kind == 0 ? PatchPlotterName(job) : output::kPatchPlotterFileName;
    const output::WriteOutcome outcome =
        forms::ExportPatches(job.d, form, kind, job.outDir.string(), job.notifier, {}, plotterName);
    job.files.insert(job.files.end(), outcome.files.begin(), outcome.files.end());
    if (!outcome.ok) job.writeFailed = true;
  }
}

// The cloth plan's DXF and SVG files, as the cloth-plan view's buttons save them.
void SaveClothPlanFiles(CliJob& job) {
  const std::string base = FileBase(job);
  const auto save = [&](output::ClothPlanFile kind, auto write) {
    const std::string path = (job.outDir / output::ClothPlanFileName(base, kind)).string();
    const output::WriteOutcome outcome = write(job.d, job.clothPlan, path, job.notifier);
    job.files.insert(job.files.end(), outcome.files.begin(), outcome.files.end());
    if (!outcome.ok) job.writeFailed = true;
  };
  save(output::ClothPlanFile::Dxf, &output::SaveClothPlanDxf);
  save(output::ClothPlanFile::Svg, &output::SaveClothPlanSvg);
}

}  // namespace

void HeldMessages::MessageBox(const std::string& text, const std::string& title) {
  if (holding_) {
    held_.push_back({step_, text, title, false});
  } else {
    shown_.MessageBox(text, title);
  }
}

void HeldMessages::Information(const std::string& text, const std::string& title) {
  if (holding_) {
    held_.push_back({step_, text, title, true});
  } else {
    shown_.Information(text, title);
  }
}

void HeldMessages::Release(const std::vector<int>& failedSteps) {
  holding_ = false;
  std::vector<Held> held;
  held.swap(held_);
  for (const Held& m : held) {
    if (std::find(failedSteps.begin(), failedSteps.end(), m.step) != failedSteps.end()) continue;
    if (m.information) {
      shown_.Information(m.text, m.title);
    } else {
      shown_.MessageBox(m.text, m.title);
    }
  }
}

std::vector<CliOutputStep> CliOutputSteps() {
  return {
      {"design file", OutputKind::Design, [](CliJob& j) { RunFileCommand(j, &output::SaveData, 0); }, true},
      {"panel DXF files", OutputKind::Dxf, [](CliJob& j) { RunFileCommand(j, &output::SaveData, 4); }},
      {"XY file", OutputKind::Xy, [](CliJob& j) { RunFileCommand(j, &output::SaveData, 1); }},
      {"Carlson plotter file", OutputKind::Plotter,
       [](CliJob& j) { RunFileCommand(j, &output::SaveData, 2); }},
      {"VRML scene", OutputKind::Vrml, [](CliJob& j) { RunFileCommand(j, &Vrml, 0); }},
      {"glTF scene", OutputKind::Gltf, [](CliJob& j) { RunFileCommand(j, &Gltf, 0); }},
      // The cutting-plan sheet among them when the cloth plan is written too.
      {"printed sheets as PDF", OutputKind::Pdf, &WritePdfSheets},
      {"cloth plan files", OutputKind::Cloth, &SaveClothPlanFiles},
      // The patch plotter file's free name is found among the files already in place.
      {"patch files", OutputKind::Patches, &ExportPatchFiles, false, true},
  };
}

std::ostream& Warnings(CliJob& job) {
  static std::ostream nowhere(nullptr);
  return job.quiet ? nowhere : job.err;
}

Notifier& WarningBoxes(CliJob& job) {
  static SilentNotifier silent;
  return job.quiet ? silent : job.notifier;
}

namespace {
bool standardInputClosed = false;
}  // namespace

void MarkStandardInputClosed() {
  standardInputClosed = true;
}

StandardInputDesign ReadStandardInputDesign() {
  StandardInputDesign input;
  if (standardInputClosed) {
    input.failure = std::generic_category().message(EBADF) + ": " + kStandardInputName;
    return input;
  }
  char buffer[65536];
  while (input.text.size() <= kDesignFileByteLimit) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      input.failure = std::generic_category().message(errno) + ": " + kStandardInputName;
      break;
    }
    input.text.append(buffer, static_cast<std::size_t>(n));
  }
  if (input.failure.empty() && input.text.size() > kDesignFileByteLimit) {
    input.failure = "File too large (more than " + std::to_string(kDesignFileByteLimit) +
                    " bytes): " + kStandardInputName;
  }
  return input;
}

bool ReadDesignText(SailDesign& d, const StandardInputDesign& input, Notifier& notifier,
                    InputWarnings* warnings) {
  const bool kv4 = IsKv4Text(input.text);
  const std::string title = kv4 ? ImportTitleSuffix() : std::string(kReadDesignTitle);
  if (!input.failure.empty()) {
    // As the readers refuse a file they cannot open.
    notifier.MessageBox(input.failure, std::string(kProgramTitle) + title);
    return false;
  }
  std::istringstream in(input.text);
  return kv4 ? ImportDataFile(d, in, notifier, warnings) : ReadDataFile(d, in, notifier, warnings);
}

bool LoadDesign(CliJob& job, const CliOptions& options) {
  SailDesign& d = job.d;
  d.Language = 1;  // the start window selects English
  NewSailDefaults(d);
  if (!options.design) return true;
  if (*options.design == kStandardInputDesign) {
    // No file name: the files are named after the sail name alone ("Newsail" without one).
    const bool read = ReadDesignText(d, ReadStandardInputDesign(), job.notifier, &job.inputWarnings);
    for (const std::string& w : job.inputWarnings)
      Warnings(job) << "korvane-cli: warning: " << kStandardInputName << ": " << w << "\n";
    return read;
  }
  // As the Open command does with the file chosen in its dialog.
  const FileChoice choice{*options.design, fs::path(*options.design).filename().string()};
  job.naming.designFileBase = output::DesignFileBase(choice.title);
  const bool read =
      output::OpenDesignFile(d, choice, job.notifier, &job.inputWarnings) == output::OpenOutcome::Read;
  for (const std::string& w : job.inputWarnings)
    Warnings(job) << "korvane-cli: warning: " << *options.design << ": " << w << "\n";
  return read;
}

void ComputeDesign(CliJob& job, const CliOptions& options) {
  SailDesign& d = job.d;
  // The dialog's activation: boxes from the record (the cut button from CutType), their rules.
  d.ViewMode = 1;
  forms::FillDimensionsDialog(d, job.form);
  // The rules' corrections and the layout's messages are warnings: the run goes on.
  Notifier& boxes = WarningBoxes(job);
  forms::RuleContext c{d, job.form, boxes};
  forms::ActivationRules(c);
  if (options.cutIndex) forms::SelectCut(d, job.form, *options.cutIndex);
  // Leaving it. A layout that gives no panel ends in the desktop's message box as its last message;
  // the CLI says the same in its error line instead.
  RecordingNotifier held;
  job.layout = forms::ComputeSail(d, job.form, held);
  if (job.layout.failed && job.layout.overflowIndex != 0 && !held.messages.empty()) held.messages.pop_back();
  for (const RecordingNotifier::Message& m : held.messages) boxes.MessageBox(m.text, m.title);
  if (job.layout.failed) {
    job.err << "korvane-cli: error: " << LayoutFailureText(d, job.layout) << "\n";
    return;
  }

  job.problems = geometry::CheckPanels(d);
  for (const std::string& line : PanelWarnings(d, job.problems)) {
    Warnings(job) << "korvane-cli: warning: " << line << "\n";
  }
  job.clothPlan = geometry::PlanCloth(d, job.clothOptions);
}

bool WriteOutputs(CliJob& job) {
  std::error_code ec;
  fs::create_directories(job.outDir, ec);
  if (ec || !fs::is_directory(job.outDir)) {
    job.err << "korvane-cli: cannot create the output folder " << job.outDir.string() << ": "
            << (ec ? ec.message() : std::string("a file of that name is in the way")) << "\n";
    return false;
  }
  PrepareFileNames(job);
  FolderSync sync;  // the folder synced once, after every file is in place
  std::vector<int> failedSteps;
  const std::vector<CliOutputStep> steps = CliOutputSteps();
  {
    // Every file written, then all synced together and renamed into place; nothing is reported
    // written before.
    CommitBatch batch;
    auto putInPlace = [&] {
      for (const CommitBatch::Failure& f : batch.Finish()) {
        job.err << "korvane-cli: the " << steps[static_cast<std::size_t>(f.tag)].name
                << " could not be written: " << f.path << ": " << f.description << "\n";
        job.files.erase(std::remove(job.files.begin(), job.files.end(), f.path), job.files.end());
        failedSteps.push_back(f.tag);
        job.writeFailed = true;
      }
    };
    if (job.held != nullptr) job.held->Hold();
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const CliOutputStep& step = steps[i];
      if (!job.kinds.Has(step.kind) || (job.layout.failed && !step.withoutPanels)) continue;
      if (step.afterFilesInPlace) putInPlace();
      batch.SetTag(static_cast<int>(i));
      if (job.held != nullptr) job.held->SetStep(static_cast<int>(i));
      try {
        step.run(job);
      } catch (...) {
        job.err << "korvane-cli: the " << step.name << " could not be written: " << CurrentFailureText()
                << "\n";
        job.writeFailed = true;
      }
    }
    putInPlace();
  }
  if (job.held != nullptr) job.held->Release(failedSteps);
  if (const std::string failure = sync.Finish(); !failure.empty()) {
    job.err << "korvane-cli: the output folder " << job.outDir.string() << " cannot be synced: " << failure
            << "\n";
    job.writeFailed = true;
  }
  return true;
}

int RunCliJob(SailDesign& d, const CliOptions& options, Notifier& notifier, std::ostream& out,
              std::ostream& err) {
  HeldMessages held(notifier);
  CliJob job{d, held, err, fs::path(options.outDir), {}, {}, false, {}, {}, {}};
  job.held = &held;
  job.kinds = options.kinds;
  job.quiet = options.quiet;
  if (!LoadDesign(job, options)) return kExitUsage;
  const bool strictFailure = options.strict && !job.inputWarnings.empty();
  ComputeDesign(job, options);
  if (!WriteOutputs(job)) return strictFailure ? kExitInputWarnings : kExitWriteFailed;
  const RunStatus status = job.layout.failed      ? RunStatus::Failed
                           : job.problems.empty() ? RunStatus::Ok
                                                  : RunStatus::Problems;
  if (options.json) {
    PrintJson(out, job.d, status, job.problems, job.files, job.inputWarnings,
              job.layout.failed ? nullptr : &job.clothPlan, job.clothOptions);
  } else {
    PrintSummary(out, job.d, job.form, job.files, job.layout.failed ? nullptr : &job.clothPlan);
  }
  if (strictFailure) return kExitInputWarnings;
  if (job.writeFailed) return kExitWriteFailed;
  if (status == RunStatus::Failed || (options.strict && status == RunStatus::Problems))
    return kExitLayoutFailed;
  return kExitOk;
}

}  // namespace korvane::cli
