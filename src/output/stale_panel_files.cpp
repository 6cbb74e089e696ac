// Finding, naming and removing the panel files an earlier, larger layout left behind.
#include "output/stale_panel_files.h"

#include <algorithm>
#include <system_error>

#include "output/dxf_writer.h"
#include "output/writer_text.h"

namespace korvane::output {
namespace {

namespace fs = std::filesystem;

// Not followed through a link: a link named like a panel file is not a panel file of ours.
bool OlderFile(const fs::path& path, fs::file_time_type before) {
  // The error code needs no check after the first call: a missing or unreadable path gives a
  // status that is not a regular file. The comparison is strict, so a file stamped exactly at
  // `before` is kept, as is one whose time cannot be read.
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(path, ec))) return false;
  const fs::file_time_type changed = fs::last_write_time(path, ec);
  return !ec && changed < before;
}

std::string FileNamePart(const std::string& path) {
  return fs::path(path).filename().string();
}

std::string CountText(int count, bool english) {
  // Without new panels the phrase drops out and the question still reads as a sentence. The
  // English form brings its own commas, the French one needs none.
  if (count <= 0) return "";
  if (english) {
    return count == 1 ? ", beside the new panel," : ", beside the " + std::to_string(count) + " new panels,";
  }
  return count == 1 ? " à côté de la nouvelle laize"
                    : " à côté des " + std::to_string(count) + " nouvelles laizes";
}

}  // namespace

std::vector<std::string> StalePanelFiles(const std::string& base, int count, fs::file_time_type before) {
  std::vector<std::string> files;
  // With count 8 the search runs from 9 up to and including kMaxPanels; a negative count starts it
  // at 1. A missing number does not end it, so files after a gap are found too.
  for (int n = std::max(count, 0) + 1; n <= kMaxPanels; ++n) {
    const std::string path = PanelDxfFileName(base, n);
    if (OlderFile(path, before)) files.push_back(path);
  }
  return files;
}

namespace {

// The file-name parts of the first ten files, one to a line, then how many more.
std::string Listed(const std::vector<std::string>& files, bool english) {
  constexpr std::size_t kListed = 10;
  std::string list;
  // Each name brings its own line break in front, so the callers put the list straight after their
  // colon.
  for (std::size_t i = 0; i < files.size() && i < kListed; ++i) list += "\n  " + FileNamePart(files[i]);
  // Twelve files give ten names and "... and 2 more"; exactly ten give no such line.
  if (files.size() > kListed) {
    const std::string more = std::to_string(files.size() - kListed);
    list += english ? "\n  ... and " + more + " more" : "\n  ... et " + more + " autres";
  }
  return list;
}

}  // namespace

FileQuestion StalePanelQuestion(const std::vector<std::string>& files, int count, int language) {
  const bool english = language != 0;
  const std::string list = Listed(files, english);
  FileQuestion q;
  q.title = std::string(kProgramTitle) + " : panels DXF";
  if (english) {
    q.text = "These panel files of an earlier layout are in the folder" + CountText(count, true) +
             " and could be cut by mistake:" + list + "\nRemove them?";
    q.yes = "Remove";
    q.no = "Keep";
    q.cancel = "Cancel";
  } else {
    q.text = "Ces fichiers de laizes d'une découpe précédente sont dans le dossier" +
             CountText(count, false) + " et pourraient être coupés par erreur :" + list + "\nLes supprimer ?";
    q.yes = "Supprimer";
    q.no = "Garder";
    q.cancel = "Annuler";
  }
  return q;
}

std::vector<std::string> ExistingFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> existing;
  for (const std::string& path : paths) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link counts as existing here,
    // while OlderFile refuses links.
    if (fs::exists(fs::symlink_status(path, ec))) existing.push_back(path);
  }
  return existing;
}

FileQuestion ReplaceFilesQuestion(const std::vector<std::string>& files, int language) {
  const bool english = language != 0;
  const std::string list = Listed(files, english);
  FileQuestion q;
  q.title = kProgramTitle;
  if (english) {
    q.text = (files.size() == 1 ? "This file is already in the folder:"
                                : "These files are already in the folder:") +
             list + "\nReplace " + (files.size() == 1 ? "it?" : "them?");
    q.yes = "Replace";
    q.cancel = "Cancel";
  } else {
    // A hex escape takes in every hex digit that follows it. Here "j" and a space end the escapes;
    // a letter from a to f there would be absorbed.
    q.text = (files.size() == 1 ? "Ce fichier est d\xC3\xA9j\xC3\xA0 dans le dossier :"
                                : "Ces fichiers sont d\xC3\xA9j\xC3\xA0 dans le dossier :") +
             list + "\n" + (files.size() == 1 ? "Le remplacer ?" : "Les remplacer ?");
    q.yes = "Remplacer";
    q.cancel = "Annuler";
  }
  q.defaultAnswer = FileAnswer::Cancel;
  return q;
}

StaleRemoval RemoveStalePanelFiles(const std::vector<std::string>& files, fs::file_time_type before) {
  StaleRemoval r;
  for (const std::string& file : files) {
    // Checked again because the user's answer and the save came in between: a file rewritten or
    // gone since the list was made is skipped without a failure.
    if (!OlderFile(file, before)) continue;
    std::error_code ec;
    // False without an error code means the file had already vanished, which counts as removed.
    if (!fs::remove(file, ec) && ec) {
      r.failure = FileNamePart(file) + ": " + ec.message();
      // Files removed before the failure stay in the result, so both can be reported.
      break;
    }
    r.removed.push_back(file);
  }
  return r;
}

}  // namespace korvane::output
