// The sail dimensions dialog: layout, captions in both languages, and its events.
#include "windows/dimensions_dialog.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <string>

#include "forms/compute_sail.h"
#include "forms/panel_problems.h"
#include "geometry/panel_check.h"
#include "model/vb_numerics.h"
#include "windows/window_support.h"

namespace korvane {

namespace {

// Runs the sail dimensions dialog as a cycle between the widgets, form_ and the design d_. An edit
// clears layoutFresh_. Leaving a box or pressing Enter runs that box's rule on form_, lays the
// sail out quietly and writes the result back to the widgets. Validating or leaving the window
// goes through ComputeAndShow, which lays out again with messages only if layoutFresh_ is down,
// and otherwise just reports panel problems still pending. busy_ is held during these steps,
// because message boxes and focus moves raise events that would start them again.
QFrame* Separator(QFrame::Shape shape, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(shape);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

// Ties each line edit to its object name and its field in the form. Entries() and boxes_ are
// indexed by the same BoxId values, so the order here must match that enum: the second entry has
// to be the one kLuff selects. An entry out of place would show and store one dimension as
// another, with no error from the compiler.
const std::array<DimensionsDialog::BoxEntry, DimensionsDialog::kBoxCount>& DimensionsDialog::Entries() {
  static const std::array<BoxEntry, kBoxCount> entries = {{
      {"SailName", [](forms::DimensionsForm& f) -> forms::Box& { return f.SailName; }},
      {"Luff", [](forms::DimensionsForm& f) -> forms::Box& { return f.Luff; }},
      {"Text1", [](forms::DimensionsForm& f) -> forms::Box& { return f.LuffRake; }},
      {"Foot", [](forms::DimensionsForm& f) -> forms::Box& { return f.Foot; }},
      {"Diag", [](forms::DimensionsForm& f) -> forms::Box& { return f.Diag; }},
      {"Gaff", [](forms::DimensionsForm& f) -> forms::Box& { return f.Gaff; }},
      {"GaffA", [](forms::DimensionsForm& f) -> forms::Box& { return f.GaffAngle; }},
      {"LuffRond", [](forms::DimensionsForm& f) -> forms::Box& { return f.LuffRond; }},
      {"LuffRondPos", [](forms::DimensionsForm& f) -> forms::Box& { return f.LuffRondPos; }},
      {"FootRond", [](forms::DimensionsForm& f) -> forms::Box& { return f.FootRond; }},
      {"GaffRond", [](forms::DimensionsForm& f) -> forms::Box& { return f.GaffRond; }},
      {"LeechRond", [](forms::DimensionsForm& f) -> forms::Box& { return f.LeechRond; }},
      {"LeechRondPos", [](forms::DimensionsForm& f) -> forms::Box& { return f.LeechRondPos; }},
      {"SDepth0", [](forms::DimensionsForm& f) -> forms::Box& { return f.SDepth(0); }},
      {"SDepth1", [](forms::DimensionsForm& f) -> forms::Box& { return f.SDepth(1); }},
      {"SDepth2", [](forms::DimensionsForm& f) -> forms::Box& { return f.SDepth(2); }},
      {"Twistxt", [](forms::DimensionsForm& f) -> forms::Box& { return f.Twist; }},
      {"ClothWidth", [](forms::DimensionsForm& f) -> forms::Box& { return f.ClothWidth; }},
      {"SeamWidth", [](forms::DimensionsForm& f) -> forms::Box& { return f.SeamWidth; }},
      {"RadialHeight", [](forms::DimensionsForm& f) -> forms::Box& { return f.RadialCentreHeight; }},
      {"RadialChord", [](forms::DimensionsForm& f) -> forms::Box& { return f.RadialCentreChord; }},
  }};
  return entries;
}

// The order of the steps matters. BuildLayout creates the boxes and fills captions_, the luff box
// then gives the unmarked palette before any mark has coloured it, and SetCaptions needs the
// filled list. Registering for activation comes last, when the widgets OnActivate touches exist.
DimensionsDialog::DimensionsDialog(SailDesign& d, Notifier& notifier, WindowActivation& activation,
                                   QWidget* parent)
    : QWidget(parent), d_(d), notifier_(*this, notifier), activation_(activation) {
  setObjectName(QStringLiteral("Create1"));
  setAttribute(Qt::WA_QuitOnClose, false);  // closing ends the program through closeProgram
  BuildLayout();
  normalPalette_ = boxes_[kLuff]->palette();
  SetCaptions();
  activation_.Register(this, this);
}

void DimensionsDialog::BuildLayout() {
  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(5);
  grid->setContentsMargins(12, 10, 12, 10);

  for (int i = 0; i < kBoxCount; ++i) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(Entries()[i].name));
    e->installEventFilter(this);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-0000000")) + 10);
    // textEdited fires for the user's typing only, not for setText, so the texts WidgetsFromForm
    // writes do not make a finished layout count as out of date.
    connect(e, &QLineEdit::textEdited, this, [this] { layoutFresh_ = false; });
    connect(e, &QLineEdit::returnPressed, this, [this, i] { Enter(i); });
    boxes_[i] = e;
  }
  boxes_[kSailName]->setMinimumWidth(
      boxes_[kSailName]->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWW")) + 10);

  // Each label made here also goes into captions_, which is how SetCaptions finds it when the
  // language changes. The unit labels are made without this and read the same in both languages.
  auto caption = [this](const char* name, const char* english, const char* french) {
    auto* l = new QLabel(QString::fromUtf8(english), this);
    l->setObjectName(QString::fromLatin1(name));
    captions_.push_back({l, english, french});
    return l;
  };
  auto unit = [this](const char* text) {
    auto* l = new QLabel(QString::fromLatin1(text), this);
    return l;
  };
  // Result fields are labels in a sunken frame, so they cannot be typed in. They take their width
  // from the luff box, so the boxes must have been created before this is called.
  auto figure = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(boxes_[kLuff]->minimumWidth());
    return l;
  };
  figures_[0] = figure("Label10_1");
  figures_[1] = figure("Label14_3");
  figures_[2] = figure("Label5_1");

  // Grid columns: left caption, box, unit; the line between the columns; right caption, box, unit.
  // Rows 1..15 of the dialog; three extra rows hold the group lines.
  int row = 0;
  // Neither helper advances the row. A line of the dialog is normally left(row, ...) followed by
  // right(row++, ...): luff length goes to row 0, columns 0 to 2, luff round to row 0, columns 4
  // to 6, and the next pair starts at row 1. Where the right side has nothing, the left call does
  // the increment itself.
  auto left = [&](int r, QWidget* cap, QWidget* box, QWidget* u) {
    if (cap) grid->addWidget(cap, r, 0);
    if (box) grid->addWidget(box, r, 1);
    if (u) grid->addWidget(u, r, 2);
  };
  auto right = [&](int r, QWidget* cap, QWidget* box, QWidget* u) {
    if (cap) grid->addWidget(cap, r, 4);
    if (box) grid->addWidget(box, r, 5);
    if (u) grid->addWidget(u, r, 6);
  };

  left(row, caption("Label2_0", "Luff length", "Longueur guindant"), boxes_[kLuff], unit("mm"));
  right(row++, caption("Label2_1", "Luff round", "Rond de guindant"), boxes_[kLuffRond], unit("mm"));
  left(row, caption("Label1_0", "Luff rake", "Inclinaison guindant"), boxes_[kLuffRake], unit("Deg"));
  right(row++, caption("Label2_2", "Luff round position", "Position du rond de guindant"),
        boxes_[kLuffRondPos], unit("%"));
  left(row, caption("Label3_0", "Foot length", "Longueur bordure"), boxes_[kFoot], unit("mm"));
  right(row++, caption("Label3_1", "Foot round", "Rond de bordure"), boxes_[kFootRond], unit("mm"));
  left(row, caption("Label4_0", "Diagonal length", "Longueur diagonale"), boxes_[kDiag], unit("mm"));
  right(row++, caption("Label10_0", "LP =", "LP ="), figures_[0], unit("mm"));
  left(row, caption("Label9_0", "Gaff length", "Longueur vergue"), boxes_[kGaff], unit("mm"));
  right(row++, caption("Label9_1", "Gaff round", "Rond de vergue"), boxes_[kGaffRond], unit("mm"));
  left(row++, caption("Label8_0", "Gaff angle / luff", "Angle de la vergue / guindant"), boxes_[kGaffAngle],
       unit("deg"));
  grid->addWidget(Separator(QFrame::HLine, this), row++, 0, 1, 3);  // under the sizes
  left(row, caption("Label14_0", "Leech length =", "Longueur chute ="), figures_[1], unit("mm"));
  right(row++, caption("Label14_1", "Leech roach", "Rond de chute"), boxes_[kLeechRond], unit("mm"));
  left(row, caption("Label5_0", "Sail area =", "Surface voile ="), figures_[2], unit("m2"));
  right(row++, caption("Label14_2", "Leech roach position", "Position du rond de chute"),
        boxes_[kLeechRondPos], unit("%"));
  // Both lines share one grid row, so only the second of the two calls advances it.
  grid->addWidget(Separator(QFrame::HLine, this), row, 0, 1, 3);    // above the cuts
  grid->addWidget(Separator(QFrame::HLine, this), row++, 4, 1, 3);  // above the depths

  // The captions of the three cuts of woven cloth read the same in both languages; the radial
  // cut's follows the language.
  static const char* const kCutCaptions[] = {"Option Cross cut", "Option Twist foot", "Option Vertical cut",
                                             "Option Radial cut"};
  static const QColor kCutColours[] = {QColor(192, 255, 255), QColor(192, 255, 192), QColor(255, 255, 192),
                                       QColor(255, 224, 192)};
  // The button ids are the cut indexes. The id that idClicked delivers goes straight to SelectCut,
  // and SelectedCut indexes cutButtons_ in WidgetsFromForm, so captions, colours and buttons must
  // keep the same order as the cuts.
  cutGroup_ = new QButtonGroup(this);
  for (int i = 0; i < forms::kCutCount; ++i) {
    auto* b = new QRadioButton(QString::fromLatin1(kCutCaptions[i]), this);
    b->setObjectName(QStringLiteral("OptCut1_%1").arg(i));
    b->setAutoFillBackground(true);
    QPalette p = b->palette();
    p.setColor(QPalette::Window, kCutColours[i]);
    p.setColor(QPalette::Button, kCutColours[i]);
    b->setPalette(p);
    cutGroup_->addButton(b, i);
    cutButtons_[i] = b;
  }
  captions_.push_back({cutButtons_[forms::kRadialCutIndex], "Option Radial cut", "Option Coupe radiale"});
  connect(cutGroup_, &QButtonGroup::idClicked, this, [this](int i) { CutClicked(i); });
  grid->addWidget(cutButtons_[0], row, 0, 1, 2);
  right(row++, caption("Label20_2", "Head depth", "Creux t\xC3\xAAte"), boxes_[kSDepth2], unit("%"));
  grid->addWidget(cutButtons_[1], row, 0, 1, 2);
  right(row++, caption("Label20_1", "Max depth", "Creux max"), boxes_[kSDepth1], unit("%"));
  grid->addWidget(cutButtons_[2], row, 0, 1, 2);
  right(row++, caption("Label20_0", "Foot depth", "Creux bordure"), boxes_[kSDepth0], unit("%"));
  grid->addWidget(cutButtons_[3], row, 0, 1, 2);
  grid->addWidget(Separator(QFrame::HLine, this), row++, 4, 1, 3);  // under the depths
  // The radial centre under its button: up the luff, then along the chord at that height.
  auto centre = [&](const char* name, const char* english, const char* french, BoxId box) {
    QLabel* cap = caption(name, english, french);
    QLabel* u = unit("%");
    left(row, cap, boxes_[box], u);
    // Caption, box and unit are collected together, so that WidgetsFromForm can grey out the whole
    // line when another cut is selected.
    radialCentreWidgets_.insert(radialCentreWidgets_.end(), {cap, boxes_[box], u});
  };
  centre("LabelRadial_0", "Centre height", "Hauteur du centre", kRadialCentreHeight);
  right(row++, caption("Label21", "Twist angle head/foot", "Angle vrillage t\xC3\xAAte/bordure"),
        boxes_[kTwist], unit("deg"));
  centre("LabelRadial_1", "Centre chord", "Corde du centre", kRadialCentreChord);
  right(row++, caption("Label22", "Usefull cloth width", "Largeur utile du tissu"), boxes_[kClothWidth],
        unit("mm"));
  left(row, caption("Label16", "Sail file name", "Nom fichier voile"), boxes_[kSailName], nullptr);
  right(row++, caption("Label23", "Seams width", "Largeur des coutures"), boxes_[kSeamWidth], unit("mm"));

  validateButton_ = new QPushButton(this);
  validateButton_->setObjectName(QStringLiteral("Validation"));
  validateButton_->setAutoDefault(true);  // Enter on the focused button validates
  validateButton_->setMinimumHeight(validateButton_->sizeHint().height() + 6);
  captions_.push_back({validateButton_, "Validate", "Valider"});
  validateButton_->setText(QStringLiteral("Validate"));
  connect(validateButton_, &QPushButton::clicked, this, [this] { ValidateClick(); });
  // Esc leaves the dialog as Validate does; closing it would end the program.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, validateButton_,
          &QPushButton::click);
  grid->addWidget(validateButton_, row++, 0, 1, 2);

  // By now row equals the number of rows used, so the vertical line spans all of them. The stretch
  // set below goes to the first empty row after them, which takes up the spare height when the
  // window is made taller and keeps the lines of the dialog together.
  grid->addWidget(Separator(QFrame::VLine, this), 0, 3, row, 1);  // between the two columns
  grid->setColumnMinimumWidth(3, 14);
  grid->setRowStretch(row, 1);

  // The tab order follows the rows, left column first, as the user reads the dialog.
  QWidget* order[] = {boxes_[kLuff],
                      boxes_[kLuffRake],
                      boxes_[kFoot],
                      boxes_[kDiag],
                      boxes_[kGaff],
                      boxes_[kGaffAngle],
                      cutButtons_[0],
                      cutButtons_[1],
                      cutButtons_[2],
                      cutButtons_[3],
                      boxes_[kRadialCentreHeight],
                      boxes_[kRadialCentreChord],
                      boxes_[kSailName],
                      validateButton_,
                      boxes_[kLuffRond],
                      boxes_[kLuffRondPos],
                      boxes_[kFootRond],
                      boxes_[kGaffRond],
                      boxes_[kLeechRond],
                      boxes_[kLeechRondPos],
                      boxes_[kSDepth2],
                      boxes_[kSDepth1],
                      boxes_[kSDepth0],
                      boxes_[kTwist],
                      boxes_[kClothWidth],
                      boxes_[kSeamWidth]};
  // Links each widget to the one before it. A box added to the dialog has to be entered in the
  // array too, or its place in the tab order will not follow the rows.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Language 1 is English and 0 is French. Called again on every activation that is not cut short by
// busy_, so a language changed elsewhere shows when the user comes back to the dialog.
void DimensionsDialog::SetCaptions() {
  const int language = d_.Language;
  if (language != 0 && language != 1) return;  // any other value keeps the captions shown
  const bool english = language == 1;
  ShowCaptions(captions_, english);
  setWindowTitle(QString::fromUtf8(kProgramTitle) +
                 (english ? QStringLiteral(" - Sail dimensions")
                          : QString::fromUtf8(" - G\xC3\xA9om\xC3\xA9trie de la voile")));
}

QColor DimensionsDialog::MarkColour(forms::BoxMark mark) const {
  return MarkBackground(mark, normalPalette_);
}

// Copies only the texts. The marks and the selected cut live in form_ alone and are left as they
// are, so a rule run afterwards still sees them.
void DimensionsDialog::FormFromWidgets() {
  for (int i = 0; i < kBoxCount; ++i) Entries()[i].field(form_).text = ToStdString(boxes_[i]->text());
}

// With keepTyped, a box whose text differs from the form's only by blanks at the ends is left
// alone: "1200 " stays when the form holds "1200", and the cursor does not jump while the user
// works. Without it, any difference is overwritten.
void DimensionsDialog::WidgetsFromForm(bool keepTyped) {
  for (int i = 0; i < kBoxCount; ++i) {
    const forms::Box& box = Entries()[i].field(form_);
    const QString text = ToQString(box.text);
    const bool same = keepTyped && boxes_[i]->text().trimmed() == text.trimmed();
    if (boxes_[i]->text() != text && !same) boxes_[i]->setText(text);
    if (box.mark == forms::BoxMark::Normal) {
      boxes_[i]->setPalette(normalPalette_);
    } else {
      // Starts from the normal palette and not from the box's current one, so nothing of an
      // earlier mark remains.
      QPalette p = normalPalette_;
      p.setColor(QPalette::Base, MarkColour(box.mark));
      boxes_[i]->setPalette(p);
    }
  }
  figures_[0]->setText(ToQString(form_.LpFigure));
  figures_[1]->setText(ToQString(form_.LeechLengthFigure));
  figures_[2]->setText(ToQString(form_.AreaFigure));
  if (form_.SelectedCut >= 0 && form_.SelectedCut < forms::kCutCount) {
    // setChecked does not emit idClicked, so showing the form's cut does not run CutClicked.
    cutButtons_[form_.SelectedCut]->setChecked(true);
  } else {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while all the buttons are cleared, then restored.
    cutGroup_->setExclusive(false);
    for (auto* b : cutButtons_) b->setChecked(false);
    cutGroup_->setExclusive(true);
  }
  const bool radial = form_.SelectedCut == forms::kRadialCutIndex;
  for (QWidget* w : radialCentreWidgets_) w->setEnabled(radial);
}

// Runs a rule on what the boxes show now: the texts are read into form_ first and the rule's
// corrections and marks written back after. It neither checks nor sets busy_; callers must already
// hold it. It always leaves layoutFresh_ down, so a layout has to follow.
void DimensionsDialog::ApplyRule(const std::function<void(forms::RuleContext&)>& rule) {
  layoutFresh_ = false;
  FormFromWidgets();
  forms::RuleContext c{d_, form_, notifier_};
  rule(c);
  WidgetsFromForm();
}

// The path for a box confirmed by Enter or by losing the focus. The rule comes before the layout,
// so the sail is laid out from the confirmed values. busy_ stays set through the callbacks as
// well, so a focus change they cause does not run another rule.
void DimensionsDialog::RunRule(const std::function<void(forms::RuleContext&)>& rule) {
  // A message box shown by a rule moves the focus and the activation; those events must not run
  // the rules again while this one is still in progress.
  if (busy_) return;
  BusyScope scope(busy_);
  ApplyRule(rule);
  LayOutLive();
  if (changeConfirmed) changeConfirmed();
}

void DimensionsDialog::ConfirmDerivedBox() {
  // Nothing typed since the last layout: nothing to confirm.
  if (busy_ || layoutFresh_) return;
  BusyScope scope(busy_);
  LayOutLive();
  if (changeConfirmed) changeConfirmed();
}

// Lays the sail out without messages while the user is still working. It must be called with busy_
// held.
void DimensionsDialog::LayOutLive() {
  FormFromWidgets();
  const forms::LayoutOutcome outcome = forms::ComputeSailQuietly(d_, form_);
  WidgetsFromForm(true);
  // With no cut chosen there is no layout, and this does not count as done either. layoutFresh_
  // then stays down and ComputeAndShow tries again.
  const bool laid = outcome.cutChosen && !outcome.failed;
  // A layout that failed is made again, with its message, when the dialog is left.
  layoutFresh_ = laid;
  // The quiet layout says nothing about panel problems, so they are noted here as still to be
  // reported. After a failed layout the flag stays down, since ComputeAndShow will then make the
  // full layout, which reports them itself.
  problemsPending_ = laid;
  // Both callbacks run even when the layout failed; only the second is given the outcome.
  if (laidOut) laidOut();
  if (liveLaidOut) liveLaidOut(outcome);
}

// Returns an empty function for a box without a rule of its own. Callers test the result before
// using it, and the focus handler turns to ConfirmDerivedBox instead.
std::function<void(forms::RuleContext&)> DimensionsDialog::LostFocusRule(int box) const {
  switch (box) {
    case kSailName:
      return forms::ConfirmSailName;
    case kLuff:
      return forms::ConfirmLuff;
    case kFoot:
      return forms::ConfirmFoot;
    case kDiag:
      return forms::ConfirmDiagonal;
    case kGaff:
      return forms::ConfirmGaff;
    case kGaffAngle:
      return forms::ConfirmGaffAngle;
    case kLuffRond:
      return [](forms::RuleContext& c) { forms::ConfirmRound(c, forms::Edge::Luff); };
    case kLuffRondPos:
      return [](forms::RuleContext& c) { forms::ConfirmRoundPos(c, forms::Edge::Luff); };
    case kLeechRond:
      return [](forms::RuleContext& c) { forms::ConfirmRound(c, forms::Edge::Leech); };
    case kLeechRondPos:
      return [](forms::RuleContext& c) { forms::ConfirmRoundPos(c, forms::Edge::Leech); };
    case kFootRond:
      return [](forms::RuleContext& c) { forms::ConfirmRound(c, forms::Edge::Foot); };
    case kGaffRond:
      return [](forms::RuleContext& c) { forms::ConfirmRound(c, forms::Edge::Gaff); };
    case kSDepth0:
      return [](forms::RuleContext& c) { forms::ConfirmDepth(c, 0); };
    case kSDepth1:
      return [](forms::RuleContext& c) { forms::ConfirmDepth(c, 1); };
    case kSDepth2:
      return [](forms::RuleContext& c) { forms::ConfirmDepth(c, 2); };
    case kRadialCentreHeight:
      return [](forms::RuleContext& c) { forms::ConfirmRadialCentre(c, forms::RadialCentre::Height); };
    case kRadialCentreChord:
      return [](forms::RuleContext& c) { forms::ConfirmRadialCentre(c, forms::RadialCentre::Chord); };
    default:
      return nullptr;  // rake, twist, cloth and seam are taken by the next derivation
  }
}

// Takes the mark off a box the user enters. The mark is cleared in form_ as well as on screen, or
// the next WidgetsFromForm would colour the box again. Only this box's palette is touched, so text
// typed elsewhere stays.
void DimensionsDialog::GotFocus(int box) {
  switch (box) {
    case kSailName:
    case kLuff:
    case kFoot:
    case kDiag:
    case kGaff:
    case kGaffAngle:
      if (busy_) return;
      Entries()[box].field(form_).mark = forms::BoxMark::Normal;
      boxes_[box]->setPalette(normalPalette_);
      break;
    default:
      break;
  }
}

// Some boxes pass the focus on and the others are confirmed in place. Where the focus moves, no
// rule is called here, because the box's focus-out event reaches eventFilter, which runs it.
// Calling it here too would lay the sail out twice.
void DimensionsDialog::Enter(int box) {
  switch (box) {
    case kLuffRond:
      boxes_[kLuffRondPos]->setFocus(Qt::OtherFocusReason);
      return;
    case kLeechRond:
      boxes_[kLeechRondPos]->setFocus(Qt::OtherFocusReason);
      return;
    case kRadialCentreHeight:
      boxes_[kRadialCentreChord]->setFocus(Qt::OtherFocusReason);
      return;
    case kSDepth0:
    case kSDepth1:
    case kSDepth2:
      boxes_[kTwist]->setFocus(Qt::OtherFocusReason);
      return;
    case kLuff:
    case kFoot:
    case kDiag:
    case kGaff:
    case kGaffAngle:
    case kLuffRondPos:
    case kLeechRondPos:
    case kFootRond:
    case kGaffRond:
    case kRadialCentreChord:
      if (auto rule = LostFocusRule(box)) RunRule(rule);
      return;
    case kLuffRake:
    case kTwist:
    case kClothWidth:
    case kSeamWidth:
      // These boxes have no rule to run, so Enter only brings the layout up to date, and does
      // nothing if no text was edited since the last one.
      ConfirmDerivedBox();
      return;
    default:
      return;  // the sail name box has no Enter action
  }
}

bool DimensionsDialog::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
    int box = -1;
    for (int i = 0; i < kBoxCount; ++i)
      if (watched == boxes_[i]) box = i;
    // The cast holds only because the event type was checked above.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus that goes to another window, a message box or a context menu and comes back is no
    // confirmation: leaving the window confirms the box in the deactivate handler instead.
    const bool windowChange = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (box >= 0 && !windowChange) {
      if (type == QEvent::FocusIn) {
        GotFocus(box);
      } else if (auto rule = LostFocusRule(box)) {
        RunRule(rule);
      } else if (box != kSailName) {
        ConfirmDerivedBox();
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Places the window so that two thirds of the free space lies to its left and above it: 600 wide
// on a screen 1920 wide, it starts 2 * 1320 / 3 = 880 from the left. adjustSize comes first
// because the size is used in this sum. The sail is not laid out here.
void DimensionsDialog::Load() {
  adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    const QSize f = frameGeometry().size();
    move(s.left() + 2 * (s.width() - f.width()) / 3, s.top() + 2 * (s.height() - f.height()) / 3);
  }
  BusyScope scope(busy_);
  forms::FillDimensionsDialog(d_, form_);
  WidgetsFromForm();
  ApplyRule(forms::ActivationRules);
}

void DimensionsDialog::ShowDialog() {
  WindowActivation::ShowWindow(this);
  // Shown while it is already the window the user works in: it refills and re-runs its rules as
  // on an activation.
  if (activation_.Current() == this && !activation_.Changing()) OnActivate();
}

// Only sets the flags; the layout waits for the next OnActivate. The marks are cleared because
// they judged the entries of the previous design.
void DimensionsDialog::DesignReplaced() {
  forms::ClearMarks(form_);
  layoutFresh_ = false;
  problemsPending_ = false;
  layoutPending_ = true;
}

void DimensionsDialog::OnActivate() {
  if (busy_) return;
  BusyScope scope(busy_);
  d_.ViewMode = 1;
  forms::FillDimensionsDialog(d_, form_);
  // The widgets must be refilled before ApplyRule, which begins by reading them back into form_.
  // Without this call the old texts would overwrite the values just taken from the design.
  WidgetsFromForm();
  SetCaptions();
  // ApplyRule leaves layoutFresh_ down, so unless the pending layout below succeeds, leaving the
  // dialog lays the sail out again even if nothing was typed.
  ApplyRule(forms::ActivationRules);
  // A record the drawing does not show yet (the first, one opened, a new sail, one the mould or the
  // patches changed): laid out now, part of the step that brought it.
  if (layoutPending_) {
    layoutPending_ = false;
    LayOutLive();
  }
  if (recordShown) recordShown();
  // The focus moves while busy_ is still set, so a box that loses it here does not run its rule.
  validateButton_->setFocus(Qt::OtherFocusReason);
}

// Refills the dialog from the design and lays out at once, with messages, whether or not the
// window is active. Unlike ComputeAndShow it calls neither laidOut nor changeConfirmed and does
// not bring up the drawing window.
void DimensionsDialog::Reload() {
  if (busy_) return;
  BusyScope scope(busy_);
  forms::FillDimensionsDialog(d_, form_);
  WidgetsFromForm();
  ApplyRule(forms::ActivationRules);
  forms::ComputeSail(d_, form_, notifier_);
  WidgetsFromForm();
  layoutFresh_ = true;
  problemsPending_ = false;
  ReportPanelProblems();
}

void DimensionsDialog::OnDeactivate() {
  if (busy_) return;
  BusyScope scope(busy_);
  // The box being edited is confirmed as when the user leaves it for another box, so that no
  // unchecked entry reaches the layout.
  for (int i = 0; i < kBoxCount; ++i) {
    // The window still remembers its focused child after it has lost the activation, which is how
    // the box being edited is found. eventFilter passed over that focus change on purpose.
    if (focusWidget() == boxes_[i]) {
      // ApplyRule is used because RunRule would return at once with busy_ set. It also lowers
      // layoutFresh_, so ComputeAndShow below makes the layout. A box without a rule needs nothing
      // here, as typing in it has already lowered the flag.
      if (auto rule = LostFocusRule(i)) ApplyRule(rule);
    }
  }
  ComputeAndShow(true);
}

void DimensionsDialog::ValidateClick() {
  if (busy_) return;
  // Held while the drawing window is brought up, so a deactivation that arrives meanwhile returns
  // at once from OnDeactivate and does not compute a second time.
  BusyScope scope(busy_);
  ComputeAndShow(false);
}

void DimensionsDialog::CutClicked(int i) {
  if (busy_) return;
  layoutFresh_ = false;
  // What is typed and not yet confirmed stays in its box.
  FormFromWidgets();
  // The form must hold the typed texts before this call, because WidgetsFromForm then writes the
  // form back over every box.
  forms::SelectCut(d_, form_, i);
  WidgetsFromForm();
  {
    BusyScope scope(busy_);
    LayOutLive();
  }
  if (changeConfirmed) changeConfirmed();
}

void DimensionsDialog::ComputeAndShow(bool fromDeactivate) {
  if (!layoutFresh_) {
    FormFromWidgets();
    forms::ComputeSail(d_, form_, notifier_);
    WidgetsFromForm();
    // Raised whatever the outcome of ComputeSail, which has had its chance to give its message. It
    // is not repeated until an edit or a rule lowers the flag.
    layoutFresh_ = true;
    problemsPending_ = false;
    if (laidOut) laidOut();
    if (changeConfirmed) changeConfirmed();
    ReportPanelProblems();
  } else if (problemsPending_) {
    // Laid out while the user worked in the dialog, quietly: its panel problems are said now.
    problemsPending_ = false;
    ReportPanelProblems();
  }
  // When the user went to another of the program's windows, the drawing window is shown without
  // covering the one the user chose.
  QWidget* goingTo = activation_.Current();
  // Only a deactivation towards a third window ends here. Validate, or a move to the drawing
  // window, goes on to showDrawingWindow.
  if (fromDeactivate && goingTo && goingTo != this && goingTo != drawingWindow) {
    if (drawingWindow && !drawingWindow->isVisible()) drawingWindow->show();
    return;
  }
  if (showDrawingWindow) showDrawingWindow();
}

void DimensionsDialog::ReportPanelProblems() {
  // An empty text means there is nothing to report, and then no box appears. Callers lower
  // problemsPending_ before or without calling this, so the same problems are not announced twice
  // for one layout.
  const std::string text = forms::PanelProblemsMessage(d_, geometry::CheckPanels(d_));
  if (!text.empty()) notifier_.MessageBox(text, kProgramTitle);
}

void DimensionsDialog::closeEvent(QCloseEvent* event) {
  // The event is refused, so the dialog stays open unless closeProgram ends the program.
  event->ignore();
  if (closeProgram) closeProgram();
}

}  // namespace korvane
