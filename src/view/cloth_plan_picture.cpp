// The cloth plan on a Canvas: the roll folded into bands of whole metres, its edges and metre marks,
// the panels' outlines clipped to the bands they cross, their numbers and directions.
#include "view/cloth_plan_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/cloth_plan_lines.h"
#include "model/vb_numerics.h"

namespace korvane::view {

namespace {

// The number of foldings FoldRoll tries at most. It does not bound the result: the least scale or
// a zoomed band length can give more bands than this.
constexpr int kMostBands = 200;
constexpr double kMetre = 1000;

// Room in lines of text: for each line of the legend above the bands and after the last, and
// under each band (its metre marks).
constexpr double kLegendLine = 1.3;
// Added once below the legend. With one line of legend the bands start at 1.3 + 0.6 = 1.9 text
// heights, with two at 3.2.
constexpr double kLegendGap = 0.6;
constexpr double kBandLines = 2.2;
constexpr double kTickLines = 0.35;

bool Finite(PlanePoint p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// Drops a segment that has a NaN or infinite end, so callers may pass folded points unchecked.
// Arrow and Text have no such test; their callers must make it.
void Segment(Canvas& canvas, PlanePoint a, PlanePoint b, Colour c) {
  if (Finite(a) && Finite(b)) canvas.Line(a.x, a.y, b.x, b.y, c);
}

// The outline's centroid, or the middle of its extent when it has no area.
PlanePoint LabelPoint(const std::vector<PlanePoint>& outline) {
  // Twice the signed area and the moments, summed edge by edge with the last point joined to the
  // first. The sign follows the outline's direction and cancels in the division below, so either
  // direction gives the same point.
  double twice = 0, cx = 0, cy = 0;
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const PlanePoint a = outline[i], b = outline[(i + 1) % outline.size()];
    const double cross = a.x * b.y - b.x * a.y;
    twice += cross;
    cx += (a.x + b.x) * cross;
    cy += (a.y + b.y) * cross;
    // std::min and std::max return their first argument when the other is NaN, so a NaN coordinate
    // leaves the extent as it was and the middle can still serve when the sums are NaN.
    minX = std::min(minX, a.x);
    maxX = std::max(maxX, a.x);
    minY = std::min(minY, a.y);
    maxY = std::max(maxY, a.y);
  }
  const PlanePoint middle{(minX + maxX) / 2, (minY + maxY) / 2};
  // The limit is relative to the extent, so it works for outlines of any size. The negated test
  // also sends a NaN area, and an outline without extent (0 > 0), to the middle.
  if (!(std::fabs(twice) > 1e-9 * (maxX - minX) * (maxY - minY)) || !std::isfinite(twice)) return middle;
  // The centroid is the moment over six times the area, and `twice` already holds two of those
  // six.
  const PlanePoint c{cx / (3 * twice), cy / (3 * twice)};
  return Finite(c) ? c : middle;
}

// A horizontal arrow of length `length` centred on (x, y), its head to the right or to the left.
void Arrow(Canvas& canvas, double x, double y, double length, bool toRight, Colour c) {
  // The head is a third of the arrow at most, and no longer than a third of a line of text, so a
  // long arrow keeps a small head.
  const double half = length / 2, head = std::min(length / 3, canvas.TextHeight("0") / 3);
  const double tip = toRight ? x + half : x - half, back = toRight ? -head : head;
  canvas.Line(x - half, y, x + half, y, c);
  canvas.Line(tip, y, tip + back, y - head * 0.7, c);
  canvas.Line(tip, y, tip + back, y + head * 0.7, c);
}

// Leaves the canvas's fore colour changed; DrawClothPlan sets it once more when all is drawn.
void Text(Canvas& canvas, const std::string& text, double x, double y, Colour c) {
  canvas.SetForeColour(c);
  canvas.MoveTo(x, y);
  canvas.Print(text, false);
}

std::string Metres(double mm) {
  return FormatPattern(mm / kMetre, "0.00") + " m";
}

// The outline's segments, each clipped to the bands it crosses and drawn there.
void DrawOutline(Canvas& canvas, const RollFolding& f, double clothWidth,
                 const std::vector<PlanePoint>& outline, Colour colour) {
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const PlanePoint a = outline[i], b = outline[(i + 1) % outline.size()];
    // Skips just this segment; the rest of the outline is still drawn.
    if (!(Finite(a) && Finite(b))) continue;
    const double dx = b.x - a.x;
    // Handled apart because the clipping below divides by dx. An x right on a fold belongs to the
    // band that starts there.
    if (dx == 0) {  // across the roll: in the one band that shows its x
      const int band = BandOf(f, a.x);
      Segment(canvas, FoldedPoint(f, clothWidth, a, band), FoldedPoint(f, clothWidth, b, band), colour);
      continue;
    }
    const int first = BandOf(f, std::min(a.x, b.x)), last = BandOf(f, std::max(a.x, b.x));
    for (int band = first; band <= last; ++band) {
      // The first band has no lower limit and the last no upper one, matching BandOf, so an
      // outline that runs past either end of the roll is drawn there and not cut off.
      const double lo = band == 0 ? -std::numeric_limits<double>::infinity() : band * f.bandLength;
      const double hi =
          band == f.bands - 1 ? std::numeric_limits<double>::infinity() : (band + 1) * f.bandLength;
      // Where the segment meets the band's two sides, as fractions of its length; min and max
      // below put them in order when it runs backwards. With bands of 5000, a segment from x =
      // 4000 to 7000 gives 0 to 1/3 in band 0 and 1/3 to 1 in band 1, so the pieces meet at the
      // fold.
      const double ta = (lo - a.x) / dx, tb = (hi - a.x) / dx;
      const double t0 = std::max(0.0, std::min(ta, tb)), t1 = std::min(1.0, std::max(ta, tb));
      if (!(t1 > t0)) continue;  // only touches the band's end
      const PlanePoint p{a.x + t0 * dx, a.y + t0 * (b.y - a.y)};
      const PlanePoint q{a.x + t1 * dx, a.y + t1 * (b.y - a.y)};
      Segment(canvas, FoldedPoint(f, clothWidth, p, band), FoldedPoint(f, clothWidth, q, band), colour);
    }
  }
}

// The part of the polygon from x = lo to x = hi (Sutherland-Hodgman against the two sides).
std::vector<PlanePoint> ClipAlong(const std::vector<PlanePoint>& polygon, double lo, double hi) {
  std::vector<PlanePoint> out = polygon;
  for (int side = 0; side < 2; ++side) {
    // Each pass takes the previous result as its input. The clear makes the moved-from vector
    // surely empty before it is filled again.
    const std::vector<PlanePoint> in = std::move(out);
    out.clear();
    auto inside = [&](PlanePoint p) { return side == 0 ? p.x >= lo : p.x <= hi; };
    const double edge = side == 0 ? lo : hi;
    for (std::size_t i = 0; i < in.size(); ++i) {
      const PlanePoint a = in[i], b = in[(i + 1) % in.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      // The ends lie on different sides, so b.x - a.x is not zero. The new point gets `edge`
      // itself as its x, free of rounding, so that the parts in neighbouring bands end at the same
      // x. A rectangle from x = 4000 to 7000 clipped at lo = 5000 keeps its two right corners and
      // gains two points at 5000.
      if (ia != ib) {
        const double t = (edge - a.x) / (b.x - a.x);
        out.push_back({edge, a.y + t * (b.y - a.y)});
      }
    }
  }
  return out;
}

// The inside of the outline, in each band it crosses.
void FillOutline(Canvas& canvas, const RollFolding& f, double clothWidth,
                 const std::vector<PlanePoint>& outline, Colour colour) {
  // One point that is not finite drops the whole fill, whereas DrawOutline still draws the good
  // segments.
  if (outline.size() < 3 || !std::all_of(outline.begin(), outline.end(), Finite)) return;
  double minX = outline.front().x, maxX = minX;
  for (const PlanePoint& p : outline) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  const int first = BandOf(f, minX), last = BandOf(f, maxX);
  for (int band = first; band <= last; ++band) {
    // In the first and last band the polygon's own extent is the limit, so that side cuts nothing
    // off, not even what lies beyond the roll's ends. The other limits are the folds.
    const double lo = band == first ? minX : band * f.bandLength;
    const double hi = band == last ? maxX : (band + 1) * f.bandLength;
    const std::vector<PlanePoint> part = first == last ? outline : ClipAlong(outline, lo, hi);
    if (part.size() < 3) continue;
    std::vector<CanvasPoint> points;
    points.reserve(part.size());
    for (const PlanePoint& p : part) {
      const PlanePoint q = FoldedPoint(f, clothWidth, p, band);
      points.push_back({q.x, q.y});
    }
    canvas.FilledPolygon(points, colour);
  }
}

// A panel that does not fit takes the unfit colour even when it is turned; then only its arrow
// shows the turn. PanelFill must test in the same order, or outline and fill would disagree with
// the legend.
Colour PanelColour(const geometry::PlacedPanel& p) {
  if (!p.fits) return kUnfitPanelColour;
  return p.turned ? kTurnedPanelColour : kPlanPanelColour;
}

Colour PanelFill(const geometry::PlacedPanel& p) {
  if (!p.fits) return kUnfitPanelFill;
  return p.turned ? kTurnedPanelFill : kPlanPanelFill;
}

// `line` colours the frame, the arrow and, but for the roll's own colour, the text; `toRight`
// counts only when `arrow` is set.
struct LegendItem {
  Colour line, fill;
  bool arrow, toRight;
  std::string text;
};

std::vector<LegendItem> LegendItems(const geometry::ClothPlan& plan, int16 language) {
  const bool french = language == 0;
  // The French literals are split before an "e" because a hex escape takes in every hex digit that
  // follows; unsplit, the "e" would become part of the escape.
  std::vector<LegendItem> items = {
      {kPlanPanelColour, kPlanPanelFill, true, true,
       french ? "laize comme d\xC3\xA9velopp\xC3\xA9"
                "e"
              : "panel as developed"},
      {kTurnedPanelColour, kTurnedPanelFill, true, false,
       french ? "laize tourn\xC3\xA9"
                "e de 180\xC2\xB0"
              : "panel turned by 180\xC2\xB0"},
  };
  // This item is there only when some panel does not fit, so the number of legend lines depends on
  // the plan. LegendLines and DrawLegend both take the items from here and so agree on it.
  if (std::any_of(plan.panels.begin(), plan.panels.end(), [](const auto& p) { return !p.fits; }))
    items.push_back({kUnfitPanelColour, kUnfitPanelFill, true, true,
                     french ? "plus large que le tissu" : "wider than the cloth"});
  items.push_back(
      {kRollColour, kClothColour, false, false, french ? "tissu non utilis\xC3\xA9" : "cloth left over"});
  return items;
}

// Where each item of the legend goes from (left, top): its line and its x; the items wrap to a new
// line where the next would run past the width.
struct LegendPlace {
  int line;
  double x;
};
std::vector<LegendPlace> PlaceLegend(const std::vector<LegendItem>& items, const Canvas& canvas, double left,
                                     double width) {
  const double th = canvas.TextHeight("0"), swatch = canvas.TextWidth("0000");
  std::vector<LegendPlace> places;
  int line = 0;
  double x = left;
  for (const LegendItem& item : items) {
    const double w = swatch + th / 2 + canvas.TextWidth(item.text);
    // The first item of a line is placed even if it is wider than the width, which avoids an empty
    // line before it. With th = 10, width 300 and items 120 wide, the first two go at 0 and 135
    // from the left; the third would run from 270 to 390 and wraps.
    if (x > left && x + w > left + width) {
      ++line;
      x = left;
    }
    places.push_back({line, x});
    x += w + 1.5 * th;
  }
  return places;
}

int LegendLines(const geometry::ClothPlan& plan, int16 language, const Canvas& canvas, double left,
                double width) {
  const std::vector<LegendPlace> places = PlaceLegend(LegendItems(plan, language), canvas, left, width);
  // The line numbers only grow along the list, so the last place holds the highest.
  return places.empty() ? 0 : places.back().line + 1;
}

void DrawLegend(Canvas& canvas, const geometry::ClothPlan& plan, int16 language, double left, double width) {
  const double th = canvas.TextHeight("0"), swatch = canvas.TextWidth("0000");
  const std::vector<LegendItem> items = LegendItems(plan, language);
  const std::vector<LegendPlace> places = PlaceLegend(items, canvas, left, width);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const LegendItem& item = items[i];
    // The first line starts 0.3 text heights down, the next 1.3 further. FoldRoll reserves room
    // with the same kLegendLine, so the two must change together.
    const double x = places[i].x, y = (0.3 + kLegendLine * places[i].line) * th;
    // The fill goes first so that the frame drawn next stays whole.
    canvas.Box(x, y + 0.05 * th, x + swatch, y + 0.95 * th, item.fill, true);
    canvas.Box(x, y + 0.05 * th, x + swatch, y + 0.95 * th, item.line, false);
    if (item.arrow) Arrow(canvas, x + swatch / 2, y + th / 2, swatch * 0.6, item.toRight, item.line);
    // The item for the cloth left over is known by its kRollColour frame; its text is written in
    // the grey of the marks.
    Text(canvas, item.text, x + swatch + th / 2, y, item.line == kRollColour ? kRollMarkColour : item.line);
  }
}

// The marks every `step` metres under band `band`, and the roll's length at its end in the last.
void DrawMetreMarks(Canvas& canvas, const RollFolding& f, const geometry::ClothPlan& plan, int band) {
  const double w = plan.clothWidth, th = canvas.TextHeight("0");
  const double from = band * f.bandLength;
  const double to = band == f.bands - 1 ? plan.rollLength : (band + 1) * f.bandLength;
  const double labelWidth = canvas.TextWidth("000 m");
  int step = 1;
  // Takes the first step whose labels have 1.4 label widths of room, and 500 if none has. At 0.02
  // units per mm a metre takes 20 units; with labels 30 wide, 42 are needed, so 1 (20) and 2 (40)
  // fail and 5 (100) is taken.
  for (int s : {1, 2, 5, 10, 20, 50, 100, 200, 500}) {
    step = s;
    if (s * kMetre * f.scale >= 1.4 * labelWidth) break;
  }
  const std::string end = Metres(plan.rollLength);
  const PlanePoint endAt = FoldedPoint(f, w, {plan.rollLength, 0}, band);
  const double endHalf = canvas.TextWidth(end) / 2;
  const bool last = band == f.bands - 1;
  // Both ends of the band count, so a metre on a fold is marked twice: with bands of 5 m, the 5 m
  // mark closes band 0 and opens band 1. The small tolerance keeps a mark at the very end from
  // being lost to rounding.
  for (int m = static_cast<int>(std::ceil(from / kMetre)); m * kMetre <= to + 1e-9; ++m) {
    const PlanePoint at = FoldedPoint(f, w, {m * kMetre, 0}, band);
    // Every metre gets its tick, also where the step or the end's label leaves out its number. The
    // tick hangs from the edge at y = 0, which FoldedPoint puts at the bottom of the band.
    Segment(canvas, at, {at.x, at.y + kTickLines * th}, kRollMarkColour);
    if (m % step != 0) continue;
    const std::string label = std::to_string(m) + " m";
    const double half = canvas.TextWidth(label) / 2;
    if (last && std::fabs(at.x - endAt.x) < half + endHalf + th / 2) continue;  // the end's label is there
    Text(canvas, label, at.x - half, at.y + (kTickLines + 0.1) * th, kRollMarkColour);
  }
  if (last) Text(canvas, end, endAt.x - endHalf, endAt.y + (kTickLines + 0.1) * th, kRollColour);
}

// The two edges of band `band`, its start and its end: solid at the roll's start and end, dashed
// where the roll goes on in the band before or after.
void DrawBand(Canvas& canvas, const RollFolding& f, const geometry::ClothPlan& plan, int band) {
  const double w = plan.clothWidth;
  const double from = band * f.bandLength;
  const bool last = band == f.bands - 1;
  const double to = last ? plan.rollLength : (band + 1) * f.bandLength;
  auto at = [&](double x, double y) { return FoldedPoint(f, w, {x, y}, band); };
  // The upper left and lower right corners in the picture: y runs up across the cloth but down on
  // the canvas.
  const PlanePoint a = at(from, w), b = at(to, 0);
  // The cloth is filled before the edges, which would otherwise be half covered.
  if (Finite(a) && Finite(b)) canvas.Box(a.x, a.y, b.x, b.y, kClothColour, true);
  Segment(canvas, at(from, 0), at(to, 0), kRollColour);
  Segment(canvas, at(from, w), at(to, w), kRollColour);
  canvas.SetLineStyle(band == 0 ? LineStyle::Solid : LineStyle::Dash);
  Segment(canvas, at(from, 0), at(from, w), band == 0 ? kRollColour : kRollMarkColour);
  canvas.SetLineStyle(last ? LineStyle::Solid : LineStyle::Dash);
  Segment(canvas, at(to, 0), at(to, w), last ? kRollColour : kRollMarkColour);
  // The ticks and outlines drawn after this set no style of their own and rely on finding it
  // solid.
  canvas.SetLineStyle(LineStyle::Solid);
}

}  // namespace

std::vector<std::vector<PlanePoint>> OutlinesOnRoll(const SailDesign& d, const geometry::ClothPlan& plan) {
  std::vector<std::vector<PlanePoint>> outlines;
  outlines.reserve(plan.panels.size());
  // Adds one entry per panel, an empty one too, because DrawClothPlan pairs outlines and panels by
  // index.
  for (const geometry::PlacedPanel& placed : plan.panels)
    outlines.push_back(geometry::PanelLinesOnRoll(d, placed).cut);
  return outlines;
}

RollFolding FoldRoll(double rollLength, double clothWidth, double areaWidth, double areaHeight,
                     double textHeight, double textWidth, int legendLines, double zoomedBand) {
  // Holds no bands until a folding fits; returned as it is, it tells DrawClothPlan that there is
  // no room for the roll.
  RollFolding best;
  // A label centred on a band's start or end reaches half its width past it; the margin holds that
  // half and a text height more.
  const double margin = textWidth / 2 + textHeight;
  const double usableWidth = areaWidth - 2 * margin;
  const double top = (kLegendLine * std::max(legendLines, 0) + kLegendGap) * textHeight;
  const double bandRoom = kBandLines * textHeight;
  // Written as a negated "all hold" so that NaN sizes are turned away along with zero and negative
  // ones.
  if (!(rollLength > 0 && clothWidth > 0 && usableWidth > 0 && std::isfinite(rollLength) &&
        std::isfinite(clothWidth)))
    return best;
  // The whole roll in the area: of the foldings into n bands of whole metres, the largest scale.
  int tried = 0;
  for (int n = 1; n <= kMostBands; ++n) {
    // Rounds up to whole metres, which can give fewer bands than n. A roll of 23.4 m gives 4 m
    // bands for n = 6 and again for n = 7, six bands both times; the repeated count is the same
    // folding and is skipped. The 1e-9 keeps a roll that divides exactly from getting an extra
    // band through rounding.
    const double bandLength = std::max(kMetre, std::ceil(rollLength / n / kMetre) * kMetre);
    const int bands = std::max(1, static_cast<int>(std::ceil(rollLength / bandLength - 1e-9)));
    if (bands == tried) continue;
    tried = bands;
    // The smaller of what the width allows along the roll and what the height, less legend and
    // marks, allows across it. For 23.4 m of cloth 1500 wide, with 800 usable, 600 high, top and
    // bandRoom 30 each: one band gives 0.033, two 0.067, three 0.1, four only 0.075, so three
    // bands of 8 m win. Too little height makes this negative, which cannot beat the starting 0.
    const double scale =
        std::min(usableWidth / bandLength, (areaHeight - top - bands * bandRoom) / (bands * clothWidth));
    // Near ties stay with the folding found first, the one with fewer bands.
    if (scale > best.scale * (1 + 1e-9)) {
      best.bands = bands;
      best.bandLength = bandLength;
      best.scale = scale;
    }
    if (bandLength == kMetre) break;
  }
  // Never smaller than the numbers need: the bands as long as the width takes at that scale.
  const double least = std::min(kLeastBandLines * textHeight / clothWidth, usableWidth / kMetre);
  // Also taken when no folding fitted and the scale is still 0. The bands get the most whole
  // metres the width holds: 800 wide at 0.028 makes 28.57, so 28 m.
  if (!(best.scale >= least)) {
    best.scale = least;
    best.bandLength = std::max(kMetre, std::floor(usableWidth / least / kMetre + 1e-9) * kMetre);
    best.bands = std::max(1, static_cast<int>(std::ceil(rollLength / best.bandLength - 1e-9)));
  }
  // Enlarged: bands of the length asked across the whole width.
  const double zoomed = std::round(zoomedBand / kMetre) * kMetre;
  // A request of 0, the default, rounds to less than a metre and leaves the folding alone, as does
  // one not shorter than the bands found. From 8 m bands at 0.1, asking for 5 m with 800 usable
  // gives 0.16 and, for 23.4 m, five bands; the height is not looked at again.
  if (zoomed >= kMetre && zoomed < best.bandLength && best.scale > 0) {
    best.bandLength = zoomed;
    best.scale = std::max(best.scale, usableWidth / zoomed);
    best.bands = std::max(1, static_cast<int>(std::ceil(rollLength / zoomed - 1e-9)));
  }
  // So many bands are treated like no room at all: the result has zero bands.
  if (!(best.scale > 0) || best.bands > 100000) return {};
  best.left = margin;
  best.top = top;
  best.pitch = clothWidth * best.scale + bandRoom;
  return best;
}

// Divides by 1.5 in whole metres: 24 m goes to 16, then 11. One metre stays one metre, so repeated
// steps stop there.
double ShorterBand(double bandLength) {
  const double metres = std::round(bandLength / kMetre);
  return std::max(1.0, std::min(metres - 1, std::round(metres / 1.5))) * kMetre;
}

// Goes up by half, at least a metre: 1, 2, 3 m. Rounding means it does not exactly undo
// ShorterBand: 16 m shortens to 11, which lengthens to 17. The 0 returned at `longest` or beyond
// is what FoldRoll takes as no zoom.
double LongerBand(double bandLength, double longest) {
  const double metres = std::round(bandLength / kMetre);
  const double longer = std::max(metres + 1, std::round(metres * 1.5)) * kMetre;
  return longer >= longest ? 0 : longer;
}

double FoldedHeight(const RollFolding& f) {
  return f.top + f.bands * f.pitch;
}

int BandOf(const RollFolding& f, double x) {
  if (f.bands <= 1 || !(f.bandLength > 0)) return 0;
  const double band = std::floor(x / f.bandLength);
  // Catches NaN as well as places before the roll's start.
  if (!(band >= 0)) return 0;
  // Limited before the conversion, so a huge or infinite x cannot overflow the int. With three
  // bands of 8000, x = 8000 is in band 1 and x = 30000 in band 2.
  return static_cast<int>(std::min<double>(band, f.bands - 1));
}

// Does not check that p lies in `band`; a point outside it lands beyond the band's sides, so
// callers clip or choose the band with BandOf first.
PlanePoint FoldedPoint(const RollFolding& f, double clothWidth, PlanePoint p, int band) {
  return {f.left + (p.x - band * f.bandLength) * f.scale,
          f.top + band * f.pitch + (clothWidth - p.y) * f.scale};
}

namespace {

struct PlanText {
  double height, width;
  int legendLines;
};

PlanText MeasurePlanText(const geometry::ClothPlan& plan, int16 language, Canvas& canvas, double areaWidth) {
  // Must come before the measuring, since text sizes are in the canvas's current scale. The canvas
  // keeps this scale afterwards.
  canvas.SetScale(0, 0, canvas.Width(), canvas.Height());
  const double th = canvas.TextHeight("0");
  // Measured for at least 100 m, so that the margins are the same for all shorter rolls.
  const double tw = canvas.TextWidth(Metres(std::max(plan.rollLength, 100 * kMetre)));
  // The same sum as the margin in FoldRoll, which becomes f.left, the edge DrawLegend wraps from.
  // If they differed, the lines counted here might not be the lines drawn.
  const double margin = tw / 2 + th;
  return {th, tw, LegendLines(plan, language, canvas, margin, areaWidth - 2 * margin)};
}

}  // namespace

RollFolding PlanFolding(const geometry::ClothPlan& plan, int16 language, Canvas& canvas, double areaWidth,
                        double areaHeight, double bandLength) {
  const PlanText t = MeasurePlanText(plan, language, canvas, areaWidth);
  return FoldRoll(plan.rollLength, plan.clothWidth, areaWidth, areaHeight, t.height, t.width, t.legendLines,
                  bandLength);
}

std::string NoPanelsText(int16 language) {
  return language == 0 ? "Aucune laize n'est d\xC3\xA9velopp\xC3\xA9"
                         "e : pas de plan de coupe."
                       : "No panels are developed: there is no cloth plan.";
}

void DrawClothPlan(const geometry::ClothPlan& plan, const std::vector<std::vector<PlanePoint>>& outlines,
                   int16 language, Canvas& canvas, int picked) {
  const RollFolding f = PlanFolding(plan, language, canvas, canvas.Width(), canvas.Height());
  DrawClothPlan(plan, outlines, f, language, canvas, picked);
}

void DrawClothPlan(const geometry::ClothPlan& plan, const std::vector<std::vector<PlanePoint>>& outlines,
                   const RollFolding& f, int16 language, Canvas& canvas, int picked) {
  canvas.Clear();
  canvas.SetScale(0, 0, canvas.Width(), canvas.Height());
  canvas.SetLineStyle(LineStyle::Solid);
  canvas.SetLineWidth(1);
  const double th = canvas.TextHeight("0");
  // Tested before the folding, so the message appears even when f has no bands.
  if (plan.panels.empty()) {
    const std::string text = NoPanelsText(language);
    Text(canvas, text, std::max(0.0, (canvas.Width() - canvas.TextWidth(text)) / 2),
         (canvas.Height() - th) / 2, kRollColour);
    canvas.Refresh();
    return;
  }
  if (f.bands == 0) {  // no room for the roll
    canvas.Refresh();
    return;
  }
  DrawLegend(canvas, plan, language, f.left, canvas.Width() - 2 * f.left);
  for (int band = 0; band < f.bands; ++band) {
    DrawBand(canvas, f, plan, band);
    DrawMetreMarks(canvas, f, plan, band);
  }
  const double arrow = canvas.TextWidth("00");
  // All fills come before the first outline, so that no panel's fill covers a neighbour's outline,
  // number or arrow. The second bound leaves out panels for which no outline was passed.
  for (std::size_t i = 0; i < plan.panels.size() && i < outlines.size(); ++i)
    FillOutline(canvas, f, plan.clothWidth, outlines[i], PanelFill(plan.panels[i]));
  for (std::size_t i = 0; i < plan.panels.size() && i < outlines.size(); ++i) {
    const geometry::PlacedPanel& placed = plan.panels[i];
    const std::vector<PlanePoint>& outline = outlines[i];
    if (outline.empty()) continue;
    const Colour colour = PanelColour(placed);
    // An index is never negative, so the default of -1 picks none.
    canvas.SetLineWidth(static_cast<int>(i) == picked ? kPickedLineWidth : kPanelLineWidth);
    DrawOutline(canvas, f, plan.clothWidth, outline, colour);
    canvas.SetLineWidth(1);
    const PlanePoint middle = LabelPoint(outline);
    // A panel that crosses a fold is numbered once, in the band that shows its label point.
    const PlanePoint at = FoldedPoint(f, plan.clothWidth, middle, BandOf(f, middle.x));
    if (!Finite(at)) continue;
    const std::string number = std::to_string(placed.panel + 1);
    // The number reaches from 0.75 text heights above the point to 0.25 below; the arrow lies at
    // 0.55, its head at most 0.23 to either side, so the two do not touch.
    Text(canvas, number, at.x - canvas.TextWidth(number) / 2, at.y - 0.75 * th, colour);
    Arrow(canvas, at.x, at.y + 0.55 * th, arrow, !placed.turned, colour);
  }
  canvas.SetForeColour(kRollColour);
  canvas.Refresh();
}

}  // namespace korvane::view
