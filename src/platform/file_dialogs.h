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
  // Whether a save dialog asks before the chosen file is replaced; a save that writes other files
  // than the one chosen asks about those itself.
  bool confirmOverwrite = true;
};

struct FileChoice {
  std::string path;   // the full path of the chosen file
  std::string title;  // its file-name part, without the folders
};

enum class FileAnswer { Yes, No, Cancel };

// A question with three buttons: about files beside the chosen one, or whether to save the design.
struct FileQuestion {
  std::string text, title;
  std::string yes, no, cancel;  // the captions of the three buttons
  // What Enter answers. Removing files is never what Enter does; saving the design may be.
  FileAnswer defaultAnswer = FileAnswer::No;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen file, or nullopt when the user cancelled the dialog.
  virtual std::optional<FileChoice> Open(const FileDialogRequest& request) = 0;
  virtual std::optional<FileChoice> Save(const FileDialogRequest& request) = 0;
  // A question with three answers (the overwrite question of a save, the unsaved changes); closing
  // it without a choice is Cancel.
  virtual FileAnswer Ask(const FileQuestion& question) = 0;
};

}  // namespace korvane
