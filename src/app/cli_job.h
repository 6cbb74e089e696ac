// korvane-cli's job: start from a design file or the new sail, do what the dimensions dialog does
// between being shown and being left, then run the output steps into the output folder.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "forms/compute_sail.h"
#include "forms/dimensions_form.h"
#include "geometry/cloth_plan.h"
#include "geometry/panel_check.h"
#include "model/design_file.h"
#include "model/sail_design.h"
#include "output/file_names.h"
#include "platform/notifier.h"

namespace korvane::cli {

// The desktop's message boxes of the output steps, held while the files they report are not yet on
// disk: shown once they are, dropped for a step whose files could not be put in place.
class HeldMessages final : public Notifier {
 public:
  explicit HeldMessages(Notifier& shown) : shown_(shown) {}
  void MessageBox(const std::string& text, const std::string& title) override;
  void Information(const std::string& text, const std::string& title) override;
  void Beep() override { shown_.Beep(); }
  void SetPointer(WindowId window, Pointer pointer) override { shown_.SetPointer(window, pointer); }

  // From here on messages are held, each under the step current when it came.
  void Hold() { holding_ = true; }
  void SetStep(int step) { step_ = step; }
  // Shows the held messages of every step not in failedSteps, in order, and stops holding.
  void Release(const std::vector<int>& failedSteps);

 private:
  struct Held {
    int step;
    std::string text, title;
    bool information;
  };
  Notifier& shown_;
  bool holding_ = false;
  int step_ = 0;
  std::vector<Held> held_;
};

struct CliJob {
  SailDesign& d;
  Notifier& notifier;  // the message boxes of the desktop program
  std::ostream& err;   // the CLI's own warnings
  std::filesystem::path outDir;
  forms::DimensionsForm form;
  std::vector<std::string> files;  // every file written, in order
  bool writeFailed = false;
  forms::LayoutOutcome layout;                   // how ComputeDesign's layout ended
  std::vector<geometry::PanelProblem> problems;  // what the panel check found, after ComputeDesign
  InputWarnings inputWarnings;                   // what did not look like a design file in the one read
  output::FileNaming naming{};                   // the design file's name and the folder's limit
  // Panel files of an earlier layout changed since are not removed: another run's.
  std::filesystem::file_time_type started = std::filesystem::file_time_type::clock::now();
  HeldMessages* held = nullptr;               // the notifier's hold, when the notifier is one
  geometry::ClothPlanOptions clothOptions{};  // how the panels are laid on the roll
  geometry::ClothPlan clothPlan{};            // the panels on the roll, after ComputeDesign
  OutputKinds kinds{};                        // the kinds of output the run writes
  bool quiet = false;                         // the warnings, and the desktop's warning boxes, left out
};

// Where the job's warnings go: err, or nowhere for a quiet run.
std::ostream& Warnings(CliJob& job);
// The notifier of the desktop's warning boxes (the dimension rules' corrections, the layout's own
// messages): the job's, or one that shows nothing for a quiet run.
Notifier& WarningBoxes(CliJob& job);

// One thing the run writes. Every output of a run is one step of CliOutputSteps(): a new kind of
// file (patch files, printed sheets) is added there.
struct CliOutputStep {
  const char* name;
  OutputKind kind;  // the step runs when the job writes this kind
  std::function<void(CliJob&)> run;
  // Written also after a layout that gave no panel: the design file, holding the cloth width put
  // back, as the desktop program would save it then.
  bool withoutPanels = false;
  // Needs the files of the steps before it in place (on disk under their names) before it runs.
  bool afterFilesInPlace = false;
};
std::vector<CliOutputStep> CliOutputSteps();

// The new-sail defaults, then the design file as the Open command reads it. False (the reader's
// message shown) when the design cannot be read. Its input warnings go to err and job.inputWarnings.
// The design "-" is read from standard input: as a .kv4 file when it holds 26 or 28 lines (the two
// layouts of the other generation), as a .kv3 file otherwise, under the same limits as a file.
bool LoadDesign(CliJob& job, const CliOptions& options);

// A design on standard input: its bytes, up to one beyond the design files' limit, or why it
// could not be read.
struct StandardInputDesign {
  std::string text;
  std::string failure;  // empty when read
};
StandardInputDesign ReadStandardInputDesign();
// Standard input was closed when the program started (and is held by /dev/null since): a design
// read from it is refused.
void MarkStandardInputClosed();
// Reads the text of a design as LoadDesign does standard input's: the reader's message on
// notifier when it cannot be read (a text beyond the limit, or the reader's own failure).
bool ReadDesignText(SailDesign& d, const StandardInputDesign& input, Notifier& notifier,
                    InputWarnings* warnings);
// The name standard input's design is shown by, in messages and in the JSON.
inline constexpr const char* kStandardInputName = "standard input";
// The dimensions dialog shown and left: boxes filled, the activation cascade, the cut selected,
// ComputeSail. A layout that gave no panel is one error line on err (in place of the desktop's
// message box); otherwise the panel check, its problems warned on err.
void ComputeDesign(CliJob& job, const CliOptions& options);
// Creates the output folder and runs every output step (only the design file after a layout that
// gave no panel). False when the folder cannot be made. A step that throws (memory running out in
// the middle of the sheets) is reported on err and marks the job failed; the later steps still run.
bool WriteOutputs(CliJob& job);

// The whole program after parsing: the exit status; the summary or JSON goes to out.
int RunCliJob(SailDesign& d, const CliOptions& options, Notifier& notifier, std::ostream& out,
              std::ostream& err);

}  // namespace korvane::cli
