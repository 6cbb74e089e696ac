// The mould dialog: layout, captions in both languages, and its events over the mould form.
#include "windows/mould_dialog.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <cmath>
#include <string>

namespace korvane {
namespace {

using forms::MouldBar;

constexpr double kTwips = CanvasQt::kTwipsPerPixel;
constexpr double kWindowWidth = 9000, kWindowHeight = 7500;
constexpr double kBarWidth = 240;
constexpr double kRowHeight = 330;
// The titles start at 2400 in a client area 9000 - 120 = 8880 wide, so 8880 - 2400 - 60 = 6420
// leaves a margin of 60 at the right edge.
constexpr double kTitleWidth = kWindowWidth - 120 - 2400 - 60;  // the section titles reach the edge

// Rounds to the nearest pixel. Place converts the position and the size separately, so neighbours
// that touch in window units can end up one pixel apart or overlapping.
int Px(double twips) {
  return static_cast<int>(std::lround(twips / kTwips));
}

void Place(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

// The bars that WidgetsFromForm puts in place. A further MouldBar value needs an entry here, a
// bar() call in BuildControls and a larger bars_, since ScrollBar() uses the enum value directly
// as the array index.
constexpr MouldBar kBars[] = {MouldBar::LuffMiddle, MouldBar::LuffTop, MouldBar::LeechMiddle,
                              MouldBar::LeechTop, MouldBar::DepthPos};

}  // namespace

// The order of the calls matters. The controls must exist before the palette, the captions and the
// values can be handled, and registration comes last so that an activation event finds a finished
// dialog. form_ is already constructed when the body starts, so BuildControls can read the bar
// limits from it.
MouldDialog::MouldDialog(SailDesign& d, Notifier& notifier, WindowActivation& activation, QWidget* parent)
    : QWidget(parent), d_(d), notifier_(notifier), activation_(activation), standardFileDialogs_(this) {
  setObjectName(QStringLiteral("SailForm"));
  setAttribute(Qt::WA_QuitOnClose, false);  // closing only leaves the dialog
  BuildControls();
  // Taken while no box carries a mark yet: this is the unmarked look to which WidgetsFromForm
  // returns before it applies a colour.
  normalPalette_ = depthBoxes_[0]->palette();
  SetCaptions();
  WidgetsFromForm();
  activation_.Register(this, this);
}

// Built afresh for each operation on the form. The canvases go in the order greatest-depth
// section, top section, depth picture, and BuildControls must have created them because they are
// dereferenced here.
forms::MouldContext MouldDialog::Context() {
  return {
      d_, form_, {&sectionPictures_[0]->Canvas(), &sectionPictures_[1]->Canvas(), &depthPicture_->Canvas()}};
}

void MouldDialog::BuildControls() {
  // The client area of a 9000 x 7500 window; positions in window units from its top-left.
  setFixedSize(Px(kWindowWidth - 120), Px(kWindowHeight - 420));

  auto label = [this](const char* name, double left, double top, double width, double height = 285) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    Place(l, left, top, width, height);
    return l;
  };
  // Creates a label and records it with both texts in captions_, the list SetCaptions hands to
  // ShowCaptions. The English text set here stays if the language is neither 0 nor 1.
  auto caption = [&](const char* name, const char* english, const char* french, double left, double top,
                     double width, double height = 285) {
    QLabel* l = label(name, left, top, width, height);
    l->setText(QString::fromUtf8(english));
    captions_.push_back({l, english, french});
    return l;
  };
  auto picture = [this](const char* name, double left, double top, double width, double height) {
    auto* p = new CanvasWidget(this);
    p->setObjectName(QString::fromLatin1(name));
    Place(p, left, top, width, height);
    // The canvas gets the same rounded pixel size as the widget's geometry, so that drawing fills
    // the picture exactly.
    p->Canvas().ResizePixels(Px(width), Px(height));
    return p;
  };
  // Qt puts the minimum of a vertical bar at its top, hence the negation. With top 60, bottom 10
  // and position 40, the range is -60 to -10 and the value -40; dragging to the upper end gives
  // -60, which BarMoved turns back into 60.
  auto bar = [this](MouldBar id, const char* name, double left, double top, double height) {
    const forms::ScrollBarState& s = forms::Bar(form_, id);
    auto* b = new QScrollBar(Qt::Vertical, this);
    b->setObjectName(QString::fromLatin1(name));
    // The value is the negated position, so that the greater position is at the top and the arrows,
    // keys and wheel move the thumb the way they point.
    b->setRange(-s.top, -s.bottom);
    b->setSingleStep(1);
    b->setPageStep(id == MouldBar::DepthPos ? 1 : 5);
    b->setValue(-s.position);
    Place(b, left, top, kBarWidth, height);
    // Connected only after range and value are set. Either call can emit valueChanged, and
    // BarMoved would then refresh labels and boxes that have not been created yet.
    connect(b, &QScrollBar::valueChanged, this, [this, id](int v) { BarMoved(id, v); });
    bars_[static_cast<int>(id)] = b;
  };

  // Left strip: depth against height.
  depthPicture_ = picture("Picture2", 120, 360, view::kDepthPictureWidth, view::kDepthPictureHeight);
  bar(MouldBar::DepthPos, "VScroll3", 1680, 360, view::kDepthPictureHeight);
  QLabel* depthPosCaption = caption("Label3", "Vertical position of maximum depth",
                                    "Position verticale du creux maximum", 120, 5640, 2040, 480);
  depthPosCaption->setWordWrap(true);
  depthPosLabel_ = label("Label13", 1680, 6120, 480);

  // Upper right: the top section; middle right: the section at the greatest depth.
  caption("Label7_2", "Top of sail profile in a plane perpendicular to the leech",
          "Profil en haut de la voile dans un plan perpendiculaire à la chute", 2400, 120, kTitleWidth);
  // Index 1 is the top section although it is built first; index 0 is the section at the greatest
  // depth. Context() and SectionPicture() rely on this order.
  sectionPictures_[1] =
      picture("Picture1_2", 2400, 360, view::kSectionPictureWidth, view::kSectionPictureHeight);
  bar(MouldBar::LuffTop, "VScroll1_2", 2160, 360, view::kSectionPictureHeight);
  bar(MouldBar::LeechTop, "VScroll2_2", 8400, 360, view::kSectionPictureHeight);
  caption("Label7_1", "Maximum depth profile in a plane perpendicular to the leech",
          "Profil au creux max de la voile dans un plan perpendiculaire à la chute", 2400, 1920, kTitleWidth);
  sectionPictures_[0] =
      picture("Picture1_1", 2400, 2160, view::kSectionPictureWidth, view::kSectionPictureHeight);
  bar(MouldBar::LuffMiddle, "VScroll1_1", 2160, 2160, view::kSectionPictureHeight);
  bar(MouldBar::LeechMiddle, "VScroll2_1", 8400, 2160, view::kSectionPictureHeight);

  // The table: column heads, then a row per value with its caption on the left.
  const double columns[] = {5160, 6120, 7080};
  caption("Label9_0", "Bottom", "Bas", columns[0] + 120, 3840, 840)->setAlignment(Qt::AlignCenter);
  caption("Label9_1", "Middle", "Milieu", columns[1] + 120, 3840, 840)->setAlignment(Qt::AlignCenter);
  caption("Label9_2", "Top", "Haut", columns[2] + 120, 3840, 840)->setAlignment(Qt::AlignCenter);
  const double captionWidth = 3700;
  caption("Label2", "Sail depth  (%)", "Creux de la voile (%)", 2400, 4230, captionWidth);
  for (int i = 0; i <= 2; ++i) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Text2_%1").arg(i));
    Place(e, columns[i] + 120, 4200, 840, kRowHeight);
    // The filter brings the box's key presses and focus changes to eventFilter, where Return moves
    // on and leaving the box confirms it.
    e->installEventFilter(this);
    depthBoxes_[i] = e;
  }
  // Adds one table row with values under Middle and Top only; the Bottom column has just a depth
  // box. Column i is stored at values[i - 1], and its object name, such as "Label11_1", is what
  // ValueLabel searches for.
  auto valueRow = [&](const char* captionName, const char* english, const char* french, double top,
                      std::array<QLabel*, 2>& values, const char* valueName) {
    caption(captionName, english, french, 2400, top, captionWidth);
    for (int i = 1; i <= 2; ++i) {
      QLabel* v =
          label(QString::fromLatin1("%1_%2").arg(QLatin1String(valueName)).arg(i).toLatin1().constData(),
                columns[i] + 120, top, 840);
      v->setAlignment(Qt::AlignCenter);
      values[i - 1] = v;
    }
  };
  valueRow("Label1", "Shape on luff side . . . . . . . .", "Forme coté guindant . . . . . . . .", 4680,
           luffFactorLabels_, "Label11");
  valueRow("Label4", "Shape on leech side . . . . . . . .", "Forme coté chute . . . . . . . .", 5040,
           leechFactorLabels_, "Label14");
  valueRow("Label5", "Depth at 20%  (%) . . . . . . . .", "Creux à 20%  (%) . . . . . . . .", 5400,
           depth20Labels_, "Label15");
  valueRow("Label6", "Depth at 80%  (%) . . . . . . . .", "Creux à 80%  (%) . . . . . . . .", 5760,
           depth80Labels_, "Label16");

  loadButton_ = new QPushButton(this);
  loadButton_->setObjectName(QStringLiteral("ChargerFile"));
  Place(loadButton_, 2880, 6240, 2760, 450);
  captions_.push_back({loadButton_, "Load the mould from a sail", "Charger le moule d'une voile"});
  connect(loadButton_, &QPushButton::clicked, this, [this] { LoadMould(); });
  doneButton_ = new QPushButton(this);
  doneButton_->setObjectName(QStringLiteral("Cancel"));
  Place(doneButton_, 6120, 6240, 1800, 450);
  captions_.push_back({doneButton_, "Done", "Terminé"});
  connect(doneButton_, &QPushButton::clicked, this, [this] { Leave(); });
  // Escape clicks the Done button rather than calling Leave, so both take the same path.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, doneButton_,
          &QPushButton::click);
}

// Language 1 is English and 0 French; with another value the title and captions stay as they are.
// OnActivate calls this again, so a language changed elsewhere shows when the dialog comes back.
void MouldDialog::SetCaptions() {
  if (d_.Language != 0 && d_.Language != 1) return;
  const bool english = d_.Language == 1;
  setWindowTitle(QString::fromUtf8(kProgramTitle) +
                 QString::fromUtf8(english ? " - Sail mould" : " - Moule de la voile"));
  ShowCaptions(captions_, english);
}

QScrollBar* MouldDialog::ScrollBar(MouldBar bar) const {
  return bars_[static_cast<int>(bar)];
}

// Searches the children by object name; the result is null when no label has that name.
QLabel* MouldDialog::ValueLabel(const char* name) const {
  return findChild<QLabel*>(QString::fromLatin1(name));
}

QColor MouldDialog::MarkColour(forms::BoxMark mark) const {
  return MarkBackground(mark, normalPalette_);
}

// Copies the whole form to the widgets, and is called after each operation that may have changed
// it. The form is the authority: a text or position it has corrected replaces what the user
// entered.
void MouldDialog::WidgetsFromForm() {
  BusyScope scope(syncing_);
  for (const MouldBar id : kBars) {
    QScrollBar* b = ScrollBar(id);
    // With its signals blocked the bar still moves and repaints, but emits no valueChanged, so a
    // position coming from the form is not sent back to it as a user's move.
    const QSignalBlocker block(b);
    b->setValue(-forms::Bar(form_, id).position);
  }
  for (int i = 0; i <= 2; ++i) {
    // Setting a text, even the same one, moves the cursor to the end and drops the selection, so
    // an unchanged box is left alone.
    if (depthBoxes_[i]->text() != ToQString(form_.Depth(i).text))
      depthBoxes_[i]->setText(ToQString(form_.Depth(i).text));
    // Each pass starts from the unmarked palette, so a mark that has gone leaves no colour behind.
    QPalette p = normalPalette_;
    p.setColor(QPalette::Base, MarkColour(form_.Depth(i).mark));
    depthBoxes_[i]->setPalette(p);
  }
  for (int i = 1; i <= 2; ++i) {
    luffFactorLabels_[i - 1]->setText(ToQString(form_.LuffFactorText(i)));
    leechFactorLabels_[i - 1]->setText(ToQString(form_.LeechFactorText(i)));
    depth20Labels_[i - 1]->setText(ToQString(form_.Depth20Text(i)));
    depth80Labels_[i - 1]->setText(ToQString(form_.Depth80Text(i)));
  }
  depthPosLabel_->setText(ToQString(form_.DepthPosText));
}

// Takes over the raw texts without checking them. The marks in the form stay as they were until a
// form function judges the texts.
void MouldDialog::FormFromBoxes() {
  for (int i = 0; i <= 2; ++i) form_.Depth(i).text = depthBoxes_[i]->text().toStdString();
}

void MouldDialog::Load() {
  // Without a screen the window keeps its position. Otherwise half the free space goes on each
  // side: 1920 available and a window 600 wide give an offset of 660 from the screen's left edge.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    const QSize f = frameGeometry().size();
    move(s.left() + (s.width() - f.width()) / 2, s.top() + (s.height() - f.height()) / 2);
  }
}

void MouldDialog::ShowDialog() {
  WindowActivation::ShowWindow(this);
}

void MouldDialog::OnActivate() {
  // Closing the file dialog can activate this window again while LoadMould is still running. Such
  // an activation is ignored, or PlaceData would refill the form in the middle of the load.
  if (busy_) return;
  BusyScope scope(busy_);
  forms::MouldContext c = Context();
  // The form is filled from the design first, because the previews and the widgets both show what
  // it then holds.
  forms::PlaceData(c);
  SetCaptions();
  forms::DrawSectionPreviews(c);
  forms::DrawDepthPreview(c);
  WidgetsFromForm();
}

void MouldDialog::OnDeactivate() {
  // The file dialog opened by LoadMould takes the activation away; the mould dialog must stay open
  // behind it.
  if (busy_) return;
  Leave();
}

// Runs once per showing: after hide() the window is no longer visible, and while busy_ is held the
// deactivation caused by bringing up the dimensions dialog cannot enter here again.
void MouldDialog::Leave() {
  if (!isVisible() || busy_) return;
  BusyScope scope(busy_);
  // The box being edited is confirmed as when the user leaves it for another box, so that a depth
  // above the limit never reaches the sail.
  const int box = BoxOf(focusWidget());
  // BoxOf gives -1 when no depth box has the focus. ConfirmBox writes the form's result back to
  // the boxes, so the FormFromBoxes below reads the confirmed text and not the typed one.
  if (box >= 0) ConfirmBox(box);
  forms::MouldContext c = Context();
  FormFromBoxes();
  forms::TakeData(c);
  // The dimensions dialog is brought up before this one goes, so that the window manager has no
  // other window to hand the focus to in between (that window's activation would leave the
  // dimensions dialog at once and compute the sail without the user's Validate).
  if (showDimensionsDialog) showDimensionsDialog();
  hide();
}

// All three texts are read, but only box i is confirmed. Refreshing everything afterwards also
// shows marks and values that depend on that depth.
void MouldDialog::ConfirmBox(int i) {
  FormFromBoxes();
  forms::MouldContext c = Context();
  forms::ConfirmMouldDepth(c, i);
  WidgetsFromForm();
}

// Undoes the negation made in BuildControls, so a bar value of -40 reaches the form as 40. The
// refresh then shows the position the form holds and the texts derived from it.
void MouldDialog::BarMoved(MouldBar bar, int qtValue) {
  if (syncing_) return;
  forms::MouldContext c = Context();
  forms::SetBarPosition(c, bar, -qtValue);
  WidgetsFromForm();
}

void MouldDialog::LoadMould() {
  if (busy_) return;
  BusyScope scope(busy_);
  forms::MouldContext c = Context();
  // A dialog object supplied from outside takes precedence over the standard one.
  FileDialogs& dialogs = fileDialogs ? *fileDialogs : standardFileDialogs_;
  forms::LoadMouldCommand(c, dialogs, notifier_);
  WidgetsFromForm();
}

int MouldDialog::BoxOf(QObject* watched) const {
  for (int i = 0; i <= 2; ++i) {
    if (watched == depthBoxes_[i]) return i;
  }
  return -1;
}

bool MouldDialog::eventFilter(QObject* watched, QEvent* event) {
  const int box = BoxOf(watched);
  if (box >= 0 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Moves bottom, middle, top and back to bottom: from box 2, (2 + 1) % 3 = 0. The move itself
      // makes the old box lose the focus with the Tab reason, which confirms it further down, so
      // no ConfirmBox call is needed here.
      depthBoxes_[(box + 1) % 3]->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  // Focus changes caused by the dialog's own handlers are ignored; Leave, for one, has already
  // confirmed the box.
  if (box >= 0 && event->type() == QEvent::FocusOut && !busy_) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus going to another window, a message box or a menu and coming back is no confirmation;
    // leaving the dialog confirms the box in the deactivate handler instead.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) ConfirmBox(box);
  }
  return QWidget::eventFilter(watched, event);
}

void MouldDialog::closeEvent(QCloseEvent* event) {
  // The dialog stays loaded: closing it is leaving it.
  event->ignore();
  // The ignored event keeps Qt from closing the window, so Leave does the hiding. When a handler
  // is still running Leave returns at once and the dialog stays open.
  Leave();
}

}  // namespace korvane
