// korvane-cli's file names and what it says about them on standard error.
#include "app/cli_file_names.h"

#include "output/patch_files.h"

namespace korvane::cli {

void PrepareFileNames(CliJob& job) {
  // Must come before MakeFileBase, which is given job.naming with this limit in it; WriteOutputs
  // has created the folder by then.
  job.naming.nameMax = output::NameMaxOf(job.outDir.string());
  const output::FileBase base = output::MakeFileBase(job.d.SailName, job.naming);
  if (!base.changes.Any()) return;
  Warnings(job) << "korvane-cli: warning: the sail name " << output::FileBaseChangeText(base.changes)
                << "; the files are named \"" << base.name << "\"\n";
}

std::string FileBase(const CliJob& job) {
  return output::SafeFileBase(job.d.SailName, job.naming);
}

std::string PatchPlotterName(CliJob& job) {
  const std::string name = output::kPatchPlotterFileName;
  // WriteOutputs puts the earlier files in place before the patch step and erases those that
  // failed from job.files, so a failed file is no longer listed here.
  const std::string unused = output::UnusedFileName(job.outDir.string(), name, job.files);
  if (unused != name) {
    Warnings(job) << "korvane-cli: warning: the patch plotter file would overwrite "
                  << (job.outDir / name).string() << ", written earlier in this run; it is written as "
                  << (job.outDir / unused).string() << "\n";
  }
  // A bare name without the folder, which ExportPatches is given separately.
  return unused;
}

void ReportRemovedFiles(CliJob& job, const std::vector<std::string>& removed) {
  // RunFileCommand calls this after each command, so without this return a save that removed
  // nothing would still print the heading.
  if (removed.empty()) return;
  std::ostream& said = Warnings(job);  // a notice, left out of a quiet run as the warnings are
  said << "korvane-cli: removed the panel files of an earlier layout:";
  for (std::size_t i = 0; i < removed.size(); ++i) said << (i == 0 ? " " : ", ") << removed[i];
  said << "\n";
}

}  // namespace korvane::cli
