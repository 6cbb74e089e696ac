// Wiring of the program's windows, and the screenshot tour of the desktop program.
#include "windows/program_windows.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "forms/recent_files.h"
#include "print/cloth_plan_sheet.h"
#include "view/view_zoom.h"
#include "windows/window_placement.h"
#include "windows/window_support.h"

namespace korvane {

namespace {

// The keys of what is kept from one run to the next.
const QString kLanguageKey = QStringLiteral("language");
const QString kRecentFilesKey = QStringLiteral("recentFiles");
const QString kOpenFolderKey = QStringLiteral("folders/open");
const QString kSaveFolderKey = QStringLiteral("folders/save");

}  // namespace

std::optional<FileChoice> RoutedFileDialogs::Open(const FileDialogRequest& request) {
  if (preset) {
    std::optional<FileChoice> choice = std::move(preset);
    preset.reset();
    return Told(false, std::move(choice));
  }
  return Told(false, user_.Open(request));
}

std::optional<FileChoice> RoutedFileDialogs::Save(const FileDialogRequest& request) {
  return Told(true, user_.Save(request));
}

std::optional<FileChoice> RoutedFileDialogs::Told(bool save, std::optional<FileChoice> choice) {
  if (choice) {
    (save ? lastSave : lastOpen) = choice;
    if (chosen) chosen(save, *choice);
  }
  return choice;
}

ProgramWindows::ProgramWindows(SailDesign& d, QSettings* settings)
    : design(d),
      start(d, notifier, activation),
      drawing(d, notifier, activation),
      dimensions(d, notifier, activation),
      patches(d, notifier, activation),
      mould(d, notifier, activation),
      clothPlan(d, notifier, activation),
      sail3d(d, activation),
      fileDialogs(&drawing),
      routedDialogs(fileDialogs),
      fileCommands{d, routedDialogs, notifier, {}, {}},
      printing(d, notifier, &drawing),
      patchQuestions(&patches),
      history(d),
      settings_(settings) {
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
  start.mayEnd = [this] { return MayEnd(); };
  // Create keeps the values of the record. A design unchanged since it was opened or saved becomes
  // the new sail, unchanged itself; a changed one stays changed, its new name one more step.
  start.createSail = [this](const std::function<void()>& nameSail) {
    const bool unchanged = !history.Changed();
    RecordChange();
    nameSail();
    if (unchanged) {
      history.Amend();
      history.MarkSaved();
      newSailShowing_ = true;
    } else {
      RecordChange();
    }
  };

  drawing.showStartWindow = [this] { start.ShowWindow(); };
  drawing.showDimensionsDialog = [this] { dimensions.ShowDialog(); };
  drawing.designReplaced = [this] { dimensions.DesignReplaced(); };
  drawing.endProgram = end;
  drawing.commands.mayEnd = [this] { return MayEnd(); };
  drawing.commands.newSail = [this](const std::function<void()>& putDefaults) {
    RecordChange();
    putDefaults();
    RecordChange();
    history.MarkSaved();
    newSailShowing_ = true;
  };
  drawing.commands.undo = [this] {
    if (history.Undo()) ShowRestoredDesign();
    UpdateEditMenu();
  };
  drawing.commands.redo = [this] {
    if (history.Redo()) ShowRestoredDesign();
    UpdateEditMenu();
  };
  if (QMenu* edit = drawing.Menu("emenu")) {
    QObject::connect(edit, &QMenu::aboutToShow, edit, [this] { RecordChange(); });
  }

  dimensions.drawingWindow = &drawing;
  dimensions.showDrawingWindow = [this] { drawing.ShowWindow(); };
  // Closing the dimensions dialog ends the program as the drawing window's Quit does, so the
  // unsaved changes are asked about first.
  dimensions.closeProgram = [this] { drawing.Quit(); };
  dimensions.changeConfirmed = [this] { RecordChange(); };
  // What the activation's rules held in the values the record brought (a file just opened, a step
  // put back) belongs to the step that brought them. The new sail is the one the dialog shows.
  dimensions.recordShown = [this] {
    history.Amend();
    // A design just opened that the rules took as it was (no box marked) is the file as shown:
    // rounding its angles to the whole degrees the boxes hold is no change of the user's.
    if (newSailShowing_ || (openedShowing_ && !forms::AnyMark(dimensions.Form()))) history.MarkSaved();
    newSailShowing_ = false;
    openedShowing_ = false;
  };

  // The File menu: open, the saves and quit, each through its dialog.
  fileCommands.focusCancelButton = [this] {
    if (QPushButton* b = drawing.Button("Cancel")) b->setFocus(Qt::OtherFocusReason);
  };
  // Open has read a file: the design as it came from the file is a step, and the saved state.
  fileCommands.showDimensionsDialog = [this] {
    opened_ = true;
    openedShowing_ = true;
    RecordChange();
    history.MarkSaved();
    drawing.View().Kept = {};  // another sail: first shown whole
    dimensions.DesignReplaced();
    if (openingAtStart_) {
      openedAtStart_ = true;
      start.showDrawingWindow();
    }
    dimensions.ShowDialog();
  };
  drawing.commands.open = [this] { Open(std::nullopt); };
  // The saves take the sail name from the chosen file: part of the step the design is at.
  drawing.commands.saveData = [this](int16 kind) {
    if (kind == 0) {
      SaveDesign();
      return;
    }
    RecordChange();
    output::SaveData(fileCommands, kind);
    history.Amend();
  };
  drawing.commands.saveVRML = [this] {
    RecordChange();
    output::VrmlCommand(fileCommands);
    history.Amend();
  };
  routedDialogs.chosen = [this](bool, const FileChoice&) { StoreFolders(); };
  drawing.commands.saveGltf = [this] {
    RecordChange();
    output::GltfCommand(fileCommands);
    history.Amend();
  };
  printing.naming = &fileCommands.naming;
  printing.Attach(drawing.commands);

  drawing.commands.mould = [this] { mould.ShowDialog(); };
  // Leaving the mould dialog: the dimensions dialog lays the sail out as it comes back, and again
  // when left (its Validate).
  mould.showDimensionsDialog = [this] {
    RecordChange();  // the mould taken into the record
    dimensions.LayOutOnActivation();
    dimensions.ShowDialog();
    dimensions.ValidateButton()->setFocus(Qt::OtherFocusReason);
  };

  drawing.commands.patches = [this] { patches.ShowDialog(); };
  patches.designFolder = [this] { return fileCommands.naming.designFolder; };
  patches.dialogs = &patchQuestions;

  // The cloth plan follows every layout; its PDF sheet goes the way of the print commands' PDF files.
  drawing.commands.clothPlan = [this] { clothPlan.ShowWindow(); };
  drawing.commands.view3d = [this] { sail3d.ShowWindow(); };
  dimensions.laidOut = [this] {
    clothPlan.LayoutChanged();
    sail3d.LayoutChanged();
  };
  // The drawing follows every layout made while the user works in the dimensions dialog; one that
  // failed shows the outline with a note, never the sail before.
  dimensions.liveLaidOut = [this](const forms::LayoutOutcome& outcome) {
    std::optional<view::LayoutNote> note;
    if (!outcome.cutChosen) {
      note = view::LayoutNote::NoCut;
    } else if (outcome.overflowIndex != 0) {
      note = view::LayoutNote::TooManyPanels;
    } else if (outcome.failed) {
      note = view::LayoutNote::NoPanel;
    }
    drawing.FollowLayout(note);
  };
  clothPlan.naming = &fileCommands.naming;
  clothPlan.writers.pdf = [this](const SailDesign& sail, const geometry::ClothPlan& plan,
                                 const std::string& path, Notifier&) {
    notifier.SetPointer(WindowId::Screen, Pointer::Busy);
    bool written = false;
    const bool ok = printing.PrintPdfFile(
        path, [&](PrintSurface& surface) { print::PrintClothPlan(sail, plan, surface); }, &written);
    notifier.SetPointer(WindowId::Screen, Pointer::Default);
    return output::WriteOutcome{ok, written ? std::vector<std::string>{path} : std::vector<std::string>{}};
  };
  // Leaving the patches dialog: the dimensions dialog lays the sail out as it comes back, and
  // again when left (its Validate).
  patches.showDimensionsDialog = [this] {
    RecordChange();  // the patches kept in the record
    dimensions.LayOutOnActivation();
    dimensions.ShowDialog();
    dimensions.ValidateButton()->setFocus(Qt::OtherFocusReason);
  };

  // The language the user chooses is the one the next run starts in.
  for (int i = 0; i < 2; ++i) {
    QObject::connect(start.LanguageButton(i), &QAbstractButton::clicked, &start, [this, i] {
      if (settings_) settings_->setValue(kLanguageKey, i);
    });
  }
  LoadSettings();
  UpdateEditMenu();
}

ProgramWindows::~ProgramWindows() {
  StoreFolders();
  if (settings_) FileDialogsQt::SetStartFolders({}, {});
}

void ProgramWindows::Start() {
  start.Load([this] {
    if (settings_) {
      bool ok = false;
      const int language = settings_->value(kLanguageKey).toInt(&ok);
      if (ok && (language == 0 || language == 1)) start.LanguageButton(language)->click();
    }
    dimensions.Load();
    // Not over the drawing window, which is beside it while the user designs.
    if (QScreen* screen = QGuiApplication::primaryScreen())
      dimensions.move(DimensionsDialogPlace(screen->availableGeometry(), drawing.frameGeometry(),
                                            dimensions.frameGeometry().size()));
    patches.Load();
    mould.Load();
  });
  history.Reset();
  UpdateEditMenu();
}

void ProgramWindows::RecordChange() {
  newSailShowing_ = false;
  history.Record();
  UpdateEditMenu();
}

void ProgramWindows::UpdateEditMenu() {
  if (QAction* a = drawing.Action("eUndo")) a->setEnabled(history.CanUndo());
  if (QAction* a = drawing.Action("eRedo")) a->setEnabled(history.CanRedo());
}

void ProgramWindows::ShowRestoredDesign() {
  dimensions.Reload();
  history.Amend();
  // The sail name in the title, and the sail as it now is.
  if (drawing.isVisible()) drawing.OnActivate();
}

bool ProgramWindows::MayEnd() {
  if (!history.Changed()) return true;
  // The question, and the save dialog after it, over the window the user is in.
  QWidget* over = QApplication::activeWindow();
  fileDialogs.SetParent(over && over->isVisible() ? over : &drawing);
  const FileAnswer answer = fileCommands.dialogs.Ask(forms::SaveChangesQuestion(design));
  bool end = answer == FileAnswer::No;
  if (answer == FileAnswer::Yes) end = SaveDesign();
  fileDialogs.SetParent(&drawing);
  return end;
}

bool ProgramWindows::SaveDesign() {
  RecordChange();
  const bool saved = output::SaveData(fileCommands, 0).status == output::CommandStatus::Done;
  history.Amend();
  if (saved) {
    history.MarkSaved();
    if (routedDialogs.lastSave) AddRecentFile(routedDialogs.lastSave->path);
  }
  return saved;
}

void ProgramWindows::Open(const std::optional<FileChoice>& file) {
  opened_ = false;
  routedDialogs.preset = file;
  const output::CommandResult result = output::OpenCommand(fileCommands);
  routedDialogs.preset.reset();
  if (result.status == output::CommandStatus::Done && routedDialogs.lastOpen) {
    AddRecentFile(routedDialogs.lastOpen->path);
  } else if (opened_) {
    // The reader stopped with its message: the record holds part of the file, which is on disk
    // in no file.
    history.MarkUnsaved();
  }
  opened_ = false;
}

void ProgramWindows::OpenRecent(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::path(path), error)) {
    recentFiles_ = forms::WithoutRecentFile(recentFiles_, path);
    StoreRecentFiles();
    ShowRecentFiles();
    notifier.MessageBox(forms::MissingRecentFileMessage(path, design.Language), kProgramTitle);
    return;
  }
  OpenDesign(path);
}

void ProgramWindows::OpenDesign(const std::string& path) {
  Open(FileChoice{path, QFileInfo(ToQString(path)).fileName().toStdString()});
}

void ProgramWindows::AddRecentFile(const std::string& path) {
  recentFiles_ = forms::WithRecentFile(recentFiles_, path);
  StoreRecentFiles();
  ShowRecentFiles();
}

void ProgramWindows::ShowRecentFiles() {
  QMenu* menu = drawing.Menu("fRecent");
  if (!menu) return;
  // An entry may be the one whose command runs now: the old ones go once it has returned.
  for (QAction* a : menu->actions()) {
    menu->removeAction(a);
    a->deleteLater();
  }
  for (std::size_t i = 0; i < recentFiles_.size(); ++i) {
    const std::string path = recentFiles_[i];
    QAction* a = menu->addAction(ToQString(forms::RecentFileCaption(i, path)));
    a->setObjectName(QStringLiteral("fRecent_%1").arg(i));
    QObject::connect(a, &QAction::triggered, menu, [this, path] { OpenRecent(path); });
  }
  menu->menuAction()->setEnabled(!recentFiles_.empty());
}

void ProgramWindows::LoadSettings() {
  if (!settings_) return;
  std::vector<std::string> files;
  const QStringList stored = settings_->value(kRecentFilesKey).toStringList();
  for (auto it = stored.crbegin(); it != stored.crend(); ++it)
    if (!it->isEmpty()) files = forms::WithRecentFile(files, it->toStdString());
  recentFiles_ = files;
  ShowRecentFiles();
  FileDialogsQt::SetStartFolders(settings_->value(kOpenFolderKey).toString(),
                                 settings_->value(kSaveFolderKey).toString());
}

void ProgramWindows::StoreFolders() {
  if (!settings_) return;
  const QString open = FileDialogsQt::LastChosenFolder(false), save = FileDialogsQt::LastChosenFolder(true);
  if (!open.isEmpty()) settings_->setValue(kOpenFolderKey, open);
  if (!save.isEmpty()) settings_->setValue(kSaveFolderKey, save);
}

void ProgramWindows::StoreRecentFiles() {
  if (!settings_) return;
  QStringList files;
  for (const std::string& f : recentFiles_) files << ToQString(f);
  settings_->setValue(kRecentFilesKey, files);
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
  // The Open command on that file (its history step, the recent files), the drawing window shown
  // before the dimensions dialog as Create does.
  openingAtStart_ = true;
  openedAtStart_ = false;
  Open(choice);
  openingAtStart_ = false;
  return openedAtStart_;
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

// Three notches of the wheel with the pointer on the middle of the gaff.
void ZoomAtGaff(ProgramWindows& w) {
  SailDesign& d = w.design;
  const PlanePoint at = view::FlatMap(d, d.PeakX / 2, (d.LuffLength + d.PeakY) / 2);
  view::ZoomAt(d, w.drawing.Canvas(), w.drawing.View(), view::WheelFactor(3), at.x, at.y);
  w.drawing.Canvas().Refresh();
}

// The same sail in the radial cut, chosen in the dimensions dialog: the dialog, the seams, the
// developed gores, the measures and the cloth plan.
bool RadialScreenshots(ProgramWindows& w, const std::function<QString(const char*)>& path,
                       const char* language) {
  bool ok = true;
  const auto name = [&](const char* view) {
    return path((std::string("radial_") + view + "_" + language + ".png").c_str());
  };
  w.drawing.Action("m_Dimensions")->trigger();
  Settle();
  w.dimensions.CutButton(3)->click();
  Settle();
  ok &= Grab(&w.dimensions, name("dimensions"));
  w.dimensions.ValidateButton()->click();
  Settle();
  ok &= Grab(&w.drawing, name("seams"));
  w.drawing.Button("Developing")->click();
  Settle();
  ok &= Grab(&w.drawing, name("developed"));
  w.drawing.Button("Developing")->click();
  Settle();
  w.drawing.Action("vMeasures")->trigger();  // the lengths and gore numbers, then off again
  Settle();
  ok &= Grab(&w.drawing, name("measures"));
  w.drawing.Action("vMeasures")->trigger();
  Settle();
  w.drawing.Action("m_ClothPlan")->trigger();
  Settle();
  ok &= Grab(&w.clothPlan, name("clothplan"));
  w.clothPlan.close();
  w.drawing.ShowWindow();
  Settle();
  return ok;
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
  w.drawing.Action("vMeasures")->trigger();  // the lengths and panel numbers, then off again
  Settle();
  w.drawing.Button("Legende1")->click();
  Settle();
  ok &= Grab(&w.drawing, path("dessin1_measures_en.png"));
  w.drawing.Action("vMeasures")->trigger();
  Settle();
  // The head zoomed in as the wheel does at the middle of the gaff, then the 3D view (where the
  // display gives OpenGL).
  ZoomAtGaff(w);
  Settle();
  ok &= Grab(&w.drawing, path("dessin1_zoomed_en.png"));
  w.drawing.Action("vFit")->trigger();
  if (Sail3DWindow::OpenGlAvailable()) {
    w.drawing.Action("v3D")->trigger();
    Settle();
    ok &= Grab(&w.sail3d, path("view3d_en.png"));
    w.sail3d.close();
    w.drawing.ShowWindow();
    Settle();
  }
  w.drawing.Action("m_ClothPlan")->trigger();
  Settle();
  ok &= Grab(&w.clothPlan, path("clothplan_en.png"));
  w.clothPlan.close();
  w.drawing.ShowWindow();
  Settle();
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

  const std::function<QString(const char*)> named = path;
  ok &= RadialScreenshots(w, named, "en");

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
  w.drawing.Action("vMeasures")->trigger();  // the lengths and panel numbers, then off again
  Settle();
  w.drawing.Button("Legende1")->click();
  Settle();
  ok &= Grab(&w.drawing, path("dessin1_measures_fr.png"));
  w.drawing.Action("vMeasures")->trigger();
  Settle();
  // The head zoomed in as the wheel does at the middle of the gaff, then the 3D view (where the
  // display gives OpenGL).
  ZoomAtGaff(w);
  Settle();
  ok &= Grab(&w.drawing, path("dessin1_zoomed_fr.png"));
  w.drawing.Action("vFit")->trigger();
  if (Sail3DWindow::OpenGlAvailable()) {
    w.drawing.Action("v3D")->trigger();
    Settle();
    ok &= Grab(&w.sail3d, path("view3d_fr.png"));
    w.sail3d.close();
    w.drawing.ShowWindow();
    Settle();
  }
  w.drawing.Action("m_ClothPlan")->trigger();
  Settle();
  ok &= Grab(&w.clothPlan, path("clothplan_fr.png"));
  w.clothPlan.close();
  w.drawing.ShowWindow();
  Settle();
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
  ok &= RadialScreenshots(w, named, "fr");
  return ok;
}

}  // namespace korvane
