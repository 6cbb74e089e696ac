// Menu1, the start window: the program's title, create a new sail, quit, and the two language
// buttons; its load prepares the whole run.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>

#include "dialogs/form_activation.h"
#include "model/sail_design.h"
#include "platform/notifier.h"

namespace korvane {

class Menu1 final : public QWidget, public FormEvents {
  Q_OBJECT
 public:
  Menu1(SailDesign& d, Notifier& notifier, FormActivation& activation, QWidget* parent = nullptr);

  // The load sequence: busy pointer, size and place, English, the default sail, the window shown,
  // then loadDialogs (the dimensions, patches and mould dialogs, which stay hidden), normal pointer.
  void Load(const std::function<void()>& loadDialogs);
  void ShowWindow() { FormActivation::ShowWindow(this); }

  std::function<void()> showDrawingWindow;
  std::function<void()> showDimensionsDialog;
  // Ends the program at once, without any window's closing checks.
  std::function<void()> endProgram;

  QPushButton* CreateButton() const { return create_; }
  QPushButton* TerminateButton() const { return terminate_; }
  QRadioButton* LanguageButton(int i) const { return langue_[i]; }
  QLabel* TitleLabel() const { return label1_; }

  void FormActivate() override;
  void FormDeactivate() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Layout();
  void LanguageClick(int i);
  void CreateClick();
  void TerminateClick();

  SailDesign& d_;
  Notifier& notifier_;
  QLabel* label1_ = nullptr;
  QPushButton* create_ = nullptr;
  QPushButton* terminate_ = nullptr;
  QRadioButton* langue_[2] = {nullptr, nullptr};
};

}  // namespace korvane
