// The cloth-plan window: layout, captions in both languages, the plan shown and saved.
#include "windows/cloth_plan_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "view/cloth_plan_picture.h"

namespace korvane {

namespace {

// The window as first shown, in pixels, kept within the screen.
constexpr int kWidth = 1180, kHeight = 660;
constexpr int kColumnWidth = 430, kNarrowestColumn = 300;
// The tallest picture drawn, in pixels (a roll that needs more is cut short there).
constexpr int kTallest = 20000;

}  // namespace

ClothPlanWindow::ClothPlanWindow(SailDesign& d, Notifier& notifier, WindowActivation& activation,
                                 QWidget* parent)
    : QWidget(parent), d_(d), notifier_(notifier), activation_(activation), ownDialogs_(this) {
  setObjectName(QStringLiteral("ClothPlan"));
  setAttribute(Qt::WA_QuitOnClose, false);  // closing the window only hides it
  fileDialogs = &ownDialogs_;
  BuildLayout();
  activation_.Register(this, this);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void ClothPlanWindow::BuildLayout() {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(10, 10, 10, 10);
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QStringLiteral("ClothPlanSplitter"));
  splitter_->setChildrenCollapsible(false);
  outer->addWidget(splitter_);

  // The picture is as wide as the scroll area and as high as the folded roll needs: a long roll on a
  // narrow cloth runs on below and is scrolled to.
  auto* left = new QWidget(splitter_);
  left->setObjectName(QStringLiteral("ClothPlanRoll"));
  auto* leftColumn = new QVBoxLayout(left);
  leftColumn->setContentsMargins(0, 0, 0, 0);
  leftColumn->setSpacing(4);
  auto* zoomRow = new QHBoxLayout;
  auto zoomButton = [this, zoomRow](const char* name, const char* english, const char* french) {
    auto* b = new QPushButton(QString::fromUtf8(english), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    captions_.push_back({b, english, french});
    zoomRow->addWidget(b);
    return b;
  };
  zoomOut_ = zoomButton("ZoomOut", "Zoom \xE2\x88\x92", "Zoom \xE2\x88\x92");
  zoomIn_ = zoomButton("ZoomIn", "Zoom +", "Zoom +");
  zoomFit_ = zoomButton("ZoomFit", "Whole roll", "Rouleau entier");
  zoomRow->addStretch(1);
  connect(zoomIn_, &QPushButton::clicked, this, [this] { Zoom(true); });
  connect(zoomOut_, &QPushButton::clicked, this, [this] { Zoom(false); });
  connect(zoomFit_, &QPushButton::clicked, this, [this] {
    bandLength_ = 0;
    Redraw();
  });
  leftColumn->addLayout(zoomRow);

  scroll_ = new QScrollArea(left);
  scroll_->setObjectName(QStringLiteral("ClothPlanScroll"));
  scroll_->setWidgetResizable(false);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // the width does not change with the roll
  scroll_->setMinimumSize(320, 200);
  picture_ = new CanvasWidget;
  picture_->setObjectName(QStringLiteral("ClothPlanPicture"));
  scroll_->setWidget(picture_);
  scroll_->viewport()->installEventFilter(this);
  leftColumn->addWidget(scroll_, 1);
  splitter_->addWidget(left);

  auto* column = new QVBoxLayout;
  column->setSpacing(8);
  auto* figures = new QGridLayout;
  figures->setHorizontalSpacing(12);
  figures->setVerticalSpacing(3);
  for (int i = 0; i < kFigures; ++i) {
    figureLabels_[i] = new QLabel(this);
    figureLabels_[i]->setObjectName(QStringLiteral("FigureLabel%1").arg(i));
    figureValues_[i] = new QLabel(this);
    figureValues_[i]->setObjectName(QStringLiteral("FigureValue%1").arg(i));
    figureValues_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figureValues_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures->addWidget(figureLabels_[i], i, 0);
    figures->addWidget(figureValues_[i], i, 1);
  }
  figures->setColumnStretch(0, 1);
  column->addLayout(figures);

  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("PanelTable"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->setFocusPolicy(Qt::ClickFocus);
  // A panel picked in the table stands out in the picture.
  connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
    const QList<QTableWidgetItem*> items = table_->selectedItems();
    const int row = items.isEmpty() ? -1 : items.front()->row();
    if (row == picked_) return;
    picked_ = row;
    Redraw();
  });
  column->addWidget(table_, 1);

  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("SaveHeading"));
  captions_.push_back({heading_, "Save the plan for the cutting table:",
                       "Sauvegarder le plan pour la d\xC3\xA9"
                       "coupe :"});
  column->addWidget(heading_);
  auto* buttons = new QHBoxLayout;
  const struct {
    output::ClothPlanFile kind;
    const char* name;
    const char* english;
    const char* french;
  } kButtons[] = {
      {output::ClothPlanFile::Dxf, "SaveDxf", "&DXF\xE2\x80\xA6", "&DXF\xE2\x80\xA6"},
      {output::ClothPlanFile::Svg, "SaveSvg", "&SVG\xE2\x80\xA6", "&SVG\xE2\x80\xA6"},
      {output::ClothPlanFile::Pdf, "SavePdf", "&PDF sheet\xE2\x80\xA6", "Feuille &PDF\xE2\x80\xA6"},
  };
  for (const auto& b : kButtons) {
    auto* button = new QPushButton(QString::fromUtf8(b.english), this);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setAutoDefault(false);
    captions_.push_back({button, b.english, b.french});
    const output::ClothPlanFile kind = b.kind;
    connect(button, &QPushButton::clicked, this, [this, kind] { Save(kind); });
    saveButtons_[static_cast<int>(kind)] = button;
    buttons->addWidget(button);
  }
  column->addLayout(buttons);

  auto* columnWidget = new QWidget(splitter_);
  columnWidget->setObjectName(QStringLiteral("ClothPlanColumn"));
  columnWidget->setLayout(column);
  column->setContentsMargins(8, 0, 0, 0);
  columnWidget->setMinimumWidth(kNarrowestColumn);
  splitter_->addWidget(columnWidget);
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
}

void ClothPlanWindow::ShowWindow() {
  if (!placed_) {
    placed_ = true;
    QSize size(kWidth, kHeight);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) size = size.boundedTo(screen->availableGeometry().size() * 0.92);
    resize(size);
    // On a small screen the table gives up room first: the roll is what the window is for.
    const int column = std::clamp(size.width() * 2 / 5, kNarrowestColumn, kColumnWidth);
    splitter_->setSizes({size.width() - column, column});
    if (screen) {
      const QRect s = screen->availableGeometry();
      move(s.left() + (s.width() - frameGeometry().width()) / 2,
           s.top() + (s.height() - frameGeometry().height()) / 2);
    }
  }
  if (stale_) Recompute();
  ShowTexts();
  WindowActivation::ShowWindow(this);
  // Shown while it is already the window the user works in: it shows the plan again as on an
  // activation.
  if (activation_.Current() == this && !activation_.Changing()) OnActivate();
}

void ClothPlanWindow::LayoutChanged() {
  stale_ = true;
  if (!isVisible()) return;
  Recompute();
  ShowTexts();
  Redraw();
}

void ClothPlanWindow::OnActivate() {
  if (stale_) Recompute();
  ShowTexts();
  Redraw();
}

void ClothPlanWindow::Recompute() {
  form_ = forms::PlanCurrentLayout(d_);
  picked_ = -1;
  bandLength_ = 0;  // a new roll is first shown whole
  folding_ = {};
  stale_ = false;
}

void ClothPlanWindow::ShowTexts() {
  const int16 language = d_.Language;
  ShowCaptions(captions_, language != 0);
  setWindowTitle(QString::fromStdString(forms::ClothPlanTitle(d_)));

  const std::vector<forms::PlanFigure> figures = forms::ClothPlanFigures(form_.plan, language);
  for (int i = 0; i < kFigures; ++i) {
    const bool shown = i < static_cast<int>(figures.size());
    figureLabels_[i]->setText(shown ? QString::fromStdString(figures[i].label) : QString());
    figureValues_[i]->setText(shown ? QString::fromStdString(figures[i].value) : QString());
    figureLabels_[i]->setVisible(shown);
    figureValues_[i]->setVisible(shown);
  }

  const std::vector<std::string> heading = forms::PanelTableHeading(language);
  const std::vector<std::vector<std::string>> rows = forms::PanelTableRows(form_.plan);
  // The rows are filled again with the same pick, if the plan still has that panel.
  const QSignalBlocker quiet(table_);
  const int keep = picked_ < static_cast<int>(rows.size()) ? picked_ : -1;
  table_->clear();
  table_->setColumnCount(static_cast<int>(heading.size()));
  QStringList labels;
  for (const std::string& h : heading) labels << QString::fromStdString(h);
  table_->setHorizontalHeaderLabels(labels);
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
      item->setTextAlignment((c == 0 || c == 5 ? Qt::AlignCenter : Qt::AlignRight) | Qt::AlignVCenter);
      table_->setItem(r, c, item);
    }
  }
  picked_ = keep;
  if (keep >= 0) table_->selectRow(keep);
  table_->setVisible(!form_.Empty());
  for (QPushButton* b : saveButtons_) b->setEnabled(!form_.Empty());
  saveButtons_[static_cast<int>(output::ClothPlanFile::Pdf)]->setEnabled(!form_.Empty() && bool(writers.pdf));
}

void ClothPlanWindow::Redraw() {
  // The captions and the table change the room left for the picture: its size must be final
  // before the roll is fitted to it.
  if (layout()) layout()->activate();
  const QSize area = scroll_->viewport()->size();
  if (area.width() < 1 || area.height() < 1) return;
  constexpr double kTwips = CanvasQt::kTwipsPerPixel;
  const double width = area.width() * kTwips, areaHeight = area.height() * kTwips;
  // Where along the roll the top of the view is, to come back to it in the new folding.
  const double clothWidth = form_.plan.clothWidth;
  double anchor = 0;
  if (folding_.bands > 0 && folding_.pitch > 0) {
    const double band =
        std::floor((scroll_->verticalScrollBar()->value() * kTwips - folding_.top) / folding_.pitch);
    anchor = std::clamp(band, 0.0, folding_.bands - 1.0) * folding_.bandLength;
  }
  whole_ = view::PlanFolding(form_.plan, d_.Language, Canvas(), width, areaHeight);
  folding_ = view::PlanFolding(form_.plan, d_.Language, Canvas(), width, areaHeight, bandLength_);
  const view::RollFolding& f = folding_;
  int height = area.height();
  if (!form_.Empty() && f.bands > 0)
    height =
        std::clamp(static_cast<int>(std::ceil(view::FoldedHeight(f) / kTwips)) + 4, area.height(), kTallest);
  picture_->resize(area.width(), height);
  Canvas().ResizePixels(area.width(), height);
  view::DrawClothPlan(form_.plan, form_.outlines, f, d_.Language, Canvas(), picked_);
  if (f.bands > 0 && anchor > 0) {
    const PlanePoint at = view::FoldedPoint(f, clothWidth, {anchor, clothWidth}, view::BandOf(f, anchor));
    scroll_->verticalScrollBar()->setValue(static_cast<int>((at.y - f.top) / kTwips));
  }
  const bool shown = !form_.Empty() && f.bands > 0;
  zoomIn_->setEnabled(shown && f.bandLength > 1000);
  zoomOut_->setEnabled(shown && f.bandLength < whole_.bandLength);
  zoomFit_->setEnabled(shown && f.bandLength < whole_.bandLength);
}

void ClothPlanWindow::Zoom(bool in) {
  if (form_.Empty() || folding_.bands == 0) return;
  bandLength_ =
      in ? view::ShorterBand(folding_.bandLength) : view::LongerBand(folding_.bandLength, whole_.bandLength);
  Redraw();
}

void ClothPlanWindow::Save(output::ClothPlanFile kind) {
  if (form_.Empty() || !fileDialogs) return;
  forms::SaveClothPlan(d_, form_.plan, *fileDialogs, notifier_, naming ? *naming : output::FileNaming{}, kind,
                       writers);
}

bool ClothPlanWindow::eventFilter(QObject* watched, QEvent* event) {
  // The roll is fitted again to the new room once the scroll area has taken its new size.
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize && !inRedraw_) {
    const BusyScope scope(inRedraw_);
    Redraw();
  }
  // Ctrl and the wheel zoom, as the zoom buttons do; the wheel alone scrolls.
  if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      const int steps = wheel->angleDelta().y();
      if (steps != 0) Zoom(steps > 0);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korvane
