// The mould dialog: the three depth boxes, the five scroll bars with their greater value
// at the top, the value labels, the two section previews and the depth preview, the load button
// and Done. Its rules and drawings are those of forms::MouldForm; this window only shows them.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "forms/mould_form.h"
#include "model/sail_design.h"
#include "platform/file_dialogs.h"
#include "platform/notifier.h"
#include "platform/qt/canvas_qt.h"
#include "platform/qt/file_dialogs_qt.h"
#include "view/mould_previews.h"
#include "windows/window_activation.h"
#include "windows/window_support.h"

namespace korvane {

class MouldDialog final : public QWidget, public WindowEvents {
  Q_OBJECT
 public:
  MouldDialog(SailDesign& d, Notifier& notifier, WindowActivation& activation, QWidget* parent = nullptr);

  // The load event: 9000 x 7500 window units, centred on the screen.
  void Load();
  // What the drawing window's Mould item does: the dialog comes to the front and is activated.
  void ShowDialog();

  // Leaving the dialog brings the dimensions dialog back, with the focus on its Validation button.
  std::function<void()> showDimensionsDialog;
  // The load button's open dialog; by default the standard one over this window.
  FileDialogs* fileDialogs = nullptr;

  forms::MouldForm& Form() { return form_; }
  QLineEdit* DepthBox(int i) const { return depthBoxes_[i]; }  // 0 bottom, 1 middle, 2 top
  // The bar of the form's bar, and the position it shows (greater at the top).
  QScrollBar* ScrollBar(forms::MouldBar bar) const;
  static int PositionOf(const QScrollBar* bar) { return -bar->value(); }
  QLabel* ValueLabel(const char* name) const;  // "Label11_1", "Label14_2", "Label13", "Label15_1", ...
  CanvasWidget* SectionPicture(int i) const { return sectionPictures_[i - 1]; }  // 1 greatest depth, 2 top
  CanvasWidget* DepthPicture() const { return depthPicture_; }
  QPushButton* LoadButton() const { return loadButton_; }
  QPushButton* DoneButton() const { return doneButton_; }
  QColor MarkColour(forms::BoxMark mark) const;

  void OnActivate() override;
  void OnDeactivate() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void SetCaptions();
  void WidgetsFromForm();
  void FormFromBoxes();
  void ConfirmBox(int i);
  void BarMoved(forms::MouldBar bar, int qtValue);
  void LoadMould();
  // Done and the loss of activation: the values stored, the dialog hidden, the dimensions dialog
  // shown.
  void Leave();
  int BoxOf(QObject* watched) const;
  forms::MouldContext Context();

  SailDesign& d_;
  Notifier& notifier_;
  WindowActivation& activation_;
  FileDialogsQt standardFileDialogs_;
  forms::MouldForm form_;
  std::array<QLineEdit*, 3> depthBoxes_{};
  std::array<QScrollBar*, 5> bars_{};  // in the order of forms::MouldBar
  std::array<QLabel*, 2> luffFactorLabels_{}, leechFactorLabels_{}, depth20Labels_{}, depth80Labels_{};
  QLabel* depthPosLabel_ = nullptr;
  std::array<CanvasWidget*, 2> sectionPictures_{};
  CanvasWidget* depthPicture_ = nullptr;
  QPushButton* loadButton_ = nullptr;
  QPushButton* doneButton_ = nullptr;
  QPalette normalPalette_;
  std::vector<Caption> captions_;
  bool busy_ = false;     // one of the dialog's handlers is running
  bool syncing_ = false;  // the bars are being put where the form says
};

}  // namespace korvane
