// The corner patches dialog: layout, captions in both languages, and its events.
#include "windows/patches_dialog.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "forms/patches_form.h"
#include "output/patch_files.h"
#include "output/stale_panel_files.h"
#include "view/patch_picture.h"
#include "windows/window_support.h"

namespace korvane {

namespace {

constexpr double kTwips = CanvasQt::kTwipsPerPixel;
// The window's outer size in window units, and what its frame and title bar take of it.
constexpr double kWindowWidth = 9000, kWindowHeight = 7200;
// Taken off the outer size in Load, these leave a client area of 8880 x 6750 window units.
constexpr double kFrameWidth = 120, kFrameHeight = 450;

// Adding a half and cutting off the fraction rounds to the nearest pixel for positive sizes, the
// only ones passed here. A negative value would round wrongly.
int Px(double twips) {
  return static_cast<int>(twips / kTwips + 0.5);
}

struct Captions {
  const char* english;
  const char* french;
};

// The four corners index this table and the two below. The first French text is split after \xA9
// because a hexadecimal escape takes in every hex digit that follows, and the "c" of "coute" is
// one.
const Captions kCorner[] = {
    {"Clew corner patch",
     "Renfort point d'\xC3\xA9"
     "coute"},
    {"Tack corner patch", "Renfort point d'amure"},
    {"Head of luff patch", "Renfort t\xC3\xAAte du guindant"},
    {"Peak patch", "Renfort extr\xC3\xA9mit\xC3\xA9 de vergue"},
};
const Captions kHeight[] = {
    {"Height (% leech)", "Hauteur (% chute)"},
    {"Height (% luff)", "Hauteur (% guindant)"},
    {"Height (% luff)", "Hauteur (% guindant)"},
    {"Height (% leech)", "Hauteur (% chute)"},
};
const Captions kWidth[] = {
    {"Width (% foot)", "Largeur (% bordure)"},
    {"Width (% foot)", "Largeur (% bordure)"},
    {"Width (% gaff)", "Largeur (% vergue)"},
    {"Width (% gaff)", "Largeur (% vergue)"},
};
// The index is the kind that Export receives from its button and passes on to the output
// functions.
const Captions kExport[] = {
    {"Carlson plotter file", "Fichier traceur Carlson"},
    {"DXF files", "Fichiers DXF"},
};
const Captions kQuit = {"Quit", "Quitter"};
const Captions kTitle = {" - Corner patches", " - Renforts des coins"};

}  // namespace

// Registration comes last, when the widgets that the activation handlers touch exist. The boxes
// stay empty until OnActivate fills the form.
PatchesDialog::PatchesDialog(SailDesign& d, Notifier& notifier, WindowActivation& activation, QWidget* parent)
    : QWidget(parent), d_(d), notifier_(notifier), activation_(activation) {
  setObjectName(QStringLiteral("Patch1"));
  setAttribute(Qt::WA_QuitOnClose, false);  // closing the dialog is leaving it
  BuildLayout();
  SetCaptions();
  activation_.Register(this, this);
}

void PatchesDialog::BuildLayout() {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(10, 10, 10, 10);
  outer->setSpacing(10);

  auto* column = new QVBoxLayout;
  column->setSpacing(6);
  for (int c = 0; c <= 3; ++c) {
    auto* group = new QFrame(this);
    group->setFrameShape(QFrame::StyledPanel);
    group->setFrameShadow(QFrame::Sunken);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 5, 8, 5);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);

    cornerLabels_[c] = new QLabel(group);
    cornerLabels_[c]->setObjectName(QStringLiteral("Label1_%1").arg(c));
    QFont bold = cornerLabels_[c]->font();
    bold.setBold(true);
    cornerLabels_[c]->setFont(bold);
    heightLabels_[c] = new QLabel(group);
    heightLabels_[c]->setObjectName(QStringLiteral("Label2_%1").arg(c));
    widthLabels_[c] = new QLabel(group);
    widthLabels_[c]->setObjectName(QStringLiteral("Label3_%1").arg(c));

    // Makes one box of corner c. The corner is captured by value, so each box keeps its own number
    // after the loop has moved on.
    auto box = [this, group, c](const QString& name) {
      auto* e = new QLineEdit(group);
      e->setObjectName(name);
      e->setAlignment(Qt::AlignRight);
      // Room for five digits in the box's own font, plus 16 pixels for the frame and margins.
      e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
      e->installEventFilter(this);
      // Return confirms the corner and leaves the focus where it is. Confirm does not test busy_
      // itself, so the test stands here, as it does in eventFilter.
      connect(e, &QLineEdit::returnPressed, this, [this, c] {
        if (busy_) return;
        Confirm(c);
      });
      return e;
    };
    heightBoxes_[c] = box(QStringLiteral("Text2_%1").arg(c));
    widthBoxes_[c] = box(QStringLiteral("Text3_%1").arg(c));

    grid->addWidget(cornerLabels_[c], 0, 0, 1, 2);
    grid->addWidget(heightLabels_[c], 1, 0);
    grid->addWidget(heightBoxes_[c], 1, 1);
    grid->addWidget(widthLabels_[c], 2, 0);
    grid->addWidget(widthBoxes_[c], 2, 1);
    grid->setColumnStretch(0, 1);
    column->addWidget(group);
  }
  column->addStretch(1);
  for (int k = 0; k <= 1; ++k) {
    exportButtons_[k] = new QPushButton(this);
    exportButtons_[k]->setObjectName(QStringLiteral("Validate1_%1").arg(k));
    exportButtons_[k]->setAutoDefault(false);
    connect(exportButtons_[k], &QPushButton::clicked, this, [this, k] { Export(k); });
    column->addWidget(exportButtons_[k]);
  }
  quitButton_ = new QPushButton(this);
  quitButton_->setObjectName(QStringLiteral("Cancel"));
  quitButton_->setAutoDefault(false);
  connect(quitButton_, &QPushButton::clicked, this, [this] {
    // Leave does not test busy_, so the button must: a click or Escape during an export must not
    // hide the dialog.
    if (busy_) return;
    Leave(false);
  });
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, quitButton_,
          &QPushButton::click);
  column->addSpacing(6);
  column->addWidget(quitButton_);
  outer->addLayout(column);

  picture_ = new CanvasWidget(this);
  picture_->setObjectName(QStringLiteral("Picture1"));
  picture_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Sunken);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(1, 1, 1, 1);
  frameLayout->addWidget(picture_);
  // The stretch gives the picture all the width the column does not need. Its size therefore
  // depends on the length of the captions, which OnActivate has to allow for.
  outer->addWidget(frame, 1);

  // The tab order follows the corners, height before width, then the buttons.
  QWidget* previous = nullptr;
  // Links each widget to the one before it; the first call only remembers its widget. The eleven
  // widgets are thus joined by ten links.
  auto chain = [&previous, this](QWidget* w) {
    if (previous) setTabOrder(previous, w);
    previous = w;
  };
  for (int c = 0; c <= 3; ++c) {
    chain(heightBoxes_[c]);
    chain(widthBoxes_[c]);
  }
  chain(exportButtons_[0]);
  chain(exportButtons_[1]);
  chain(quitButton_);
}

void PatchesDialog::SetCaptions() {
  // Any language other than French is shown in English: the dialog has no captions of its own.
  const bool english = d_.Language != 0;
  auto text = [english](const Captions& c) { return QString::fromUtf8(english ? c.english : c.french); };
  for (int c = 0; c <= 3; ++c) {
    cornerLabels_[c]->setText(text(kCorner[c]));
    heightLabels_[c]->setText(text(kHeight[c]));
    widthLabels_[c]->setText(text(kWidth[c]));
  }
  for (int k = 0; k <= 1; ++k) exportButtons_[k]->setText(text(kExport[k]));
  quitButton_->setText(text(kQuit));
  setWindowTitle(QString::fromUtf8(kProgramTitle) + text(kTitle));
}

// Shows the texts and enabled states the form holds. Every caller holds busy_, which matters
// because disabling the focused box makes Qt move the focus on, and that loss of focus must not
// count as a confirmation.
void PatchesDialog::WidgetsFromForm() {
  for (int c = 0; c <= 3; ++c) {
    const std::pair<QLineEdit*, const forms::PatchBox*> boxes[] = {{heightBoxes_[c], &form_.Height(c)},
                                                                   {widthBoxes_[c], &form_.Width(c)}};
    for (const auto& [edit, box] : boxes) {
      const QString t = ToQString(box->text);
      // Rewriting an equal text would throw the cursor to the end and drop the selection.
      if (edit->text() != t) edit->setText(t);
      edit->setEnabled(box->enabled);
    }
  }
}

// Takes only corner c, unchecked; the texts the form holds for the other corners are not touched.
void PatchesDialog::FormFromWidgets(int c) {
  form_.Height(c).text = heightBoxes_[c]->text().toStdString();
  form_.Width(c).text = widthBoxes_[c]->text().toStdString();
}

// Both boxes of a corner give the same number, since height and width are confirmed together.
// Anything else, including no widget at all, gives -1.
int PatchesDialog::CornerOf(QObject* box) const {
  for (int c = 0; c <= 3; ++c)
    if (box == heightBoxes_[c] || box == widthBoxes_[c]) return c;
  return -1;
}

// The order is the stacking order: the sail first, then ply 0 and ply 1 of the patches over it.
// Refresh comes once, after the drawing is complete.
void PatchesDialog::Redraw() {
  view::DrawPatchSail(d_, Canvas());
  view::DrawPatchPlies(d_, Canvas(), 0);
  view::DrawPatchPlies(d_, Canvas(), 1);
  Canvas().Refresh();
}

// The typed texts go to the form, the rules are applied to form and design, and only then are the
// boxes and the picture refreshed, so both show the result of the rules and not the raw input.
void PatchesDialog::Confirm(int c) {
  BusyScope scope(busy_);
  FormFromWidgets(c);
  forms::ApplyPatchInput(d_, form_, c);
  WidgetsFromForm();
  Redraw();
}

void PatchesDialog::Export(int kind) {
  if (busy_) return;
  // Held through the question and any message: they take the activation, and OnDeactivate would
  // otherwise leave the dialog in the middle of the export.
  BusyScope scope(busy_);
  // Reads all four corners, so text still being edited when the button is pressed takes part in
  // the export.
  for (int c = 0; c <= 3; ++c) FormFromWidgets(c);
  std::string folder = exportFolder;
  // The design's folder is asked for only when no export folder is set. If it is empty too, the
  // empty folder is passed on.
  if (folder.empty() && designFolder) folder = designFolder();
  if (dialogs != nullptr) {
    // The paths are worked out for this kind and folder before anything is written. The user is
    // asked only if some of them exist, and any answer other than Yes ends the export with the
    // files untouched.
    const std::vector<std::string> existing = output::ExistingFiles(output::PatchFilePaths(d_, kind, folder));
    if (!existing.empty() &&
        dialogs->Ask(output::ReplaceFilesQuestion(existing, d_.Language)) != FileAnswer::Yes)
      return;
  }
  // The callback lets ExportPatches bring the boxes and the picture up to date while it runs, for
  // it may have changed the form.
  forms::ExportPatches(d_, form_, kind, folder, notifier_, [this] {
    WidgetsFromForm();
    Redraw();
  });
}

void PatchesDialog::Load() {
  d_.ShortGaff = false;
  setFixedSize(Px(kWindowWidth - kFrameWidth), Px(kWindowHeight - kFrameHeight));
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    // Centres by the nominal outer size, frame included, because the real frame is not known
    // before the window is first shown.
    const QSize f(Px(kWindowWidth), Px(kWindowHeight));
    move(s.left() + (s.width() - f.width()) / 2, s.top() + (s.height() - f.height()) / 2);
  }
}

void PatchesDialog::ShowDialog() {
  WindowActivation::ShowWindow(this);
}

void PatchesDialog::OnActivate() {
  // The window can be activated again when a question or message of a running handler closes;
  // refilling the form then would discard what that handler is working on.
  if (busy_) return;
  BusyScope scope(busy_);
  SetCaptions();
  // The captions of the other language change the room left for the picture: its size must be
  // final before the scale is taken from it.
  if (layout()) layout()->activate();
  forms::FillPatchesForm(d_, form_);
  // The scale is fitted to the canvas as it is now and must be set before Redraw. Confirm does not
  // set it again, so the sail keeps its scale while values are edited.
  view::SetPatchPictureScale(d_, Canvas());
  // The rules run over all four corners, so the first picture already rests on checked values.
  for (int c = 0; c <= 3; ++c) forms::ApplyPatchInput(d_, form_, c);
  WidgetsFromForm();
  Redraw();
}

void PatchesDialog::OnDeactivate() {
  if (busy_) return;
  Leave(true);
}

// Every caller tests busy_ first. Quit passes false, so a box that still has the focus is not
// confirmed here; losing the activation or closing the window passes true.
void PatchesDialog::Leave(bool confirmFocusedBox) {
  if (!isVisible()) return;
  BusyScope scope(busy_);
  if (confirmFocusedBox) {
    // The box being edited is kept as when the user leaves it for another box.
    const int c = CornerOf(focusWidget());
    if (c >= 0) {
      // The same steps as Confirm without the redraw, since the picture is about to be hidden.
      FormFromWidgets(c);
      forms::ApplyPatchInput(d_, form_, c);
      WidgetsFromForm();
    }
  }
  // The dimensions dialog is brought up before this one goes, so that the window manager has no
  // other window to hand the focus to in between (that window's activation would leave the
  // dimensions dialog at once and compute the sail without the user's Validate).
  if (showDimensionsDialog) showDimensionsDialog();
  // busy_ is still held here, so neither the deactivation nor the loss of focus that comes with
  // hiding starts a second confirmation.
  hide();
}

bool PatchesDialog::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested first because the cast to QFocusEvent below is valid only for focus events.
  if (event->type() == QEvent::FocusOut && !busy_) {
    const int c = CornerOf(watched);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus going to another window, a message box or a menu and coming back is no confirmation;
    // leaving the dialog keeps the box in the deactivate handler instead.
    if (c >= 0 && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Confirm(c);
  }
  return QWidget::eventFilter(watched, event);
}

void PatchesDialog::closeEvent(QCloseEvent* event) {
  // Refusing the event keeps the window from being closed by Qt; Leave hides it instead, and
  // during a running handler it simply stays open.
  event->ignore();
  if (!busy_) Leave(true);
}

}  // namespace korvane
