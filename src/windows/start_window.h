// The start window: the program's title, create a new sail, quit, and the two language
// buttons; its load prepares the whole run.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>

#include "model/sail_design.h"
#include "platform/notifier.h"
#include "windows/window_activation.h"

namespace korvane {

class StartWindow final : public QWidget, public WindowEvents {
  Q_OBJECT
 public:
  StartWindow(SailDesign& d, Notifier& notifier, WindowActivation& activation, QWidget* parent = nullptr);

  // The load sequence: busy pointer, size and place, English, the default sail, the window shown,
  // then loadDialogs (the dimensions, patches and mould dialogs, which stay hidden), normal pointer.
  void Load(const std::function<void()>& loadDialogs);
  void ShowWindow() { WindowActivation::ShowWindow(this); }

  std::function<void()> showDrawingWindow;
  std::function<void()> showDimensionsDialog;
  // The create command's naming of the sail, run by this when set (to see the record before and
  // after it); the windows are shown after it.
  std::function<void(const std::function<void()>& nameSail)> createSail;
  // Quit and closing the window: whether the program may end (the unsaved changes asked about);
  // none: it may.
  std::function<bool()> mayEnd;
  // Ends the program at once, without any window's closing checks.
  std::function<void()> endProgram;

  QPushButton* CreateButton() const { return createButton_; }
  QPushButton* QuitButton() const { return quitButton_; }
  QRadioButton* LanguageButton(int i) const { return languageButtons_[i]; }
  QLabel* TitleLabel() const { return title_; }

  void OnActivate() override;
  void OnDeactivate() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Layout();
  void LanguageClick(int i);
  void CreateClick();
  void QuitClick();

  SailDesign& d_;
  Notifier& notifier_;
  QLabel* title_ = nullptr;
  QPushButton* createButton_ = nullptr;
  QPushButton* quitButton_ = nullptr;
  QRadioButton* languageButtons_[2] = {nullptr, nullptr};
};

}  // namespace korvane
