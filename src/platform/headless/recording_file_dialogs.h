// File dialogs without a window, for tests: each dialog takes the next scripted answer (a file
// title in a folder, or a cancel) and every request is recorded; so is every question, answered
// by the next scripted answer to questions (No when there is none).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"

namespace korvane {

class RecordingFileDialogs final : public FileDialogs {
 public:
  enum class Kind { Open, Save };
  struct Request {
    Kind kind;
    FileDialogRequest request;
  };

  // Scripted answers, taken in order by the dialogs; with none left a dialog is cancelled.
  // folder & "/" & title is the path returned (just title when folder is empty).
  void Choose(const std::string& folder, const std::string& title);
  void Cancel();
  void AnswerQuestion(FileAnswer answer) { questionAnswers_.push_back(answer); }

  std::optional<FileChoice> Open(const FileDialogRequest& request) override;
  std::optional<FileChoice> Save(const FileDialogRequest& request) override;
  FileAnswer Ask(const FileQuestion& question) override;

  std::vector<Request> requests;
  std::vector<FileQuestion> questions;

 private:
  std::optional<FileChoice> Answer(Kind kind, const FileDialogRequest& request);
  std::deque<std::optional<FileChoice>> answers_;
  std::deque<FileAnswer> questionAnswers_;
};

}  // namespace korvane
