#include "render/ComponentDrawing.h"

#include <algorithm>
#include <cmath>

#include "board/Kinds.h"
#include "render/Colours.h"
#include "render/HoleGeometry.h"
#include "render/QtText.h"
#include "render/ShownText.h"

namespace morvik {
namespace {

constexpr int kLeadWidth = 2;
constexpr int kBodyWidth = 13;

// Rounds half to even, whatever rounding mode the caller left in force.
Coord roundHalfEven(double v) {
  const double lower = std::floor(v);
  const double diff = v - lower;
  if (diff > 0.5) return static_cast<Coord>(lower) + 1;
  if (diff < 0.5) return static_cast<Coord>(lower);
  const Coord l = static_cast<Coord>(lower);
  return l % 2 == 0 ? l : l + 1;
}

PixelPoint alongLead(const PixelPoint& a, const PixelPoint& b, double divisor) {
  const double x = static_cast<double>(a.x) + static_cast<double>(b.x - a.x) / divisor;
  const double y = static_cast<double>(a.y) + static_cast<double>(b.y - a.y) / divisor;
  return {roundHalfEven(x), roundHalfEven(y)};
}

void legs(DrawingSurface& canvas) {
  canvas.setPen(colours::black, 1);
  canvas.setBrushSolid(colours::yellow);
}

void drawTwoPoint(const LeadLook& kind, const Talkatresz& c, DrawingSurface& canvas) {
  legs(canvas);
  canvas.ellipse(holeDiscBox(c.pont[0]));
  canvas.ellipse(holeDiscBox(c.pont[1]));

  const PixelPoint a = holeCentre(c.pont[0]);
  const PixelPoint b = holeCentre(c.pont[1]);
  canvas.setPen(kind.lead, kLeadWidth);
  canvas.line(a.x, a.y, b.x, b.y);

  if (!kind.hasBody) return;
  const PixelPoint p = alongLead(a, b, kind.d1);
  const PixelPoint q = alongLead(a, b, kind.d2);
  canvas.setPen(kind.body, kBodyWidth);
  canvas.line(p.x, p.y, q.x, q.y);
}

// The type's name on a part's body; mirrored in its place for a mirrored view.
void typeName(DrawingSurface& canvas, Coord x, Coord y, const Talkatresz& c, bool forMirroredView) {
  const QString name = fromCp1250(shownBytes(c.nev));
  if (forMirroredView)
    canvas.mirroredText(x, y, name);
  else
    canvas.text(x, y, name);
}

void drawIc(const Talkatresz& c, DrawingSurface& canvas, bool forMirroredView) {
  // labak may name more legs than the record has slots, or none at all: only
  // existing slots are drawn, and with no legs the body shrinks to nothing.
  const int legCount = std::clamp<int32_t>(c.labak, 0, kPointSlots);
  legs(canvas);
  for (int k = 0; k < legCount; ++k) canvas.ellipse(holeDiscBox(c.pont[k]));

  const TPoint firstLeg = c.pont[0];
  const TPoint lastLeg = c.pont[std::max(legCount - 1, 0)];
  const PixelPoint first = holeCentre(firstLeg);
  const PixelPoint last = holeCentre(lastLeg);
  canvas.setBrushSolid(colours::black);
  canvas.fill({first.x, first.y, last.x, last.y});  // reversed corners make the same box

  canvas.setBrushClear();
  canvas.setFontColour(colours::white);
  canvas.setFontBold(true);
  // From the body's top-left leg, which is the first one unless the circuit was
  // turned round.
  typeName(canvas, kHolePitch * Coord{std::min(firstLeg.x, lastLeg.x)} + 10,
           kHolePitch * Coord{std::min(firstLeg.y, lastLeg.y)} + 24, c, forMirroredView);
}

// Legs in a row: the body lies over the upper half of the legs and the row above
// them, as a transistor's or a regulator's flat face seen from above, with the
// type's name on it.
void drawRow(const Talkatresz& c, DrawingSurface& canvas, bool forMirroredView) {
  const int legCount = std::clamp<int32_t>(c.labak, 0, kPointSlots);
  if (legCount == 0) return;
  legs(canvas);
  for (int k = 0; k < legCount; ++k) canvas.ellipse(holeDiscBox(c.pont[k]));

  const PixelPoint first = holeCentre(c.pont[0]);
  const PixelPoint last = holeCentre(c.pont[legCount - 1]);
  canvas.setBrushSolid(colours::black);
  canvas.fill({std::min(first.x, last.x) - 7, first.y - 17, std::max(first.x, last.x) + 7, first.y});

  canvas.setBrushClear();
  canvas.setFontColour(colours::white);
  canvas.setFontBold(true);
  typeName(canvas, std::min(first.x, last.x) - 5, first.y - 17, c, forMirroredView);
}

}  // namespace

void drawalkatresz(const Talkatresz& component, DrawingSurface& canvas, bool forMirroredView) {
  const ComponentKind& kind = kindOf(component);
  switch (kind.look) {
    case Look::Nothing: return;
    case Look::Lead: drawTwoPoint(kind.lead, component, canvas); return;
    case Look::IcBody: drawIc(component, canvas, forMirroredView); return;
    case Look::RowBody: drawRow(component, canvas, forMirroredView); return;
  }
}

}  // namespace morvik
