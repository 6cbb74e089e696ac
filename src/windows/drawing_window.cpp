// The drawing window: menus and captions in both languages, the layout rule, and its events.
#include "windows/drawing_window.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <cmath>

#include "view/view_zoom.h"

namespace korvane {

namespace {

constexpr double kTwips = CanvasQt::kTwipsPerPixel;
// The layout rule works on the outer size of the window; the client area below the menu bar is
// that size less the borders (left and right) and the title and menu bars, as the rule expects.
constexpr double kFrameWidth = 120;
constexpr double kFrameHeight = 600;

// Rounds to the nearest pixel. Callers convert a position and an extent separately, so two
// neighbouring edges can differ by a pixel from the sum of their parts.
int Px(double twips) {
  return static_cast<int>(std::lround(twips / kTwips));
}

// The two static pictures beside the scroll bars: a turn about the vertical (beside the azimuth
// bar) and a tilt (above the elevation bar).
class TurnPicture final : public QWidget {
 public:
  // tilt selects the orientation of the picture: with it the arrow runs down the left side of a
  // flattened ellipse, without it along the bottom of a narrowed one.
  TurnPicture(bool tilt, QWidget* parent) : QWidget(parent), tilt_(tilt) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(QPen(QColor(0, 0, 255), 1.2));
    // The ellipse loses 4 pixels at both ends of one axis, which leaves room for the arrow head
    // that sticks out beyond the curve.
    QRectF arc = tilt_ ? QRectF(r.left(), r.top() + 4, r.width(), r.height() - 8)
                       : QRectF(r.left() + 4, r.top(), r.width() - 8, r.height());
    QPainterPath path;
    // Qt measures these angles in degrees counter-clockwise from three o'clock: the tilt runs from
    // 120 to 240, the turn from 200 to 340. Moving to the start first keeps arcTo from drawing a
    // line from the path's origin to the arc.
    path.arcMoveTo(arc, tilt_ ? 120 : 200);
    path.arcTo(arc, tilt_ ? 120 : 200, tilt_ ? 120 : 140);
    p.drawPath(path);
    const QPointF end = path.currentPosition();
    // The chord over the last 7 percent of the path stands in for the tangent at its end, and so
    // gives the direction of the arrow head.
    const QPointF dir = end - path.pointAtPercent(0.93);
    const double len = std::hypot(dir.x(), dir.y());
    // A picture squeezed to nothing gives a zero chord; the head is then left out rather than
    // divided by zero.
    if (len > 0) {
      const QPointF u = dir / len, n(-u.y(), u.x());
      QPolygonF head;
      // The tip lies 3 pixels beyond the end of the arc and the base 3 pixels before it, 6 pixels
      // wide, with n as the normal to the direction u.
      head << end + u * 3 << end - u * 3 + n * 3 << end - u * 3 - n * 3;
      // The brush is set only after the arc has been stroked; set earlier, drawPath would fill the
      // area between the arc and its chord as well.
      p.setBrush(QColor(0, 0, 255));
      p.drawPolygon(head);
    }
  }

 private:
  bool tilt_;
};

}  // namespace

// The controls must exist before SyncThumbs touches the scroll bars. The size asked for is the
// client area, 8880 x 6900 window units, plus the menu bar in pixels; eventFilter adds the frame
// again, so ApplyLayout sees about 9000 x 7500.
DrawingWindow::DrawingWindow(SailDesign& d, Notifier& notifier, WindowActivation& activation, QWidget* parent)
    : QMainWindow(parent), d_(d), notifier_(notifier), activation_(activation) {
  setObjectName(QStringLiteral("Dessin1"));
  setAttribute(Qt::WA_QuitOnClose, false);  // closing ends the program through Quit
  BuildMenus();
  BuildControls();
  // Load: a window of 9000 x 7500 window units at 200, 200; both scroll bars at 0.
  resize(Px(9000 - kFrameWidth), Px(7500 - kFrameHeight) + menuBar()->sizeHint().height());
  move(Px(200), Px(200));
  view_ = view::DrawingView{};
  SyncThumbs();
  setWindowTitle(QString::fromUtf8(kProgramTitle) + QStringLiteral(" - Drawing of the sail : ") +
                 QString::fromStdString(d_.SailName));
  activation_.Register(this, this);
}

// The handlers capture this and read the commands member when the item is chosen, not when the
// menu is built. Commands may therefore be assigned after construction, and replacing one later
// needs no new connection.
void DrawingWindow::BuildMenus() {
  auto item = [this](QMenu* menu, const char* name, const char* caption, const char* english,
                     const char* french, const std::function<void()>& run) {
    // Without a menu the action goes straight into the menu bar, as the Dimensions and Mold items
    // do.
    QAction* a =
        menu ? menu->addAction(QString::fromUtf8(caption)) : menuBar()->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    // A null english marks a caption that is the same in both languages; such an item stays out of
    // captions_ and is not touched by a change of language.
    if (english) captions_.push_back({a, english, french});
    connect(a, &QAction::triggered, this, [run] { run(); });
    return a;
  };
  auto submenu = [this](QMenu* parentMenu, const char* name, const char* caption, const char* english,
                        const char* french) {
    QMenu* m = parentMenu ? parentMenu->addMenu(QString::fromUtf8(caption))
                          : menuBar()->addMenu(QString::fromUtf8(caption));
    // The menu and its action share one name, so Menu() finds the one and Action() the other by
    // the same control name.
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    captions_.push_back({m, english, french});
    return m;
  };
  auto separator = [](QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(name); };

  QMenu* file = submenu(nullptr, "fmenu", "&File", "&File", "&Fichier");
  item(file, "fNew", "&New", "&New", "&Nouveau", [this] {
    // The defaults are handed over as a function so that newSail can look at the record before and
    // after running it. Without newSail they are put in directly, so New works either way.
    const auto putDefaults = [this] { NewSailDefaults(d_); };
    if (commands.newSail) {
      commands.newSail(putDefaults);
    } else {
      putDefaults();
    }
    view_.Kept = {};  // the new sail is first shown whole
    // The order matters: the dimensions dialog has to drop the old marks and note that a layout is
    // due before it is shown, because its activation acts on that note.
    if (designReplaced) designReplaced();
    if (showDimensionsDialog) showDimensionsDialog();
  });
  separator(file, "fSep1");
  item(file, "fOpen", "&Open", "&Open", "&Ouvrir", [this] { Run(commands.open); });
  // Filled by the program with the files opened and saved last; nothing to choose at first.
  submenu(file, "fRecent", "&Recent files", "&Recent files",
          "Fichiers &r\xC3\xA9"
          "cents")
      ->menuAction()
      ->setEnabled(false);
  separator(file, "fSep2");
  QMenu* print = submenu(file, "fprint", "&Print", "&Print", "Im&Primer");
  item(print, "fPrint_Data", "&Data", "&Data",
       "&Donn\xC3\xA9"
       "es",
       [this] { Busy(commands.printData); });
  item(print, "fPrint_Drawing", "Dra&wing", "Dra&wing", "D&essin", [this] { Busy(commands.printDrawing); });
  item(print, "fPrint_Panels", "&Panels", "&Panels", "&Laizes", [this] { Busy(commands.printPanels); });
  item(file, "fprint_setup", "Printer set&up", nullptr, nullptr, [this] { Run(commands.printerSetup); });
  separator(file, "fSep3");
  QMenu* save = submenu(file, "fSave", "&Save", "&Save", "&Sauvegarder");
  // Tests the command at the moment of saving. The items below copy this lambda into their
  // handlers, since the local one ends with BuildMenus. Kinds 0, 4 and 1 run under the busy
  // pointer, kind 2 is called directly.
  auto saveData = [this](int16 kind) {
    if (commands.saveData) commands.saveData(kind);
  };
  item(save, "fSave_Data", "&Data", "&Data",
       "&Donn\xC3\xA9"
       "es",
       [this, saveData] { Busy([saveData] { saveData(0); }); });
  item(save, "fSave_panelDXF", "Panels D&XF", "Panels D&XF", "Laizes D&XF",
       [this, saveData] { Busy([saveData] { saveData(4); }); });
  item(save, "fSave_XY", "Develop X&Y", "Panels X-&Y", "Laizes X-&Y",
       [this, saveData] { Busy([saveData] { saveData(1); }); });
  item(save, "fSave_Carlson", "&Carlson Plot", "&Carlson plotter", "Table &Carlson",
       [saveData] { saveData(2); });
  item(save, "fSave_VRML", "&VRML", nullptr, nullptr, [this] { Run(commands.saveVRML); });
  item(save, "fSave_glTF", "&glTF", nullptr, nullptr, [this] { Run(commands.saveGltf); });
  separator(file, "fSep4");
  item(file, "fQuit", "&Quit", "&Quit", "&Quitter", [this] { Quit(); });

  QMenu* edit = submenu(nullptr, "emenu", "&Edit", "&Edit",
                        "\xC3\x89"
                        "d&ition");
  item(edit, "eUndo", "&Undo", "&Undo", "&Annuler", [this] {
    Run(commands.undo);
  })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  item(edit, "eRedo", "&Redo", "&Redo",
       "&R\xC3\xA9"
       "tablir",
       [this] { Run(commands.redo); })
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));

  QMenu* viewMenu = submenu(nullptr, "vmenu", "&View", "&View", "&Affichage");
  // Two shortcuts, because on many keyboards plus is the shifted equals key, and Ctrl with the
  // unshifted key should zoom in too.
  item(viewMenu, "vZoomIn", "Zoom &in", "Zoom &in", "Zoom &avant", [this] {
    Zoom(view::kZoomStep);
  })->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  // The reciprocal of the zoom-in step, so that one step in and one step out multiply to 1.
  item(viewMenu, "vZoomOut", "Zoom &out", "Zoom &out", "Zoom a&rri\xC3\xA8re", [this] {
    Zoom(1 / view::kZoomStep);
  })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  item(viewMenu, "vFit", "&Fit", "&Fit", "A&juster", [this] {
    Fit();
  })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  separator(viewMenu, "vSep1");
  // The panel numbers and main lengths over the flat sail; off as loaded, so the picture is the
  // one the buttons draw until the user asks for them.
  QAction* measures = item(viewMenu, "vMeasures", "&Lengths and panel numbers", "&Lengths and panel numbers",
                           "&Longueurs et num\xC3\xA9ros de laizes", [] {});
  measures->setCheckable(true);
  // The work hangs on toggled and the item's own handler is empty: toggled also fires when code
  // sets the check mark, and ShowMeasures then still agrees with the menu.
  connect(measures, &QAction::toggled, this, [this](bool on) {
    view_.ShowMeasures = on;
    view::CommonRedraw(d_, Canvas(), view_);
  });
  separator(viewMenu, "vSep2");
  item(viewMenu, "v3D", "&3D view", "&3D view", "Vue &3D", [this] { Run(commands.view3d); });

  item(nullptr, "m_Dimensions", "&Dimensions", nullptr, nullptr, [this] {
    if (showDimensionsDialog) showDimensionsDialog();
  });
  item(nullptr, "m_Mold", "&Mold", "&Mould", "&Moule", [this] { Run(commands.mould); });
  item(nullptr, "m_Patch", "&Patches", "&Patches", "&Renforts", [this] { Run(commands.patches); });
  item(nullptr, "m_ClothPlan", "&Cloth plan\xE2\x80\xA6", "&Cloth plan\xE2\x80\xA6",
       "Plan de &coupe\xE2\x80\xA6", [this] { Busy(commands.clothPlan); });
}

void DrawingWindow::BuildControls() {
  clientArea_ = new QWidget(this);
  clientArea_->setObjectName(QStringLiteral("Dessin1Area"));
  setCentralWidget(clientArea_);
  // The layout follows the resize events of the central widget rather than the window's own,
  // because its size already excludes the menu bar.
  clientArea_->installEventFilter(this);

  picture_ = new CanvasWidget(clientArea_);
  picture_->setObjectName(QStringLiteral("Picture1"));
  connect(picture_, &CanvasWidget::MouseDown, this,
          [this](int b, double x, double y) { view::OnMouseDown(d_, Canvas(), view_, b, x, y); });
  connect(picture_, &CanvasWidget::MouseMove, this,
          [this](int b, double x, double y) { view::OnMouseMove(d_, Canvas(), view_, b, x, y); });
  connect(picture_, &CanvasWidget::MouseUp, this, [this](int b, double x, double y) {
    view::OnMouseUp(d_, Canvas(), view_, b, x, y);
    // The drag's pan or zoom stays through the next activations.
    view::KeepView(d_, Canvas(), view_);
    Canvas().Refresh();
  });
  connect(picture_, &CanvasWidget::Wheel, this, [this](double notches, double x, double y) {
    view::ZoomAt(d_, Canvas(), view_, view::WheelFactor(notches), x, y);
    Canvas().Refresh();
  });

  // Range and steps are set before valueChanged is connected, so setting up a bar cannot start a
  // redraw.
  auto bar = [this](Qt::Orientation o, const char* name) {
    auto* s = new QScrollBar(o, clientArea_);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(view::kScrollMin, view::kScrollMax);
    s->setSingleStep(1);
    s->setPageStep(10);
    return s;
  };
  azimuthBar_ = bar(Qt::Horizontal, "HScroll1");
  elevationBar_ = bar(Qt::Vertical, "VScroll1");
  // The view decides which angle results from position p; SyncThumbs then puts the thumbs where
  // view_ says they are, which need not be p.
  connect(azimuthBar_, &QScrollBar::valueChanged, this, [this](int p) {
    view::OnHScrollChange(d_, Canvas(), view_, p);
    SyncThumbs();
  });
  connect(elevationBar_, &QScrollBar::valueChanged, this, [this](int p) {
    view::OnVScrollChange(d_, Canvas(), view_, p);
    SyncThumbs();
  });
  turnPicture_ = new TurnPicture(false, clientArea_);
  turnPicture_->setObjectName(QStringLiteral("Image2"));
  tiltPicture_ = new TurnPicture(true, clientArea_);
  tiltPicture_->setObjectName(QStringLiteral("Image1"));

  auto button = [this](const char* name, const char* english, const char* french) {
    auto* b = new QPushButton(QString::fromUtf8(english), clientArea_);
    b->setObjectName(QString::fromLatin1(name));
    captions_.push_back({b, english, french});
    return b;
  };
  developButton_ = button("Developing", "Develop", "D\xC3\xA9velopper");
  redrawButton_ = button("Clean", "Redraw", "Redessiner");
  labelsButton_ = button("Legende1", "Labels", "L\xC3\xA9gende");
  quitButton_ = button("Cancel", "Quit", "Quitter");
  connect(developButton_, &QPushButton::clicked, this, [this] {
    view::Developing(d_, Canvas());
    Canvas().Refresh();
  });
  connect(redrawButton_, &QPushButton::clicked, this, [this] {
    view::Clean(d_, Canvas(), view_);
    SyncThumbs();
    Canvas().Refresh();
  });
  connect(labelsButton_, &QPushButton::clicked, this, [this] {
    view::Legende1(d_, Canvas(), view_);
    Canvas().Refresh();
  });
  // Unlike the Quit item of the File menu, this button only brings up the start window; it neither
  // asks mayEnd nor ends the program.
  connect(quitButton_, &QPushButton::clicked, this, [this] {
    if (showStartWindow) showStartWindow();
  });
}

QPushButton* DrawingWindow::Button(const char* name) const {
  return findChild<QPushButton*>(QString::fromLatin1(name));
}

// Looks among the actions first and then among the menus, whose menuAction stands for them. An
// unknown name gives null, which callers have to test, as SetCaptions does.
QAction* DrawingWindow::Action(const char* name) const {
  for (QAction* a : findChildren<QAction*>())
    if (a->objectName() == QLatin1String(name)) return a;
  for (QMenu* m : findChildren<QMenu*>())
    if (m->objectName() == QLatin1String(name)) return m->menuAction();
  return nullptr;
}

QMenu* DrawingWindow::Menu(const char* name) const {
  return findChild<QMenu*>(QString::fromLatin1(name));
}

// The change handlers of the bars call this themselves, so without the blockers setValue could run
// them again from within. The signals are released when the function returns.
void DrawingWindow::SyncThumbs() {
  // Moving a thumb back does not run that bar's change handling.
  const QSignalBlocker bh(azimuthBar_), bv(elevationBar_);
  azimuthBar_->setValue(view_.HScroll1);
  elevationBar_->setValue(view_.VScroll1);
}

// For 9000 x 7500 the picture is 7000 x 6500 at 300, 300. The horizontal bar starts at 300 + (7000
// - 3000) / 2 = 2300 with its picture at 5300; the vertical bar starts at 2050 with its picture
// above it at 750.
bool DrawingWindow::ApplyLayout(double windowWidth, double windowHeight) {
  const double picW = windowWidth - 2000, picH = windowHeight - 1000;
  // The title changes even when the size is then refused and false returned.
  SetResizeTitle();
  if (!(Px(picW) >= 1 && Px(picH) >= 1)) return false;  // no room for a drawing area: keep it as is

  // Taken before ResizePixels, to tell at the end whether the pixel size really changed.
  const QSize before(Canvas().PixelWidth(), Canvas().PixelHeight());
  picture_->setGeometry(Px(300), Px(300), Px(picW), Px(picH));
  // The image takes its new size now, also while the window is hidden, so the scale fits it.
  Canvas().ResizePixels(Px(picW), Px(picH));

  // The bar thickness comes from the style in pixels already, so it must not go through Px.
  const int barExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, azimuthBar_);
  const double hLeft = 300 + (picW - 3000) / 2;
  azimuthBar_->setGeometry(Px(hLeft), Px(30), Px(3000), barExtent);
  turnPicture_->setGeometry(Px(hLeft + 3000), Px(30), Px(1200), barExtent);
  const double vTop = 300 + (picH - 3000) / 2;
  elevationBar_->setGeometry(Px(30), Px(vTop), barExtent, Px(3000));
  tiltPicture_->setGeometry(Px(30), Px(vTop - 1300), barExtent, Px(1300));

  // Has to come after ResizePixels, as the scale is worked out from the canvas in its new size.
  view::ApplyResizeScale(Canvas());

  // The buttons start 100 units right of the picture and stop 200 short of the window's edge.
  // Since the picture is 2000 narrower than the window, they keep a width of about 1400: at 9000,
  // x is 7400 and w is 9000 - 7400 - 200.
  const double x = std::round(300 + picW + 100);
  const double w = std::round(windowWidth - x - 200);
  const double tops[] = {1000, 1500, 2000, 2500};
  QPushButton* buttons[] = {developButton_, redrawButton_, labelsButton_, quitButton_};
  for (int i = 0; i < 4; ++i) buttons[i]->setGeometry(Px(x), Px(tops[i]), std::max(1, Px(w)), Px(350));

  // Once the window has been shown, a new size shows the whole sail again.
  if (activated_ && QSize(Canvas().PixelWidth(), Canvas().PixelHeight()) != before) {
    // A layout that leaves the pixel size as it was does not get here, so it keeps the user's zoom
    // and pan. Before the first activation the drawing is left to OnActivate.
    view::FitToArea(d_, Canvas(), view_);
    Canvas().Refresh();
  }
  return true;
}

void DrawingWindow::Zoom(double factor) {
  view::ZoomAtSailMiddle(d_, Canvas(), view_, factor);
  Canvas().Refresh();
}

void DrawingWindow::Fit() {
  view::FitToArea(d_, Canvas(), view_);
  Canvas().Refresh();
}

bool DrawingWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == clientArea_ && event->type() == QEvent::Resize) {
    const QSize s = static_cast<QResizeEvent*>(event)->size();
    // Turns client pixels back into the outer size the rule expects, by adding the same frame
    // allowances the constructor took off.
    ApplyLayout(s.width() * kTwips + kFrameWidth, s.height() * kTwips + kFrameHeight);
  }
  // The event is passed on, so the client area still handles its own resize.
  return QMainWindow::eventFilter(watched, event);
}

// This wording does not depend on d_.Language and stays until SetCaptions next sets the title.
void DrawingWindow::SetResizeTitle() {
  setWindowTitle(QString::fromUtf8(kProgramTitle) + QStringLiteral("  Shaping the sail : ") +
                 QString::fromStdString(d_.SailName));
}

// Runs on each activation that is not nested in another, which is how commands assigned since the
// last one become available in the menus.
void DrawingWindow::SetCaptions() {
  // Items whose command is not there yet are shown but cannot be chosen.
  auto enable = [this](const char* name, bool on) {
    if (QAction* a = Action(name)) a->setEnabled(on);
  };
  enable("fOpen", bool(commands.open));
  enable("fPrint_Data", bool(commands.printData));
  enable("fPrint_Drawing", bool(commands.printDrawing));
  enable("fPrint_Panels", bool(commands.printPanels));
  enable("fprint_setup", bool(commands.printerSetup));
  for (const char* n : {"fSave_Data", "fSave_panelDXF", "fSave_XY", "fSave_Carlson"})
    enable(n, bool(commands.saveData));
  enable("fSave_VRML", bool(commands.saveVRML));
  enable("fSave_glTF", bool(commands.saveGltf));
  enable("m_Mold", bool(commands.mould));
  enable("m_Patch", bool(commands.patches));
  enable("m_ClothPlan", bool(commands.clothPlan));
  enable("v3D", bool(commands.view3d));

  const int language = d_.Language;
  // The items have been enabled or disabled by now, so that part happens whatever the language
  // value is.
  if (language != 0 && language != 1) return;  // any other value keeps the captions shown
  const bool english = language == 1;
  ShowCaptions(captions_, english);
  setWindowTitle(
      QString::fromUtf8(kProgramTitle) +
      (english ? QStringLiteral(" - Drawing of the sail : ") : QStringLiteral(" - Dessin de la voile : ")) +
      QString::fromStdString(d_.SailName));
}

void DrawingWindow::OnActivate() {
  // Drawing or captions may cause another activation before this one is done; the nested call is
  // dropped.
  if (inHandler_) return;
  inHandler_ = true;
  SetCaptions();
  view::OnActivate(d_, Canvas(), view_);
  Canvas().Refresh();
  // Set only after the first full drawing; from here on ApplyLayout refits the sail when the
  // picture changes size.
  activated_ = true;
  inHandler_ = false;
}

void DrawingWindow::ShowWindow() {
  WindowActivation::ShowWindow(this);
  // Already the window the user works in (shown again after a computation): it refits and
  // redraws as on an activation. During a change to it, the change runs the activation.
  if (activation_.Current() == this && !activation_.Changing()) OnActivate();
}

void DrawingWindow::FollowLayout(std::optional<view::LayoutNote> note) {
  if (note) {
    view::DrawSailNotLaidOut(d_, Canvas(), view_, *note);
  } else {
    // The same view call as in OnActivate, but without SetCaptions and without setting activated_,
    // since the window has not been activated.
    view::OnActivate(d_, Canvas(), view_);
  }
  Canvas().Refresh();
}

// The command must finish its work before it returns, because the pointer goes back to the default
// straight afterwards. An empty command just switches the pointer there and back.
void DrawingWindow::Busy(const std::function<void()>& command) {
  notifier_.SetPointer(WindowId::DrawingWindow, Pointer::Busy);
  Run(command);
  notifier_.SetPointer(WindowId::DrawingWindow, Pointer::Default);
}

void DrawingWindow::Quit() {
  // A missing mayEnd counts as consent; one that returns false leaves the program running with
  // nothing changed here.
  if (commands.mayEnd && !commands.mayEnd()) return;
  if (endProgram) endProgram();
}

void DrawingWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps Qt from closing the window by itself, so it stays open when mayEnd
  // refuses, and ending is left to endProgram.
  event->ignore();
  Quit();
}

}  // namespace korvane
