// Wiring of the program's windows, and the screenshot tour of the desktop program.
#include "windows/program_windows.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>

namespace korvane {

ProgramWindows::ProgramWindows(SailDesign& d)
    : design(d),
      start(d, notifier, activation),
      drawing(d, notifier, activation),
      dimensions(d, notifier, activation),
      patches(d, notifier, activation),
      mould(d, notifier, activation),
      fileDialogs(&drawing),
      fileCommands{d, fileDialogs, notifier, {}, {}},
      printing(d, notifier, &drawing) {
  endProgram = [] { QCoreApplication::exit(0); };
  auto end = [this] {
    if (endProgram) endProgram();
  };
  notifier.RegisterWindow(WindowId::StartWindow, &start);
  notifier.RegisterWindow(WindowId::DrawingWindow, &drawing);
  notifier.RegisterWindow(WindowId::DimensionsDialog, &dimensions);
  notifier.RegisterWindow(WindowId::PatchesDialog, &patches);
  notifier.RegisterWindow(WindowId::MouldDialog, &mould);

  // The create command shows the drawing window and then the dimensions dialog, which is the one
  // to work in. The drawing window is put on screen and its activation run here, without asking
  // the window manager to activate it: that request may be served after the dialog's, and would
  // then leave the dialog at once and compute the sail before the user has seen it.
  start.showDrawingWindow = [this] {
    if (drawing.isMinimized()) drawing.showNormal();
    drawing.show();
    drawing.raise();
    activation.Activated(&drawing);
  };
  start.showDimensionsDialog = [this] { dimensions.ShowDialog(); };
  start.endProgram = end;

  drawing.showStartWindow = [this] { start.ShowWindow(); };
  drawing.showDimensionsDialog = [this] { dimensions.ShowDialog(); };
  drawing.designReplaced = [this] { dimensions.DesignReplaced(); };
  drawing.endProgram = end;

  dimensions.drawingWindow = &drawing;
  dimensions.showDrawingWindow = [this] { drawing.ShowWindow(); };
  // Closing the dimensions dialog ends the program as the drawing window's Quit does, so the
  // design-file save is offered first.
  dimensions.closeProgram = [this] { drawing.Quit(); };

  // The File menu: open, the saves and quit, each through its dialog.
  fileCommands.focusCancelButton = [this] {
    if (QPushButton* b = drawing.Button("Cancel")) b->setFocus(Qt::OtherFocusReason);
  };
  fileCommands.showDimensionsDialog = [this] {
    dimensions.DesignReplaced();
    dimensions.ShowDialog();
  };
  drawing.commands.open = [this] { output::OpenCommand(fileCommands); };
  drawing.commands.saveData = [this](int16 kind) {
    saveFailed_ = output::SaveData(fileCommands, kind).status == output::CommandStatus::Failed;
  };
  drawing.commands.lastSaveFailed = [this] { return saveFailed_; };
  drawing.commands.saveVRML = [this] { output::VrmlCommand(fileCommands); };
  printing.naming = &fileCommands.naming;
  printing.Attach(drawing.commands);

  drawing.commands.mould = [this] { mould.ShowDialog(); };
  // Leaving the mould dialog: the sail is recomputed from the dimensions dialog's Validate.
  mould.showDimensionsDialog = [this] {
    dimensions.ShowDialog();
    dimensions.ValidateButton()->setFocus(Qt::OtherFocusReason);
  };

  drawing.commands.patches = [this] { patches.ShowDialog(); };
  // Leaving the patches dialog: the sail is recomputed from the dimensions dialog's Validate.
  patches.showDimensionsDialog = [this] {
    dimensions.ShowDialog();
    dimensions.ValidateButton()->setFocus(Qt::OtherFocusReason);
  };
}

void ProgramWindows::Start() {
  start.Load([this] {
    dimensions.Load();
    patches.Load();
    mould.Load();
  });
}

bool ProgramWindows::OpenAtStart(const QString& path) {
  // As a user would, once the start window is the one worked in; a window manager that never
  // activates it does not keep the file from being opened.
  const QDeadlineTimer deadline(2000);
  while (activation.Current() != &start && !deadline.hasExpired()) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  const QFileInfo info(path);
  FileDialogsQt::FileChosen(info.absoluteFilePath());  // the later dialogs open in its folder
  const FileChoice choice{QDir::toNativeSeparators(info.absoluteFilePath()).toStdString(),
                          info.fileName().toStdString()};
  if (output::OpenDesignFile(design, choice, notifier) == output::OpenOutcome::NotRead) return false;
  // What the Open command does after reading.
  fileCommands.naming.designFileBase = output::DesignFileBase(choice.title);
  start.showDrawingWindow();
  dimensions.ShowDialog();
  return true;
}

namespace {

bool Grab(QWidget* w, const QString& path) {
  QApplication::processEvents();
  return w->grab().save(path, "PNG");
}

// Lets queued activations and paints happen, as between two clicks of a user.
void Settle() {
  for (int i = 0; i < 5; ++i) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

}  // namespace

bool SaveScreenshots(ProgramWindows& w, const QString& dir) {
  QDir().mkpath(dir);
  auto path = [&dir](const char* name) { return QDir(dir).filePath(QString::fromLatin1(name)); };
  bool ok = true;
  Settle();
  ok &= Grab(&w.start, path("menu1_en.png"));
  w.start.CreateButton()->click();
  Settle();
  ok &= Grab(&w.dimensions, path("create1_en.png"));
  w.dimensions.ValidateButton()->click();
  Settle();
  ok &= Grab(&w.drawing, path("dessin1_seams_en.png"));
  w.drawing.Button("Developing")->click();
  Settle();
  ok &= Grab(&w.drawing, path("dessin1_developed_en.png"));
  w.drawing.Button("Legende1")->click();
  Settle();
  ok &= Grab(&w.drawing, path("dessin1_labels_en.png"));
  w.drawing.Action("m_Patch")->trigger();
  Settle();
  ok &= Grab(&w.patches, path("patch1_en.png"));
  w.patches.QuitButton()->click();
  Settle();
  w.drawing.Action("m_Mold")->trigger();
  Settle();
  ok &= Grab(&w.mould, path("sailform_en.png"));
  w.mould.DoneButton()->click();
  Settle();

  w.start.ShowWindow();
  Settle();
  w.start.LanguageButton(0)->click();
  Settle();
  ok &= Grab(&w.start, path("menu1_fr.png"));
  w.start.CreateButton()->click();
  Settle();
  ok &= Grab(&w.dimensions, path("create1_fr.png"));
  w.dimensions.ValidateButton()->click();
  Settle();
  ok &= Grab(&w.drawing, path("dessin1_seams_fr.png"));
  w.drawing.Button("Legende1")->click();
  Settle();
  ok &= Grab(&w.drawing, path("dessin1_labels_fr.png"));
  w.drawing.Action("m_Patch")->trigger();
  Settle();
  ok &= Grab(&w.patches, path("patch1_fr.png"));
  w.patches.QuitButton()->click();
  Settle();
  w.drawing.Action("m_Mold")->trigger();
  Settle();
  ok &= Grab(&w.mould, path("sailform_fr.png"));
  w.mould.DoneButton()->click();
  Settle();
  return ok;
}

}  // namespace korvane
