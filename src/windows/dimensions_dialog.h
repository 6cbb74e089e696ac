// The sail dimensions dialog: the boxes of DimensionsForm shown as line edits. Each event
// copies the boxes into the form, runs its dimension rule and shows the form again (texts, marks as
// background colours, the three read-only figures); leaving the dialog computes the sail.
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
    kBoxCount
  };

  DimensionsDialog(SailDesign& d, Notifier& notifier, WindowActivation& activation,
                   QWidget* parent = nullptr);

  // The load event: placed at two thirds of the free screen space, boxes filled, rules run.
  void Load();
  // What the other windows do to show the dialog: it comes to the front and is activated.
  void ShowDialog();
  // Another design took the record's place (New, Open): the marks of the one before are cleared,
  // and the layout is made anew when the dialog is left.
  void DesignReplaced();

  // Showing the drawing window after the sail has been computed.
  std::function<void()> showDrawingWindow;
  // The window the drawing window is, to know whether the user went there.
  QWidget* drawingWindow = nullptr;
  // Closing the dialog ends the program; the drawing window's quit offers the design-file save.
  std::function<void()> closeProgram;

  forms::DimensionsForm& Form() { return form_; }
  QLineEdit* BoxEdit(BoxId id) const { return boxes_[id]; }
  QLabel* Figure(int i) const { return figures_[i]; }  // 0 LP, 1 leech length, 2 area
  QRadioButton* CutButton(int i) const { return cutButtons_[i]; }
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
  void WidgetsFromForm();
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
  std::array<QRadioButton*, 3> cutButtons_{};
  QButtonGroup* cutGroup_ = nullptr;
  QPushButton* validateButton_ = nullptr;
  QPalette normalPalette_;
  std::vector<Caption> captions_;
  bool busy_ = false;         // one of the dialog's handlers is running
  bool layoutFresh_ = false;  // the sail was computed and nothing was typed or confirmed since
};

}  // namespace korvane
