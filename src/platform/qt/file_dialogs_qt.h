// The standard Qt open and save file dialogs behind FileDialogs.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/file_dialogs.h"

namespace korvane {

class FileDialogsQt final : public FileDialogs {
 public:
  // The dialogs are modal over parent (none: over the application).
  explicit FileDialogsQt(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  std::optional<FileChoice> Open(const FileDialogRequest& request) override;
  std::optional<FileChoice> Save(const FileDialogRequest& request) override;
  // A question box (object name "FileQuestion") over the parent, its default button that of the
  // question's default answer.
  FileAnswer Ask(const FileQuestion& question) override;

  // The filter list as Qt writes it: "label|pattern|label|pattern" becomes
  // "label (pattern);;label (pattern)"; a label that already ends with its pattern in brackets is
  // kept as it is.
  static QString QtFilter(const std::string& filter);

  // The folder the dialogs open in: the folder of the last file chosen in any of them; before the
  // first choice, the start folder given for open or save dialogs when it exists, else the
  // program's working folder.
  static QString StartFolder(bool save = false);
  // The folders the open and the save dialogs start in before the first choice (empty: none).
  static void SetStartFolders(const QString& open, const QString& save);
  // The folder of the last file chosen in an open (or save) dialog; empty before the first.
  static QString LastChosenFolder(bool save);
  // A file chosen outside the dialogs (named on the command line): the dialogs then open in its
  // folder, as after a choice in one of them.
  static void FileChosen(const QString& file);

 private:
  std::optional<FileChoice> Run(const FileDialogRequest& request, bool save);
  QPointer<QWidget> parent_;
};

}  // namespace korvane
