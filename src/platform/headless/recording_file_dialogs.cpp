// Scripted file dialogs for tests.
#include "platform/headless/recording_file_dialogs.h"

namespace korvane {

// Open and Save draw on one queue, so answers must be scripted in the order the dialogs will
// appear, whichever kind they are.
void RecordingFileDialogs::Choose(const std::string& folder, const std::string& title) {
  answers_.push_back(FileChoice{folder.empty() ? title : folder + "/" + title, title});
}

void RecordingFileDialogs::Cancel() {
  // An empty entry takes its turn in the queue, so a cancel can stand between two choices.
  answers_.push_back(std::nullopt);
}

std::optional<FileChoice> RecordingFileDialogs::Open(const FileDialogRequest& request) {
  return Answer(Kind::Open, request);
}

std::optional<FileChoice> RecordingFileDialogs::Save(const FileDialogRequest& request) {
  return Answer(Kind::Save, request);
}

FileAnswer RecordingFileDialogs::Ask(const FileQuestion& question) {
  questions.push_back(question);
  if (questionAnswers_.empty()) return FileAnswer::No;
  const FileAnswer answer = questionAnswers_.front();
  questionAnswers_.pop_front();
  return answer;
}

std::optional<FileChoice> RecordingFileDialogs::Answer(Kind kind, const FileDialogRequest& request) {
  // Recorded before the queue is looked at, so a dialog with no answer left still shows up in
  // requests.
  requests.push_back({kind, request});
  if (answers_.empty()) return std::nullopt;
  std::optional<FileChoice> answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

}  // namespace korvane
