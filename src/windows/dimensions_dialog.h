// The sail dimensions dialog: the boxes of DimensionsForm shown as line edits. Each event
// copies the boxes into the form, runs its dimension rule and shows the form again (texts, marks as
// background colours, the three read-only figures) and lays the sail out quietly for the drawing;
// leaving the dialog computes the sail with its messages.
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "forms/compute_sail.h"
#include "forms/dimension_rules.h"
#include "forms/dimensions_form.h"
#include "model/sail_design.h"
#include "platform/notifier.h"
#include "windows/window_activation.h"
#include "windows/window_support.h"

namespace korvane {

class DimensionsDialog final : public QWidget, public WindowEvents {
  Q_OBJECT
 public:
  // The dialog's boxes, in the order of the form.
  enum BoxId {
    kSailName,
    kLuff,
    kLuffRake,
    kFoot,
    kDiag,
    kGaff,
    kGaffAngle,
    kLuffRond,
    kLuffRondPos,
    kFootRond,
    kGaffRond,
    kLeechRond,
    kLeechRondPos,
    kSDepth0,
    kSDepth1,
    kSDepth2,
    kTwist,
    kClothWidth,
    kSeamWidth,
    kRadialCentreHeight,
    kRadialCentreChord,
    kBoxCount
  };

  DimensionsDialog(SailDesign& d, Notifier& notifier, WindowActivation& activation,
                   QWidget* parent = nullptr);

  // The load event: placed at two thirds of the free screen space, boxes filled, rules run.
  void Load();
  // What the other windows do to show the dialog: it comes to the front and is activated.
  void ShowDialog();
  // Another design took the record's place (New, Open): the marks of the one before are cleared,
  // and the next activation lays the new sail out for the drawing.
  void DesignReplaced();
  // Another window changed the record (the mould, the patches): the next activation lays the sail
  // out for the drawing, as a confirmed box does.
  void LayOutOnActivation() { layoutPending_ = true; }

  // Showing the drawing window after the sail has been computed.
  std::function<void()> showDrawingWindow;
  // Told after every layout, whatever came of it (the windows that show the layout follow it).
  std::function<void()> laidOut;
  // Told after each layout made while the user works in the dialog, with what came of it: after a
  // confirmed box, a cut chosen, an activation that brought another record or the mould's or
  // patches' change. Such a layout shows no message; a layout that failed is said, and its cloth
  // width put back, when the dialog is left, and the panel problems of one that did not are said
  // then too.
  std::function<void(const forms::LayoutOutcome&)> liveLaidOut;
  // The window the drawing window is, to know whether the user went there.
  QWidget* drawingWindow = nullptr;
  // Closing the dialog ends the program; the drawing window's quit offers the design-file save.
  std::function<void()> closeProgram;
  // A change the user confirmed has reached the record: a box's rule, a cut chosen, the sail
  // computed.
  std::function<void()> changeConfirmed;
  // The activation has filled the boxes from the record and its rules have held the values there.
  std::function<void()> recordShown;

  // The record was put back whole (Undo, Redo): the boxes refilled from it, their rules run and the
  // sail computed again, with no window shown.
  void Reload();

  forms::DimensionsForm& Form() { return form_; }
  QLineEdit* BoxEdit(BoxId id) const { return boxes_[id]; }
  QLabel* Figure(int i) const { return figures_[i]; }              // 0 LP, 1 leech length, 2 area
  QRadioButton* CutButton(int i) const { return cutButtons_[i]; }  // 0 cross cut .. 3 radial
  QPushButton* ValidateButton() const { return validateButton_; }
  // Background colour of a mark.
  QColor MarkColour(forms::BoxMark mark) const;

  // Window events (Qt delivers them through WindowActivation).
  void OnActivate() override;
  void OnDeactivate() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct BoxEntry {
    const char* name;
    forms::Box& (*field)(forms::DimensionsForm&);
  };
  static const std::array<BoxEntry, kBoxCount>& Entries();

  void BuildLayout();
  void SetCaptions();
  void FormFromWidgets();
  // With keepTyped, a box whose text differs from the form's by leading blanks only keeps it: a
  // quiet layout shows what it corrected and leaves the user's typing otherwise.
  void WidgetsFromForm(bool keepTyped = false);
  // A rule run from one of the dialog's own events; dropped while another handler is running.
  void RunRule(const std::function<void(forms::RuleContext&)>& rule);
  void ApplyRule(const std::function<void(forms::RuleContext&)>& rule);
  std::function<void(forms::RuleContext&)> LostFocusRule(int box) const;
  void GotFocus(int box);
  void Enter(int box);
  void CutClicked(int i);
  void ValidateClick();
  // ComputeSail (unless the sail is computed from exactly these boxes already) and the drawing
  // window.
  void ComputeAndShow(bool fromDeactivate);
  // After a layout: the panels that cannot be cut as developed, in one message.
  void ReportPanelProblems();
  // The sail laid out from the boxes as they are, quietly, for the drawing (liveLaidOut).
  void LayOutLive();
  // The rake, twist, cloth and seam boxes left or Enter pressed in them: they have no rule of their
  // own; what was typed in them is laid out at once and becomes a step.
  void ConfirmDerivedBox();

  // The rules' notifier: the boxes show the rule's corrections before its message box comes up.
  class RuleNotifier final : public Notifier {
   public:
    RuleNotifier(DimensionsDialog& dialog, Notifier& inner) : dialog_(dialog), inner_(inner) {}
    void MessageBox(const std::string& text, const std::string& title) override {
      dialog_.WidgetsFromForm();
      inner_.MessageBox(text, title);
    }
    void Beep() override { inner_.Beep(); }
    void SetPointer(WindowId window, Pointer pointer) override { inner_.SetPointer(window, pointer); }

   private:
    DimensionsDialog& dialog_;
    Notifier& inner_;
  };

  SailDesign& d_;
  RuleNotifier notifier_;
  WindowActivation& activation_;
  forms::DimensionsForm form_;
  std::array<QLineEdit*, kBoxCount> boxes_{};
  std::array<QLabel*, 3> figures_{};
  std::array<QRadioButton*, forms::kCutCount> cutButtons_{};
  // The radial centre's boxes with their captions and units: enabled with the radial cut only.
  std::vector<QWidget*> radialCentreWidgets_;
  QButtonGroup* cutGroup_ = nullptr;
  QPushButton* validateButton_ = nullptr;
  QPalette normalPalette_;
  std::vector<Caption> captions_;
  bool busy_ = false;             // one of the dialog's handlers is running
  bool layoutFresh_ = false;      // the sail was computed and nothing was typed or confirmed since
  bool layoutPending_ = true;     // the next activation lays the sail out (a record not laid out yet)
  bool problemsPending_ = false;  // a live layout's panel problems, said when the dialog is left
};

}  // namespace korvane
