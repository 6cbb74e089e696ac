// The drawing window: the drawing area with its two scroll bars, the four buttons, the
// menu tree and the layout rule. The picture itself is the view code's DrawingView on a CanvasQt.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <functional>
#include <optional>
#include <vector>

#include "model/sail_design.h"
#include "platform/notifier.h"
#include "platform/qt/canvas_qt.h"
#include "view/drawing_measures.h"
#include "view/drawing_view.h"
#include "windows/window_activation.h"
#include "windows/window_support.h"

namespace korvane {

class DrawingWindow final : public QMainWindow, public WindowEvents {
  Q_OBJECT
 public:
  // The commands of the menu items that other parts of the program provide. An empty one does
  // nothing; the window wraps the print and save items in the busy pointer as they require.
  struct Commands {
    std::function<void()> open;           // fOpen
    std::function<void()> printData;      // fPrint_Data
    std::function<void()> printDrawing;   // fPrint_Drawing
    std::function<void()> printPanels;    // fPrint_Panels
    std::function<void()> printerSetup;   // fprint_setup
    std::function<void(int16)> saveData;  // SaveData(kind): 0 design, 1 XY, 2 Carlson, 4 DXF; also Quit
    std::function<void()> saveVRML;       // fSave_VRML
    std::function<void()> saveGltf;       // fSave_glTF
    std::function<void()> mould;          // m_Mold: show the mould dialog
    std::function<void()> patches;        // m_Patch: show the corner patches dialog
    std::function<void()> clothPlan;      // m_ClothPlan: show the cloth-plan window
    std::function<void()> view3d;         // v3D: show the shaded 3D view
    std::function<void()> undo;           // eUndo
    std::function<void()> redo;           // eRedo
    // fNew: runs putDefaults (the default sail into the record) when set, to see the record before
    // and after it; the dimensions dialog is shown after it.
    std::function<void(const std::function<void()>& putDefaults)> newSail;
    // Quit and closing the window: whether the program may end (the unsaved changes asked about,
    // the design saved); none: it may.
    std::function<bool()> mayEnd;
  };
  Commands commands;

  // Windows this one shows: the start window (Quit button) and the dimensions dialog (New, Dimensions).
  std::function<void()> showStartWindow;
  std::function<void()> showDimensionsDialog;
  // New has put the defaults in the record: the dimensions dialog forgets the marks of the design
  // before.
  std::function<void()> designReplaced;
  // Ends the whole program.
  std::function<void()> endProgram;

  DrawingWindow(SailDesign& d, Notifier& notifier, WindowActivation& activation, QWidget* parent = nullptr);

  // Shows the window at the front and activates it.
  void ShowWindow();
  // Quit: the program ends unless mayEnd says it may not.
  void Quit();
  // The sail was laid out again while the user works elsewhere (the dimensions dialog): refitted
  // and redrawn in the current mode as on an activation, without activating the window; with a
  // note, the outline of the sail not laid out. The window's captions and activation stay as they
  // are.
  void FollowLayout(std::optional<view::LayoutNote> note);

  CanvasQt& Canvas() { return picture_->Canvas(); }
  CanvasWidget* Picture() const { return picture_; }
  view::DrawingView& View() { return view_; }
  QScrollBar* AzimuthBar() const { return azimuthBar_; }
  QScrollBar* ElevationBar() const { return elevationBar_; }
  QPushButton* Button(const char* name) const;  // "Developing", "Clean", "Legende1", "Cancel"
  QAction* Action(const char* name) const;      // menu items by control name, e.g. "fSave_XY"
  QMenu* Menu(const char* name) const;          // "fmenu", "fprint", "fSave", "fRecent", "emenu", "vmenu"

  // The layout rule for a window of the given outer size (window units); false when the window is
  // too small for a drawing area, which then keeps its place, size and scale.
  bool ApplyLayout(double windowWidth, double windowHeight);

  void OnActivate() override;
  void OnDeactivate() override {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildControls();
  void SetCaptions();
  void SetResizeTitle();
  void SyncThumbs();
  // The View menu's zoom and fit.
  void Zoom(double factor);
  void Fit();
  // A menu command run with the window's hourglass pointer.
  void Busy(const std::function<void()>& command);
  static void Run(const std::function<void()>& command) {
    if (command) command();
  }

  SailDesign& d_;
  Notifier& notifier_;
  WindowActivation& activation_;
  view::DrawingView view_;
  QWidget* clientArea_ = nullptr;  // the client area under the menu bar
  CanvasWidget* picture_ = nullptr;
  QScrollBar* azimuthBar_ = nullptr;
  QScrollBar* elevationBar_ = nullptr;
  QWidget* tiltPicture_ = nullptr;
  QWidget* turnPicture_ = nullptr;
  QPushButton* developButton_ = nullptr;
  QPushButton* redrawButton_ = nullptr;
  QPushButton* labelsButton_ = nullptr;
  QPushButton* quitButton_ = nullptr;
  std::vector<Caption> captions_;
  bool inHandler_ = false;
  bool activated_ = false;  // activated once: a resize from then on refits the picture
};

}  // namespace korvane
