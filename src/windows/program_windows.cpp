// Wiring of the program's windows, and the screenshot tour of the desktop program.
#include "windows/program_windows.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>

namespace korvane {

ProgramWindows::ProgramWindows(SailDesign& d)
    : design(d),
      menu(d, notifier, activation),
      dessin(d, notifier, activation),
      create(d, notifier, activation),
      patch(d, notifier, activation),
      mould(d, notifier, activation),
      fileDialogs(&dessin),
      fileCommands{d, fileDialogs, notifier, {}, {}},
      printing(d, notifier, &dessin) {
  endProgram = [] { QCoreApplication::exit(0); };
  auto end = [this] {
    if (endProgram) endProgram();
  };
  notifier.RegisterWindow(WindowId::StartWindow, &menu);
  notifier.RegisterWindow(WindowId::DrawingWindow, &dessin);
  notifier.RegisterWindow(WindowId::DimensionsDialog, &create);
  notifier.RegisterWindow(WindowId::PatchesDialog, &patch);
  notifier.RegisterWindow(WindowId::MouldDialog, &mould);

  // The create command shows the drawing window and then the dimensions dialog, which is the one
  // to work in. The drawing window is put on screen and its activation run here, without asking
  // the window manager to activate it: that request may be served after the dialog's, and would
  // then leave the dialog at once and compute the sail before the user has seen it.
  menu.showDrawingWindow = [this] {
    if (dessin.isMinimized()) dessin.showNormal();
    dessin.show();
    dessin.raise();
    activation.Activated(&dessin);
  };
  menu.showDimensionsDialog = [this] { create.ShowDialog(); };
  menu.endProgram = end;

  dessin.showStartWindow = [this] { menu.ShowWindow(); };
  dessin.showDimensionsDialog = [this] { create.ShowDialog(); };
  dessin.endProgram = end;

  create.drawingWindow = &dessin;
  create.showDrawingWindow = [this] { dessin.ShowWindow(); };
  // Closing the dimensions dialog ends the program as the drawing window's Quit does, so the
  // design-file save is offered first.
  create.closeProgram = [this] { dessin.Quit(); };

  // The File menu: open, the saves and quit, each through its dialog.
  fileCommands.focusCancelButton = [this] {
    if (QPushButton* b = dessin.Button("Cancel")) b->setFocus(Qt::OtherFocusReason);
  };
  fileCommands.showDimensionsDialog = [this] { create.ShowDialog(); };
  dessin.commands.open = [this] { output::OpenCommand(fileCommands); };
  dessin.commands.saveData = [this](int16 kind) {
    saveFailed_ = output::SaveData(fileCommands, kind).status == output::CommandStatus::Failed;
  };
  dessin.commands.lastSaveFailed = [this] { return saveFailed_; };
  dessin.commands.saveVRML = [this] { output::VrmlCommand(fileCommands); };
  printing.Attach(dessin.commands);

  dessin.commands.mould = [this] { mould.ShowDialog(); };
  // Leaving the mould dialog: the sail is recomputed from the dimensions dialog's Validate.
  mould.showDimensionsDialog = [this] {
    create.ShowDialog();
    create.Validation()->setFocus(Qt::OtherFocusReason);
  };

  dessin.commands.patches = [this] { patch.ShowDialog(); };
  // Leaving the patches dialog: the sail is recomputed from the dimensions dialog's Validate.
  patch.showDimensionsDialog = [this] {
    create.ShowDialog();
    create.Validation()->setFocus(Qt::OtherFocusReason);
  };
}

void ProgramWindows::Start() {
  menu.Load([this] {
    create.Load();
    patch.Load();
    mould.Load();
  });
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
  ok &= Grab(&w.menu, path("menu1_en.png"));
  w.menu.CreateButton()->click();
  Settle();
  ok &= Grab(&w.create, path("create1_en.png"));
  w.create.Validation()->click();
  Settle();
  ok &= Grab(&w.dessin, path("dessin1_seams_en.png"));
  w.dessin.Button("Developing")->click();
  Settle();
  ok &= Grab(&w.dessin, path("dessin1_developed_en.png"));
  w.dessin.Button("Legende1")->click();
  Settle();
  ok &= Grab(&w.dessin, path("dessin1_labels_en.png"));
  w.dessin.Action("m_Patch")->trigger();
  Settle();
  ok &= Grab(&w.patch, path("patch1_en.png"));
  w.patch.QuitButton()->click();
  Settle();
  w.dessin.Action("m_Mold")->trigger();
  Settle();
  ok &= Grab(&w.mould, path("sailform_en.png"));
  w.mould.DoneButton()->click();
  Settle();

  w.menu.ShowWindow();
  Settle();
  w.menu.LanguageButton(0)->click();
  Settle();
  ok &= Grab(&w.menu, path("menu1_fr.png"));
  w.menu.CreateButton()->click();
  Settle();
  ok &= Grab(&w.create, path("create1_fr.png"));
  w.create.Validation()->click();
  Settle();
  ok &= Grab(&w.dessin, path("dessin1_seams_fr.png"));
  w.dessin.Button("Legende1")->click();
  Settle();
  ok &= Grab(&w.dessin, path("dessin1_labels_fr.png"));
  w.dessin.Action("m_Patch")->trigger();
  Settle();
  ok &= Grab(&w.patch, path("patch1_fr.png"));
  w.patch.QuitButton()->click();
  Settle();
  w.dessin.Action("m_Mold")->trigger();
  Settle();
  ok &= Grab(&w.mould, path("sailform_fr.png"));
  w.mould.DoneButton()->click();
  Settle();
  return ok;
}

}  // namespace korvane
