// The start window: layout, language, and the create and quit commands.
#include "dialogs/menu1.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace korvane {

namespace {

constexpr double kTwips = 15;  // window units per pixel
// Rounds to the nearest pixel: 6000 units give 400 pixels, 200 units give 13.
int Px(double twips) {
  return static_cast<int>(std::lround(twips / kTwips));
}

constexpr double kWindowSize = 6000;
constexpr double kButtonHeight = 495;
constexpr double kOptionHeight = 300;
const QColor kPaleCyan(192, 255, 255);

}  // namespace

// Builds the widgets as children of this window, which deletes them. The two push buttons have no
// caption until LanguageClick runs, which Load sees to.
Menu1::Menu1(SailDesign& d, Notifier& notifier, FormActivation& activation, QWidget* parent)
    : QWidget(parent), d_(d), notifier_(notifier) {
  setObjectName(QStringLiteral("Menu1"));
  setAttribute(Qt::WA_QuitOnClose, false);  // closing ends the program through endProgram
  // Lets Qt paint the palette's Window colour, set just below, as the background.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, kPaleCyan);
  setPalette(p);

  label1_ = new QLabel(QString::fromUtf8(kProgramTitle), this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setAlignment(Qt::AlignCenter);
  QPalette lp = label1_->palette();
  lp.setColor(QPalette::WindowText, QColor(0, 0, 255));
  label1_->setPalette(lp);
  QFont f = label1_->font();
  f.setPointSizeF(f.pointSizeF() * 1.5);
  f.setBold(true);
  label1_->setFont(f);

  create_ = new QPushButton(this);
  create_->setObjectName(QStringLiteral("Create"));
  terminate_ = new QPushButton(this);
  terminate_->setObjectName(QStringLiteral("Terminate"));
  connect(create_, &QPushButton::clicked, this, [this] { CreateClick(); });
  connect(terminate_, &QPushButton::clicked, this, [this] { TerminateClick(); });

  // The group keeps one language chosen at a time. Its ids are the values LanguageClick stores: 0
  // French, 1 English.
  auto* group = new QButtonGroup(this);
  // The literal is split because a hex escape takes every hex digit that follows: the "a" of "ais"
  // would join \xA7.
  const char* names[] = {
      "Fran\xC3\xA7"
      "ais",
      "English"};
  for (int i = 0; i < 2; ++i) {
    langue_[i] = new QRadioButton(QString::fromUtf8(names[i]), this);
    langue_[i]->setObjectName(QStringLiteral("Langue1_%1").arg(i));
    group->addButton(langue_[i], i);
  }
  connect(group, &QButtonGroup::idClicked, this, [this](int i) { LanguageClick(i); });
  // Runs after the radio buttons have their texts, since it measures them.
  Layout();
  activation.Register(this, this);
}

// Works in window units from the top down and converts each value on its own. The second option
// button ends at 5490, within the height of 6000.
void Menu1::Layout() {
  const double w = kWindowSize;
  setFixedSize(Px(w), Px(kWindowSize));
  label1_->setGeometry(Px((w - 0.9 * w) / 2), Px(200), Px(0.9 * w), Px(400));
  // Two bands of 950 and 1250 under the title stay free.
  const double createTop = 200 + 400 + 200 + 950 + 200 + 1250 + 200;
  const double buttonWidth = w / 2.2;
  const double buttonLeft = (w - buttonWidth) / 2;
  create_->setGeometry(Px(buttonLeft), Px(createTop), Px(buttonWidth), Px(kButtonHeight));
  const double terminateTop = createTop + kButtonHeight + 200;
  terminate_->setGeometry(Px(buttonLeft), Px(terminateTop), Px(buttonWidth), Px(kButtonHeight));
  // The option buttons are centred as a pair, the wider caption deciding.
  int optionWidth = 0;
  // sizeHint is already in pixels, so the option width and left edge do not go through Px.
  for (auto* b : langue_) optionWidth = std::max(optionWidth, b->sizeHint().width());
  const int optionLeft = (Px(w) - optionWidth) / 2;
  const double option0Top = terminateTop + kButtonHeight + 200;
  langue_[0]->setGeometry(optionLeft, Px(option0Top), optionWidth, Px(kOptionHeight));
  langue_[1]->setGeometry(optionLeft, Px(option0Top + kOptionHeight + 100), optionWidth, Px(kOptionHeight));
}

void Menu1::Load(const std::function<void()>& loadDialogs) {
  notifier_.SetPointer(WindowId::Screen, Pointer::Busy);
  // Without a primary screen the window is left where it is.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    // The available area need not begin at 0, so its left and top are added. On an area 1920 wide
    // from 0, the 400 pixel window goes to 760.
    move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
  }
  langue_[1]->setChecked(true);
  // setChecked does not emit idClicked, so the language is applied by hand; without this the
  // buttons would stay blank.
  LanguageClick(1);
  // The record holds the default sail before loadDialogs runs.
  NewSailDefaults(d_);
  ShowWindow();
  if (loadDialogs) loadDialogs();
  notifier_.SetPointer(WindowId::Screen, Pointer::Default);
}

// Stores the choice in the shared record and rewrites this window's texts; any i other than 1
// gives the French ones.
void Menu1::LanguageClick(int i) {
  d_.Language = static_cast<int16>(i);
  const bool english = i == 1;
  setWindowTitle((english ? QStringLiteral(" Welcome to ") : QStringLiteral(" Bienvenue sur ")) +
                 QString::fromUtf8(kProgramTitle) + QStringLiteral("  version:") +
                 QString::fromUtf8(kVersionDate));
  create_->setText(english ? QStringLiteral("Create a new sail")
                           : QString::fromUtf8("Cr\xC3\xA9"
                                               "er une nouvelle voile"));
  terminate_->setText(english ? QStringLiteral("Quit") : QStringLiteral("Quitter"));
  label1_->setText(QString::fromUtf8(kProgramTitle));
}

void Menu1::CreateClick() {
  // The record is not reset: it holds the defaults or whatever the user left in it.
  d_.SailName = "NEWSAIL";
  // The drawing window comes first, then the dimensions dialog; a callback that is not set is
  // skipped.
  if (showDrawingWindow) showDrawingWindow();
  if (showDimensionsDialog) showDimensionsDialog();
}

void Menu1::TerminateClick() {
  hide();
  if (endProgram) endProgram();
}

// Puts the shared view mode back to 0, whatever value was left in the record.
void Menu1::FormActivate() {
  d_.ViewMode = 0;
}

// Closing the window does the same as the quit button: nothing is asked, and endProgram runs if it
// is set.
void Menu1::closeEvent(QCloseEvent* event) {
  event->accept();
  if (endProgram) endProgram();
}

}  // namespace korvane
