// The corner patches dialog: the height and width boxes of the four corner patches over the
// patches form, the picture of the sail with both plies of every patch, the two export buttons
// and Quit. The rules, the geometry and the files are the core's; this window only wires them.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "forms/patches_form.h"
#include "geometry/patches.h"
#include "model/sail_design.h"
#include "platform/file_dialogs.h"
#include "platform/notifier.h"
#include "platform/qt/canvas_qt.h"
#include "windows/window_activation.h"

namespace korvane {

class PatchesDialog final : public QWidget, public WindowEvents {
  Q_OBJECT
 public:
  PatchesDialog(SailDesign& d, Notifier& notifier, WindowActivation& activation, QWidget* parent = nullptr);

  // The load event: 9000 x 7200 window units, centred on the screen; ShortGaff starts at 0.
  void Load();
  // What the drawing window's Patches item does: the dialog comes to the front and is activated.
  void ShowDialog();

  // Leaving the dialog brings the dimensions dialog back, with the focus on its Validation button.
  std::function<void()> showDimensionsDialog;
  // Folder of the patch files; empty for the program's current working folder.
  std::string exportFolder;
  // Without an export folder, the patch files go beside the design file last opened or saved (empty:
  // the working folder).
  std::function<std::string()> designFolder;
  // Asks before files on disk are replaced; none: they are replaced.
  FileDialogs* dialogs = nullptr;

  forms::PatchesForm& Form() { return form_; }
  // The corners: 0 clew, 1 tack, 2 head of luff, 3 peak.
  QLineEdit* HeightBox(int c) const { return heightBoxes_[c]; }
  QLineEdit* WidthBox(int c) const { return widthBoxes_[c]; }
  QLabel* CornerLabel(int c) const { return cornerLabels_[c]; }
  QPushButton* ExportButton(int k) const { return exportButtons_[k]; }  // 0 Carlson plotter, 1 DXF
  QPushButton* QuitButton() const { return quitButton_; }
  CanvasWidget* Picture() const { return picture_; }
  CanvasQt& Canvas() { return picture_->Canvas(); }

  void OnActivate() override;
  void OnDeactivate() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildLayout();
  void SetCaptions();
  void WidgetsFromForm();
  void FormFromWidgets(int c);
  // A box of corner c confirmed: its rules, then the picture.
  void Confirm(int c);
  void Redraw();
  void Export(int kind);
  // Quit and the loss of activation: values kept, the dialog hidden, the dimensions dialog shown.
  void Leave(bool confirmFocusedBox);
  int CornerOf(QObject* box) const;

  SailDesign& d_;
  Notifier& notifier_;
  WindowActivation& activation_;
  forms::PatchesForm form_;
  std::array<QLabel*, 4> cornerLabels_{}, heightLabels_{}, widthLabels_{};
  std::array<QLineEdit*, 4> heightBoxes_{}, widthBoxes_{};
  std::array<QPushButton*, 2> exportButtons_{};
  QPushButton* quitButton_ = nullptr;
  CanvasWidget* picture_ = nullptr;
  bool busy_ = false;  // one of the dialog's handlers is running
};

}  // namespace korvane
