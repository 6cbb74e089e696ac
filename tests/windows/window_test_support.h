// What the window tests share: the program's windows over a fresh design, and the waits for the
// user to work in one of them (the waits on conditions, the message-box watcher and the pixel
// counts come from the Qt tests' own support).
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/compute_sail.h"
#include "model/sail_design.h"
#include "platform_qt/qt_test_support.h"
#include "windows/program_windows.h"

using namespace korvane::forms;

namespace korvane::testing {

struct Program {
  // settings: what the program keeps from one run to the next (none by default).
  explicit Program(QSettings* settings = nullptr)
      : design(std::make_unique<SailDesign>()), windows(std::make_unique<ProgramWindows>(*design, settings)) {
    windows->endProgram = [this] { ++ends; };
    windows->Start();
    if (!WaitActive(&windows->start)) ADD_FAILURE() << "the start window never became active";
  }
  ~Program() {
    windows.reset();
    Drain();  // the window-system events of the windows just gone, before the next test's windows
  }
  // w is the active window and the program's window the user works in, with no activation change
  // under way and no message box or file dialog up.
  bool WorksIn(QWidget* w) const {
    return QApplication::activeWindow() == w && windows->activation.Current() == w &&
           !windows->activation.Changing() && QApplication::activeModalWidget() == nullptr;
  }
  // Waits until the user works in w, and still does once the events queued meanwhile are delivered.
  bool WaitActive(QWidget* w) {
    return WaitSteady([this, w] { return WorksIn(w); });
  }
  // A click on a window: it is raised and asked to be activated, which the platform does later.
  static void Click(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
  }
  // A click on window w, then w the window worked in.
  bool Activate(QWidget* w) {
    Click(w);
    return WaitActive(w);
  }
  // The start window's create command, then the dimensions dialog active.
  bool CreateNewSail() {
    QTest::mouseClick(windows->start.CreateButton(), Qt::LeftButton);
    return WaitActive(&windows->dimensions);
  }
  // The new sail computed by Validate, then the drawing window active.
  bool ComputeSail() {
    if (!CreateNewSail()) return false;
    QTest::mouseClick(windows->dimensions.ValidateButton(), Qt::LeftButton);
    return WaitActive(&windows->drawing);
  }
  // The sail computed, then the drawing window's menu item that brings up dialog, and dialog active.
  bool OpenFromDrawing(const char* item, QWidget* dialog) {
    if (!ComputeSail()) return false;
    windows->drawing.Action(item)->trigger();
    return WaitActive(dialog);
  }
  std::unique_ptr<SailDesign> design;
  std::unique_ptr<ProgramWindows> windows;
  int ends = 0;
};

// Answers the program's file dialogs as a user would: a file name typed into the name box and
// accepted, or cancel.
class FileDialogAnswers {
 public:
  std::vector<std::string> answers;  // full paths; an empty one cancels
  struct Seen {
    std::string title, filters, selected;
  };
  std::vector<Seen> seen;

 private:
  void Answer(QFileDialog* dialog) {
    seen.push_back({dialog->windowTitle().toStdString(), dialog->nameFilters().join(";;").toStdString(),
                    dialog->selectedFiles().value(0).toStdString()});
    const std::string path = answers.empty() ? std::string() : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (path.empty() || !name) {
      if (!path.empty()) ADD_FAILURE() << "the file dialog has no name box";
      dialog->reject();
      return;
    }
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    name->setText(QString::fromStdString(path));
    static_cast<QDialog*>(dialog)->accept();  // as the dialog's own Save or Open button
  }
  ModalAnswerer<QFileDialog> answerer_{[this](QFileDialog* d) { Answer(d); }};
};

// Answers the three-button questions (object name "FileQuestion") by the caption of a button, in
// order, and presses OK on every other message box; keeps what each showed.
class QuestionAnswers {
 public:
  std::vector<std::string> buttons;  // the captions to press, in order
  struct Question {
    std::string text, title;
    std::vector<std::string> buttons;  // every button's caption
    std::string defaultButton;
  };
  std::vector<Question> questions;
  std::vector<std::string> messages;

 private:
  void Answer(QMessageBox* box) {
    if (box->objectName() != QLatin1String("FileQuestion")) {
      messages.push_back(box->text().toStdString());
      box->accept();
      return;
    }
    Question q{box->text().toStdString(), box->windowTitle().toStdString(), {}, {}};
    for (QAbstractButton* b : box->buttons()) q.buttons.push_back(b->text().toStdString());
    if (box->defaultButton()) q.defaultButton = box->defaultButton()->text().toStdString();
    questions.push_back(q);
    const std::string press = buttons.empty() ? std::string() : buttons.front();
    if (!buttons.empty()) buttons.erase(buttons.begin());
    for (QAbstractButton* b : box->buttons()) {
      if (b->text().toStdString() == press) return b->click();
    }
    ADD_FAILURE() << "no button \"" << press << "\" on the question " << q.text;
    box->reject();
  }
  ModalAnswerer<QMessageBox> answerer_{[this](QMessageBox* box) { Answer(box); }};
};

// Types text over the whole contents of a box that got the focus from a click.
inline void Type(QLineEdit* box, const char* text) {
  box->setFocus(Qt::MouseFocusReason);
  box->selectAll();
  QTest::keyClicks(box, QString::fromLatin1(text));
}

}  // namespace korvane::testing
