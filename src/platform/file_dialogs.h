// The standard open and save file dialogs: a filter list, an initial file name and a title in; the
// full path and the file-name part out, or cancelled. After a save dialog, the question it asks
// about the files beside the chosen one.
#pragma once

#include <optional>
#include <string>

namespace korvane {

struct FileDialogRequest {
  // Pairs of label and pattern, all separated by "|": "Korvane2000(.kv3)|*.kv3|Korvane4(.kv4)|*.kv4".
  std::string filter;
  std::string initialName;  // the file name offered in the dialog
  std::string title;        // the dialog's title; empty for the system's own
};

struct FileChoice {
  std::string path;   // the full path of the chosen file
  std::string title;  // its file-name part, without the folders
};

// A question about files beside the chosen one, with three buttons.
struct FileQuestion {
  std::string text, title;
  std::string yes, no, cancel;  // the captions of the three buttons
};
enum class FileAnswer { Yes, No, Cancel };

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen file, or nullopt when the user cancelled the dialog.
  virtual std::optional<FileChoice> Open(const FileDialogRequest& request) = 0;
  virtual std::optional<FileChoice> Save(const FileDialogRequest& request) = 0;
  // The overwrite question of a save; closing it without a choice is Cancel.
  virtual FileAnswer Ask(const FileQuestion& question) = 0;
};

}  // namespace korvane
