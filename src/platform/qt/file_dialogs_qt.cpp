// Open and save dialogs through QFileDialog.
#include "platform/qt/file_dialogs_qt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

namespace korvane {
namespace {

QString& LastFolder() {
  // One folder for the whole program, shared by all FileDialogsQt objects. It is returned by
  // reference so that Run can assign to it.
  static QString folder;
  return folder;
}

// Index 0 open dialogs, 1 save dialogs.
QString& StartFolderOf(bool save) {
  static QString folders[2];
  return folders[save ? 1 : 0];
}
QString& LastFolderOf(bool save) {
  static QString folders[2];
  return folders[save ? 1 : 0];
}

}  // namespace

QString FileDialogsQt::QtFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Takes the parts two at a time and stops before a last one without a partner: "A|*.a|B" handles
  // "A" and "*.a" here and leaves "B".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString label = parts[i].trimmed();
    const QString pattern = parts[i + 1].trimmed();
    const QString bracketed = QLatin1Char('(') + pattern + QLatin1Char(')');
    // "Text (*.txt)" with the pattern "*.txt" already ends in "(*.txt)" and stays as it is, while
    // "Text" becomes "Text (*.txt)".
    filters << (label.endsWith(bracketed) ? label : label + QLatin1Char(' ') + bracketed);
  }
  // An odd part at the end is passed on unchanged, so a filter without bars such as "*.txt" still
  // works. The empty part after a closing bar, or from an empty filter, is dropped.
  if (parts.size() % 2 == 1 && !parts.back().isEmpty()) filters << parts.back();
  return filters.join(QStringLiteral(";;"));
}

QString FileDialogsQt::StartFolder(bool save) {
  if (!LastFolder().isEmpty()) return LastFolder();
  const QString& start = StartFolderOf(save);
  if (!start.isEmpty() && QFileInfo(start).isDir()) return start;
  return QDir::currentPath();
}

void FileDialogsQt::SetStartFolders(const QString& open, const QString& save) {
  StartFolderOf(false) = open;
  StartFolderOf(true) = save;
}

QString FileDialogsQt::LastChosenFolder(bool save) {
  return LastFolderOf(save);
}

void FileDialogsQt::FileChosen(const QString& file) {
  LastFolder() = QFileInfo(file).absolutePath();
}

std::optional<FileChoice> FileDialogsQt::Open(const FileDialogRequest& request) {
  return Run(request, false);
}

std::optional<FileChoice> FileDialogsQt::Save(const FileDialogRequest& request) {
  return Run(request, true);
}

FileAnswer FileDialogsQt::Ask(const FileQuestion& question) {
  const QPointer<QWidget> before = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Question, QString::fromStdString(question.title),
                  QString::fromStdString(question.text), QMessageBox::NoButton, parent_);
  box.setObjectName(QStringLiteral("FileQuestion"));
  QPushButton* yes = box.addButton(QString::fromStdString(question.yes), QMessageBox::YesRole);
  // A question of two answers leaves the middle caption empty.
  QPushButton* no =
      question.no.empty() ? nullptr : box.addButton(QString::fromStdString(question.no), QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(QString::fromStdString(question.cancel), QMessageBox::RejectRole);
  box.setDefaultButton(question.defaultAnswer == FileAnswer::Yes                   ? yes
                       : question.defaultAnswer == FileAnswer::No && no != nullptr ? no
                                                                                   : cancel);
  box.setEscapeButton(cancel);
  box.exec();
  // The user goes on in the window the question was asked over (not every platform gives it back).
  // The activation is let through at once, so that a message box the command shows next is shown
  // over that window too.
  if (before && before->isVisible() && QApplication::activeWindow() != before) {
    before->activateWindow();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  if (box.clickedButton() == yes) return FileAnswer::Yes;
  if (no != nullptr && box.clickedButton() == no) return FileAnswer::No;
  return FileAnswer::Cancel;
}

std::optional<FileChoice> FileDialogsQt::Run(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(parent_, QString::fromStdString(request.title), StartFolder(save),
                     QtFilter(request.filter));
  dialog.setObjectName(QStringLiteral("CommonDialog1"));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A save may name a new file; an open needs an existing one. No extension is added to a typed
  // name: the file is written as named.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save && !request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.selectFile(QString::fromStdString(request.initialName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  const QFileInfo info(chosen.front());
  LastFolder() = info.absolutePath();
  LastFolderOf(save) = info.absolutePath();
  return FileChoice{QDir::toNativeSeparators(info.absoluteFilePath()).toStdString(),
                    info.fileName().toStdString()};
}

}  // namespace korvane
