// The cloth-plan window: the roll with the numbered panels as the plan lays them (the view code's
// DrawClothPlan on a CanvasQt), the plan's figures, a table of the panels, and the buttons that
// save the plan as DXF, SVG and PDF. It follows the layout: the sail laid out again, the plan is
// made again and the window shows it.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <vector>

#include "forms/cloth_plan_form.h"
#include "model/sail_design.h"
#include "output/cloth_plan_files.h"
#include "output/file_names.h"
#include "platform/file_dialogs.h"
#include "platform/notifier.h"
#include "platform/qt/canvas_qt.h"
#include "platform/qt/file_dialogs_qt.h"
#include "view/cloth_plan_picture.h"
#include "windows/window_activation.h"
#include "windows/window_support.h"

namespace korvane {

class ClothPlanWindow final : public QWidget, public WindowEvents {
  Q_OBJECT
 public:
  ClothPlanWindow(SailDesign& d, Notifier& notifier, WindowActivation& activation, QWidget* parent = nullptr);

  // The drawing window's Cloth plan item: the plan of the current layout, the window at the front.
  void ShowWindow();
  // The sail has been laid out again: the plan is made again at once while the window is shown,
  // else when it is shown next.
  void LayoutChanged();

  // The save dialogs (the window's own Qt dialogs unless replaced), the naming of the offered file
  // names (the File menu's), and the writers behind the three buttons.
  FileDialogs* fileDialogs = nullptr;
  const output::FileNaming* naming = nullptr;
  forms::ClothPlanWriters writers;

  const forms::ClothPlanForm& Form() const { return form_; }
  CanvasWidget* Picture() const { return picture_; }
  QScrollArea* PictureScroll() const { return scroll_; }
  CanvasQt& Canvas() { return picture_->Canvas(); }
  QTableWidget* Table() const { return table_; }
  // Figure i's label and value (ClothPlanFigures' order); hidden when there is no plan.
  QLabel* FigureLabel(int i) const { return figureLabels_[i]; }
  QLabel* FigureValue(int i) const { return figureValues_[i]; }
  QPushButton* SaveButton(output::ClothPlanFile kind) const { return saveButtons_[static_cast<int>(kind)]; }
  // Enlarging the roll (it then runs on below, scrolled to), reducing it, and the whole roll again.
  QPushButton* ZoomInButton() const { return zoomIn_; }
  QPushButton* ZoomOutButton() const { return zoomOut_; }
  QPushButton* WholeRollButton() const { return zoomFit_; }
  // How the roll is folded in the picture now, and how it is folded shown whole.
  const view::RollFolding& Folding() const { return folding_; }
  const view::RollFolding& WholeRollFolding() const { return whole_; }
  static constexpr int kFigures = 7;

  void OnActivate() override;
  void OnDeactivate() override {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void Recompute();
  void ShowTexts();
  void Redraw();
  void Save(output::ClothPlanFile kind);
  // A zoom button: bands one step shorter (the roll larger) or longer.
  void Zoom(bool in);

  SailDesign& d_;
  Notifier& notifier_;
  WindowActivation& activation_;
  FileDialogsQt ownDialogs_;
  forms::ClothPlanForm form_;
  bool stale_ = true;    // the layout has changed since the plan was made
  bool placed_ = false;  // put in the middle of the screen once
  int picked_ = -1;      // the panel picked in the table, drawn heavier
  QSplitter* splitter_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  CanvasWidget* picture_ = nullptr;
  bool inRedraw_ = false;
  QTableWidget* table_ = nullptr;
  QLabel* heading_ = nullptr;
  std::array<QLabel*, kFigures> figureLabels_{}, figureValues_{};
  std::array<QPushButton*, 3> saveButtons_{};
  QPushButton *zoomIn_ = nullptr, *zoomOut_ = nullptr, *zoomFit_ = nullptr;
  double bandLength_ = 0;  // the band length zoomed to; 0 the whole roll
  view::RollFolding folding_, whole_;
  std::vector<Caption> captions_;
};

}  // namespace korvane
