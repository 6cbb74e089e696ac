// The start window: layout, language, and the create and quit commands.
#include "windows/start_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace korvane {

namespace {

// Lays out the start window at a fixed size and turns its buttons into changes of the shared
// design record and calls to the callbacks its owner sets. The constructor leaves the create and
// quit buttons without text; Load gives them their captions by choosing English, so it has to run
// before the window is of use. Quitting and closing both ask mayEnd first and then call
// endProgram. A callback left unset is skipped.
constexpr double kTwips = 15;  // window units per pixel
// Rounds to the nearest pixel: 6000 gives 400, 495 gives 33 and 300 gives 20.
int Px(double twips) {
  return static_cast<int>(std::lround(twips / kTwips));
}

constexpr double kWindowSize = 6000;
constexpr double kButtonHeight = 495;
constexpr double kOptionHeight = 300;
const QColor kPaleCyan(192, 255, 255);

}  // namespace

StartWindow::StartWindow(SailDesign& d, Notifier& notifier, WindowActivation& activation, QWidget* parent)
    : QWidget(parent), d_(d), notifier_(notifier) {
  setObjectName(QStringLiteral("Menu1"));
  setAttribute(Qt::WA_QuitOnClose, false);  // closing ends the program through endProgram
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, kPaleCyan);
  setPalette(p);

  title_ = new QLabel(QString::fromUtf8(kProgramTitle), this);
  title_->setObjectName(QStringLiteral("Label1"));
  title_->setAlignment(Qt::AlignCenter);
  QPalette lp = title_->palette();
  lp.setColor(QPalette::WindowText, QColor(0, 0, 255));
  title_->setPalette(lp);
  QFont f = title_->font();
  f.setPointSizeF(f.pointSizeF() * 1.5);
  f.setBold(true);
  title_->setFont(f);

  createButton_ = new QPushButton(this);
  createButton_->setObjectName(QStringLiteral("Create"));
  quitButton_ = new QPushButton(this);
  quitButton_->setObjectName(QStringLiteral("Terminate"));
  connect(createButton_, &QPushButton::clicked, this, [this] { CreateClick(); });
  connect(quitButton_, &QPushButton::clicked, this, [this] { QuitClick(); });

  auto* group = new QButtonGroup(this);
  const char* names[] = {
      "Fran\xC3\xA7"
      "ais",
      "English"};
  for (int i = 0; i < 2; ++i) {
    languageButtons_[i] = new QRadioButton(QString::fromUtf8(names[i]), this);
    languageButtons_[i]->setObjectName(QStringLiteral("Langue1_%1").arg(i));
    // The button's id is the language number stored in the record: 0 French, 1 English.
    group->addButton(languageButtons_[i], i);
  }
  connect(group, &QButtonGroup::idClicked, this, [this](int i) { LanguageClick(i); });
  // Comes after the language buttons are made, because their captions decide the option width.
  Layout();
  activation.Register(this, this);
}

void StartWindow::Layout() {
  const double w = kWindowSize;
  setFixedSize(Px(w), Px(kWindowSize));
  title_->setGeometry(Px((w - 0.9 * w) / 2), Px(200), Px(0.9 * w), Px(400));
  // Two bands of 950 and 1250 under the title stay free.
  const double createTop = 200 + 400 + 200 + 950 + 200 + 1250 + 200;
  const double buttonWidth = w / 2.2;
  const double buttonLeft = (w - buttonWidth) / 2;
  createButton_->setGeometry(Px(buttonLeft), Px(createTop), Px(buttonWidth), Px(kButtonHeight));
  const double quitTop = createTop + kButtonHeight + 200;
  quitButton_->setGeometry(Px(buttonLeft), Px(quitTop), Px(buttonWidth), Px(kButtonHeight));
  // The option buttons are centred as a pair, the wider caption deciding.
  int optionWidth = 0;
  // Size hints are already in pixels, so this width is not passed through Px.
  for (auto* b : languageButtons_) optionWidth = std::max(optionWidth, b->sizeHint().width());
  const int optionLeft = (Px(w) - optionWidth) / 2;
  const double languagesTop = quitTop + kButtonHeight + 200;
  languageButtons_[0]->setGeometry(optionLeft, Px(languagesTop), optionWidth, Px(kOptionHeight));
  languageButtons_[1]->setGeometry(optionLeft, Px(languagesTop + kOptionHeight + 100), optionWidth,
                                   Px(kOptionHeight));
}

void StartWindow::Load(const std::function<void()>& loadDialogs) {
  notifier_.SetPointer(WindowId::Screen, Pointer::Busy);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
  }
  languageButtons_[1]->setChecked(true);
  // Checking a button from code does not send idClicked, so the language is applied by hand.
  LanguageClick(1);
  NewSailDefaults(d_);
  ShowWindow();
  // Runs with the start window already shown and the pointer still busy.
  if (loadDialogs) loadDialogs();
  notifier_.SetPointer(WindowId::Screen, Pointer::Default);
}

void StartWindow::LanguageClick(int i) {
  // Other windows read the language from the record when they set their texts, as the 3D window
  // does when it is activated.
  d_.Language = static_cast<int16>(i);
  const bool english = i == 1;
  setWindowTitle((english ? QStringLiteral(" Welcome to ") : QStringLiteral(" Bienvenue sur ")) +
                 QString::fromUtf8(kProgramTitle) + QStringLiteral("  version:") +
                 QString::fromUtf8(kVersionDate));
  createButton_->setText(english ? QStringLiteral("Create a new sail")
                                 : QString::fromUtf8("Cr\xC3\xA9"
                                                     "er une nouvelle voile"));
  quitButton_->setText(english ? QStringLiteral("Quit") : QStringLiteral("Quitter"));
  title_->setText(QString::fromUtf8(kProgramTitle));
}

void StartWindow::CreateClick() {
  // The record is not reset: it holds the defaults or whatever the user left in it.
  const auto nameSail = [this] { d_.SailName = "NEWSAIL"; };
  // When set, createSail is handed the naming step and has to call it itself, or the sail keeps
  // its old name.
  if (createSail) {
    createSail(nameSail);
  } else {
    nameSail();
  }
  // The drawing window comes first, so the dimensions dialog is asked for last.
  if (showDrawingWindow) showDrawingWindow();
  if (showDimensionsDialog) showDimensionsDialog();
}

void StartWindow::QuitClick() {
  if (mayEnd && !mayEnd()) return;
  // Hidden rather than closed: closing would go through closeEvent and ask mayEnd a second time.
  hide();
  if (endProgram) endProgram();
}

// Runs when the user comes here from another of the program's windows, not when a message box over
// this one closes.
void StartWindow::OnActivate() {
  d_.ViewMode = 0;
}

void StartWindow::closeEvent(QCloseEvent* event) {
  if (mayEnd && !mayEnd()) {
    // Ignoring the event keeps the window open when the user decides not to end.
    event->ignore();
    return;
  }
  event->accept();
  if (endProgram) endProgram();
}

}  // namespace korvane
