#include "render/Canvas.h"
#include "render/ShownText.h"

#include <QColor>
#include <QFontDatabase>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QResource>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "render/Colours.h"
#include "render/WideStroke.h"

namespace morvik {
namespace {

// Shapes are handed to QPainter only within this distance of the image, so its
// fixed-point rasteriser never sees far-off coordinates; a stroke clipped at the
// border of that band ends well outside the visible pixels.
constexpr Coord kMargin = 1024;

struct Area {
  Coord left, top, right, bottom;  // right and bottom exclusive

  bool contains(const Box& b) const { return b.x1 >= left && b.y1 >= top && b.x2 <= right && b.y2 <= bottom; }
  bool meets(const Box& b) const { return b.x1 < right && b.x2 > left && b.y1 < bottom && b.y2 > top; }
  Box clip(const Box& b) const {
    return {std::max(b.x1, left), std::max(b.y1, top), std::min(b.x2, right), std::min(b.y2, bottom)};
  }
};

Box normalised(const Box& b) {
  return {std::min(b.x1, b.x2), std::min(b.y1, b.y2), std::max(b.x1, b.x2), std::max(b.y1, b.y2)};
}

bool isEmpty(const Box& b) { return b.x1 >= b.x2 || b.y1 >= b.y2; }

Area imageArea(const QImage& image) { return {0, 0, image.width(), image.height()}; }

Area workingArea(const QImage& image, int penWidth) {
  const Coord m = kMargin + penWidth;
  return {-m, -m, image.width() + m, image.height() + m};
}

// Liang-Barsky: clips the segment to the area; false when nothing of it is left.
bool clipSegment(const Area& a, double& x1, double& y1, double& x2, double& y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  double t0 = 0.0;
  double t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - static_cast<double>(a.left), static_cast<double>(a.right) - x1,
                       y1 - static_cast<double>(a.top), static_cast<double>(a.bottom) - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const double sx = x1;
  const double sy = y1;
  x1 = sx + t0 * dx;
  y1 = sy + t0 * dy;
  x2 = sx + t1 * dx;
  y2 = sy + t1 * dy;
  return true;
}

QRect qrect(const Box& b) {
  return QRect(static_cast<int>(b.x1), static_cast<int>(b.y1), static_cast<int>(b.x2 - b.x1),
               static_cast<int>(b.y2 - b.y1));
}

// The board's texts use the DejaVu Sans built into this library, never a face the
// machine happens to have, so the picture is the same wherever it is drawn. The
// faces are stored uncompressed and handed over in place, without a copy.
QString registerBoardFaces() {
  QString family = QStringLiteral("DejaVu Sans");
  for (const QString& file :
       {QStringLiteral(":/morvik/fonts/DejaVuSans.ttf"), QStringLiteral(":/morvik/fonts/DejaVuSans-Bold.ttf")}) {
    const int id = QFontDatabase::addApplicationFontFromData(QResource(file).uncompressedData());
    if (id >= 0) family = QFontDatabase::applicationFontFamilies(id).value(0, family);
  }
  return family;
}

QFont chooseDefaultFont() {
  QFont font(registerBoardFaces());
  font.setPixelSize(11);
  font.setWeight(QFont::Normal);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

}  // namespace

// Registering a face is process-wide and done once, by the first call.
QFont Canvas::defaultFont() {
  static const QFont font = chooseDefaultFont();
  return font;
}

Canvas::Canvas(QImage& image)
    : Canvas(image, CanvasState{colours::black, 1, false, colours::white, colours::black, false}, true) {}

Canvas::Canvas(QImage& image, const CanvasState& state) : Canvas(image, state, false) {}

Canvas::Canvas(QImage& image, const CanvasState& state, bool clear)
    : image_(image),
      font_(defaultFont()),
      regularMetrics_(font_, &image),
      boldMetrics_(
          [] {
            QFont bold = defaultFont();
            bold.setBold(true);
            return bold;
          }(),
          &image) {
  if (clear) image_.fill(QColor(colours::white));
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  state_ = state;
  applyPen();
  applyBrush();
  applyFont();
}

Canvas::~Canvas() { painter_.end(); }

void Canvas::setPen(QRgb colour, int width) {
  state_.penColour = colour;
  state_.penWidth = std::max(width, 1);
  applyPen();
}

void Canvas::setBrushSolid(QRgb colour) {
  state_.brushClear = false;
  state_.brushColour = colour;
  applyBrush();
}

void Canvas::setBrushClear() {
  state_.brushClear = true;
  applyBrush();
}

void Canvas::setFontColour(QRgb colour) { state_.fontColour = colour; }

void Canvas::setFontBold(bool bold) {
  state_.fontBold = bold;
  applyFont();
}

void Canvas::applyPen() {
  QPen pen{QColor(state_.penColour)};
  if (state_.penWidth == 1) {
    // Flat ends leave the last pixel of a 1-pixel line out.
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);
  } else {
    pen.setWidth(state_.penWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  painter_.setPen(pen);
}

void Canvas::applyBrush() {
  if (state_.brushClear) {
    painter_.setBrush(Qt::NoBrush);
  } else {
    painter_.setBrush(QColor(state_.brushColour));
  }
}

void Canvas::applyFont() {
  font_.setBold(state_.fontBold);
  painter_.setFont(font_);
}

void Canvas::rectangle(const Box& given) {
  const Box box = normalised(given);
  if (isEmpty(box) || !imageArea(image_).meets(box)) return;
  // An edge beyond the working area lies outside the image anyway.
  const Box b = workingArea(image_, state_.penWidth).clip(box);
  if (state_.penWidth == 1) {
    painter_.drawRect(QRect(static_cast<int>(b.x1), static_cast<int>(b.y1), static_cast<int>(b.x2 - b.x1 - 1),
                            static_cast<int>(b.y2 - b.y1 - 1)));
  } else {
    painter_.drawRect(QRectF(static_cast<double>(b.x1) + 0.5, static_cast<double>(b.y1) + 0.5,
                             static_cast<double>(b.x2 - b.x1 - 1), static_cast<double>(b.y2 - b.y1 - 1)));
  }
}

void Canvas::ellipse(const Box& given) {
  const Box b = normalised(given);
  if (isEmpty(b) || !imageArea(image_).meets(b)) return;
  // Cutting an ellipse's box would change its shape. No drawing here needs an
  // ellipse reaching that far, so such an ellipse is left out.
  if (!workingArea(image_, state_.penWidth).contains(b)) return;
  if (state_.penWidth == 1) {
    painter_.drawEllipse(QRect(static_cast<int>(b.x1), static_cast<int>(b.y1), static_cast<int>(b.x2 - b.x1 - 1),
                               static_cast<int>(b.y2 - b.y1 - 1)));
  } else {
    painter_.drawEllipse(QRectF(static_cast<double>(b.x1) + 0.5, static_cast<double>(b.y1) + 0.5,
                                static_cast<double>(b.x2 - b.x1 - 1), static_cast<double>(b.y2 - b.y1 - 1)));
  }
}

void Canvas::fill(const Box& given) {
  if (state_.brushClear) return;
  const Box b = imageArea(image_).clip(normalised(given));
  if (isEmpty(b)) return;
  painter_.fillRect(qrect(b), QColor(state_.brushColour));
}

void Canvas::line(Coord x1, Coord y1, Coord x2, Coord y2) {
  if (state_.penWidth > 1) {
    strokeWide(x1, y1, x2, y2);
    return;
  }
  // A 1-pixel line stops before Q, so one whose ends coincide shows nothing.
  if (x1 == x2 && y1 == y2) return;
  const Area work = workingArea(image_, 1);
  if (work.contains({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1})) {
    painter_.drawLine(QPoint(static_cast<int>(x1), static_cast<int>(y1)),
                      QPoint(static_cast<int>(x2), static_cast<int>(y2)));
    return;
  }
  double ax = static_cast<double>(x1), ay = static_cast<double>(y1);
  double bx = static_cast<double>(x2), by = static_cast<double>(y2);
  if (clipSegment(work, ax, ay, bx, by)) painter_.drawLine(QPointF(ax, ay), QPointF(bx, by));
}

void Canvas::strokeWide(Coord x1, Coord y1, Coord x2, Coord y2) {
  const QColor colour(state_.penColour);
  wideStrokeSpans(x1, y1, x2, y2, state_.penWidth, {0, 0, image_.width() - 1, image_.height() - 1},
                  [&](int y, int left, int right) { painter_.fillRect(QRect(left, y, right - left + 1, 1), colour); });
}

Coord Canvas::textWidth(const QString& s) {
  // Texts begin inside the picture: what lies past its width from its left edge
  // cannot show, and a width that reaches past the edge places nothing visible.
  const QFontMetrics& fm = state_.fontBold ? boldMetrics_ : regularMetrics_;
  return fm.horizontalAdvance(visiblePart(fm, s, image_.width()));
}

void Canvas::text(Coord x, Coord y, const QString& whole) {
  if (whole.isEmpty()) return;
  const QFontMetrics& fm = state_.fontBold ? boldMetrics_ : regularMetrics_;
  const QString s = visiblePart(fm, whole, static_cast<qreal>(image_.width() - x));
  const Coord width = fm.horizontalAdvance(s);
  const Coord height = fm.height();
  if (x >= image_.width() || y >= image_.height() || x + width <= 0 || y + height <= 0) return;
  const int ix = static_cast<int>(x);
  const int iy = static_cast<int>(y);
  if (!state_.brushClear) {
    painter_.fillRect(QRect(ix, iy, static_cast<int>(width), static_cast<int>(height)), QColor(state_.brushColour));
  }
  painter_.setPen(QColor(state_.fontColour));
  painter_.drawText(QPoint(ix, iy + fm.ascent()), s);
  applyPen();
}

void Canvas::mirroredText(Coord x, Coord y, const QString& s) {
  if (s.isEmpty()) return;
  // Mirrored, the end of a text lies where its beginning would: it is laid out
  // whole (the caller has cut it to what a picture can show), not by what fits.
  const QFontMetrics& fm = state_.fontBold ? boldMetrics_ : regularMetrics_;
  const Coord width = fm.horizontalAdvance(s);
  const Coord height = fm.height();
  if (x >= image_.width() || y >= image_.height() || x + width <= 0 || y + height <= 0) return;
  const int ix = static_cast<int>(x);
  const int iy = static_cast<int>(y);
  if (!state_.brushClear) {
    painter_.fillRect(QRect(ix, iy, static_cast<int>(width), static_cast<int>(height)), QColor(state_.brushColour));
  }
  // Drawn as text() draws it on a clear sheet with room for glyphs that stand out
  // of their box, then the sheet mirrored about the box's middle.
  constexpr int kGlyphRoom = 16;
  QImage sheet(static_cast<int>(width) + 2 * kGlyphRoom, static_cast<int>(height) + 2 * kGlyphRoom,
               QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::transparent);
  {
    QPainter glyphs(&sheet);
    glyphs.setRenderHint(QPainter::Antialiasing, false);
    glyphs.setRenderHint(QPainter::TextAntialiasing, false);
    glyphs.setFont(painter_.font());
    glyphs.setPen(QColor(state_.fontColour));
    glyphs.drawText(QPoint(kGlyphRoom, kGlyphRoom + fm.ascent()), s);
  }
  painter_.drawImage(QPoint(ix - kGlyphRoom, iy - kGlyphRoom), sheet.mirrored(true, false));
}

}  // namespace morvik
